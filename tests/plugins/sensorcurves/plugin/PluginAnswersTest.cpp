/*
 * Checks what the plug-in tells its host about its node types: names, ports, versions, value
 * lists, defaults and message mappings. It then creates a node of each type and exports the tables
 * to disk through an attribute. The queries go straight to the plug-in object, while the plug-in
 * manager is used to look up a type and to set the attribute on all plug-ins. Errors reach the
 * caller in two ways: create throws an ErrorValue, whereas setAttribute returns one.
 */
#include "tests/plugins/sensorcurves/support/PluginFixture.h"
#include "tests/support/TestFiles.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// Compared as a whole with getTypes, so the order counts. A new type has to be inserted at its
// byte-order position, where a shorter name precedes a longer one that starts with it, as Vexil
// does Vexilv3.
const std::vector<std::string> kTypes = {
    "Camera2VideoCurve", "Camera2VideoCurveV3", "GammaCurveV3", "QLut12to16", "QLut16to12",
    "ToneMapCurve",      "ToneMapCurveV3",      "Vexil",        "Vexilv3"};

// Counts the direct entries of a directory without descending into subdirectories. A directory
// that does not exist makes the iterator throw.
size_t filesIn(const std::string& dir)
{
    size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
    {
        (void)entry;
        ++n;
    }
    return n;
}
} // namespace

TEST_F(SensorCurvesPluginTest, NineTypesInByteOrderInOneCategory)
{
    std::vector<std::string> types;
    for (const char* t : plugin->getTypes())
        types.push_back(t);
    EXPECT_EQ(types, kTypes);
    EXPECT_EQ(plugin->featureLevel(), 7);
    for (const std::string& type : kTypes)
    {
        EXPECT_EQ(plugin->getCategories(type), std::vector<std::string>{"KIVO Cameras"}) << type;
        EXPECT_TRUE(plugin->isCpuImplemented(type)) << type;
        EXPECT_TRUE(plugin->isGpuImplemented(type)) << type;
        EXPECT_TRUE(plugin->canBeDisabled(type)) << type;
        // The input list starts with an entry to show that getPorts appends to the lists it is
        // given and does not clear them.
        std::vector<std::string> in{"x"}, out;
        plugin->getPorts(type, in, out);
        EXPECT_EQ(in, (std::vector<std::string>{"x", "in"})) << type;
        EXPECT_EQ(out, std::vector<std::string>{"out"}) << type;
        EXPECT_EQ(plugins.getPlugin(type), plugin) << type;
    }
    EXPECT_TRUE(plugin->getCategories("Gain").empty());
    EXPECT_TRUE(plugin->queryAttribute("TableLuts").empty());
}

TEST_F(SensorCurvesPluginTest, Versions)
{
    const std::map<std::string, int> builds = {
        {"Vexil", 4},           {"Vexilv3", 3},           {"ToneMapCurve", 3},
        {"ToneMapCurveV3", 10}, {"Camera2VideoCurve", 3}, {"Camera2VideoCurveV3", 3},
        {"GammaCurveV3", 2},    {"QLut16to12", 5},        {"QLut12to16", 5},
        {"Unknown", 0}};
    for (const auto& b : builds)
    {
        // Starting from 9 proves that all four numbers are written, even for an unknown type,
        // which must come back as 0.0.0.0.
        int v[4] = {9, 9, 9, 9};
        plugin->getVersion(b.first, v[0], v[1], v[2], v[3]);
        const int major = b.first == "Unknown" ? 0 : 1;
        EXPECT_EQ(std::make_tuple(v[0], v[1], v[2], v[3]), std::make_tuple(major, 0, 0, b.second)) << b.first;
    }
}

// The V3 types offer no R48 preset. An empty list is the answer for a name in the wrong case, for
// a parameter the type lacks, and for one such as setQuantizationPoints that has a default but no
// fixed choices.
TEST_F(SensorCurvesPluginTest, ValueLists)
{
    typedef std::vector<std::string> List;
    struct Case
    {
        const char* type;
        const char* param;
        List values;
    };
    const Case cases[] = {
        {"Vexil", "preset", {"Norva", "R48", "free"}},
        {"ToneMapCurve", "preset", {"Norva", "R48", "free"}},
        {"Camera2VideoCurve", "preset", {"Norva", "R48", "free"}},
        {"Vexilv3", "preset", {"Norva", "free"}},
        {"ToneMapCurveV3", "preset", {"Norva", "free"}},
        {"Camera2VideoCurveV3", "preset", {"Norva", "free"}},
        {"ToneMapCurveV3", "toneMapping", {"Camera", "VQC", "Look"}},
        {"GammaCurveV3", "colorSpace", {"ITU709", "P3", "free"}},
        {"Vexil", "Preset", {}},
        {"GammaCurveV3", "preset", {}},
        {"QLut16to12", "setQuantizationPoints", {}},
        {"QLut12to16", "preset", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plugin->enumerateValues(c.type, c.param), c.values) << c.type << " " << c.param;
}

TEST_F(SensorCurvesPluginTest, DefaultsAndMessageMappings)
{
    // A null pointer means that there is no default, which callers must tell apart from a default
    // that is present but empty, as for lookLut below.
    EXPECT_EQ(plugin->getParamDefaultValue("ToneMapCurveV3", "lookLutData"), nullptr);
    const char* lookLut = plugin->getParamDefaultValue("ToneMapCurveV3", "lookLut");
    ASSERT_NE(lookLut, nullptr);
    EXPECT_STREQ(lookLut, "");
    EXPECT_STREQ(plugin->getParamDefaultValue("Camera2VideoCurveV3", "preset"), "Norva");
    EXPECT_EQ(plugin->getParamDefaultValue("QLut16to12", "preset"), nullptr);
    EXPECT_STREQ(plugin->getParamDefaultValue("QLut12to16", "setQuantizationPoints"),
                 "1023,2047,4095,8191,16383,32767,65535");
    EXPECT_STREQ(plugin->getParamDefaultValue("Vexil", "blackOffset"), "0.000977");
    EXPECT_STREQ(plugin->getParamDefaultValue("Camera2VideoCurve", "lutBitDepth"), "16");
    EXPECT_EQ(plugin->getParamDescription("Vexil", "preset"), nullptr);

    const std::map<std::string, size_t> counts = {
        {"Vexil", 12},          {"Vexilv3", 13},           {"ToneMapCurve", 8},
        {"ToneMapCurveV3", 18}, {"Camera2VideoCurve", 16}, {"Camera2VideoCurveV3", 16},
        {"GammaCurveV3", 7},    {"QLut16to12", 5},         {"QLut12to16", 5}};
    for (const auto& c : counts)
    {
        NodeMessageMapping mapping;
        // This foreign entry must survive, which is why one is added to each expected size: Vexil
        // adds 12 names and the map ends up with 13.
        mapping["other"] = std::make_pair(std::string("other"), 0);
        plugin->getNodeMessageMapping(c.first, mapping);
        // The size has to be checked before the lookups below, because operator[] inserts a
        // missing name and would change the count.
        EXPECT_EQ(mapping.size(), c.second + 1) << c.first;
        EXPECT_EQ(mapping["setNumCpuThreads"], std::make_pair(std::string("setNumCpuThreads"), 0)) << c.first;
        EXPECT_EQ(mapping["setThreadingModel"], std::make_pair(std::string("setThreadingModel"), 3)) << c.first;
    }
    NodeMessageMapping mapping;
    plugin->getNodeMessageMapping("ToneMapCurveV3", mapping);
    EXPECT_EQ(mapping["lookLutData"].second, 100);
    EXPECT_EQ(mapping["Asa"].second, 0);
    // The assignment empties the map before the call, so the Asa entry left by ToneMapCurveV3,
    // with 0, cannot be mistaken for that of Vexil, with 1.
    plugin->getNodeMessageMapping("Vexil", mapping = {});
    EXPECT_EQ(mapping["Asa"].second, 1);
}

TEST_F(SensorCurvesPluginTest, CreatesCpuNodesOfEveryType)
{
    for (const std::string& type : kTypes)
    {
        std::unique_ptr<Node> node = cpuNode(type);
        ASSERT_NE(node, nullptr) << type;
        EXPECT_EQ(node->getId().asText(), "ElementID(" + type + ":n)");
        EXPECT_NE(node->getInPort("in"), nullptr) << type;
        EXPECT_NE(node->getOutPort("out"), nullptr) << type;
    }
    // An unknown type gives a null node and no exception, unlike the bad alignment below.
    EXPECT_EQ(cpuNode("Gain"), nullptr);
    try
    {
        Ravell::Alignment bad;
        bad.scanlinestart = 0;
        plugin->create("Vexil", ElementIdHashedString("Vexil", "b"), bad, allocator);
        ADD_FAILURE() << "no exception";
    }
    catch (const ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg(), "invalid alignment ((64,0,0,8,1)): scanlinestart shall _not_ be < 1!");
    }
}

TEST_F(SensorCurvesPluginTest, TableLutsAttribute)
{
    ErrorValue e = plugin->setAttribute("tableLuts", std::string("x"));
    EXPECT_TRUE(e.isError());
    EXPECT_EQ(e.getMsg(), "unkown attribute 'tableLuts'");

    // Not a string: an error, no exception out of the plug-in.
    e = plugin->setAttribute("TableLuts", 5);
    EXPECT_TRUE(e.isError());
    EXPECT_EQ(e.getMsg(), "Attribute 'TableLuts' needs a string value.");
    // A string literal is refused like the number, since only a std::string counts as a string
    // value.
    e = plugin->setAttribute("TableLuts", "literal");
    EXPECT_EQ(e.getMsg(), "Attribute 'TableLuts' needs a string value.");

    testsupport::ScratchDir out("sensorcurves-tableluts");
    // An empty path is accepted without error and puts no file in the scratch directory.
    EXPECT_FALSE(plugin->setAttribute("TableLuts", std::string()).isError());
    EXPECT_EQ(filesIn(out.path()), 0u);

    // Through the manager, as the host sets it: every family once.
    e = plugins.setAllPluginsAttribute("TableLuts", std::string(out.path() + "/"));
    EXPECT_FALSE(e.isError()) << e.getMsg();
    // The exact total of 631 * 3 + 2 = 1895 files would reveal a missing table as well as an extra
    // one. The names below show the speed padded to four digits, such as 0050.
    EXPECT_EQ(filesIn(out.path()), 631u * 3 + 2);
    for (const char* name : {"Vexilv3_0050_asa.lut", "Vexilv3_3200_asa.lut", "GammaCurveV3_P3.lut",
                             "ToneMapCurveV3_0400_asa.lut", "Camera2VideoCurveV3_1600_asa.lut"})
        EXPECT_TRUE(std::filesystem::exists(out.file(name))) << name;

    // A failed export stops the later families.
    e = plugin->setAttribute("TableLuts", out.file("missing/"));
    EXPECT_TRUE(e.isError());
    EXPECT_EQ(e.getMsg(), "failed to write lut file '" + out.file("missing/Vexilv3_0050_asa.lut") + "'");
}
