// Every group of the camera-curve node messages, built group after group when the library is
// loaded. Printed defaults read the camera's parameter sets and constants, which are
// constant-initialised and therefore in place before the first definition is built. Groups repeat
// names on purpose: each type owns its definitions as separate objects, and its table is data.

#include "plugins/sensorcurves/messages/Camera2VideoCurveNodeMessages.h"
#include "plugins/sensorcurves/messages/Camera2VideoCurveV3NodeMessages.h"
#include "plugins/sensorcurves/messages/GammaCurveV3NodeMessages.h"
#include "plugins/sensorcurves/messages/QLutNodeMessages.h"
#include "plugins/sensorcurves/messages/ToneMapCurveNodeMessages.h"
#include "plugins/sensorcurves/messages/ToneMapCurveV3NodeMessages.h"
#include "plugins/sensorcurves/messages/VexilNodeMessages.h"
#include "plugins/sensorcurves/messages/Vexilv3NodeMessages.h"

#include "plugins/sensorcurves/maths/NorvaColorCore/NorvaColorCore.h"
#include "plugins/sensorcurves/maths/NorvaColorCoreV1/NorvaColorCoreV1.h"

namespace
{
// The type tags are compile-time constants, so they are ready before any definition below is
// built.
constexpr NodePluginInterface::NodeParamType tInt = NodePluginInterface::ParamInt;
constexpr NodePluginInterface::NodeParamType tDouble = NodePluginInterface::ParamDouble;
constexpr NodePluginInterface::NodeParamType tString = NodePluginInterface::ParamString;
constexpr NodePluginInterface::NodeParamType tCustom = NodePluginInterface::ParamCustom;

// References to the parameter sets, not copies. The two sets agree in the five fields they share;
// blackOffset exists only in v1, encodingBlack and cutPoint only in v3.
constexpr const NorvaColorCoreV1::Vexil::Param& v1 = NorvaColorCoreV1::gNorvaVexilparam;
constexpr const NorvaColorCore::Vexil::Param& v3 = NorvaColorCore::gNorvaVexilparam;
} // namespace

namespace VexilNodeMessages
{
// A const object at namespace scope is local to its file unless it was declared extern before. The
// included headers do that, so a new row here also needs its extern line there, or other files
// fail to link.
const NodeMessageDefinition msgUsePreset("preset", tString, "Norva");
const NodeMessageDefinition msgNominalSpeed("nominalSpeed", tDouble, v1.nominalSpeed);
// 16/4095, about 0.0039: black lies at code 16 of the 12-bit scale.
const NodeMessageDefinition msgBlackSignal("blackSignal", tDouble, v1.blackSignal);
// Counted from black, not from zero: mid grey is at about 0.0039 + 0.01 = 0.0139, where the V1
// encoding at nominal speed returns encodingOffset.
const NodeMessageDefinition msgMidGraySignal("midGraySignal", tDouble, v1.midGraySignal);
const NodeMessageDefinition msgEncodingGain("encodingGain", tDouble, v1.encodingGain);
const NodeMessageDefinition msgEncodingOffset("encodingOffset", tDouble, v1.encodingOffset);
// Read from nominalSpeed so that the default exposure factor is 400 / 400 = 1. Its logarithm is 0,
// which leaves the encoding gain unadjusted.
const NodeMessageDefinition msgAsa("Asa", tDouble, v1.nominalSpeed);
// 65535 is 2^16 - 1, the largest unsigned 16-bit value.
const NodeMessageDefinition msgMaxValue("maxValue", tInt, 65535);
// Keeps the logarithm finite at black, where the exposure above black is 0. With 4/4095 the ratio
// there is about 0.00098 / 0.01098 = 0.089; with no offset it would be log10(0).
const NodeMessageDefinition msgBlackOffset("blackOffset", tDouble, v1.blackOffset);
// The threading rows close every group with the same names and defaults. Nothing links the copies,
// so a change to one group's defaults has to be repeated in the others.
const NodeMessageDefinition msgSetNumCpuThreads("setNumCpuThreads", tInt, 1);
const NodeMessageDefinition msgSetThreadingModel("setThreadingModel", tString, "default");
const NodeMessageDefinition msgSetThreadingGroupId("setThreadingGroupId", tString, "default");
} // namespace VexilNodeMessages

namespace Vexilv3NodeMessages
{
const NodeMessageDefinition msgUsePreset("preset", tString, "Norva");
// The rows of this group read v3 even where v1 holds an equal number, so a change to the
// first-generation set does not reach this node type.
const NodeMessageDefinition msgNominalSpeed("nominalSpeed", tDouble, v3.nominalSpeed);
const NodeMessageDefinition msgBlackSignal("blackSignal", tDouble, v3.blackSignal);
const NodeMessageDefinition msgMidGraySignal("midGraySignal", tDouble, v3.midGraySignal);
const NodeMessageDefinition msgEncodingGain("encodingGain", tDouble, v3.encodingGain);
const NodeMessageDefinition msgEncodingOffset("encodingOffset", tDouble, v3.encodingOffset);
const NodeMessageDefinition msgAsa("Asa", tDouble, v3.nominalSpeed);
const NodeMessageDefinition msgMaxValue("maxValue", tInt, 65535);
// 95/1023, about 0.093. The V1 encoding has no such field: its black level follows from
// blackOffset through the logarithm and comes out higher, at about 0.121.
const NodeMessageDefinition msgEncodingBlack("encodingBlack", tDouble, v3.encodingBlack);
// 1/9 has no exact binary form; the default comes from the nearest float, about 0.111111112.
const NodeMessageDefinition msgCutPoint("cutPoint", tDouble, v3.cutPoint);
const NodeMessageDefinition msgSetNumCpuThreads("setNumCpuThreads", tInt, 1);
const NodeMessageDefinition msgSetThreadingModel("setThreadingModel", tString, "default");
const NodeMessageDefinition msgSetThreadingGroupId("setThreadingGroupId", tString, "default");
} // namespace Vexilv3NodeMessages

namespace ToneMapCurveNodeMessages
{
const NodeMessageDefinition msgUsePreset("preset", tString, "Norva");
// With an exponent of 1 the tone curve is the plain cubic of each segment.
const NodeMessageDefinition msgGamma("gamma", tDouble, NorvaColorCoreV1::norvaDefaultGamma);
// A knee of 1 puts the second knot at about 0.14 + 0.03 = 0.17 and starts the curve with a slope
// of about 0.366.
const NodeMessageDefinition msgKnee("knee", tDouble, NorvaColorCoreV1::norvaDefaultKnee);
// A roll of 1 puts the fourth knot at about 0.86 - 0.03 = 0.83 and ends the curve with a slope of
// about 0.105.
const NodeMessageDefinition msgRoll("roll", tDouble, NorvaColorCoreV1::norvaDefaultRoll);
const NodeMessageDefinition msgMaxValue("maxValue", tInt, 65535);
const NodeMessageDefinition msgSetNumCpuThreads("setNumCpuThreads", tInt, 1);
const NodeMessageDefinition msgSetThreadingModel("setThreadingModel", tString, "default");
const NodeMessageDefinition msgSetThreadingGroupId("setThreadingGroupId", tString, "default");
} // namespace ToneMapCurveNodeMessages

namespace ToneMapCurveV3NodeMessages
{
const NodeMessageDefinition msgUsePreset("preset", tString, "Norva");
// norvaDefaultKnee exists in both generations' namespaces, so taking it from the wrong one would
// still compile.
const NodeMessageDefinition msgKnee("knee", tDouble, NorvaColorCore::norvaDefaultKnee);
const NodeMessageDefinition msgShoulder("shoulder", tDouble, NorvaColorCore::norvaDefaultShoulder);
const NodeMessageDefinition msgNominalSpeed("nominalSpeed", tDouble, v3.nominalSpeed);
const NodeMessageDefinition msgBlackSignal("blackSignal", tDouble, v3.blackSignal);
const NodeMessageDefinition msgMidGraySignal("midGraySignal", tDouble, v3.midGraySignal);
const NodeMessageDefinition msgEncodingGain("encodingGain", tDouble, v3.encodingGain);
const NodeMessageDefinition msgEncodingOffset("encodingOffset", tDouble, v3.encodingOffset);
const NodeMessageDefinition msgEncodingBlack("encodingBlack", tDouble, v3.encodingBlack);
const NodeMessageDefinition msgCutPoint("cutPoint", tDouble, v3.cutPoint);
// An integer with a literal default, where the other groups declare Asa as a double and read
// nominalSpeed. A new nominal speed in v3 does not carry over to this row, so the two have to be
// kept equal by hand.
const NodeMessageDefinition msgAsa("Asa", tInt, 400);
const NodeMessageDefinition msgToneMapping("toneMapping", tString, "Camera");
const NodeMessageDefinition msgLookLut("lookLut", tString, "");
const NodeMessageDefinition msgLookLutData("lookLutData", tCustom, "");
const NodeMessageDefinition msgMaxValue("maxValue", tInt, 65535);
const NodeMessageDefinition msgSetNumCpuThreads("setNumCpuThreads", tInt, 1);
const NodeMessageDefinition msgSetThreadingModel("setThreadingModel", tString, "default");
const NodeMessageDefinition msgSetThreadingGroupId("setThreadingGroupId", tString, "default");
} // namespace ToneMapCurveV3NodeMessages

namespace GammaCurveV3NodeMessages
{
// This group has no preset row and reads nothing from the camera's parameter sets: all its
// defaults are literals.
const NodeMessageDefinition msgColorSpace("colorSpace", tString, "ITU709");
const NodeMessageDefinition msgMaxValue("maxValue", tInt, 65535);
// Rows tagged tDouble have a default of type double and rows tagged tInt one of type int; keep the
// pair in step when changing either.
const NodeMessageDefinition msgPower("power", tDouble, 1.0);
const NodeMessageDefinition msgOffset("offset", tDouble, 1.0);
const NodeMessageDefinition msgSetNumCpuThreads("setNumCpuThreads", tInt, 1);
const NodeMessageDefinition msgSetThreadingModel("setThreadingModel", tString, "default");
const NodeMessageDefinition msgSetThreadingGroupId("setThreadingGroupId", tString, "default");
} // namespace GammaCurveV3NodeMessages

namespace Camera2VideoCurveNodeMessages
{
// The node base copies this text into m_preset, so it must be a name that CurvePresets::parse
// accepts; otherwise handlePresets would report an invalid preset on a node nobody has configured.
const NodeMessageDefinition msgUsePreset("preset", tString, "Norva");
const NodeMessageDefinition msgNominalSpeed("nominalSpeed", tDouble, v1.nominalSpeed);
const NodeMessageDefinition msgBlackSignal("blackSignal", tDouble, v1.blackSignal);
const NodeMessageDefinition msgBlackOffset("blackOffset", tDouble, v1.blackOffset);
const NodeMessageDefinition msgMidGraySignal("midGraySignal", tDouble, v1.midGraySignal);
const NodeMessageDefinition msgEncodingGain("encodingGain", tDouble, v1.encodingGain);
const NodeMessageDefinition msgEncodingOffset("encodingOffset", tDouble, v1.encodingOffset);
// No preset sets the Asa. Against the R48 set, with its nominal speed of 200, the default of 400
// makes Vexil's exposure factor 400 / 200 = 2.
const NodeMessageDefinition msgAsa("Asa", tDouble, v1.nominalSpeed);
const NodeMessageDefinition msgGamma("gamma", tDouble, NorvaColorCoreV1::norvaDefaultGamma);
const NodeMessageDefinition msgKnee("knee", tDouble, NorvaColorCoreV1::norvaDefaultKnee);
const NodeMessageDefinition msgRoll("roll", tDouble, NorvaColorCoreV1::norvaDefaultRoll);
// Unlike the curve parameters, this value goes to the generator whichever preset is chosen.
const NodeMessageDefinition msgMaxValue("maxValue", tInt, 65535);
const NodeMessageDefinition msgLutBitDepth("lutBitDepth", tInt, 16);
const NodeMessageDefinition msgSetNumCpuThreads("setNumCpuThreads", tInt, 1);
const NodeMessageDefinition msgSetThreadingModel("setThreadingModel", tString, "default");
const NodeMessageDefinition msgSetThreadingGroupId("setThreadingGroupId", tString, "default");
} // namespace Camera2VideoCurveNodeMessages

namespace Camera2VideoCurveV3NodeMessages
{
// Differs from the first-generation group above in three ways: encodingBlack and cutPoint replace
// blackOffset, shoulder replaces roll, and there is no gamma.
const NodeMessageDefinition msgUsePreset("preset", tString, "Norva");
const NodeMessageDefinition msgNominalSpeed("nominalSpeed", tDouble, v3.nominalSpeed);
const NodeMessageDefinition msgBlackSignal("blackSignal", tDouble, v3.blackSignal);
const NodeMessageDefinition msgMidGraySignal("midGraySignal", tDouble, v3.midGraySignal);
const NodeMessageDefinition msgEncodingGain("encodingGain", tDouble, v3.encodingGain);
const NodeMessageDefinition msgEncodingOffset("encodingOffset", tDouble, v3.encodingOffset);
const NodeMessageDefinition msgEncodingBlack("encodingBlack", tDouble, v3.encodingBlack);
const NodeMessageDefinition msgCutPoint("cutPoint", tDouble, v3.cutPoint);
const NodeMessageDefinition msgAsa("Asa", tDouble, v3.nominalSpeed);
const NodeMessageDefinition msgKnee("knee", tDouble, NorvaColorCore::norvaDefaultKnee);
const NodeMessageDefinition msgShoulder("shoulder", tDouble, NorvaColorCore::norvaDefaultShoulder);
const NodeMessageDefinition msgMaxValue("maxValue", tInt, 65535);
const NodeMessageDefinition msgLutBitDepth("lutBitDepth", tInt, 16);
const NodeMessageDefinition msgSetNumCpuThreads("setNumCpuThreads", tInt, 1);
const NodeMessageDefinition msgSetThreadingModel("setThreadingModel", tString, "default");
const NodeMessageDefinition msgSetThreadingGroupId("setThreadingGroupId", tString, "default");
} // namespace Camera2VideoCurveV3NodeMessages

namespace QLutNodeMessages
{
// One string holding a comma-separated list, not an array. The entries rise from 2^10 - 1 to 2^16
// - 1, one more bit at each step.
const NodeMessageDefinition msgSetQuantizationPoints("setQuantizationPoints", tString,
                                                     "1023,2047,4095,8191,16383,32767,65535");
const NodeMessageDefinition msgSetQuantizationLevels("setQuantizationLevels", tString, "");
const NodeMessageDefinition msgSetNumCpuThreads("setNumCpuThreads", tInt, 1);
const NodeMessageDefinition msgSetThreadingModel("setThreadingModel", tString, "default");
const NodeMessageDefinition msgSetThreadingGroupId("setThreadingGroupId", tString, "default");
} // namespace QLutNodeMessages
