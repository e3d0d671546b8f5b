#include "plugins/look/zrc/ColorDecisionListNodeBaseZRC.h"

#include "FileIo/Kivo/KivoFileHeader.h"
#include "foundation/LoggerSingleton.h"
#include "foundation/MetaData/MetaDataMap.h"
#include "plugins/look/frame/LookSettingsReport.h"
#include "plugins/look/frame/TripletText.h"
#include "plugins/look/messages/ColorDecisionListNodeMessagesZRC.h"
#include "plugins/sensorcurves/nodebases/CurveMessageReplies.h"

#include <cmath>
#include <iostream>

namespace msgs = ColorDecisionListNodeMessagesZRC;

namespace
{
const char* const kChannels[3] = {"red", "green", "blue"};

double limited(double value, double low, double high)
{
    return value < low ? low : value > high ? high : value;
}

// A double counts as changed only when it is less or greater: a value that is not a number never does.
bool updateDouble(double& field, const boost::any& value)
{
    const double v = boost::any_cast<double>(value);
    if (!(v < field) && !(v > field))
        return false;
    field = v;
    return true;
}

bool updateTriplet(double field[3], const boost::any& value)
{
    double read[3];
    TripletText::read(boost::any_cast<std::string>(value), read);
    bool changed = false;
    for (int c = 0; c < 3; ++c)
        changed = changed || read[c] < field[c] || read[c] > field[c];
    if (changed)
        for (int c = 0; c < 3; ++c)
            field[c] = read[c];
    return changed;
}

// A value the table cannot use (from a header) is replaced by its neutral value, with a warning.
double usable(double value, double neutral, const ElementIdHashedString& id, const char* what, int channel)
{
    if (std::isfinite(value))
        return value;
    LoggerSingleton::Instance()->logWar("%s: %s %s is not finite (%f), the table uses %g", id.asText().c_str(),
                                        kChannels[channel], what, value, neutral);
    return neutral;
}

ColorDecisionListNodeBaseZRC::Triplet tripletOf(const double values[3])
{
    ColorDecisionListNodeBaseZRC::Triplet t;
    t.red = values[0];
    t.green = values[1];
    t.blue = values[2];
    return t;
}

void assign(double values[3], const ColorDecisionListNodeBaseZRC::Triplet& t)
{
    values[0] = t.red;
    values[1] = t.green;
    values[2] = t.blue;
}
} // namespace

ColorDecisionListNodeBaseZRC::ColorDecisionListNodeBaseZRC(const ElementIdHashedString& id)
    : sourceMode(SourceNode),
      sourceModeChanged(false), slope{1.0, 1.0, 1.0}, offset{0.0, 0.0, 0.0}, power{1.0, 1.0, 1.0},
      redSaturationWeight(0.2126), greenSaturationWeight(0.7152), blueSaturationWeight(0.0722),
      saturationParameter(1.0), cdlLut(), lutSize(65536), lutRange(65536), lutDirty(true), saturationEnabled(false),
      cdlFile(), cdlFilePending(false), globalOffset{0, 0, 0}, limitRanges(true), invertPower(true), nodeId(id)
{
    cdlLut.adjust(3, static_cast<unsigned long>(lutSize));
}

ColorDecisionListNodeBaseZRC::~ColorDecisionListNodeBaseZRC() {}

Node::MsgReply ColorDecisionListNodeBaseZRC::receiveMsg(const Node::Message& msg)
{
    const std::string& name = msg.first;
    double* const weights[] = {&redSaturationWeight, &greenSaturationWeight, &blueSaturationWeight,
                               &saturationParameter};
    const NodeMessageDefinition* const weightMessages[] = {&msgs::msgSetRedSaturation, &msgs::msgSetGreenSaturation,
                                                           &msgs::msgSetBlueSaturation,
                                                           &msgs::msgSetSaturationParameter};
    double* const triplets[] = {slope, offset, power};
    const NodeMessageDefinition* const tripletMessages[] = {&msgs::msgSetRgbSlope, &msgs::msgSetRgbOffset,
                                                            &msgs::msgSetRgbPower};

    bool known = name == msgs::msgSetSourceMode.name || name == msgs::msgApplySaturation.name ||
                 name == msgs::msgSetGlobalOffset.name || name == msgs::msgLoadCdlFile.name;
    for (const NodeMessageDefinition* d : weightMessages)
        known = known || name == d->name;
    for (const NodeMessageDefinition* d : tripletMessages)
        known = known || name == d->name;
    if (!known)
    {
        Node::MsgReply reply;
        reply.setType(Node::MsgUnknown, "%s: unknown message type '%s'", nodeId.asText().c_str(), name.c_str());
        return reply;
    }

    return CurveMessageReplies::guarded(nodeId, msg,
                                        [&](Node::MsgReply& reply)
                                        {
                                            if (name == msgs::msgSetSourceMode.name)
                                            {
                                                const std::string text = boost::any_cast<std::string>(msg.second);
                                                SourceMode mode;
                                                if (text == "Node")
                                                    mode = SourceNode;
                                                else if (text == "Header")
                                                    mode = SourceHeader;
                                                else
                                                    throw ErrorValue("Unknown source mode: '%s'", text.c_str());
                                                if (mode != sourceMode)
                                                {
                                                    sourceMode = mode;
                                                    sourceModeChanged = true;
                                                    reply.dirty = true;
                                                }
                                                return;
                                            }
                                            bool changed = false;
                                            for (size_t i = 0; i < 3; ++i)
                                                if (name == tripletMessages[i]->name)
                                                    changed = updateTriplet(triplets[i], msg.second);
                                            for (size_t i = 0; i < 4; ++i)
                                                if (name == weightMessages[i]->name)
                                                    changed = updateDouble(*weights[i], msg.second);
                                            if (name == msgs::msgApplySaturation.name)
                                                changed = CurveMessageReplies::update(saturationEnabled, msg.second);
                                            else if (name == msgs::msgSetGlobalOffset.name)
                                            {
                                                const int v = boost::any_cast<int>(msg.second);
                                                changed = v != globalOffset[0] || v != globalOffset[1] ||
                                                          v != globalOffset[2];
                                                globalOffset[0] = globalOffset[1] = globalOffset[2] = v;
                                            }
                                            else if (name == msgs::msgLoadCdlFile.name)
                                            {
                                                changed = CurveMessageReplies::update(cdlFile, msg.second);
                                                if (changed)
                                                    cdlFilePending = true;
                                            }
                                            if (changed)
                                            {
                                                lutDirty = true;
                                                reply.dirty = true;
                                            }
                                        });
}

ErrorValue ColorDecisionListNodeBaseZRC::executeAction(const std::pair<std::string, boost::any>& action)
{
    ErrorValue result;
    if (action.first == "cdlFileName")
        cdlFilePending = true;
    else
        result.setError("%s: cannot execute action: %s", nodeId.asText().c_str(),
                        ("unknown action '" + action.first + "'").c_str());
    return result;
}

void ColorDecisionListNodeBaseZRC::computeCDLLut()
{
    const double scale = static_cast<double>(lutRange - 1);
    for (int c = 0; c < 3; ++c)
    {
        double s = usable(slope[c], 1.0, nodeId, "slope", c);
        double o = usable(offset[c], 0.0, nodeId, "offset", c);
        double e = usable(power[c], 1.0, nodeId, "power", c);
        if (limitRanges)
        {
            s = limited(s, 0.5, 2.0);
            o = limited(o, -0.5, 0.5);
            e = limited(e, 0.5, 2.0);
            if (invertPower)
                e = limited(1.0 / e, 0.5, 2.0);
        }
        unsigned short* entries = cdlLut.getValue(c);
        for (int32_t j = 0; j < lutSize; ++j)
        {
            double x = static_cast<double>(j) / scale;
            x = x * s;
            x = x + o;
            x = x < 0.0 ? 0.0 : x > 1.0 ? 1.0 : x;
            const double v = scale * std::pow(x, e) + 0.5;
            // Only reachable without the limits: keep the entry inside 16 bits.
            entries[j] = v >= scale ? static_cast<unsigned short>(scale)
                         : v > 0.0  ? static_cast<unsigned short>(v)
                                    : static_cast<unsigned short>(0);
        }
    }
}

void ColorDecisionListNodeBaseZRC::applySaturation(double& red, double& green, double& blue)
{
    const double l = green * greenSaturationWeight + red * redSaturationWeight + blue * blueSaturationWeight;
    const double s = saturationParameter;
    for (double* v : {&red, &green, &blue})
    {
        double x = (1.0 - s) * l + s * *v;
        if (x > 1.0)
            x = 1.0;
        else if (!(x >= 0.0))
            x = 0.0;
        *v = x;
    }
}

void ColorDecisionListNodeBaseZRC::saveModeState(SourceMode mode)
{
    savedSlopes[mode] = tripletOf(slope);
    savedOffsets[mode] = tripletOf(offset);
    savedPowers[mode] = tripletOf(power);
}

bool ColorDecisionListNodeBaseZRC::restoreModeState(SourceMode mode)
{
    // Nothing saved (no header when "Header" began): a zero triplet would replace the user's values.
    if (savedSlopes.count(mode) == 0 || savedOffsets.count(mode) == 0 || savedPowers.count(mode) == 0)
        return false;
    assign(slope, savedSlopes[mode]);
    assign(offset, savedOffsets[mode]);
    assign(power, savedPowers[mode]);
    // Used once: a later way back without a new save keeps what was set meanwhile.
    savedSlopes.erase(mode);
    savedOffsets.erase(mode);
    savedPowers.erase(mode);
    return true;
}

void ColorDecisionListNodeBaseZRC::loadCDLFile()
{
    std::cout << " Loading CDL file not yet implemented ... " << std::flush;
}

void ColorDecisionListNodeBaseZRC::switchSourceMode(const MetaDataMap& metadata,
                                                    const std::function<void(const MetaDatum&)>& setHeaderValues,
                                                    const std::function<void()>& sendSettings)
{
    if (sourceMode == SourceHeader)
    {
        if (metadata.count(LookSettingsReport::headerKey) > 0)
        {
            saveModeState(SourceNode);
            setHeaderValues(metadata.get(LookSettingsReport::headerKey));
            lutDirty = true;
            sendSettings();
        }
    }
    else
    {
        restoreModeState(SourceNode);
        lutDirty = true;
        sendSettings();
    }
    sourceModeChanged = false;
}

void ColorDecisionListNodeBaseZRC::takeHeaderValues(const Kivo::KivoFileHeaderV3& header)
{
    const Kivo::ImageContentInformation& info = header.imageContentInformation;
    const Kivo::R32Rgb* triplets[3] = {&info.cdlSlope, &info.cdlOffset, &info.cdlPower};
    double* values[3] = {slope, offset, power};
    for (int t = 0; t < 3; ++t)
    {
        values[t][0] = triplets[t]->red;
        values[t][1] = triplets[t]->green;
        values[t][2] = triplets[t]->blue;
    }
}

void ColorDecisionListNodeBaseZRC::reportSettings(Node& node)
{
    try
    {
        LookSettingsReport::send(node,
                                 {{msgs::msgSetRgbSlope.name, TripletText::write(slope)},
                                  {msgs::msgSetRgbOffset.name, TripletText::write(offset)},
                                  {msgs::msgSetRgbPower.name, TripletText::write(power)}},
                                 false);
    }
    catch (ErrorValue& e)
    {
        node.logError("sendSettings failed: %s", e.getMsg().c_str());
        throw e.propagate("Processing failed in node %s", nodeId.asText().c_str());
    }
}
