#include "plugins/look/cdl/ColorDecisionListNodeBase.h"

#include "FileIo/Kivo/KivoFileHeader.h"
#include "foundation/LoggerSingleton.h"
#include "foundation/MetaData/MetaDataMap.h"
#include "plugins/look/frame/LookSettingsReport.h"
#include "plugins/look/messages/ColorDecisionListNodeMessages.h"
#include "plugins/sensorcurves/nodebases/CurveMessageReplies.h"

#include <cmath>
#include <iostream>

namespace msgs = ColorDecisionListNodeMessages;

namespace
{
const unsigned long kLutLength = 65536;
const char* const kChannels[3] = {"red", "green", "blue"};

// A double counts as changed only when it is less or greater: a value that is not a number never does.
bool updateDouble(double& field, const boost::any& value)
{
    const double v = boost::any_cast<double>(value);
    if (!(v < field) && !(v > field))
        return false;
    field = v;
    return true;
}

// A value the table cannot use is replaced by its neutral value, with a warning.
double usable(double value, double neutral, const ElementIdHashedString& id, const char* what, int channel)
{
    if (std::isfinite(value))
        return value;
    LoggerSingleton::Instance()->logWar("%s: %s %s is not finite (%f), the table uses %g", id.asText().c_str(),
                                        kChannels[channel], what, value, neutral);
    return neutral;
}

ColorDecisionListNodeBase::Triplet tripletOf(const double values[3])
{
    ColorDecisionListNodeBase::Triplet t;
    t.red = values[0];
    t.green = values[1];
    t.blue = values[2];
    return t;
}

void assign(double values[3], const ColorDecisionListNodeBase::Triplet& t)
{
    values[0] = t.red;
    values[1] = t.green;
    values[2] = t.blue;
}
} // namespace

ColorDecisionListNodeBase::ColorDecisionListNodeBase(const ElementIdHashedString& id)
    : m_sourceMode(SourceNode),
      m_sourceModeChanged(false), m_slope{1.0, 1.0, 1.0}, m_offset{0.0, 0.0, 0.0}, m_power{1.0, 1.0, 1.0},
      m_saturationWeight{0.2126, 0.7152, 0.0722}, m_saturationParameter(1.0), m_cdlLut(), m_lutDirty(true),
      m_applySaturation(false), m_cdlFile(), m_cdlFileLoadPending(false), m_globalOffset{0, 0, 0}, m_id(id)
{
    m_cdlLut.adjust(3, kLutLength);
}

ColorDecisionListNodeBase::~ColorDecisionListNodeBase() {}

Node::MsgReply ColorDecisionListNodeBase::receiveMsg(const Node::Message& msg)
{
    const std::string& name = msg.first;
    double* const doubles[] = {&m_slope[0],
                               &m_slope[1],
                               &m_slope[2],
                               &m_offset[0],
                               &m_offset[1],
                               &m_offset[2],
                               &m_power[0],
                               &m_power[1],
                               &m_power[2],
                               &m_saturationWeight[0],
                               &m_saturationWeight[1],
                               &m_saturationWeight[2],
                               &m_saturationParameter};
    const NodeMessageDefinition* const doubleMessages[] = {
        &msgs::msgSetRedSlope,           &msgs::msgSetGreenSlope,      &msgs::msgSetBlueSlope,
        &msgs::msgSetRedOffset,          &msgs::msgSetGreenOffset,     &msgs::msgSetBlueOffset,
        &msgs::msgSetRedPower,           &msgs::msgSetGreenPower,      &msgs::msgSetBluePower,
        &msgs::msgSetRedSaturation,      &msgs::msgSetGreenSaturation, &msgs::msgSetBlueSaturation,
        &msgs::msgSetSaturationParameter};

    bool known = name == msgs::msgSetSourceMode.name || name == msgs::msgApplySaturation.name ||
                 name == msgs::msgSetGlobalOffset.name || name == msgs::msgLoadCdlFile.name;
    for (const NodeMessageDefinition* d : doubleMessages)
        known = known || name == d->name;
    if (!known)
    {
        Node::MsgReply reply;
        reply.setType(Node::MsgUnknown, "%s: unknown message type '%s'", m_id.asText().c_str(), name.c_str());
        return reply;
    }

    return CurveMessageReplies::guarded(
        m_id, msg,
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
                if (mode != m_sourceMode)
                {
                    m_sourceMode = mode;
                    m_sourceModeChanged = true;
                    reply.dirty = true;
                }
                return;
            }
            bool changed = false;
            if (name == msgs::msgApplySaturation.name)
                changed = CurveMessageReplies::update(m_applySaturation, msg.second);
            else if (name == msgs::msgSetGlobalOffset.name)
            {
                const int v = boost::any_cast<int>(msg.second);
                changed = v != m_globalOffset[0] || v != m_globalOffset[1] || v != m_globalOffset[2];
                m_globalOffset[0] = m_globalOffset[1] = m_globalOffset[2] = v;
            }
            else if (name == msgs::msgLoadCdlFile.name)
            {
                changed = CurveMessageReplies::update(m_cdlFile, msg.second);
                if (changed)
                    m_cdlFileLoadPending = true;
            }
            else
            {
                for (size_t i = 0; i < sizeof(doubleMessages) / sizeof(doubleMessages[0]); ++i)
                    if (name == doubleMessages[i]->name)
                        changed = updateDouble(*doubles[i], msg.second);
            }
            if (changed)
            {
                m_lutDirty = true;
                reply.dirty = true;
            }
        });
}

ErrorValue ColorDecisionListNodeBase::executeAction(const std::pair<std::string, boost::any>& action)
{
    try
    {
        if (action.first != "cdlFileName")
            throw ErrorValue("unknown action '%s'", action.first.c_str());
        m_cdlFileLoadPending = true;
        return ErrorValue();
    }
    catch (const ErrorValue& e)
    {
        return ErrorValue("%s: cannot execute action: %s", m_id.asText().c_str(), e.getMsg().c_str());
    }
    catch (const boost::bad_any_cast& e)
    {
        return ErrorValue("%s: invalid data type %s in action '%s' (%s).", m_id.asText().c_str(),
                          action.second.type().name(), action.first.c_str(), e.what());
    }
    catch (...)
    {
        return ErrorValue("%s: unknown data type %s in action '%s'.", m_id.asText().c_str(),
                          action.second.type().name(), action.first.c_str());
    }
}

void ColorDecisionListNodeBase::computeCDLLut()
{
    const double scale = static_cast<double>(kLutLength - 1);
    for (int c = 0; c < 3; ++c)
    {
        const double slope = usable(m_slope[c], 1.0, m_id, "slope", c);
        const double offset = usable(m_offset[c], 0.0, m_id, "offset", c);
        const double power = usable(m_power[c], 1.0, m_id, "power", c);
        unsigned short* entries = m_cdlLut.getValue(c);
        for (unsigned long i = 0; i < kLutLength; ++i)
        {
            double x = static_cast<double>(i) / scale;
            x = x * slope;
            x = x + offset;
            x = x < 1.0 ? x : 1.0; // not a number becomes 1
            x = x > 0.0 ? x : 0.0;
            const double y = std::pow(x, power);
            // Negative powers give values above 1 (infinity at 0): the entry is limited to 16 bits.
            const double v = scale * y + 0.5;
            entries[i] = v >= scale ? static_cast<unsigned short>(kLutLength - 1)
                         : v > 0.0  ? static_cast<unsigned short>(v)
                                    : static_cast<unsigned short>(0);
        }
    }
}

void ColorDecisionListNodeBase::applySaturation(double& r, double& g, double& b)
{
    const double l = (g * m_saturationWeight[1] + r * m_saturationWeight[0]) + b * m_saturationWeight[2];
    const double s = m_saturationParameter;
    for (double* v : {&r, &g, &b})
    {
        double x = (1.0 - s) * l + s * *v;
        if (x > 1.0)
            x = 1.0;
        else if (!(x >= 0.0))
            x = 0.0;
        *v = x;
    }
}

void ColorDecisionListNodeBase::saveModeState(SourceMode mode)
{
    m_savedSlope[mode] = tripletOf(m_slope);
    m_savedOffset[mode] = tripletOf(m_offset);
    m_savedPower[mode] = tripletOf(m_power);
}

bool ColorDecisionListNodeBase::restoreModeState(SourceMode mode)
{
    // Nothing saved (the header was missing when its mode began): the values in effect stay, a
    // default triplet of zeros would turn the image white and lose the user's values.
    if (m_savedSlope.count(mode) == 0 || m_savedOffset.count(mode) == 0 || m_savedPower.count(mode) == 0)
        return false;
    assign(m_slope, m_savedSlope[mode]);
    assign(m_offset, m_savedOffset[mode]);
    assign(m_power, m_savedPower[mode]);
    // Used once: a later way back without a new save keeps what was set meanwhile.
    m_savedSlope.erase(mode);
    m_savedOffset.erase(mode);
    m_savedPower.erase(mode);
    return true;
}

void ColorDecisionListNodeBase::loadCDLFile()
{
    std::cout << " Loading CDL file not yet implemented ... " << std::flush;
}

void ColorDecisionListNodeBase::switchSourceMode(const MetaDataMap& metadata,
                                                 const std::function<void(const MetaDatum&)>& setHeaderValues,
                                                 const std::function<void()>& sendSettings)
{
    if (m_sourceMode == SourceHeader)
    {
        if (metadata.count(LookSettingsReport::headerKey) > 0)
        {
            saveModeState(SourceNode);
            m_lutDirty = true;
            setHeaderValues(metadata.get(LookSettingsReport::headerKey));
            sendSettings();
        }
    }
    else
    {
        restoreModeState(SourceNode);
        m_lutDirty = true;
        sendSettings();
    }
    m_sourceModeChanged = false;
}

std::vector<std::pair<std::string, std::string>> ColorDecisionListNodeBase::settingsTexts() const
{
    const NodeMessageDefinition* const names[] = {
        &msgs::msgSetRedSlope,  &msgs::msgSetGreenSlope,  &msgs::msgSetBlueSlope,
        &msgs::msgSetRedOffset, &msgs::msgSetGreenOffset, &msgs::msgSetBlueOffset,
        &msgs::msgSetRedPower,  &msgs::msgSetGreenPower,  &msgs::msgSetBluePower};
    const double values[] = {m_slope[0],  m_slope[1], m_slope[2], m_offset[0], m_offset[1],
                             m_offset[2], m_power[0], m_power[1], m_power[2]};
    std::vector<std::pair<std::string, std::string>> texts;
    for (size_t i = 0; i < 9; ++i)
        texts.emplace_back(names[i]->name, LookSettingsReport::format(values[i]));
    return texts;
}

void ColorDecisionListNodeBase::takeHeaderValues(const Kivo::KivoFileHeaderV3& header)
{
    const Kivo::ImageContentInformation& info = header.imageContentInformation;
    const Kivo::R32Rgb* triplets[3] = {&info.cdlSlope, &info.cdlOffset, &info.cdlPower};
    double* values[3] = {m_slope, m_offset, m_power};
    for (int t = 0; t < 3; ++t)
    {
        values[t][0] = triplets[t]->red;
        values[t][1] = triplets[t]->green;
        values[t][2] = triplets[t]->blue;
    }
}
