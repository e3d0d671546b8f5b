#include "plugins/look/frame/ColorDecisionListCore.h"

#include "FileIo/Kivo/KivoFileHeader.h"
#include "foundation/LoggerSingleton.h"
#include "plugins/look/frame/TripletText.h"

#include <cmath>
#include <iostream>

namespace ColorDecisionListCore
{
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

double usable(double value, double neutral, const ElementIdHashedString& id, const char* what, int channel)
{
    if (std::isfinite(value))
        return value;
    LoggerSingleton::Instance()->logWar("%s: %s %s is not finite (%f), the table uses %g", id.asText().c_str(),
                                        kChannels[channel], what, value, neutral);
    return neutral;
}
} // namespace

bool knows(const std::string& name, const SharedMessages& shared, std::initializer_list<DoubleMessage> doubles,
           std::initializer_list<DoubleMessage> triplets)
{
    bool known = name == shared.sourceMode.name || name == shared.applySaturation.name ||
                 name == shared.globalOffset.name || name == shared.cdlFile.name;
    for (const DoubleMessage& d : doubles)
        known = known || name == d.definition.name;
    for (const DoubleMessage& t : triplets)
        known = known || name == t.definition.name;
    return known;
}

int sourceModeOf(const boost::any& value)
{
    const std::string text = boost::any_cast<std::string>(value);
    if (text == "Node")
        return 0;
    if (text == "Header")
        return 1;
    throw ErrorValue("Unknown source mode: '%s'", text.c_str());
}

bool storeValue(const Node::Message& msg, const SharedMessages& shared, std::initializer_list<DoubleMessage> doubles,
                std::initializer_list<DoubleMessage> triplets, bool& applySaturation, int32_t globalOffset[3],
                std::string& cdlFile, bool& cdlFilePending)
{
    const std::string& name = msg.first;
    if (name == shared.applySaturation.name)
        return CurveMessageReplies::update(applySaturation, msg.second);
    if (name == shared.globalOffset.name)
    {
        const int v = boost::any_cast<int>(msg.second);
        const bool changed = v != globalOffset[0] || v != globalOffset[1] || v != globalOffset[2];
        globalOffset[0] = globalOffset[1] = globalOffset[2] = v;
        return changed;
    }
    if (name == shared.cdlFile.name)
    {
        const bool changed = CurveMessageReplies::update(cdlFile, msg.second);
        if (changed)
            cdlFilePending = true;
        return changed;
    }
    for (const DoubleMessage& t : triplets)
        if (name == t.definition.name)
            return updateTriplet(t.field, msg.second);
    for (const DoubleMessage& d : doubles)
        if (name == d.definition.name)
            return updateDouble(*d.field, msg.second);
    return false;
}

void computeTables(ZRlut<unsigned short>& lut, const TableShape& shape, const double slope[3], const double offset[3],
                   const double power[3], const ElementIdHashedString& id)
{
    const double scale = static_cast<double>(shape.range - 1);
    for (int c = 0; c < 3; ++c)
    {
        double s = usable(slope[c], 1.0, id, "slope", c);
        double o = usable(offset[c], 0.0, id, "offset", c);
        double e = usable(power[c], 1.0, id, "power", c);
        if (shape.limitRanges)
        {
            s = limited(s, 0.5, 2.0);
            o = limited(o, -0.5, 0.5);
            e = limited(e, 0.5, 2.0);
            if (shape.invertPower)
                e = limited(1.0 / e, 0.5, 2.0);
        }
        unsigned short* entries = lut.getValue(c);
        for (long i = 0; i < shape.size; ++i)
        {
            double x = static_cast<double>(i) / scale;
            x = x * s;
            x = x + o;
            x = x < 1.0 ? x : 1.0; // not a number becomes 1
            x = x > 0.0 ? x : 0.0;
            // Negative powers (without the limits) give values above 1, infinity at 0: the entry is
            // limited to the code range.
            const double v = scale * std::pow(x, e) + 0.5;
            entries[i] = v >= scale ? static_cast<unsigned short>(scale)
                         : v > 0.0  ? static_cast<unsigned short>(v)
                                    : static_cast<unsigned short>(0);
        }
    }
}

void saturate(double& red, double& green, double& blue, const double weights[3], double saturation)
{
    const double l = (green * weights[1] + red * weights[0]) + blue * weights[2];
    const double s = saturation;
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

void takeHeaderValues(const Kivo::KivoFileHeaderV3& header, double slope[3], double offset[3], double power[3])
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

void setHeaderValues(const Node& node, const MetaDatum& datum, const ElementIdHashedString& id, double slope[3],
                     double offset[3], double power[3])
{
    try
    {
        const std::shared_ptr<Kivo::KivoFileHeaderV3> header = LookSettingsReport::headerRecord(datum);
        if (header)
            takeHeaderValues(*header, slope, offset, power);
    }
    catch (ErrorValue& e)
    {
        node.logError("setHEaderValues failed: %s", e.getMsg().c_str());
        throw e.propagate("Processing failed in node %s", id.asText().c_str());
    }
}

Node::MsgReply afterChange(Node& node, const Node::MsgReply& reply, bool switchPending,
                           const std::function<void()>& doSwitch)
{
    if (switchPending)
    {
        try
        {
            doSwitch();
        }
        catch (const ErrorValue& e)
        {
            // Nothing leaves the message handling.
            Node::MsgReply failed;
            failed.setType(Node::MsgFailed, "%s: %s", node.getId().asText().c_str(), e.getMsg().c_str());
            node.setDirty();
            return failed;
        }
    }
    node.setDirty();
    return reply;
}

void loadCDLFile()
{
    std::cout << " Loading CDL file not yet implemented ... " << std::flush;
}

ErrorValue executeAction(const std::pair<std::string, boost::any>& action, bool& cdlFilePending,
                         const ElementIdHashedString& id)
{
    return guardedAction(id, action,
                         [&]()
                         {
                             if (action.first != "cdlFileName")
                                 throw ErrorValue("unknown action '%s'", action.first.c_str());
                             cdlFilePending = true;
                         });
}
} // namespace ColorDecisionListCore
