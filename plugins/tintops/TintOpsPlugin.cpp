/*
 * Answers a host's questions about sixteen colour node types and creates their nodes. A type name
 * is first turned into a TypeIndex by indexOf, and that index then selects the version number, the
 * parameter list or the node class. The name array, the version array and the parameter table all
 * follow the enum's order, so a new type has to be added to each at the same position, and to the
 * create switches. An unknown name becomes Unknown, which lies one past the end of these tables
 * and has to be caught before indexing.
 */
#include "plugins/tintops/TintOpsPlugin.h"

#include <utility>

#include "ParallelNodes/GenericParallelProcessor.h"
#include "plugins/tintops/adaptivematrix/AdaptiveColorMatrixCpuNode.h"
#include "plugins/tintops/adaptivematrix/AdaptiveColorMatrixGainOffsCpuNode.h"
#include "plugins/tintops/adaptivematrix/AdaptiveColorMatrixGainOffsGpuNode.h"
#include "plugins/tintops/adaptivematrix/AdaptiveColorMatrixGpuNode.h"
#include "plugins/tintops/bayer/BayerColorBalanceCpuNode.h"
#include "plugins/tintops/bayer/BayerColorBalanceGpuNode.h"
#include "plugins/tintops/brightness/BrightnessCpuNode.h"
#include "plugins/tintops/brightness/BrightnessGpuNode.h"
#include "plugins/tintops/colorbalance/ColorBalanceCpuNode.h"
#include "plugins/tintops/colorbalance/ColorBalanceGpuNode.h"
#include "plugins/tintops/coloroffset/ColorOffsetCpuNode.h"
#include "plugins/tintops/coloroffset/ColorOffsetGpuNode.h"
#include "plugins/tintops/colortemperature/ColorTemperatureCpuNode.h"
#include "plugins/tintops/colortemperature/ColorTemperatureGpuNode.h"
#include "plugins/tintops/colortemperature/ColorTemperatureNodeMessages.h"
#include "plugins/tintops/frame/ColorNodeMessages.h"
#include "plugins/tintops/gain/GainCpuNode.h"
#include "plugins/tintops/gain/GainGpuNode.h"
#include "plugins/tintops/gain/GainNodeBase.h"
#include "plugins/tintops/gamma/GammaCpuNode.h"
#include "plugins/tintops/gamma/GammaGpuNode.h"
#include "plugins/tintops/highlightdesaturation/HighlightDesaturationCpuNode.h"
#include "plugins/tintops/highlightdesaturation/HighlightDesaturationGpuNode.h"
#include "plugins/tintops/matrix/ColorMatrixCpuNode.h"
#include "plugins/tintops/matrix/ColorMatrixGpuNode.h"
#include "plugins/tintops/matrix/ColorMatrixNodeBase.h"
#include "plugins/tintops/monochrome/MonochromeCpuNode.h"
#include "plugins/tintops/monochrome/MonochromeGpuNode.h"
#include "plugins/tintops/saturation/SaturationCpuNode.h"
#include "plugins/tintops/saturation/SaturationGpuNode.h"
#include "plugins/tintops/saturationmatrix/SaturationColorMatrixCpuNode.h"
#include "plugins/tintops/saturationmatrix/SaturationColorMatrixGpuNode.h"
#include "plugins/tintops/saturationmatrix/SaturationColorMatrixNodeBase.h"
#include "plugins/tintops/videocurve/VideoCurveCpuNode.h"

namespace
{
// The texts by which callers select a type. The comparison is exact and case-sensitive, so a
// changed text makes indexOf return Unknown for callers that still pass the old one.
const char* BrightnessNodeName = "Brightness";
const char* SaturationNodeName = "Saturation";
const char* MonochromeNodeName = "Monochrome";
const char* ColorBalanceNodeName = "ColorBalance";
const char* ColorTemperatureNodeName = "ColorTemperature";
const char* ColorOffsetNodeName = "ColorOffset";
const char* RGBOffsetNodeName = "ColorOffsetRGB";
const char* GammaNodeName = "Gamma";
const char* GainNodeName = "Gain";
const char* VideoCurveNodeName = "VideoCurve";
const char* MatrixNodeName = "ColorMatrix";
const char* AdaptiveMatrixNodeName = "ColorMatrixAdaptive";
const char* AdaptiveMatrixGainOffsNodeName = "ColorMatrixAdaptiveGainOffs";
const char* HighlightDesaturationNodeName = "HighlightDesaturation";
const char* BayerColorBalanceNodeName = "BayerColorBalance";
const char* SaturationMatrixNodeName = "SaturationMatrix";

// The position of each type in the answer of getTypes.
enum TypeIndex
{
    Brightness,
    Saturation,
    Monochrome,
    ColorBalance,
    ColorTemperature,
    ColorOffset,
    ColorOffsetRGB,
    Gamma,
    Gain,
    VideoCurve,
    ColorMatrix,
    ColorMatrixAdaptive,
    ColorMatrixAdaptiveGainOffs,
    HighlightDesaturation,
    BayerColorBalance,
    SaturationMatrix,
    // Equals 16, the number of types, as long as it follows the last type and no enumerator above
    // gets an explicit value. It sizes the tables below.
    TypeCount,
    // Shares the value of TypeCount, so it is never a valid index: reading a table with it would
    // go past the last entry.
    Unknown = TypeCount
};

const char* const* typeNames()
{
    // Has to list the names in enum order. An entry left out at the end would be a null pointer,
    // which indexOf would hand to std::string::compare, and that is undefined.
    static const char* const names[TypeCount] = {BrightnessNodeName,
                                                 SaturationNodeName,
                                                 MonochromeNodeName,
                                                 ColorBalanceNodeName,
                                                 ColorTemperatureNodeName,
                                                 ColorOffsetNodeName,
                                                 RGBOffsetNodeName,
                                                 GammaNodeName,
                                                 GainNodeName,
                                                 VideoCurveNodeName,
                                                 MatrixNodeName,
                                                 AdaptiveMatrixNodeName,
                                                 AdaptiveMatrixGainOffsNodeName,
                                                 HighlightDesaturationNodeName,
                                                 BayerColorBalanceNodeName,
                                                 SaturationMatrixNodeName};
    return names;
}

// The fourth part of each type's version, in enum order: ColorMatrix is index 10 and has 8,
// ColorMatrixAdaptive is index 11 and has 9. An entry missing at the end would silently become 0.
const int kLastVersionNumber[TypeCount] = {4, 2, 2, 4, 2, 3, 3, 2, 3, 1, 8, 9, 4, 3, 3, 1};

// Linear search over the sixteen names. "Gain" gives 8, while "gain" or an empty string matches
// nothing and gives Unknown.
TypeIndex indexOf(const std::string& type)
{
    const char* const* names = typeNames();
    for (int i = 0; i < TypeCount; ++i)
        if (type.compare(names[i]) == 0)
            return static_cast<TypeIndex>(i);
    return Unknown;
}

// One announced parameter: its name, the message that sets it, the value type and the default
// text (null where none is announced).
struct Parameter
{
    std::string name;
    std::string message;
    int type;
    // A bare pointer, not a copy: the text has to live as long as the table. String literals do;
    // any other source has to stay alive and unchanged.
    const char* defaultValue;
};

typedef std::vector<Parameter> Parameters;

const int Int = NodePluginInterface::ParamInt;
const int Double = NodePluginInterface::ParamDouble;
const int Bool = NodePluginInterface::ParamBool;
const int String = NodePluginInterface::ParamString;

// Name and message are the same text here, so a caller sees the message name as the parameter
// name. The balance parameters below differ: "red" is set by "setColorBalanceRed".
void addOffset(Parameters& p)
{
    p.push_back(
        {ColorNodeMessages::msgSetImageDataOffsetValue, ColorNodeMessages::msgSetImageDataOffsetValue, Int, "0"});
}

// Calling this also makes a type answer enumerateValues for the threading model, because that
// method looks for the parameter added here.
void addThreading(Parameters& p)
{
    p.push_back({ColorNodeMessages::msgSetNumCpuThreads, ColorNodeMessages::msgSetNumCpuThreads, Int, "1"});
    p.push_back({ColorNodeMessages::msgSetThreadingModel, ColorNodeMessages::msgSetThreadingModel, String, "default"});
    // Announced without a default, so getParamDefaultValue returns null although the parameter
    // exists.
    p.push_back(
        {ColorNodeMessages::msgSetThreadingGroupId, ColorNodeMessages::msgSetThreadingGroupId, String, nullptr});
}

void addMatrix(Parameters& p)
{
    using namespace ColorMatrixNodeMessages;
    // Row by row, which the default rule below relies on: element k stands for row k / 3 and
    // column k % 3.
    const std::string* elements[9] = {&msgSet00, &msgSet01, &msgSet02, &msgSet10, &msgSet11,
                                      &msgSet12, &msgSet20, &msgSet21, &msgSet22};
    // The defaults form the identity matrix: k = 0, 4 and 8 are the diagonal elements 00, 11 and
    // 22 and get "1.0". For example k = 5 is element 12, and 5 % 4 = 1 gives "0.0".
    for (int k = 0; k < 9; ++k)
        p.push_back({*elements[k], *elements[k], Double, k % 4 == 0 ? "1.0" : "0.0"});
}

void addBalance(Parameters& p)
{
    p.push_back({"red", "setColorBalanceRed", Double, "1.0"});
    p.push_back({"green", "setColorBalanceGreen", Double, "1.0"});
    p.push_back({"blue", "setColorBalanceBlue", Double, "1.0"});
}

// Built on first use, after every message name of the library exists.
const Parameters* parameterTable()
{
    // The static is initialised once, even when several threads make the first call, and is const
    // afterwards. Pointers to its entries and default texts can therefore be handed out without
    // locking.
    static const std::vector<Parameters> table = []
    {
        // One list per type, empty at first. Names within a list should stay distinct:
        // findParameter returns the first match, while getNodeMessageMapping lets a later entry
        // overwrite an earlier one.
        std::vector<Parameters> t(TypeCount);
        t[Brightness].push_back({"brightness", "setBrightness", Double, "1.0"});
        addOffset(t[Brightness]);

        t[Saturation].push_back({"saturation", "setSaturation", Double, "1.0"});

        // The three default weights add up to 1: 0.2126 + 0.7152 + 0.0722 = 1.0000.
        t[Monochrome].push_back({"redWeight", "setMonochromeWeightRed", Double, "0.2126"});
        t[Monochrome].push_back({"greenWeight", "setMonochromeWeightGreen", Double, "0.7152"});
        t[Monochrome].push_back({"blueWeight", "setMonochromeWeightBlue", Double, "0.0722"});
        t[Monochrome].push_back({"normalizeCoeffSum", "setNormalizeCoeffSum", Bool, "true"});

        addBalance(t[ColorBalance]);
        addOffset(t[ColorBalance]);
        addThreading(t[ColorBalance]);

        addBalance(t[BayerColorBalance]);
        addOffset(t[BayerColorBalance]);
        t[BayerColorBalance].push_back({"bayerPattern", "bayerPattern", String, "RGGB"});
        // No default text is announced, so a caller asking for one gets null and has to know the
        // depth itself.
        t[BayerColorBalance].push_back({"bitDepth", "bitDepth", Int, nullptr});
        addThreading(t[BayerColorBalance]);

        // The default points into a string object owned elsewhere, not into a literal. It is valid
        // because the table is built on first use, when that string already exists, and only while
        // the string stays unchanged.
        t[ColorTemperature].push_back({"colorTemperature", "setColorTemperature", Double,
                                       ColorTemperatureNodeMessages::defaultColorTemperatureAsString.c_str()});
        addOffset(t[ColorTemperature]);

        t[ColorOffset].push_back({"offset", "setColorOffset", Int, "0"});

        // Three separate messages instead of the single "setColorOffset". This list is what tells
        // the type apart from ColorOffset, since both create the same node class.
        t[ColorOffsetRGB].push_back({"redOffset", "setRedColorOffset", Int, "0"});
        t[ColorOffsetRGB].push_back({"greenOffset", "setGreenColorOffset", Int, "0"});
        t[ColorOffsetRGB].push_back({"blueOffset", "setBlueColorOffset", Int, "0"});

        // VideoCurve and Gamma both announce "gamma", with defaults "0.45" and "1.0". A parameter
        // name therefore has a meaning only together with its type.
        t[VideoCurve].push_back({"gamma", "setGamma", Double, "0.45"});
        t[VideoCurve].push_back({"blackGain", "setBlackGain", Double, "4.5"});
        t[VideoCurve].push_back({"whiteGain", "setWhiteGain", Double, "1.099"});
        t[VideoCurve].push_back({"convertToVideo", "setConvertToVideo", Bool, "true"});

        t[Gamma].push_back({"gamma", "setGamma", Double, "1.0"});

        t[Gain].push_back({"gain", GainNodeMessages::msgSetGain, Double, "0.0"});
        addOffset(t[Gain]);

        addMatrix(t[ColorMatrix]);
        addOffset(t[ColorMatrix]);
        addThreading(t[ColorMatrix]);

        // Announces the nine matrix elements as well as the saturation factor and weights. The
        // weights have the same defaults as those of Monochrome.
        addMatrix(t[SaturationMatrix]);
        addOffset(t[SaturationMatrix]);
        addThreading(t[SaturationMatrix]);
        {
            using namespace SaturationColorMatrixNodeMessages;
            t[SaturationMatrix].push_back({msgSetSaturationFactor, msgSetSaturationFactor, Double, "1.0"});
            t[SaturationMatrix].push_back({msgSetSaturationRed, msgSetSaturationRed, Double, "0.2126"});
            t[SaturationMatrix].push_back({msgSetSaturationGreen, msgSetSaturationGreen, Double, "0.7152"});
            t[SaturationMatrix].push_back({msgSetSaturationBlue, msgSetSaturationBlue, Double, "0.0722"});
        }

        addMatrix(t[ColorMatrixAdaptive]);
        addOffset(t[ColorMatrixAdaptive]);
        t[ColorMatrixAdaptive].push_back({"setSaturationLowThreshold", "setSaturationLowThreshold", Double, "0.5"});
        t[ColorMatrixAdaptive].push_back({"setSaturationHighThreshold", "setSaturationHighThreshold", Double, "0.75"});
        t[ColorMatrixAdaptive].push_back({"setNegativeValueGain", "setNegativeValueGain", Double, "1.0"});
        addThreading(t[ColorMatrixAdaptive]);

        addMatrix(t[ColorMatrixAdaptiveGainOffs]);
        addOffset(t[ColorMatrixAdaptiveGainOffs]);
        t[ColorMatrixAdaptiveGainOffs].push_back({"setGain", "setGain", Double, "2.0"});
        t[ColorMatrixAdaptiveGainOffs].push_back({"setOffs", "setOffs", Double, "512.0"});
        // No addThreading for this type, unlike ColorMatrixAdaptive, so enumerateValues returns an
        // empty list for its threading model.
        t[ColorMatrixAdaptiveGainOffs].push_back({"setAlgorithm", "setAlgorithm", Int, "0"});

        // The four default thresholds rise from dark to high: 0.0, 0.05, 0.85, 0.9.
        t[HighlightDesaturation].push_back({"setDarkThreshold", "setDarkThreshold", Double, "0.0"});
        t[HighlightDesaturation].push_back({"setLowThreshold", "setLowThreshold", Double, "0.05"});
        t[HighlightDesaturation].push_back({"setMidThreshold", "setMidThreshold", Double, "0.85"});
        t[HighlightDesaturation].push_back({"setHighThreshold", "setHighThreshold", Double, "0.9"});
        return t;
    }();
    return table.data();
}

const Parameter* findParameter(TypeIndex type, const std::string& name)
{
    // Has to come before the table access, because Unknown would index one past the last list.
    // Callers can thus pass the result of indexOf unchecked.
    if (type == Unknown)
        return nullptr;
    for (const Parameter& p : parameterTable()[type])
        if (name.compare(p.name) == 0)
            return &p;
    return nullptr;
}
} // namespace

TintOpsPlugin::TintOpsPlugin() {}

TintOpsPlugin::~TintOpsPlugin() {}

int TintOpsPlugin::featureLevel() const
{
    return 7;
}

std::vector<const char*> TintOpsPlugin::getTypes()
{
    const char* const* names = typeNames();
    // The vector is new on each call, but its pointers refer to string literals, so the caller
    // must not free them. The order is that of TypeIndex.
    return std::vector<const char*>(names, names + TypeCount);
}

Node* TintOpsPlugin::create(const std::string& type, ElementIdHashedString id, Ravell::Alignment alignment,
                            const Kivo::Memory::MemAllocator& allocator)
{
    // The other types' node classes are not part of this library yet: no node for them.
    switch (indexOf(type))
    {
        case Brightness:
            return new BrightnessCpuNode(id, alignment, allocator);
        case Saturation:
            return new SaturationCpuNode(id, alignment, allocator);
        case Monochrome:
            return new MonochromeCpuNode(id, alignment, allocator);
        case ColorBalance:
            return new ColorBalanceCpuNode(id, alignment, allocator);
        case ColorTemperature:
            return new ColorTemperatureCpuNode(id, alignment, allocator);
        case Gain:
            return new GainCpuNode(id, alignment, allocator);
        case ColorMatrix:
            return new ColorMatrixCpuNode(id, alignment, allocator);
        case BayerColorBalance:
            return new BayerColorBalanceCpuNode(id, alignment, allocator);
        case SaturationMatrix:
            return new SaturationColorMatrixCpuNode(id, alignment, allocator);
        case Gamma:
            return new GammaCpuNode(id, alignment, allocator);
        case VideoCurve:
            return new VideoCurveCpuNode(id, alignment, allocator);
        // Both types share one class, and the node is not told which of them was asked for. They
        // differ in the parameters and messages announced for them.
        case ColorOffset:
        case ColorOffsetRGB:
            return new ColorOffsetCpuNode(id, alignment, allocator);
        case ColorMatrixAdaptive:
            return new AdaptiveColorMatrixCpuNode(id, alignment, allocator);
        case ColorMatrixAdaptiveGainOffs:
            return new AdaptiveColorMatrixGainOffsCpuNode(id, alignment, allocator);
        case HighlightDesaturation:
            return new HighlightDesaturationCpuNode(id, alignment, allocator);
        // Every type in the enum has a case above, so this is reached for Unknown and answers null
        // instead of throwing.
        default:
            return nullptr;
    }
}

Node* TintOpsPlugin::create(const std::string& type, ElementIdHashedString id, velora::Gpu& gpu)
{
    switch (indexOf(type))
    {
        case Brightness:
            return new BrightnessGpuNode(id, gpu);
        case Saturation:
            return new SaturationGpuNode(id, gpu);
        case Monochrome:
            return new MonochromeGpuNode(id, gpu);
        case ColorBalance:
            return new ColorBalanceGpuNode(id, gpu);
        case ColorTemperature:
            return new ColorTemperatureGpuNode(id, gpu);
        case Gain:
            return new GainGpuNode(id, gpu);
        case ColorMatrix:
            return new ColorMatrixGpuNode(id, gpu);
        case BayerColorBalance:
            return new BayerColorBalanceGpuNode(id, gpu);
        case SaturationMatrix:
            return new SaturationColorMatrixGpuNode(id, gpu);
        case Gamma:
            return new GammaGpuNode(id, gpu);
        case ColorOffset:
        case ColorOffsetRGB:
            return new ColorOffsetGpuNode(id, gpu);
        case ColorMatrixAdaptive:
            return new AdaptiveColorMatrixGpuNode(id, gpu);
        case ColorMatrixAdaptiveGainOffs:
            return new AdaptiveColorMatrixGainOffsGpuNode(id, gpu);
        case HighlightDesaturation:
            return new HighlightDesaturationGpuNode(id, gpu);
        // Reached for Unknown and for VideoCurve, which has no case in this switch.
        // isGpuImplemented has to name the same exceptions.
        default:
            return nullptr;
    }
}

bool TintOpsPlugin::isGpuImplemented(const std::string& type) const
{
    const TypeIndex i = indexOf(type);
    // Has to agree with the GPU create above: a type that returns null there must give false here.
    // Adding a GPU case for VideoCurve means dropping the second test.
    return i != Unknown && i != VideoCurve;
}

bool TintOpsPlugin::isCpuImplemented(const std::string& type) const
{
    // Being known is enough, because the CPU create has a case for each type in the enum.
    return indexOf(type) != Unknown;
}

void TintOpsPlugin::getNodeMessageMapping(const std::string& type, NodeMessageMapping& mapping)
{
    const TypeIndex i = indexOf(type);
    // For an unknown type the caller's mapping is left as it was, not cleared.
    if (i == Unknown)
        return;
    for (const Parameter& p : parameterTable()[i])
        mapping[p.name] = std::make_pair(p.message, p.type);
}

const char* TintOpsPlugin::getParamDescription(const std::string& type, const std::string& param) const
{
    // One description exists, for "offset" of ColorOffset. Any other pair, including "redOffset"
    // of ColorOffsetRGB, gives null.
    if (indexOf(type) == ColorOffset && param.compare("offset") == 0)
        return "Offset added to red, green and blue. Can be negative.";
    return nullptr;
}

const char* TintOpsPlugin::getParamDefaultValue(const std::string& type, const std::string& param) const
{
    const Parameter* p = findParameter(indexOf(type), param);
    // Null has three causes the caller cannot tell apart: an unknown type, an unknown parameter,
    // or a parameter announced without a default such as "bitDepth". Otherwise the pointer belongs
    // to the table and must not be freed.
    return p ? p->defaultValue : nullptr;
}

std::vector<std::string> TintOpsPlugin::enumerateValues(const std::string& type, const std::string& param)
{
    const TypeIndex i = indexOf(type);
    // The list has to contain the announced default, "RGGB".
    if (i == BayerColorBalance && param.compare("bayerPattern") == 0)
        return {"GRBG", "GBRG", "RGGB", "BGGR"};
    // The striped types: the only ones that announce a threading model.
    if (param.compare(ColorNodeMessages::msgSetThreadingModel) == 0 && findParameter(i, param))
        return GenericParallelProcessor::getThreadingModelNames();
    // An empty list covers unknown types and parameters as well as those without a fixed set of
    // values, such as "brightness".
    return std::vector<std::string>();
}

void TintOpsPlugin::getPorts(const std::string& type, std::vector<std::string>& inPorts,
                             std::vector<std::string>& outPorts) const
{
    if (indexOf(type) == Unknown)
        return;
    // Appends without clearing, so a caller that reuses its vectors keeps the earlier entries.
    // Every known type has one input and one output.
    inPorts.push_back("in");
    outPorts.push_back("out");
}

void TintOpsPlugin::getVersion(const std::string& type, int& a, int& b, int& c, int& d) const
{
    const TypeIndex i = indexOf(type);
    const bool known = i != Unknown;
    a = known ? 1 : 0;
    b = 0;
    c = 0;
    d = known ? kLastVersionNumber[i] : 0;
}

std::vector<std::string> TintOpsPlugin::getCategories(const std::string&) const
{
    // The type is not looked at, so unknown names get the same category. The same holds for
    // canBeDisabled below.
    return {"Colors"};
}

bool TintOpsPlugin::canBeDisabled(const std::string&) const
{
    return true;
}

// C linkage keeps the name unmangled, so a host can find it by its plain name. The caller owns the
// object and gives it back through plugin_destroy.
extern "C" NodePluginInterface* plugin_create()
{
    return new TintOpsPlugin();
}

extern "C" void plugin_destroy(NodePluginInterface* plugin)
{
    // Deleting here, in the library that called new, keeps allocation and release in the same
    // runtime. The base class destructor is virtual, so deleting through the interface pointer
    // runs the derived destructor.
    if (plugin)
        delete plugin;
}
