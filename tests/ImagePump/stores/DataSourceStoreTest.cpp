#include "tests/support/TintwerkTestPaths.h"
#include "DataSourcePlugins/DataSource.h"
#include "DataSourcePlugins/DataSourcePluginManager.h"
#include "ImagePump/DataSourceFactory.h"
#include "ImagePump/DataSourceParameterStore.h"
#include "tests/support/PluginTestSupport.h"

#include <gtest/gtest.h>

TEST(DataSourceParameterStore, AddReplacesGetAndList)
{
    DataSourceParameterStore s;
    EXPECT_EQ(s.get("lutdb", "table"), "");
    EXPECT_TRUE(s.getParametersForDataSource("lutdb").empty());
    s.add("lutdb", {"table", "luts"});
    s.add("lutdb", {"host", "127.0.0.1"});
    s.add("lutdb", {"table", "luts2"});
    s.add("other", {"table", "x"});
    EXPECT_EQ(s.get("lutdb", "table"), "luts2");
    EXPECT_EQ(s.get("lutdb", "user"), "");
    DataSourceParameterStore::Entries expected = {{"table", "luts2"}, {"host", "127.0.0.1"}};
    EXPECT_EQ(s.getParametersForDataSource("lutdb"), expected);
}

TEST(DataSourceFactory, CreatesThroughThePluginAndReleases)
{
    testsupport::LogLines log;
    testsupport::PluginDir dir;
    testsupport::stagePlugin(std::string(TEST_DATASOURCE_PLUGIN_DIR) + "/libtds_valid.so", dir.path(), "libds.so");
    DataSourcePluginManager manager;
    ASSERT_FALSE(manager.loadPlugins(dir.path()).isError());
    DataSourceFactory factory(manager);

    EXPECT_EQ(factory.createDataSource("Gain", "gain"), nullptr);
    DataSource* s = factory.createDataSource("Lut", "setLutFileName");
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->sendMessage("table", "luts").isError());
    EXPECT_EQ(s->enumerateValues(), (std::vector<std::string>{"low", "high", "table=luts;"}));
    EXPECT_FALSE(factory.releaseDataSource(s).isError());
    EXPECT_TRUE(log.has("DBG: DataSourceFactory::releaseDataSource: releasing data source Lut/setLutFileName"));
}

TEST(DataSourceFactory, ReleaseWithoutPluginIsNoError)
{
    DataSourcePluginManager manager;
    DataSourceFactory factory(manager);
    struct Orphan : DataSource
    {
        Orphan() : DataSource("Lut", "x") {}
        ErrorValue sendMessage(const std::string&, const std::string&) override { return ErrorValue(); }
        std::vector<std::string> enumerateValues() override { return {}; }
        boost::any translateValue(const std::string&) override { return boost::any(); }
    } orphan;
    EXPECT_FALSE(factory.releaseDataSource(&orphan).isError());
    EXPECT_EQ(factory.createDataSource("Lut", "x"), nullptr);
}
