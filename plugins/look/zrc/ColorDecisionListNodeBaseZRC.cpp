/*
 * Holds the settings of the colour decision list and hands them to the shared core functions,
 * which do the message handling, mode switching and table building. state() bundles the fields
 * most of those calls need, while the saturation weights and table limits are passed separately.
 * The concrete nodes supply the steps that touch ports and metadata. A change is picked up through
 * lutDirty: the processing node calls computeCDLLut and then clears the flag itself.
 */
#include "plugins/look/zrc/ColorDecisionListNodeBaseZRC.h"

#include "plugins/look/frame/LookSettingsReport.h"
#include "plugins/look/frame/TripletText.h"
#include "plugins/look/messages/ColorDecisionListNodeMessagesZRC.h"

namespace ColorDecisionListZRCMsg = ColorDecisionListNodeMessagesZRC;
namespace core = ColorDecisionListCore;

namespace
{
// Filled by position: source mode, saturation switch, global offset, file loading. A swap would
// tie a message to the wrong action.
const core::SharedMessages kZrcShared = {
    ColorDecisionListZRCMsg::msgSetSourceMode, ColorDecisionListZRCMsg::msgApplySaturation,
    ColorDecisionListZRCMsg::msgSetGlobalOffset, ColorDecisionListZRCMsg::msgLoadCdlFile};
} // namespace

// Starts as the identity grade: slope 1, offset 0, power 1 and saturation 1. The three weights are
// the Rec. 709 luma factors and add up to 1, as 0.2126 + 0.7152 + 0.0722 shows. lutDirty starts
// true because the table has a size but no computed content yet.
ColorDecisionListNodeBaseZRC::ColorDecisionListNodeBaseZRC(const ElementIdHashedString& id)
    : sourceMode(SourceNode),
      sourceModeChanged(false), slope{1.0, 1.0, 1.0}, offset{0.0, 0.0, 0.0}, power{1.0, 1.0, 1.0},
      redSaturationWeight(0.2126), greenSaturationWeight(0.7152), blueSaturationWeight(0.0722),
      saturationParameter(1.0), cdlLut(), lutSize(65536), lutRange(65536), lutDirty(true), saturationEnabled(false),
      cdlFile(), cdlFilePending(false), globalOffset{0, 0, 0}, limitRanges(true), invertPower(true), nodeId(id)
{
    // Three channels with 65536 entries each, one for every 16-bit code.
    cdlLut.adjust(3, static_cast<unsigned long>(lutSize));
}

ColorDecisionListNodeBaseZRC::~ColorDecisionListNodeBaseZRC() {}

core::State<ColorDecisionListNodeBaseZRC::SourceMode> ColorDecisionListNodeBaseZRC::state()
{
    // Initialised by position, so the order must follow the members of State. Slope, offset and
    // power share one type, as do their saved maps, so swapping two of them would still compile.
    return {sourceMode, sourceModeChanged, savedSlopes,       savedOffsets, savedPowers,    slope,        offset,
            power,      lutDirty,          saturationEnabled, cdlFile,      cdlFilePending, globalOffset, nodeId};
}

Node::MsgReply ColorDecisionListNodeBaseZRC::receiveMsg(const Node::Message& msg)
{
    // The first list pairs messages with single numbers, the second with triplets. The targets are
    // the fields themselves, so a new setting of either kind needs a field and one more pair here.
    return core::receiveMsg(state(), msg, kZrcShared,
                            {{ColorDecisionListZRCMsg::msgSetRedSaturation, &redSaturationWeight},
                             {ColorDecisionListZRCMsg::msgSetGreenSaturation, &greenSaturationWeight},
                             {ColorDecisionListZRCMsg::msgSetBlueSaturation, &blueSaturationWeight},
                             {ColorDecisionListZRCMsg::msgSetSaturationParameter, &saturationParameter}},
                            {{ColorDecisionListZRCMsg::msgSetRgbSlope, slope},
                             {ColorDecisionListZRCMsg::msgSetRgbOffset, offset},
                             {ColorDecisionListZRCMsg::msgSetRgbPower, power}});
}

ErrorValue ColorDecisionListNodeBaseZRC::executeAction(const std::pair<std::string, boost::any>& action)
{
    return core::executeAction(action, cdlFilePending, nodeId);
}

void ColorDecisionListNodeBaseZRC::computeCDLLut()
{
    // lutDirty is not passed on, so the caller has to clear it once the new table is in use.
    core::computeTables(cdlLut, {lutSize, lutRange, limitRanges, invertPower}, slope, offset, power, nodeId);
}

void ColorDecisionListNodeBaseZRC::applySaturation(double& red, double& green, double& blue)
{
    // Gathered on each call, so a weight changed by a message counts from the next pixel on.
    // saturationEnabled is not tested here; that choice is left to the caller.
    const double weights[3] = {redSaturationWeight, greenSaturationWeight, blueSaturationWeight};
    core::saturate(red, green, blue, weights, saturationParameter);
}

void ColorDecisionListNodeBaseZRC::saveModeState(SourceMode mode)
{
    core::saveModeState(state(), mode);
}

bool ColorDecisionListNodeBaseZRC::restoreModeState(SourceMode mode)
{
    return core::restoreModeState(state(), mode);
}

void ColorDecisionListNodeBaseZRC::loadCDLFile()
{
    core::loadCDLFile();
}

void ColorDecisionListNodeBaseZRC::switchSourceMode(const MetaDataMap& metadata,
                                                    const std::function<void(const MetaDatum&)>& setHeaderValues,
                                                    const std::function<void()>& sendSettings)
{
    // Reading the header and reporting settings belong to the concrete node, which is why they
    // arrive as functions.
    core::switchSourceMode(state(), metadata, setHeaderValues, sendSettings);
}

void ColorDecisionListNodeBaseZRC::takeHeaderValues(const Kivo::KivoFileHeaderV3& header)
{
    core::takeHeaderValues(header, slope, offset, power);
}

void ColorDecisionListNodeBaseZRC::reportSettings(Node& node)
{
    try
    {
        // The report uses the names of the messages that set the same values.
        LookSettingsReport::send(node,
                                 {{ColorDecisionListZRCMsg::msgSetRgbSlope.name, TripletText::write(slope)},
                                  {ColorDecisionListZRCMsg::msgSetRgbOffset.name, TripletText::write(offset)},
                                  {ColorDecisionListZRCMsg::msgSetRgbPower.name, TripletText::write(power)}},
                                 false);
    }
    catch (ErrorValue& e)
    {
        // Logged at the node first, then thrown on with the node's id added, so the caller still
        // sees the failure. Exceptions of other types pass through unlogged.
        node.logError("sendSettings failed: %s", e.getMsg().c_str());
        throw e.propagate("Processing failed in node %s", nodeId.asText().c_str());
    }
}
