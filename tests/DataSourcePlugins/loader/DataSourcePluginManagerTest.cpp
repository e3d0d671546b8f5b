/*
 * Checks how DataSourcePluginManager fills its registry from directories of real shared libraries.
 * Each test stages prebuilt variants under chosen file names, loads the directory and then looks
 * at three things: the registry, the captured log lines and whether the library is still mapped.
 * The plug-ins also append their creation and destruction to a file named by an environment
 * variable, which shows the order of their lifetimes. PluginFileCheck, which judges names, owners
 * and permissions, is tested directly as well.
 */
#include "tests/support/TintwerkTestPaths.h"
#include "DataSourcePlugins/DataSource.h"
#include "DataSourcePlugins/DataSourcePluginManager.h"
#include "DataSourcePlugins/PluginFileCheck.h"
#include "tests/support/PluginTestSupport.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

using testsupport::libraryLoaded;
using testsupport::LogLines;
using testsupport::PluginDir;
using testsupport::stagePlugin;

namespace
{
std::string built(const std::string& name)
{
    return std::string(TEST_DATASOURCE_PLUGIN_DIR) + "/lib" + name + ".so";
}

class DataSourceLoaderTest : public testing::Test
{
protected:
    // The variable must be set before a plug-in is loaded, because the plug-in looks it up each
    // time it records an event.
    void SetUp() override { setenv("TINTWERK_TEST_PLUGIN_LOG", events.c_str(), 1); }
    void TearDown() override { unsetenv("TINTWERK_TEST_PLUGIN_LOG"); }
    std::string eventLog() const { return testsupport::readFile(events); }

    LogLines log;
    PluginDir dir;
    testsupport::ScratchDir scratch{"tintwerk-dsevents"};
    // Initialised from scratch, so it has to stay declared after it.
    std::string events = scratch.file("events.txt");
};
} // namespace

TEST_F(DataSourceLoaderTest, EmptyDirectoryGivesEmptyRegistry)
{
    DataSourcePluginManager m;
    EXPECT_FALSE(m.loadPlugins(dir.path()).isError());
    EXPECT_TRUE(m.registry().empty());
    EXPECT_EQ(m.getPlugin("Lut"), nullptr);
}

TEST_F(DataSourceLoaderTest, MissingAndNonDirectoryPaths)
{
    DataSourcePluginManager m;
    ErrorValue e = m.loadPlugins(dir.file("nothing"));
    EXPECT_EQ(e.getMsg(), "loadPlugins: Not found: " + dir.file("nothing"));
    // A path that exists but is a plain file has its own message, different from the one for a
    // missing path.
    testsupport::writeFile(dir.file("plain"), "x");
    e = m.loadPlugins(dir.file("plain"));
    EXPECT_EQ(e.getMsg(), "loadPlugins: '" + dir.file("plain") + "' exists but is not a directory.");
}

TEST_F(DataSourceLoaderTest, LevelsEntryPointsAndFirstProviderWins)
{
    PluginDir one("tintwerk-ds1");
    stagePlugin(built("tds_valid"), one.path(), "libvalid.so");
    std::string low = stagePlugin(built("tds_level1"), one.path(), "liblow.so");
    std::string half = stagePlugin(built("tds_onlycreate"), one.path(), "libhalf.so");
    testsupport::writeFile(one.file("readme.txt"), "not a plugin");
    // A directory whose name ends like a plug-in file must not turn the load into an error.
    std::filesystem::create_directory(one.file("sub.so"));

    DataSourcePluginManager m;
    EXPECT_FALSE(m.loadPlugins(one.path()).isError());
    ASSERT_NE(m.getPlugin("Lut"), nullptr);
    ASSERT_NE(m.getPlugin("Filter"), nullptr);
    EXPECT_EQ(m.registry().at("Lut").file, one.file("libvalid.so"));
    EXPECT_TRUE(log.has("WAR: DataSourcePluginManager::loadPlugins: plugin " + low +
                        " has incompatible feature level 1. Required level is 2 or higher"));
    EXPECT_FALSE(libraryLoaded(low)) << "a refused plug-in is released at once";
    // The level can only be asked of a live object, so the refused plug-in is created first and
    // then destroyed through its own entry point.
    EXPECT_NE(eventLog().find("tds_level1 created\ntds_level1 destroyed\n"), std::string::npos) << eventLog();
    EXPECT_EQ(log.countContaining(half), 0) << "a library with one entry point is passed over silently";
    EXPECT_TRUE(log.has("MSG: DataSourcePluginManager::loadPlugins: Data source for node Lut"));

    // A second directory: Lut stays with the first provider, Cube is new; the message is logged all the same.
    PluginDir two("tintwerk-ds2");
    stagePlugin(built("tds_second"), two.path(), "libsecond.so");
    // Cleared so that the count of 1 below covers the second load alone.
    log.clear();
    EXPECT_FALSE(m.loadPlugins(two.path()).isError());
    // The registry still names the file from the first directory, although the second library
    // offers Lut too.
    EXPECT_EQ(m.registry().at("Lut").file, one.file("libvalid.so"));
    EXPECT_EQ(m.registry().at("Cube").file, two.file("libsecond.so"));
    EXPECT_EQ(log.countContaining("Data source for node Lut"), 1);
}

TEST_F(DataSourceLoaderTest, EachPluginIsReleasedOnceAlsoWhenAllItsTypesWereTaken)
{
    // Declared outside the block because the paths are needed after the manager is gone.
    std::string valid, shadowed;
    {
        PluginDir one("tintwerk-ds1");
        PluginDir two("tintwerk-ds2");
        valid = stagePlugin(built("tds_valid"), one.path(), "libvalid.so");
        shadowed = stagePlugin(built("tds_shadowed"), two.path(), "libshadowed.so");
        DataSourcePluginManager m;
        m.loadPlugins(one.path());
        m.loadPlugins(two.path());
        // The shadowed plug-in serves nothing: it is released right away.
        EXPECT_FALSE(libraryLoaded(shadowed));
        EXPECT_TRUE(libraryLoaded(valid));
    }
    // The end of the block destroyed the manager, which must unload the library that was still
    // serving types.
    EXPECT_FALSE(libraryLoaded(valid));
    // The full text is compared, so a plug-in destroyed twice, or not at all, fails here. The
    // shadowed one goes before the valid one because it is released during the second load.
    EXPECT_EQ(eventLog(), "tds_valid created\ntds_shadowed created\ntds_shadowed destroyed\ntds_valid destroyed\n");
}

TEST_F(DataSourceLoaderTest, UnsafeFilesAndDirectoriesAreRefused)
{
    std::string open = stagePlugin(built("tds_valid"), dir.path(), "libopen.so");
    // 0775 sets the write bit for the group. The file is skipped with a warning while loadPlugins
    // itself reports no error.
    chmod(open.c_str(), 0775);
    DataSourcePluginManager m;
    EXPECT_FALSE(m.loadPlugins(dir.path()).isError());
    EXPECT_EQ(m.getPlugin("Lut"), nullptr);
    EXPECT_EQ(log.countContaining("WAR: DataSourcePluginManager::loadPlugins: refusing plugin file '" + open +
                                  "' is writable by group or others"),
              1);

    // The file is put back to 0755 so that only the directory's 0777 can cause the refusal that
    // follows; this time it is an error of the whole call.
    chmod(open.c_str(), 0755);
    chmod(dir.path().c_str(), 0777);
    ErrorValue e = m.loadPlugins(dir.path());
    EXPECT_TRUE(e.isError());
    EXPECT_NE(e.getMsg().find("is writable by group or others"), std::string::npos) << e.getMsg();
    EXPECT_EQ(m.getPlugin("Lut"), nullptr);
}

TEST(PluginFileCheck, NamesOwnersAndDefaultDirectory)
{
    EXPECT_TRUE(PluginFileCheck::isPluginFileName("/a/libX.so"));
    EXPECT_FALSE(PluginFileCheck::isPluginFileName("/a/libX.so.1"));
    // The directory part contains ".so" in "my.software", so a search through the whole path would
    // wrongly accept this name.
    EXPECT_FALSE(PluginFileCheck::isPluginFileName("/my.software/readme"));
    // A suffix with no name before it does not count.
    EXPECT_FALSE(PluginFileCheck::isPluginFileName("/a/.so"));

    testsupport::ScratchDir d("tintwerk-owner");
    std::string f = d.file("libX.so");
    testsupport::writeFile(f, "x");
    chmod(f.c_str(), 0644);
    EXPECT_FALSE(PluginFileCheck::checkFile(f).isError());
    // Giving a file to another user needs root rights, so this part runs only for effective uid 0.
    if (geteuid() == 0)
    {
        ASSERT_EQ(chown(f.c_str(), 12345, 12345), 0);
        EXPECT_NE(PluginFileCheck::checkFile(f).getMsg().find("is owned by another user (uid 12345)"),
                  std::string::npos);
    }
    EXPECT_NE(PluginFileCheck::checkFile(d.path()).getMsg().find("is not a regular file"), std::string::npos);

    setenv("HALVARON_NODE_PLUGINS", "/opt/nodes", 1);
    EXPECT_EQ(PluginFileCheck::defaultPluginDirectory(), "/opt/nodes");
    unsetenv("HALVARON_NODE_PLUGINS");
    // Without the variable the default is the folder "plugins" beside the running executable,
    // which is the test program here.
    std::string own = std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/plugins";
    EXPECT_EQ(PluginFileCheck::defaultPluginDirectory(), own);
}

TEST_F(DataSourceLoaderTest, DataSourcesTranslateValues)
{
    stagePlugin(built("tds_valid"), dir.path(), "libvalid.so");
    DataSourcePluginManager m;
    m.loadPlugins(dir.path());
    DataSourcePluginInterface* p = m.getPlugin("Filter");
    ASSERT_NE(p, nullptr);
    DataSource* s = p->createDataSource("Filter", "kernel");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->nodeType(), "Filter");
    EXPECT_EQ(s->messageName(), "kernel");
    // any_cast throws unless the stored type is exactly int, so this checks the type along with
    // the value.
    EXPECT_EQ(boost::any_cast<int>(s->translateValue("high")), 2);
    EXPECT_THROW(s->translateValue("medium"), ErrorValue);
    // The source goes back to the plug-in that made it, while the manager still keeps the library
    // loaded.
    EXPECT_FALSE(p->releaseDataSource(s).isError());
}
