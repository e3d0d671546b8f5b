/*
 * Runs PluginManager against small prebuilt plug-in libraries staged in scratch directories, so a
 * test controls which files exist, their modes and the order in which directories are loaded.
 * Outcomes are read from the returned ErrorValue, the errors list, the registry and the captured
 * log. An event file, named by an environment variable that the fixture sets, shows when plug-in
 * objects are created, destroyed or given an attribute, while libraryLoaded tells whether a
 * refused or unloaded library has really gone. One plug-in class defined here covers registration
 * without a library file.
 */
#include "tests/support/TintwerkTestPaths.h"
#include "ImagePump/PluginManager.h"
#include "tests/support/PluginTestSupport.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

using testsupport::libraryLoaded;
using testsupport::LogLines;
using testsupport::PluginDir;
using testsupport::stagePlugin;

namespace
{
std::string built(const std::string& name)
{
    // Callers pass the bare name: "tnp_valid" becomes a path ending in "/libtnp_valid.so".
    return std::string(TEST_NODE_PLUGIN_DIR) + "/lib" + name + ".so";
}

// Counts the places where piece starts in text. The search resumes one character after the last
// hit, so overlapping hits count too: "aa" is found twice in "aaa".
int count(const std::string& text, const std::string& piece)
{
    int n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++n;
    return n;
}

class PluginManagerTest : public testing::Test
{
protected:
    // The variable has to be set before a test loads its first plug-in, or the creation event
    // would be missing from the file. setenv copies the string, and the 1 replaces a value already
    // in the environment.
    void SetUp() override { setenv("TINTWERK_TEST_PLUGIN_LOG", events.c_str(), 1); }
    void TearDown() override { unsetenv("TINTWERK_TEST_PLUGIN_LOG"); }
    std::string eventLog() const { return testsupport::readFile(events); }

    LogLines log;
    testsupport::ScratchDir scratch{"tintwerk-nodeevents"};
    // Initialised from scratch, so it must stay declared after it: members are constructed in
    // declaration order.
    std::string events = scratch.file("events.txt");
    std::vector<std::string> errors;
};
} // namespace

// Four entries lie in the directory, but only libvalid.so is a candidate. The text file, the
// versioned name and the directory called sub.so are passed over silently, which is why errors
// must stay empty: trying to load one of them would have left a message.
TEST_F(PluginManagerTest, OnlyPluginFilesAreLoaded)
{
    PluginDir dir;
    std::string valid = stagePlugin(built("tnp_valid"), dir.path(), "libvalid.so");
    testsupport::writeFile(dir.file("notes.txt"), "text");
    testsupport::writeFile(dir.file("libfake.so.1"), "versioned names are not candidates");
    std::filesystem::create_directory(dir.file("sub.so"));

    PluginManager m;
    ErrorValue e = m.loadPlugins(dir.path(), errors);
    EXPECT_FALSE(e.isError()) << e.getMsg();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(m.getTypes(), (std::vector<std::string>{"Gain", "Source"}));
    ASSERT_NE(m.getPlugin("Gain"), nullptr);
    // Both types come from one library and share a single plug-in object, so the pointers must be
    // equal. A type nobody provides gives a null pointer.
    EXPECT_EQ(m.getPlugin("Gain"), m.getPlugin("Source"));
    EXPECT_EQ(m.getPlugin("Blur"), nullptr);
    EXPECT_TRUE(log.has("MSG: PluginManager::loadPlugins: Gain"));
    EXPECT_TRUE(log.has("MSG: PluginManager::loadPlugins: Source"));
    EXPECT_EQ(m.registry().at("Gain").file, valid);
}

// The ending has to be tested on the file itself, not searched for in the whole path. Here ".so"
// already occurs in "my.software", so a plain search of the path would also pick up readme and
// report a load error for it.
TEST_F(PluginManagerTest, DirectoryWhosePathContainsSoOnlyLoadsSoFiles)
{
    PluginDir dir;
    std::string sub = dir.file("my.software");
    std::filesystem::create_directory(sub);
    // create_directory leaves the mode to the umask. With a umask of 002 the result would be 775,
    // which loadPlugins refuses as group-writable, so the mode is fixed explicitly.
    chmod(sub.c_str(), 0755);
    testsupport::writeFile(sub + "/readme", "not code");
    stagePlugin(built("tnp_valid"), sub, "libvalid.so");
    PluginManager m;
    EXPECT_FALSE(m.loadPlugins(sub, errors).isError());
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(m.getTypes().size(), 2u);
}

// The two bad arguments get different messages: a path that does not exist, and one that exists
// but names a regular file.
TEST_F(PluginManagerTest, MissingDirectoryAndFile)
{
    PluginDir dir;
    PluginManager m;
    EXPECT_EQ(m.loadPlugins(dir.file("absent"), errors).getMsg(), "loadPlugins: Not found: " + dir.file("absent"));
    testsupport::writeFile(dir.file("file"), "x");
    EXPECT_EQ(m.loadPlugins(dir.file("file"), errors).getMsg(),
              "loadPlugins: '" + dir.file("file") + "' exists but is not a directory.");
}

TEST_F(PluginManagerTest, RelativeDirectoryIsMadeComplete)
{
    PluginDir dir;
    std::string valid = stagePlugin(built("tnp_valid"), dir.path(), "libvalid.so");
    std::string cwd = std::filesystem::current_path().string();
    // Step into the parent directory so that the last path component alone is a valid relative
    // name for the plug-in directory.
    std::filesystem::current_path(std::filesystem::path(dir.path()).parent_path());
    PluginManager m;
    ErrorValue e = m.loadPlugins(std::filesystem::path(dir.path()).filename().string(), errors);
    // The working directory belongs to the whole process, so it is put back before the checks and
    // later tests are not affected.
    std::filesystem::current_path(cwd);
    EXPECT_FALSE(e.isError()) << e.getMsg();
    // The registry holds the full path even though only a relative name was passed in, so the
    // entry does not depend on the working directory at the time of loading.
    EXPECT_EQ(m.registry().at("Gain").file, valid);
}

// A feature level that is too low is not treated as a failure: the call succeeds and errors stays
// empty, and only a warning in the log tells why the type is missing.
TEST_F(PluginManagerTest, FeatureLevelBelowThreeIsRefused)
{
    PluginDir dir;
    std::string low = stagePlugin(built("tnp_level2"), dir.path(), "liblow.so");
    PluginManager m;
    EXPECT_FALSE(m.loadPlugins(dir.path(), errors).isError());
    EXPECT_TRUE(m.registry().empty());
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(log.has("WAR: PluginManager::loadPlugins: plugin " + low +
                        " has incompatible feature level 2. Required level is 3 or higher"));
    // A refused plug-in is released at once instead of staying loaded for good.
    EXPECT_FALSE(libraryLoaded(low));
    // The level is a virtual method of the plug-in object, so the object has to be created before
    // it can be refused. The event file must therefore show one creation followed by one
    // destruction.
    EXPECT_EQ(eventLog(), "tnp_level2 created\ntnp_level2 destroyed\n");
}

// A library with only one of the two entry points counts as broken and is reported as an error.
// The file path appears only in the log line; the entry in errors carries the bare reason, and the
// returned message puts a heading in front of it.
TEST_F(PluginManagerTest, OneEntryPointIsABrokenPlugin)
{
    PluginDir dir;
    std::string half = stagePlugin(built("tnp_onlycreate"), dir.path(), "libhalf.so");
    PluginManager m;
    ErrorValue e = m.loadPlugins(dir.path(), errors);
    const std::string text = "broken node plugin - plugin_create exported but plugin_destroy is missing";
    EXPECT_EQ(e.getMsg(), "Error loading plugins.\n  - " + text);
    EXPECT_EQ(errors, (std::vector<std::string>{text}));
    EXPECT_TRUE(log.has("ERR: PluginManager::loadPlugins: could not load plugin " + half + ": " + text));
    EXPECT_TRUE(m.registry().empty());
}

TEST_F(PluginManagerTest, LoaderErrorTextIsPassedOn)
{
    PluginDir dir;
    testsupport::writeFile(dir.file("libgarbage.so"), "this is not an ELF file");
    PluginManager m;
    ErrorValue e = m.loadPlugins(dir.path(), errors);
    ASSERT_EQ(errors.size(), 1u);
    // The wording comes from the system's loader and may vary, so only the file path is looked for
    // in it.
    EXPECT_NE(errors[0].find(dir.file("libgarbage.so")), std::string::npos) << errors[0];
    EXPECT_EQ(e.getMsg(), "Error loading plugins.\n  - " + errors[0]);
}

TEST_F(PluginManagerTest, FirstProviderOfATypeWins)
{
    // Separate directories fix the order of loading, because each is passed to its own loadPlugins
    // call. Which plug-in counts as the first provider then does not depend on the order of files
    // within a directory.
    PluginDir one("tintwerk-np1"), two("tintwerk-np2"), three("tintwerk-np3");
    std::string valid = stagePlugin(built("tnp_valid"), one.path(), "libvalid.so");
    std::string dupFirst = stagePlugin(built("tnp_dupfirst"), two.path(), "libdupfirst.so");
    std::string dupThird = stagePlugin(built("tnp_dupthird"), three.path(), "libdupthird.so");

    PluginManager m;
    ASSERT_FALSE(m.loadPlugins(one.path(), errors).isError());

    // Gain is the second plug-in's first type: it is destroyed and closed at once.
    ErrorValue e = m.loadPlugins(two.path(), errors);
    std::string text =
        "Two plugins provide the same node type 'Gain':\n- " + valid + "\n- " + dupFirst + "\nIgnoring the second.";
    EXPECT_EQ(e.getMsg(), "Error loading plugins.\n  - " + text);
    EXPECT_EQ(errors.back(), text);
    EXPECT_TRUE(log.has("ERR: PluginManager::loadPlugins: " + text));
    EXPECT_FALSE(libraryLoaded(dupFirst));
    // The types that follow the duplicate in this plug-in are not registered either: the conflict
    // ends the registration of the whole plug-in, not just of the one type.
    EXPECT_EQ(m.registry().count("Other"), 0u);
    EXPECT_EQ(eventLog(), "tnp_valid created\ntnp_dupfirst created\ntnp_dupfirst destroyed\n");

    // Gain as third type: the two types before it stay, the one after it is skipped.
    e = m.loadPlugins(three.path(), errors);
    EXPECT_TRUE(e.isError());
    // Gain and Source still belong to the first plug-in, Sharpen and Tint come from the third. The
    // third call returns an error and yet leaves these two usable, so its library must stay
    // loaded.
    EXPECT_EQ(m.getTypes(), (std::vector<std::string>{"Gain", "Sharpen", "Source", "Tint"}));
    EXPECT_EQ(m.registry().at("Gain").file, valid);
    EXPECT_EQ(m.registry().at("Sharpen").file, dupThird);
    EXPECT_TRUE(libraryLoaded(dupThird));

    m.unloadPlugins();
    EXPECT_FALSE(libraryLoaded(valid));
    EXPECT_FALSE(libraryLoaded(dupThird));
    // One destruction came from the refused second plug-in and two from unloading, which makes
    // three in all.
    EXPECT_EQ(count(eventLog(), "destroyed"), 3);
}

TEST_F(PluginManagerTest, LoadingTwiceKeepsTheFirstLoad)
{
    PluginDir dir;
    stagePlugin(built("tnp_valid"), dir.path(), "libvalid.so");
    PluginManager m;
    m.loadPlugins(dir.path(), errors);
    NodePluginInterface* first = m.getPlugin("Gain");
    EXPECT_TRUE(m.loadPlugins(dir.path(), errors).isError());
    EXPECT_EQ(m.getPlugin("Gain"), first);
    // The second load creates another object from the same file, finds Gain taken and destroys the
    // new object. The unchanged pointer above shows that the surviving one is the object of the
    // first load.
    EXPECT_EQ(eventLog(), "tnp_valid created\ntnp_valid created\ntnp_valid destroyed\n");
    // Unloading and loading again starts from an empty registry.
    m.unloadPlugins();
    EXPECT_TRUE(m.registry().empty());
    EXPECT_FALSE(m.loadPlugins(dir.path(), errors).isError());
    EXPECT_NE(m.getPlugin("Gain"), nullptr);
}

// A plug-in that provides several types is registered several times but must be destroyed and
// closed once. The inner block also ends the manager's life after an explicit unload, so a second
// release by its destructor would show up in the events and in the log.
TEST_F(PluginManagerTest, UnloadReleasesAThreeTypePluginOnce)
{
    PluginDir dir;
    std::string three = stagePlugin(built("tnp_three"), dir.path(), "libthree.so");
    {
        PluginManager m;
        ASSERT_FALSE(m.loadPlugins(dir.path(), errors).isError());
        // Each entry keeps the count reached when it was registered, not a common total: Mix is
        // first with 1, Blur second with 2, Crop third with 3. Unloading logs one less for each
        // entry, so exactly one of them comes to 0, whatever the order of the walk.
        EXPECT_EQ(m.registry().at("Mix").refCount, 1);
        EXPECT_EQ(m.registry().at("Blur").refCount, 2);
        EXPECT_EQ(m.registry().at("Crop").refCount, 3);
        EXPECT_FALSE(m.unloadPlugins().isError());
        EXPECT_TRUE(m.registry().empty());
        EXPECT_FALSE(libraryLoaded(three));
    }
    EXPECT_EQ(eventLog(), "tnp_three created\ntnp_three destroyed\n");
    std::vector<std::string> lines;
    for (const std::string& l : log.lines())
        if (l.find("unloadPlugins:") != std::string::npos)
            lines.push_back(l);
    // Type-name order: Blur (registered second), Crop (third), Mix (first).
    EXPECT_EQ(lines, (std::vector<std::string>{"DBG: PluginManager::unloadPlugins: " + three + " => 1",
                                               "DBG: PluginManager::unloadPlugins: " + three + " => 2",
                                               "DBG: PluginManager::unloadPlugins: " + three + " => 0"}));
}

TEST_F(PluginManagerTest, AttributesReachEachPluginObjectOnce)
{
    PluginDir one("tintwerk-np1"), two("tintwerk-np2"), three("tintwerk-np3");
    stagePlugin(built("tnp_three"), one.path(), "libthree.so");
    stagePlugin(built("tnp_valid"), two.path(), "libvalid.so");
    stagePlugin(built("tnp_level3"), three.path(), "libold.so");
    PluginManager m;
    m.loadPlugins(one.path(), errors);
    m.loadPlugins(two.path(), errors);
    m.loadPlugins(three.path(), errors);

    EXPECT_FALSE(m.setAllPluginsAttribute("Strength", boost::any(0.5)).isError());
    std::string events = eventLog();
    // The plug-in has three registered types but must be asked once, so the walk has to go by
    // plug-in object and not by registry entry.
    EXPECT_EQ(count(events, "tnp_three setAttribute Strength"), 1);
    EXPECT_EQ(count(events, "tnp_valid setAttribute Strength"), 1);
    EXPECT_EQ(count(events, "tnp_level3 setAttribute"), 0) << "level 3 plug-ins are not asked";

    // A value of the wrong type is an error reply, and the walk stops at the first one.
    ErrorValue e = m.setAllPluginsAttribute("Strength", boost::any(std::string("strong")));
    EXPECT_TRUE(e.isError());
    // rfind with position 0 can match only at the start, so this is a prefix test. The name of the
    // type received follows the prefix and is left unchecked.
    EXPECT_EQ(e.getMsg().rfind("Error setting plugin attribute\n  - attribute 'Strength' expects a double, got ", 0),
              0u)
        << e.getMsg();
    // Two events stem from the first call and one from the second. Had the walk gone on after the
    // error, there would be four.
    EXPECT_EQ(count(eventLog(), "setAttribute Strength"), 3);
}

TEST_F(PluginManagerTest, AttributeOfTheWrongTypeThrownByAPluginBecomesAnError)
{
    PluginDir dir;
    std::string loose = stagePlugin(built("tnp_unchecked"), dir.path(), "libloose.so");
    PluginManager m;
    m.loadPlugins(dir.path(), errors);
    ASSERT_NE(m.getPlugin("Loose"), nullptr);
    EXPECT_FALSE(m.setAllPluginsAttribute("Strength", boost::any(1.5)).isError());
    ErrorValue e = m.setAllPluginsAttribute("Strength", boost::any(7));
    EXPECT_TRUE(e.isError());
    // boost::any(7) holds an int, and any_cast does not convert it to double. The "i" is what
    // typeid gives as the name of int with GCC and Clang, so this text is tied to those compilers.
    EXPECT_EQ(e.getMsg().rfind("Error setting plugin attribute\n  - attribute 'Strength' of type i refused by plugin " +
                                   loose + ": ",
                               0),
              0u)
        << e.getMsg();
}

TEST_F(PluginManagerTest, NodeXmlTemplate)
{
    PluginDir dir;
    stagePlugin(built("tnp_valid"), dir.path(), "libvalid.so");
    stagePlugin(built("tnp_three"), dir.path(), "libthree.so");
    PluginManager m;
    m.loadPlugins(dir.path(), errors);

    EXPECT_EQ(m.getNodeXml("Source"), "<node id=\"\" type=\"Source\">\n"
                                      "    <!-- No <param> tags for this node. -->\n"
                                      "    <!-- This root node has the following outports: out -->\n"
                                      "</node>\n");
    // Mix shows the parts Source lacks: a description becomes a comment above its parameter, a
    // parameter without a default gets an empty value, and each in port yields a connection
    // element to fill in. Source has no in ports and is therefore described as a root node.
    EXPECT_EQ(m.getNodeXml("Mix"), "<node id=\"\" type=\"Mix\">\n"
                                   "    <param name=\"curve\" type=\"string\" value=\"\" />\n"
                                   "    <!-- Linear gain of all channels -->\n"
                                   "    <param name=\"gain\" type=\"double\" value=\"1.0\" />\n"
                                   "    <!-- This node has the following inports: in, matte\n"
                                   "         This node has the following outports: out -->\n"
                                   "    <connection parent=\"\" outport=\"\" inport=\"in\" />\n"
                                   "    <connection parent=\"\" outport=\"\" inport=\"matte\" />\n"
                                   "</node>\n");
    EXPECT_EQ(m.getNodeXml("Unknown"), "");
}

namespace
{
// A plug-in linked into the program instead of loaded from a file.
class LinkedPlugin : public NodePluginInterface
{
public:
    LinkedPlugin(int level, bool* destroyed) : level(level), destroyed(destroyed) {}
    ~LinkedPlugin() override { *destroyed = true; }
    int featureLevel() const override { return level; }
    std::vector<const char*> getTypes() override { return {"Linked", "AlsoLinked"}; }
    // The tests only register this plug-in and never ask it for a node, so both create methods can
    // return null.
    Node* create(const std::string&, ElementIdHashedString, Ravell::Alignment,
                 const Kivo::Memory::MemAllocator&) override
    {
        return nullptr;
    }
    Node* create(const std::string&, ElementIdHashedString, velora::Gpu&) override { return nullptr; }
    bool isGpuImplemented(const std::string&) const override { return false; }
    bool isCpuImplemented(const std::string&) const override { return true; }
    void getNodeMessageMapping(const std::string&, NodeMessageMapping&) override {}
    const char* getParamDescription(const std::string&, const std::string&) const override { return nullptr; }
    const char* getParamDefaultValue(const std::string&, const std::string&) const override { return nullptr; }
    void getPorts(const std::string&, std::vector<std::string>&, std::vector<std::string>& out) const override
    {
        out.push_back("out");
    }
    void getVersion(const std::string&, int& a, int& b, int& c, int& d) const override { a = b = c = d = 1; }
    int level;
    // Not owned. The flag must outlive the plug-in, because the destructor writes through it.
    bool* destroyed;
};
} // namespace

TEST_F(PluginManagerTest, LinkedInPluginIsRegisteredAndDeletedOnce)
{
    bool destroyed = false;
    {
        PluginManager m;
        // On success the manager takes over the object and deletes it at the end of its life,
        // although two types point to it. The flag is read after the block for that reason.
        EXPECT_FALSE(m.loadPlugin(new LinkedPlugin(3, &destroyed)).isError());
        EXPECT_EQ(m.getTypes(), (std::vector<std::string>{"AlsoLinked", "Linked"}));
        EXPECT_EQ(m.registry().at("Linked").file, "");
        EXPECT_EQ(m.getNodeXml("Linked"), "<node id=\"\" type=\"Linked\">\n"
                                          "    <!-- No <param> tags for this node. -->\n"
                                          "    <!-- This root node has the following outports: out -->\n"
                                          "</node>\n");
    }
    EXPECT_TRUE(destroyed);

    bool oldDestroyed = false;
    // A refused object stays with the caller. That is what allows this one to live on the stack,
    // where a delete by the manager would be undefined behaviour.
    LinkedPlugin old(2, &oldDestroyed);
    PluginManager m;
    EXPECT_EQ(m.loadPlugin(&old).getMsg(), "Error loading static linked plugin.\n  - Plugin has incompatible feature "
                                           "level 2. Required level is 3 or higher");
    EXPECT_TRUE(m.registry().empty());
}

// Codes 0 to 5 are consecutive and 100 stands apart. The values 6 and -1 lie just outside the run
// and must give "unknown".
TEST(PluginTypeText, EveryCode)
{
    const std::pair<int, const char*> table[] = {{0, "int"},      {1, "double"},  {2, "bool"},
                                                 {3, "string"},   {4, "lumalu"},  {5, "lut16int"},
                                                 {100, "custom"}, {6, "unknown"}, {-1, "unknown"}};
    for (const auto& row : table)
        EXPECT_STREQ(NodePluginInterface::typeAsText(row.first), row.second) << row.first;
}

TEST_F(PluginManagerTest, UnsafePluginFilesAreRefusedWithAWarning)
{
    PluginDir dir;
    std::string open = stagePlugin(built("tnp_valid"), dir.path(), "libopen.so");
    // Mode 0757 lets others write while the group may not, so the write bit for others alone must
    // be enough for a refusal. Unlike a low feature level, this is returned as an error as well as
    // logged.
    chmod(open.c_str(), 0757);
    PluginManager m;
    ErrorValue e = m.loadPlugins(dir.path(), errors);
    EXPECT_TRUE(e.isError());
    EXPECT_TRUE(m.registry().empty());
    EXPECT_FALSE(libraryLoaded(open));
    EXPECT_EQ(log.countContaining("WAR: PluginManager::loadPlugins: refusing plugin file '" + open +
                                  "' is writable by group or others (mode 757)"),
              1);

    // Giving a file to another user needs root rights, so the ownership part runs only for root.
    if (geteuid() == 0)
    {
        // The mode is repaired first, so the owner is the only thing left to object to. errors is
        // cleared below so that the single entry is known to come from this second load.
        chmod(open.c_str(), 0755);
        ASSERT_EQ(chown(open.c_str(), 4242, 4242), 0);
        errors.clear();
        m.loadPlugins(dir.path(), errors);
        EXPECT_TRUE(m.registry().empty());
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("is owned by another user (uid 4242)"), std::string::npos);
    }
}

// The library inside is one that loads elsewhere in these tests, so the refusal can only come from
// the directory's own mode. The check covers the whole directory and leaves the registry empty.
TEST_F(PluginManagerTest, UnsafeDirectoryIsRefused)
{
    PluginDir dir;
    stagePlugin(built("tnp_valid"), dir.path(), "libvalid.so");
    chmod(dir.path().c_str(), 0775);
    PluginManager m;
    ErrorValue e = m.loadPlugins(dir.path(), errors);
    EXPECT_EQ(e.getMsg(),
              "loadPlugins:\n  - plugin directory '" + dir.path() + "' is writable by group or others (mode 775)");
    EXPECT_TRUE(m.registry().empty());
    EXPECT_EQ(log.countContaining("WAR: PluginManager::loadPlugins: refusing plugin directory"), 1);
}
