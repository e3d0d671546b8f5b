// The answers of the real plug-in object, loaded through the plug-in manager.

#include "tests/plugins/tintops/support/TintOpsPluginFixture.h"
#include "tests/plugins/tintops/support/TintOpsTestSupport.h"

#include "IpGraph/Node.h"
#include "ParallelNodes/GenericParallelProcessor.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <typeinfo>

namespace
{
struct Row
{
    const char* type;
    const char* param;
    const char* message;
    int valueType;
    const char* defaultValue;
};

const int I = NodePluginInterface::ParamInt;
const int D = NodePluginInterface::ParamDouble;
const int B = NodePluginInterface::ParamBool;
const int S = NodePluginInterface::ParamString;

#define MATRIX_ROWS(T)                                                                                                 \
    {T, "set00", "set00", D, "1.0"}, {T, "set01", "set01", D, "0.0"}, {T, "set02", "set02", D, "0.0"},                 \
        {T, "set10", "set10", D, "0.0"}, {T, "set11", "set11", D, "1.0"}, {T, "set12", "set12", D, "0.0"},             \
        {T, "set20", "set20", D, "0.0"}, {T, "set21", "set21", D, "0.0"},                                              \
    {                                                                                                                  \
        T, "set22", "set22", D, "1.0"                                                                                  \
    }
#define OFFSET_ROW(T)                                                                                                  \
    {                                                                                                                  \
        T, "setImageDataOffsetValue", "setImageDataOffsetValue", I, "0"                                                \
    }
#define THREADING_ROWS(T)                                                                                              \
    {T, "setNumCpuThreads", "setNumCpuThreads", I, "1"}, {T, "setThreadingModel", "setThreadingModel", S, "default"},  \
    {                                                                                                                  \
        T, "setThreadingGroupId", "setThreadingGroupId", S, nullptr                                                    \
    }

// Every announced parameter, type by type.
const Row kParameters[] = {
    {"Brightness", "brightness", "setBrightness", D, "1.0"},
    OFFSET_ROW("Brightness"),
    {"Saturation", "saturation", "setSaturation", D, "1.0"},
    {"Monochrome", "redWeight", "setMonochromeWeightRed", D, "0.2126"},
    {"Monochrome", "greenWeight", "setMonochromeWeightGreen", D, "0.7152"},
    {"Monochrome", "blueWeight", "setMonochromeWeightBlue", D, "0.0722"},
    {"Monochrome", "normalizeCoeffSum", "setNormalizeCoeffSum", B, "true"},
    {"ColorBalance", "red", "setColorBalanceRed", D, "1.0"},
    {"ColorBalance", "green", "setColorBalanceGreen", D, "1.0"},
    {"ColorBalance", "blue", "setColorBalanceBlue", D, "1.0"},
    OFFSET_ROW("ColorBalance"),
    THREADING_ROWS("ColorBalance"),
    {"BayerColorBalance", "red", "setColorBalanceRed", D, "1.0"},
    {"BayerColorBalance", "green", "setColorBalanceGreen", D, "1.0"},
    {"BayerColorBalance", "blue", "setColorBalanceBlue", D, "1.0"},
    OFFSET_ROW("BayerColorBalance"),
    {"BayerColorBalance", "bayerPattern", "bayerPattern", S, "RGGB"},
    {"BayerColorBalance", "bitDepth", "bitDepth", I, nullptr},
    THREADING_ROWS("BayerColorBalance"),
    {"ColorTemperature", "colorTemperature", "setColorTemperature", D, "3200.0"},
    OFFSET_ROW("ColorTemperature"),
    {"ColorOffset", "offset", "setColorOffset", I, "0"},
    {"ColorOffsetRGB", "redOffset", "setRedColorOffset", I, "0"},
    {"ColorOffsetRGB", "greenOffset", "setGreenColorOffset", I, "0"},
    {"ColorOffsetRGB", "blueOffset", "setBlueColorOffset", I, "0"},
    {"VideoCurve", "gamma", "setGamma", D, "0.45"},
    {"VideoCurve", "blackGain", "setBlackGain", D, "4.5"},
    {"VideoCurve", "whiteGain", "setWhiteGain", D, "1.099"},
    {"VideoCurve", "convertToVideo", "setConvertToVideo", B, "true"},
    {"Gamma", "gamma", "setGamma", D, "1.0"},
    {"Gain", "gain", "setGain", D, "0.0"},
    OFFSET_ROW("Gain"),
    MATRIX_ROWS("ColorMatrix"),
    OFFSET_ROW("ColorMatrix"),
    THREADING_ROWS("ColorMatrix"),
    MATRIX_ROWS("SaturationMatrix"),
    OFFSET_ROW("SaturationMatrix"),
    THREADING_ROWS("SaturationMatrix"),
    {"SaturationMatrix", "setSaturationFactor", "setSaturationFactor", D, "1.0"},
    {"SaturationMatrix", "setSaturationRed", "setSaturationRed", D, "0.2126"},
    {"SaturationMatrix", "setSaturationGreen", "setSaturationGreen", D, "0.7152"},
    {"SaturationMatrix", "setSaturationBlue", "setSaturationBlue", D, "0.0722"},
    MATRIX_ROWS("ColorMatrixAdaptive"),
    OFFSET_ROW("ColorMatrixAdaptive"),
    {"ColorMatrixAdaptive", "setSaturationLowThreshold", "setSaturationLowThreshold", D, "0.5"},
    {"ColorMatrixAdaptive", "setSaturationHighThreshold", "setSaturationHighThreshold", D, "0.75"},
    {"ColorMatrixAdaptive", "setNegativeValueGain", "setNegativeValueGain", D, "1.0"},
    THREADING_ROWS("ColorMatrixAdaptive"),
    MATRIX_ROWS("ColorMatrixAdaptiveGainOffs"),
    OFFSET_ROW("ColorMatrixAdaptiveGainOffs"),
    {"ColorMatrixAdaptiveGainOffs", "setGain", "setGain", D, "2.0"},
    {"ColorMatrixAdaptiveGainOffs", "setOffs", "setOffs", D, "512.0"},
    {"ColorMatrixAdaptiveGainOffs", "setAlgorithm", "setAlgorithm", I, "0"},
    {"HighlightDesaturation", "setDarkThreshold", "setDarkThreshold", D, "0.0"},
    {"HighlightDesaturation", "setLowThreshold", "setLowThreshold", D, "0.05"},
    {"HighlightDesaturation", "setMidThreshold", "setMidThreshold", D, "0.85"},
    {"HighlightDesaturation", "setHighThreshold", "setHighThreshold", D, "0.9"},
};

struct TypeRow
{
    const char* name;
    int version;
    bool gpu;
};

const TypeRow kTypes[] = {{"Brightness", 4, true},
                          {"Saturation", 2, true},
                          {"Monochrome", 2, true},
                          {"ColorBalance", 4, true},
                          {"ColorTemperature", 2, true},
                          {"ColorOffset", 3, true},
                          {"ColorOffsetRGB", 3, true},
                          {"Gamma", 2, true},
                          {"Gain", 3, true},
                          {"VideoCurve", 1, false},
                          {"ColorMatrix", 8, true},
                          {"ColorMatrixAdaptive", 9, true},
                          {"ColorMatrixAdaptiveGainOffs", 4, true},
                          {"HighlightDesaturation", 3, true},
                          {"BayerColorBalance", 3, true},
                          {"SaturationMatrix", 1, true}};

std::string className(const Node& node)
{
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status);
    std::string text = status == 0 ? name : typeid(node).name();
    std::free(name);
    return text;
}
} // namespace

TEST_F(TintOpsPluginTest, SixteenTypesInOrderAllRegisteredHere)
{
    EXPECT_EQ(plugin->featureLevel(), 7);
    std::vector<const char*> types = plugin->getTypes();
    ASSERT_EQ(types.size(), 16u);
    for (size_t i = 0; i < types.size(); ++i)
    {
        EXPECT_STREQ(types[i], kTypes[i].name);
        EXPECT_EQ(plugins.getPlugin(kTypes[i].name), plugin) << kTypes[i].name;
    }
    EXPECT_STREQ(types[9], "VideoCurve");
    EXPECT_STREQ(types[15], "SaturationMatrix");
}

TEST_F(TintOpsPluginTest, VersionsPortsCategoriesAndImplementations)
{
    for (const TypeRow& t : kTypes)
    {
        SCOPED_TRACE(t.name);
        int a = -1, b = -1, c = -1, d = -1;
        plugin->getVersion(t.name, a, b, c, d);
        EXPECT_EQ(a, 1);
        EXPECT_EQ(b, 0);
        EXPECT_EQ(c, 0);
        EXPECT_EQ(d, t.version);
        EXPECT_TRUE(plugin->isCpuImplemented(t.name));
        EXPECT_EQ(plugin->isGpuImplemented(t.name), t.gpu);
        std::vector<std::string> in{"x"}, out;
        plugin->getPorts(t.name, in, out);
        EXPECT_EQ(in, (std::vector<std::string>{"x", "in"}));
        EXPECT_EQ(out, std::vector<std::string>{"out"});
        EXPECT_EQ(plugin->getCategories(t.name), std::vector<std::string>{"Colors"});
        EXPECT_TRUE(plugin->canBeDisabled(t.name));
    }
    int a = 7, b = 7, c = 7, d = 7;
    plugin->getVersion("Unknown", a, b, c, d);
    EXPECT_EQ(a + b + c + d, 0);
    EXPECT_FALSE(plugin->isCpuImplemented("Unknown"));
    EXPECT_FALSE(plugin->isGpuImplemented("Unknown"));
    EXPECT_FALSE(plugin->isCpuImplemented("gain"));
    std::vector<std::string> in, out;
    plugin->getPorts("Unknown", in, out);
    EXPECT_TRUE(in.empty() && out.empty());
    EXPECT_EQ(plugin->getCategories("Unknown"), std::vector<std::string>{"Colors"});
    EXPECT_TRUE(plugin->canBeDisabled("Unknown"));
    EXPECT_TRUE(plugin->queryAttribute("anything").empty());
    EXPECT_FALSE(plugin->setAttribute("anything", boost::any(1)).isError());
}

TEST_F(TintOpsPluginTest, MessageMappingsInTableOrderOverwriteWithoutClearing)
{
    std::map<std::string, NodeMessageMapping> expected;
    for (const Row& r : kParameters)
        expected[r.type][r.param] = std::make_pair(std::string(r.message), r.valueType);
    for (const TypeRow& t : kTypes)
    {
        SCOPED_TRACE(t.name);
        NodeMessageMapping mapping;
        mapping["keep"] = std::make_pair(std::string("me"), 9);
        mapping["setImageDataOffsetValue"] = std::make_pair(std::string("old"), 9);
        plugin->getNodeMessageMapping(t.name, mapping);
        NodeMessageMapping want = expected[t.name];
        want["keep"] = std::make_pair(std::string("me"), 9);
        if (!want.count("setImageDataOffsetValue"))
            want["setImageDataOffsetValue"] = std::make_pair(std::string("old"), 9);
        EXPECT_EQ(mapping, want);
    }
    NodeMessageMapping none;
    plugin->getNodeMessageMapping("Unknown", none);
    EXPECT_TRUE(none.empty());

    NodeMessageMapping highlight;
    plugin->getNodeMessageMapping("HighlightDesaturation", highlight);
    EXPECT_EQ(highlight.size(), 4u);
    EXPECT_EQ(highlight.count("setImageDataOffsetValue"), 0u);
    NodeMessageMapping offset;
    plugin->getNodeMessageMapping("ColorOffset", offset);
    ASSERT_EQ(offset.size(), 1u);
    EXPECT_EQ(offset["offset"], std::make_pair(std::string("setColorOffset"), static_cast<int>(I)));
}

TEST_F(TintOpsPluginTest, DefaultsWithTheirNulls)
{
    for (const Row& r : kParameters)
    {
        SCOPED_TRACE(std::string(r.type) + "/" + r.param);
        const char* value = plugin->getParamDefaultValue(r.type, r.param);
        if (r.defaultValue)
        {
            ASSERT_NE(value, nullptr);
            EXPECT_STREQ(value, r.defaultValue);
        }
        else
            EXPECT_EQ(value, nullptr);
    }
    EXPECT_STREQ(plugin->getParamDefaultValue("Gain", "gain"), "0.0");
    EXPECT_EQ(plugin->getParamDefaultValue("ColorBalance", "setThreadingGroupId"), nullptr);
    EXPECT_EQ(plugin->getParamDefaultValue("BayerColorBalance", "bitDepth"), nullptr);
    EXPECT_EQ(plugin->getParamDefaultValue("Gain", "setGain"), nullptr);
    EXPECT_EQ(plugin->getParamDefaultValue("Gain", "setThreadingModel"), nullptr);
    EXPECT_EQ(plugin->getParamDefaultValue("Unknown", "gain"), nullptr);
}

TEST_F(TintOpsPluginTest, DescriptionAndValueLists)
{
    EXPECT_STREQ(plugin->getParamDescription("ColorOffset", "offset"),
                 "Offset added to red, green and blue. Can be negative.");
    EXPECT_EQ(plugin->getParamDescription("ColorOffsetRGB", "redOffset"), nullptr);
    EXPECT_EQ(plugin->getParamDescription("Gain", "gain"), nullptr);
    EXPECT_EQ(plugin->getParamDescription("Unknown", "offset"), nullptr);

    EXPECT_EQ(plugin->enumerateValues("BayerColorBalance", "bayerPattern"),
              (std::vector<std::string>{"GRBG", "GBRG", "RGGB", "BGGR"}));
    const std::vector<std::string> models = GenericParallelProcessor::getThreadingModelNames();
    ASSERT_FALSE(models.empty());
    for (const char* type :
         {"ColorBalance", "BayerColorBalance", "ColorMatrix", "SaturationMatrix", "ColorMatrixAdaptive"})
        EXPECT_EQ(plugin->enumerateValues(type, "setThreadingModel"), models) << type;
    for (const char* type : {"Gain", "ColorMatrixAdaptiveGainOffs", "Brightness", "Unknown"})
        EXPECT_TRUE(plugin->enumerateValues(type, "setThreadingModel").empty()) << type;
    EXPECT_TRUE(plugin->enumerateValues("ColorMatrix", "set00").empty());
    EXPECT_TRUE(plugin->enumerateValues("ColorBalance", "bayerPattern").empty());
}

TEST_F(TintOpsPluginTest, CreatesTheBuiltClassesAndNullForTheRest)
{
    const std::map<std::string, std::string> cpuClasses = {
        {"Gain", "GainCpuNode"},
        {"ColorMatrix", "ColorMatrixCpuNode"},
        {"SaturationMatrix", "SaturationColorMatrixCpuNode"},
        {"Gamma", "GammaCpuNode"},
        {"VideoCurve", "VideoCurveCpuNode"},
        {"ColorOffset", "ColorOffsetCpuNode"},
        {"ColorOffsetRGB", "ColorOffsetCpuNode"},
        {"ColorMatrixAdaptive", "AdaptiveColorMatrixCpuNode"},
        {"ColorMatrixAdaptiveGainOffs", "AdaptiveColorMatrixGainOffsCpuNode"},
        {"HighlightDesaturation", "HighlightDesaturationCpuNode"},
        {"Brightness", "BrightnessCpuNode"},
        {"Saturation", "SaturationCpuNode"},
        {"Monochrome", "MonochromeCpuNode"},
        {"ColorBalance", "ColorBalanceCpuNode"},
        {"ColorTemperature", "ColorTemperatureCpuNode"},
        {"BayerColorBalance", "BayerColorBalanceCpuNode"}};
    for (const TypeRow& t : kTypes)
    {
        std::unique_ptr<Node> node = cpuNode(t.name, "a");
        auto built = cpuClasses.find(t.name);
        if (built == cpuClasses.end())
        {
            EXPECT_EQ(node, nullptr) << t.name;
            continue;
        }
        ASSERT_NE(node, nullptr) << t.name;
        EXPECT_EQ(className(*node), built->second);
        EXPECT_EQ(node->getId().asText(), std::string("ElementID(") + t.name + ":a)");
        EXPECT_EQ(node->getInPort("in")->dataAccessPolicy, DataAccessWrite);
        EXPECT_NE(node->getOutPort("out"), nullptr);
    }
    EXPECT_EQ(cpuNode("Unknown"), nullptr);
}

TEST_F(TintOpsPluginTest, InvalidAlignmentIsThrownAndNoNodeMade)
{
    Ravell::Alignment bad;
    bad.scanlinestart = 0;
    bad.imagestart = 0;
    EXPECT_EQ(
        tintops::thrownBy([&] { delete plugin->create("Gain", ElementIdHashedString("Gain", "g"), bad, allocator); }),
        "invalid alignment ((0,0,0,8,1)): scanlinestart shall _not_ be < 1!");
    bad.scanlinestart = 16;
    EXPECT_EQ(
        tintops::thrownBy([&] { delete plugin->create("Gain", ElementIdHashedString("Gain", "g"), bad, allocator); }),
        "invalid alignment ((0,16,0,8,1)): imagestart shall _not_ be < 1!");
}
