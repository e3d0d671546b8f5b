// Every group of the look node messages, built group after group when the library is loaded.
// Whole-number defaults are given as integers; every other default is given as its text. Groups
// repeat names on purpose: each type owns its definitions, and its table is data.

#include "plugins/look/messages/ColorDecisionListNodeMessages.h"
#include "plugins/look/messages/ColorDecisionListNodeMessagesZRC.h"
#include "plugins/look/messages/NorvaLookToneMapLutNodeMessages.h"
#include "plugins/look/messages/PrinterLightsNodeMessages.h"

namespace
{
// Short names for the host's parameter types. As constexpr values they are fixed before the
// definitions below are constructed at load time, so they can be used there without any concern
// about initialisation order.
constexpr NodePluginInterface::NodeParamType tInt = NodePluginInterface::ParamInt;
constexpr NodePluginInterface::NodeParamType tDouble = NodePluginInterface::ParamDouble;
constexpr NodePluginInterface::NodeParamType tBool = NodePluginInterface::ParamBool;
constexpr NodePluginInterface::NodeParamType tString = NodePluginInterface::ParamString;
} // namespace

namespace ColorDecisionListNodeMessages
{
// The first argument is the message's name as text, and it need not follow the C++ name:
// msgSetRedSlope carries "redSlope", while msgSetRgbSlope further down carries "setRgbSlope". Code
// that compares names sees only the text.
const NodeMessageDefinition msgSetRedSlope("redSlope", tDouble, "1.0");
const NodeMessageDefinition msgSetGreenSlope("greenSlope", tDouble, "1.0");
const NodeMessageDefinition msgSetBlueSlope("blueSlope", tDouble, "1.0");
const NodeMessageDefinition msgSetRedOffset("redOffset", tDouble, "0.0");
const NodeMessageDefinition msgSetGreenOffset("greenOffset", tDouble, "0.0");
const NodeMessageDefinition msgSetBlueOffset("blueOffset", tDouble, "0.0");
const NodeMessageDefinition msgSetRedPower("redPower", tDouble, "1.0");
const NodeMessageDefinition msgSetGreenPower("greenPower", tDouble, "1.0");
const NodeMessageDefinition msgSetBluePower("bluePower", tDouble, "1.0");
// The three defaults add up to one: 0.2126 + 0.7152 + 0.0722 = 1.0000. Changing one of them alone
// changes that sum.
const NodeMessageDefinition msgSetRedSaturation("redSaturation", tDouble, "0.2126");
const NodeMessageDefinition msgSetGreenSaturation("greenSaturation", tDouble, "0.7152");
const NodeMessageDefinition msgSetBlueSaturation("blueSaturation", tDouble, "0.0722");
const NodeMessageDefinition msgSetSaturationParameter("saturationParameter", tDouble, "1.0");
const NodeMessageDefinition msgApplySaturation("applySaturation", tBool, "false");
// The default is one of the two values that enumerateValues offers for this name, "Node" and
// "Header". Renaming a value means changing it in both places.
const NodeMessageDefinition msgSetSourceMode("sourceMode", tString, "Node");
const NodeMessageDefinition msgSetGlobalOffset("globalOffset", tInt, 0);
const NodeMessageDefinition msgLoadCdlFile("cdlFile", tString, "");
// Empty on purpose: the host keeps its own thread count for these nodes.
const NodeMessageDefinition msgSetNumCpuThreads("setNumCpuThreads", tInt, "");
// The possible values are not fixed in this library: enumerateValues takes them from
// GenericParallelProcessor's list of model names.
const NodeMessageDefinition msgSetThreadingModel("setThreadingModel", tString, "default");
const NodeMessageDefinition msgSetThreadingGroupId("setThreadingGroupId", tString, "default");
} // namespace ColorDecisionListNodeMessages

namespace ColorDecisionListNodeMessagesZRC
{
// Each of these three carries red, green and blue in one string with single blanks between the
// numbers, the form that TripletText reads and writes.
const NodeMessageDefinition msgSetRgbSlope("setRgbSlope", tString, "0.0 0.0 0.0");
const NodeMessageDefinition msgSetRgbOffset("setRgbOffset", tString, "0.0 0.0 0.0");
const NodeMessageDefinition msgSetRgbPower("setRgbPower", tString, "0.0 0.0 0.0");
// Same name and default as in ColorDecisionList, yet a separate object: an edit in one group does
// not reach the other.
const NodeMessageDefinition msgSetRedSaturation("redSaturation", tDouble, "0.2126");
const NodeMessageDefinition msgSetGreenSaturation("greenSaturation", tDouble, "0.7152");
const NodeMessageDefinition msgSetBlueSaturation("blueSaturation", tDouble, "0.0722");
const NodeMessageDefinition msgSetSaturationParameter("saturationParameter", tDouble, "1.0");
const NodeMessageDefinition msgApplySaturation("applySaturation", tBool, "false");
const NodeMessageDefinition msgSetSourceMode("sourceMode", tString, "Node");
const NodeMessageDefinition msgSetGlobalOffset("globalOffset", tInt, 0);
const NodeMessageDefinition msgLoadCdlFile("cdlFile", tString, "");
const NodeMessageDefinition msgSetNumCpuThreads("setNumCpuThreads", tInt, "");
const NodeMessageDefinition msgSetThreadingModel("setThreadingModel", tString, "default");
const NodeMessageDefinition msgSetThreadingGroupId("setThreadingGroupId", tString, "default");
} // namespace ColorDecisionListNodeMessagesZRC

namespace PrinterLightsNodeMessages
{
// One number per channel; setPrinterPointsTriplet below carries three numbers in a single text and
// is registered beside them as a message of its own.
const NodeMessageDefinition msgSetPrinterPointsRed("setPrinterPointsRed", tDouble, "0.0");
const NodeMessageDefinition msgSetPrinterPointsGreen("setPrinterPointsGreen", tDouble, "0.0");
const NodeMessageDefinition msgSetPrinterPointsBlue("setPrinterPointsBlue", tDouble, "0.0");
const NodeMessageDefinition msgSetPrinterPointsTriplet("setPrinterPointsTriplet", tString, "0.0 0.0 0.0");
const NodeMessageDefinition msgSetSourceMode("sourceMode", tString, "Node");
// The default is one thread here, given as an integer, whereas both ColorDecisionList types pass a
// text for the same message.
const NodeMessageDefinition msgSetNumCpuThreads("setNumCpuThreads", tInt, 1);
const NodeMessageDefinition msgSetThreadingModel("setThreadingModel", tString, "default");
const NodeMessageDefinition msgSetThreadingGroupId("setThreadingGroupId", tString, "default");
// The two values listed for this name are "PrinterLights" and "PrinterPoints". The first is also
// the name of the node type, so a search for that text finds both uses.
const NodeMessageDefinition msgSetScaling("scaling", tString, "PrinterPoints");
} // namespace PrinterLightsNodeMessages

namespace NorvaLookToneMapLutNodeMessages
{
// Has to stay equal, letter for letter, to one of the values enumerateValues lists for "mode":
// "CameraDefault" or "File".
const NodeMessageDefinition msgMode("mode", tString, "CameraDefault");
// This name and "LutFile" start with a capital while "mode" does not. String comparison is
// case-sensitive, so the spelling is part of the name.
const NodeMessageDefinition msgAsa("Asa", tInt, 800);
const NodeMessageDefinition msgLutFile("LutFile", tString, "");
const NodeMessageDefinition msgSetNumCpuThreads("setNumCpuThreads", tInt, 1);
const NodeMessageDefinition msgSetThreadingModel("setThreadingModel", tString, "default");
const NodeMessageDefinition msgSetThreadingGroupId("setThreadingGroupId", tString, "default");
} // namespace NorvaLookToneMapLutNodeMessages
