#include "tests/support/TintwerkTestPaths.h"
#include "GpuNodes/NodePluginInterface.h"
#include "ImagePump/NodeFactory.h"
#include "ImagePump/PluginManager.h"
#include "IpGraph/Node.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "gpu/src/Gpu.h"
#include "tests/support/PluginTestSupport.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <memory>
#include <string>
#include <vector>

// libFrameIntake.so as the engine sees it: loaded with dlopen by the plug-in manager from a
// directory holding a copy of the built module, and asked through NodePluginInterface only.

namespace
{
const std::vector<std::string> allTypes = {"filein", "SingleFileIn", "RawFileIn", "SequenceInput", "JobInput"};

const char* const readModeText =
    "The read mode param specifies wether the file should be read according to the type\n"
    "            indicated by the magic number in the header file or not.\n"
    "            Let \"magic\" for yes, and anything else for a reading mode based on the\n"
    "            name of the file extension.\n"
    "            Magic-based file reading has the following advantage :\n"
    "            - detects the right image type even if it has a false extension.\n"
    "            However, the header needs to be read first, which can slow down\n"
    "            the reading process on a sequence.";
const char* const decodeTypeText = "The decode type value specifies which DPX decode method to use.\n"
                                   "                    Can be 0 for standard DPX files or 1 for Stwo Dpx files.";
const char* const rawText = "Only used for reading RAW images.";

std::string text(const char* s)
{
    return s ? std::string(s) : std::string("<null>");
}

class FrameIntakePluginTest : public testing::Test
{
protected:
    void SetUp() override
    {
        staged = testsupport::stagePlugin(FRAMEINTAKE_PLUGIN_FILE, dir.path(), "libFrameIntake.so");
        std::vector<std::string> errors;
        ErrorValue e = plugins.loadPlugins(dir.path(), errors);
        ASSERT_FALSE(e.isError()) << e.getMsg();
        ASSERT_TRUE(errors.empty());
        plugin = plugins.getPlugin("filein");
        ASSERT_NE(nullptr, plugin);
    }

    testsupport::PluginDir dir{"frameintake-plugin"};
    std::string staged;
    PluginManager plugins;
    NodePluginInterface* plugin = nullptr;
};
} // namespace

TEST_F(FrameIntakePluginTest, LoadedThroughThePluginManagerWithItsFiveTypes)
{
    EXPECT_TRUE(testsupport::libraryLoaded(staged));
    EXPECT_EQ(7, plugin->featureLevel());
    std::vector<const char*> types = plugin->getTypes();
    ASSERT_EQ(allTypes.size(), types.size());
    for (size_t i = 0; i < types.size(); ++i)
        EXPECT_EQ(allTypes[i], types[i]);
    for (const std::string& t : allTypes)
        EXPECT_EQ(plugin, plugins.getPlugin(t)) << t;
    std::vector<std::string> registered = plugins.getTypes();
    EXPECT_EQ(5u, registered.size());

    // the entry points are exported by name
    void* handle = dlopen(staged.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    ASSERT_NE(nullptr, handle) << dlerror();
    EXPECT_NE(nullptr, dlsym(handle, "plugin_create"));
    EXPECT_NE(nullptr, dlsym(handle, "plugin_destroy"));
    // a module without SONAME
    struct link_map* map = nullptr;
    ASSERT_EQ(0, dlinfo(handle, RTLD_DI_LINKMAP, &map));
    bool soname = false;
    for (const ElfW(Dyn)* d = map->l_ld; d->d_tag != DT_NULL; ++d)
        soname = soname || d->d_tag == DT_SONAME;
    EXPECT_FALSE(soname);
    dlclose(handle);
}

TEST_F(FrameIntakePluginTest, MessageMappingsOfNineAndTenEntries)
{
    const std::map<std::string, std::pair<std::string, int>> nine = {
        {"filename", {"setImgFileName", 3}},    {"lutfilename", {"setLutFileName", 3}},
        {"readmode", {"setReadMode", 3}},       {"decodetype", {"setDecodeType", 3}},
        {"xsize", {"setRawXsize", 0}},          {"ysize", {"setRawYsize", 0}},
        {"bitdepth", {"setRawBitDepth", 0}},    {"headersize", {"setRawHeaderSize", 0}},
        {"channels", {"setRawNumChannels", 0}},
    };
    std::map<std::string, std::pair<std::string, int>> ten = nine;
    ten["numberInSequence"] = {"setNumberInSequence", 0};

    for (const std::string& t : allTypes)
    {
        const bool framed = t == "filein" || t == "RawFileIn" || t == "JobInput";
        NodeMessageMapping mapping;
        mapping["keep"] = {"other", 1};
        plugin->getNodeMessageMapping(t, mapping);
        plugin->getNodeMessageMapping(t, mapping); // replaced, not duplicated
        mapping.erase("keep");
        EXPECT_EQ(framed ? ten : nine, mapping) << t;
    }
    NodeMessageMapping stale = {{"filename", {"stale", 1}}};
    plugin->getNodeMessageMapping("SingleFileIn", stale);
    EXPECT_EQ(std::make_pair(std::string("setImgFileName"), 3), stale["filename"]);

    NodeMessageMapping untouched = {{"x", {"y", 2}}};
    plugin->getNodeMessageMapping("fileIn", untouched);
    EXPECT_EQ(1u, untouched.size());
}

TEST_F(FrameIntakePluginTest, DefaultsAndDescriptions)
{
    struct Row
    {
        const char* param;
        const char* defaultValue;
        const char* description;
    };
    const Row rows[] = {
        {"filename", nullptr, nullptr},
        {"lutfilename", nullptr, "The path on the disk to load the LUT"},
        {"readmode", "default", readModeText},
        {"decodetype", "none", decodeTypeText},
        {"xsize", "0", rawText},
        {"ysize", "0", rawText},
        {"bitdepth", "0", rawText},
        {"headersize", "0", rawText},
        {"channels", "0", rawText},
        {"numberInSequence", "0", nullptr},
        {"nosuchparam", nullptr, nullptr},
        {"setReadMode", nullptr, nullptr},
    };
    for (const std::string& t : allTypes)
        for (const Row& r : rows)
        {
            EXPECT_EQ(text(r.defaultValue), text(plugin->getParamDefaultValue(t, r.param))) << t << " " << r.param;
            EXPECT_EQ(text(r.description), text(plugin->getParamDescription(t, r.param))) << t << " " << r.param;
        }
    EXPECT_EQ(nullptr, plugin->getParamDefaultValue("Filein", "readmode"));
    EXPECT_EQ(nullptr, plugin->getParamDescription("other", "xsize"));
}

TEST_F(FrameIntakePluginTest, ValuesVersionsPortsCategoriesAndImplementations)
{
    for (const std::string& t : allTypes)
    {
        EXPECT_EQ((std::vector<std::string>{"none", "Stwo"}), plugin->enumerateValues(t, "decodetype")) << t;
        EXPECT_TRUE(plugin->enumerateValues(t, "readmode").empty());
        int v[4] = {9, 9, 9, 9};
        plugin->getVersion(t, v[0], v[1], v[2], v[3]);
        EXPECT_EQ(1, v[0]);
        EXPECT_EQ(0, v[1]);
        EXPECT_EQ(0, v[2]);
        EXPECT_EQ(6, v[3]);
        EXPECT_TRUE(plugin->isCpuImplemented(t));
        EXPECT_FALSE(plugin->isGpuImplemented(t));
        EXPECT_FALSE(plugin->canBeDisabled(t));
    }
    for (const std::string& t : {std::string("filein"), std::string("unknown")})
    {
        std::vector<std::string> in = {"x"}, out = {"y"};
        plugin->getPorts(t, in, out);
        EXPECT_EQ((std::vector<std::string>{"x"}), in);
        EXPECT_EQ((std::vector<std::string>{"y", "out"}), out);
        EXPECT_EQ((std::vector<std::string>{"Image Files"}), plugin->getCategories(t));
        EXPECT_TRUE(plugin->isCpuImplemented(t));
    }
    int v[4] = {9, 9, 9, 9};
    plugin->getVersion("unknown", v[0], v[1], v[2], v[3]);
    EXPECT_EQ(0, v[0] + v[1] + v[2] + v[3]);
    EXPECT_TRUE(plugin->enumerateValues("unknown", "decodetype").empty());
    EXPECT_TRUE(plugin->queryAttribute("anything").empty());
    EXPECT_FALSE(plugin->setAttribute("anything", boost::any(3)).isError());
}

TEST_F(FrameIntakePluginTest, CreatesCpuNodesOfKnownTypesOnly)
{
    Kivo::Memory::StandardMemAllocator allocator;
    for (const std::string& t : allTypes)
    {
        std::unique_ptr<Node> node(plugin->create(t, ElementIdHashedString(t, "n1"), Ravell::Alignment(), allocator));
        ASSERT_NE(nullptr, node) << t;
        EXPECT_EQ(ElementIdHashedString(t, "n1"), node->getId());
        EXPECT_NE(nullptr, node->getOutPort("out"));
        EXPECT_THROW(node->getInPort("in"), ErrorValue);
    }
    EXPECT_EQ(nullptr, plugin->create("FileIn", ElementIdHashedString("FileIn", "n"), Ravell::Alignment(), allocator));

    // the alignment copy is checked, scanline start first
    struct Case
    {
        long imageStart;
        long scanlineStart;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, "invalid alignment ((0,0,0,8,1)): scanlinestart shall _not_ be < 1!"},
        {0, 16, "invalid alignment ((0,16,0,8,1)): imagestart shall _not_ be < 1!"},
    };
    for (const Case& c : cases)
    {
        std::string message;
        try
        {
            Ravell::Alignment bad(64, 16, 0, 8, 1);
            bad.imagestart = c.imageStart;
            bad.scanlinestart = c.scanlineStart;
            delete plugin->create("filein", ElementIdHashedString("filein", "bad"), bad, allocator);
        }
        catch (const ErrorValue& e)
        {
            message = e.getMsg();
        }
        EXPECT_EQ(c.text, message);
    }
}

TEST_F(FrameIntakePluginTest, NodeFactoryDescribesTheTypes)
{
    NodeFactory factory(plugins);
    NodeTypeInfo info = factory.getNodeInfo("SequenceInput");
    ASSERT_TRUE(info.valid);
    EXPECT_TRUE(info.inPorts.empty());
    EXPECT_EQ((std::vector<std::string>{"out"}), info.outPorts);
    EXPECT_EQ((std::vector<std::string>{"Image Files"}), info.categories);
    bool sawDecode = false;
    for (const NodeTypeInfo::Param& p : info.params)
        if (p.name == "decodetype")
        {
            sawDecode = true;
            EXPECT_EQ((std::vector<std::string>{"none", "Stwo"}), p.values);
            EXPECT_STREQ("none", p.defaultValue);
        }
    EXPECT_TRUE(sawDecode);
}

TEST(FrameIntakeEntryPoints, DestroyIgnoresNull)
{
    void* handle = dlopen(FRAMEINTAKE_PLUGIN_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(nullptr, handle) << dlerror();
    NodePluginCreateFunction create = reinterpret_cast<NodePluginCreateFunction>(dlsym(handle, "plugin_create"));
    NodePluginDestroyFunction destroy = reinterpret_cast<NodePluginDestroyFunction>(dlsym(handle, "plugin_destroy"));
    ASSERT_NE(nullptr, create);
    ASSERT_NE(nullptr, destroy);
    destroy(nullptr);
    NodePluginInterface* p = create();
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(7, p->featureLevel());
    velora::Gpu gpu;
    EXPECT_EQ(nullptr, p->create("filein", ElementIdHashedString("filein", "g"), gpu));
    destroy(p);
    dlclose(handle);
}
