#include "plugins/tintops/colorbalance/ColorBalanceNodeBase.h"

#include "plugins/tintops/frame/ColorNodeMessages.h"
#include "plugins/tintops/frame/ColorNodeReply.h"

namespace ColorBalanceNodeMessages
{
const std::string msgSetColorBalanceRed = "setColorBalanceRed";
const std::string msgSetColorBalanceGreen = "setColorBalanceGreen";
const std::string msgSetColorBalanceBlue = "setColorBalanceBlue";
} // namespace ColorBalanceNodeMessages

ColorBalanceNodeBase::ColorBalanceNodeBase(const ElementIdHashedString& id)
    : red(1.0), green(1.0), blue(1.0), imageDataOffset(0), gainsChanged(false), nodeId(id)
{
}

ColorBalanceNodeBase::~ColorBalanceNodeBase() {}

Node::MsgReply ColorBalanceNodeBase::receiveMsg(const Node::Message& msg)
{
    using namespace ColorBalanceNodeMessages;
    Node::MsgReply reply =
        ColorNodeReply::run(nodeId, msg,
                            [&]
                            {
                                double* gain = msg.first == msgSetColorBalanceRed     ? &red
                                               : msg.first == msgSetColorBalanceGreen ? &green
                                               : msg.first == msgSetColorBalanceBlue  ? &blue
                                                                                      : nullptr;
                                if (gain)
                                {
                                    const double value = boost::any_cast<double>(msg.second);
                                    const bool changed = value < *gain || value > *gain;
                                    // Stored also when it does not count as a change (a NaN included).
                                    *gain = value;
                                    if (changed)
                                        gainsChanged = true;
                                    return ColorNodeReply::outcome(changed);
                                }
                                if (msg.first == ColorNodeMessages::msgSetImageDataOffsetValue)
                                    return ColorNodeReply::outcome(ColorNodeReply::assign(imageDataOffset, msg.second));
                                return ColorNodeReply::NotMine;
                            });
    if (reply.type == Node::MsgUnknown)
        reply.setType(Node::MsgUnknown, "%s: unknown message type '%s'", nodeId.asText().c_str(), msg.first.c_str());
    return reply;
}
