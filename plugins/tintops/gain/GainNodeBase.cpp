/*
 * Holds the gain and the black-level offset and changes them by message. receiveMsg only picks the
 * field; ColorNodeReply::run turns the outcome, or an exception from the cast, into the reply.
 */
#include "plugins/tintops/gain/GainNodeBase.h"

#include "plugins/tintops/frame/ColorNodeMessages.h"
#include "plugins/tintops/frame/ColorNodeReply.h"

namespace GainNodeMessages
{
const std::string msgSetGain = "setGain";
} // namespace GainNodeMessages

GainNodeBase::GainNodeBase(const ElementIdHashedString& id) : gain(1.0), imageDataOffset(0), nodeId(id) {}

GainNodeBase::~GainNodeBase() {}

Node::MsgReply GainNodeBase::receiveMsg(const Node::Message& msg)
{
    return ColorNodeReply::run(nodeId, msg,
                               [&]
                               {
                                   // The value must be a double: an int 1 is answered with a
                                   // failure and not converted.
                                   if (msg.first == GainNodeMessages::msgSetGain)
                                       return ColorNodeReply::outcome(ColorNodeReply::assign(gain, msg.second));
                                   if (msg.first == ColorNodeMessages::msgSetImageDataOffsetValue)
                                       return ColorNodeReply::outcome(
                                           ColorNodeReply::assign(imageDataOffset, msg.second));
                                   // Reported as an unknown message, not as a failure, and neither
                                   // field is changed.
                                   return ColorNodeReply::NotMine;
                               });
}
