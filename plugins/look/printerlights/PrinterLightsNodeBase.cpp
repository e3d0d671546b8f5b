/*
 * Keeps one printer-light value per channel, changes it by message and turns it into a whole
 * offset in 16-bit code values. receiveMsg stores new values or a new scaling and sets
 * valuesChanged; updateOffsets later converts all three values under the current scaling and
 * clears the flag. Code that reads offsets has to call updateOffsets first, or it sees the offsets
 * of the previous values. sourceMode is stored and marks the node dirty, but takes no part in the
 * conversion. reportValues sends the current values back out through the node as one triplet.
 */
#include "plugins/look/printerlights/PrinterLightsNodeBase.h"

#include "plugins/look/frame/TripletText.h"
#include "plugins/look/messages/PrinterLightsNodeMessages.h"
#include "plugins/sensorcurves/nodebases/CurveMessageReplies.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace msgs = PrinterLightsNodeMessages;

// The start values are the default texts of the three channel messages, so a default is changed
// there and not here. std::atof gives 0 for a text that does not start with a number and reports
// no error.
PrinterLightsNodeBase::PrinterLightsNodeBase(const ElementIdHashedString& id)
    : sourceMode(PrinterLightsSourceMode::Node), scaling(PrinterLightsScaling::PrinterLights),
      valuesChanged(false), printerPoints{std::atof(msgs::msgSetPrinterPointsRed.defaultValue.c_str()),
                                          std::atof(msgs::msgSetPrinterPointsGreen.defaultValue.c_str()),
                                          std::atof(msgs::msgSetPrinterPointsBlue.defaultValue.c_str())},
      offsets{0, 0, 0}, nodeId(id)
{
    for (int c = 0; c < 3; ++c)
        offsets[c] = offsetFromPrinterPoints(printerPoints[c]);
}

PrinterLightsNodeBase::~PrinterLightsNodeBase() {}

int32_t PrinterLightsNodeBase::roundHalfEven(double value)
{
    // NaN fails every comparison below and would reach the integer cast, which is undefined for
    // it, so it becomes an offset of 0.
    if (std::isnan(value))
        return 0;
    const double f = std::floor(value);
    const double c = std::ceil(value);
    // A whole number has equal floor and ceiling and takes the tie branch, where both choices are
    // the number itself. Infinity gives NaN differences, also ends in the tie branch and stays
    // infinite, so the limits below catch it.
    double r;
    if (value - f < c - value)
        r = f;
    else if (value - f > c - value)
        r = c;
    else
        r = std::fmod(f, 2.0) == 0.0 ? f : c;
    // Offsets beyond 32 bits would be undefined: they are limited, any sample then clamps alike.
    if (r >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    // Here r is a whole number strictly inside the 32-bit range, so the cast is exact.
    return static_cast<int32_t>(r);
}

// One unit is 800 code values: 0.5 gives 400 and -1 gives -800.
int32_t PrinterLightsNodeBase::offsetFromPrinterPoints(double value)
{
    return roundHalfEven(value * 800.0);
}

// One unit is the full 16-bit range: 1.0 gives 65535, and 0.5 gives 32767.5, a tie that goes to
// the even 32768.
int32_t PrinterLightsNodeBase::offsetFromCameraLook(double value)
{
    return roundHalfEven(value * 65535.0);
}

// Being static, this cannot see the scaling of a node and uses 800 code values per unit. For the
// scaling in effect, use updateOffsets.
int32_t PrinterLightsNodeBase::offset(double value)
{
    return offsetFromPrinterPoints(value);
}

// Converts from the stored values each time and not from the earlier offsets, so rounding errors
// do not add up over several changes.
void PrinterLightsNodeBase::updateOffsets()
{
    if (!valuesChanged)
        return;
    // All three channels are converted together, since one flag covers them and a change of
    // scaling alters each of them.
    for (int c = 0; c < 3; ++c)
        offsets[c] = scaling == PrinterLightsScaling::PrinterLights ? offsetFromCameraLook(printerPoints[c])
                                                                    : offsetFromPrinterPoints(printerPoints[c]);
    valuesChanged = false;
}

// Names are checked first, so a message meant for another receiver gets the reply type MsgUnknown
// without its value being touched. Known messages run inside guarded, where a value of the wrong
// type or an unknown word leaves the lambda as an exception.
Node::MsgReply PrinterLightsNodeBase::receiveMsg(const Node::Message& msg)
{
    const std::string& name = msg.first;
    // The order red, green, blue is also the index into printerPoints, so both must change
    // together.
    const NodeMessageDefinition* const channels[] = {&msgs::msgSetPrinterPointsRed, &msgs::msgSetPrinterPointsGreen,
                                                     &msgs::msgSetPrinterPointsBlue};
    const bool known = name == msgs::msgSetSourceMode.name || name == channels[0]->name || name == channels[1]->name ||
                       name == channels[2]->name || name == msgs::msgSetPrinterPointsTriplet.name ||
                       name == msgs::msgSetScaling.name;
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
                                                PrinterLightsSourceMode mode;
                                                if (text == "Node")
                                                    mode = PrinterLightsSourceMode::Node;
                                                else if (text == "Header")
                                                    mode = PrinterLightsSourceMode::Header;
                                                else
                                                    throw ErrorValue("Unknown source mode: '%s'", text.c_str());
                                                // Repeating the current mode leaves the reply clean.
                                                // A real change marks the node dirty but leaves
                                                // valuesChanged alone, because the offsets do not
                                                // depend on the mode.
                                                if (mode != sourceMode)
                                                {
                                                    sourceMode = mode;
                                                    reply.dirty = true;
                                                }
                                                return;
                                            }
                                            bool changed = false;
                                            for (int c = 0; c < 3; ++c)
                                                if (name == channels[c]->name)
                                                {
                                                    const double v = boost::any_cast<double>(msg.second);
                                                    // Written as two comparisons, the test is false for
                                                    // NaN, so a NaN sent to a single channel is ignored
                                                    // and the old value stays.
                                                    if (v < printerPoints[c] || v > printerPoints[c])
                                                    {
                                                        printerPoints[c] = v;
                                                        changed = true;
                                                    }
                                                }
                                            if (name == msgs::msgSetPrinterPointsTriplet.name)
                                            {
                                                // The triplet is read into a local array first, so
                                                // an exception during the cast or the reading leaves
                                                // the stored values as they were.
                                                double read[3];
                                                TripletText::read(boost::any_cast<std::string>(msg.second), read);
                                                for (int c = 0; c < 3; ++c)
                                                    changed = changed || read[c] < printerPoints[c] ||
                                                              read[c] > printerPoints[c];
                                                // One differing channel is enough to store all
                                                // three. For example, 1 2 3 followed by 1 2 4 stores
                                                // the whole triplet, while a second 1 2 4 changes
                                                // nothing.
                                                if (changed)
                                                    for (int c = 0; c < 3; ++c)
                                                        printerPoints[c] = read[c];
                                            }
                                            else if (name == msgs::msgSetScaling.name)
                                            {
                                                const std::string text = boost::any_cast<std::string>(msg.second);
                                                PrinterLightsScaling s;
                                                if (text == "PrinterLights")
                                                    s = PrinterLightsScaling::PrinterLights;
                                                else if (text == "PrinterPoints")
                                                    s = PrinterLightsScaling::PrinterPoints;
                                                else
                                                    throw ErrorValue("Unknown scaling: '%s'", text.c_str());
                                                // Compare before assigning, or the change would be
                                                // lost. The stored values are kept as numbers and
                                                // only take on another unit: 0.5 means 32768 code
                                                // values under PrinterLights and 400 under
                                                // PrinterPoints.
                                                changed = s != scaling;
                                                scaling = s;
                                            }
                                            // Shared by the channel, triplet and scaling messages:
                                            // valuesChanged asks for new offsets, and dirty tells
                                            // the caller that the result of the node is out of
                                            // date.
                                            if (changed)
                                            {
                                                valuesChanged = true;
                                                reply.dirty = true;
                                            }
                                        });
}

// Opens the channel, sends and closes it, in this order. A failure in any of the three steps is
// thrown to the caller.
void PrinterLightsNodeBase::reportValues(Node& node)
{
    ErrorValue e = node.openChannel();
    if (e.isError())
        throw e;
    e = node.sendMsg(
        std::make_pair(msgs::msgSetPrinterPointsTriplet.name, boost::any(TripletText::write(printerPoints))),
        NodeComChannel::DeliverAndSave);
    if (e.isError())
    {
        // A channel left open would refuse every later report.
        node.closeChannel();
        // The error of the send is thrown; the result of the closing above is dropped so that it
        // cannot hide the first cause.
        throw e;
    }
    e = node.closeChannel();
    if (e.isError())
        throw e;
}
