/*
 * Keeps the three offsets and turns four messages into changes of them. receiveMsg does its work
 * in a lambda given to ColorNodeReply::run, whose result tells a change from a repeated value or a
 * foreign name. The CPU and the GPU node both forward their parameter messages here.
 */
#include "plugins/tintops/coloroffset/ColorOffsetNodeBase.h"

#include <boost/any.hpp>

#include "plugins/tintops/frame/ColorNodeReply.h"

namespace ColorOffsetNodeMessages
{
const std::string msgSetColorOffset = "setColorOffset";
const std::string msgSetRedColorOffset = "setRedColorOffset";
const std::string msgSetGreenColorOffset = "setGreenColorOffset";
const std::string msgSetBlueColorOffset = "setBlueColorOffset";
} // namespace ColorOffsetNodeMessages

ColorOffsetNodeBase::ColorOffsetNodeBase(const ElementIdHashedString& id) : offsets{0, 0, 0}, nodeId(id) {}

ColorOffsetNodeBase::~ColorOffsetNodeBase() {}

Node::MsgReply ColorOffsetNodeBase::receiveMsg(const Node::Message& msg)
{
    using namespace ColorOffsetNodeMessages;
    // Carries the foreign name out of the lambda, so that the message text can be set on the reply
    // that run has returned.
    bool unknown = false;
    Node::MsgReply reply =
        ColorNodeReply::run(nodeId, msg,
                            [&]
                            {
                                if (msg.first == msgSetColorOffset)
                                {
                                    // any_cast throws unless the message holds exactly an int. It
                                    // stands before the first write, so the offsets then keep
                                    // their old values.
                                    const int v = boost::any_cast<int>(msg.second);
                                    // Unchanged only when all three match: with offsets 5, 5, 0 a
                                    // value of 5 still counts as a change.
                                    if (offsets[0] == v && offsets[1] == v && offsets[2] == v)
                                        return ColorNodeReply::Unchanged;
                                    offsets[0] = offsets[1] = offsets[2] = v;
                                    return ColorNodeReply::Changed;
                                }
                                int channel = -1;
                                if (msg.first == msgSetRedColorOffset)
                                    channel = 0;
                                else if (msg.first == msgSetGreenColorOffset)
                                    channel = 1;
                                else if (msg.first == msgSetBlueColorOffset)
                                    channel = 2;
                                if (channel < 0)
                                {
                                    unknown = true;
                                    return ColorNodeReply::NotMine;
                                }
                                return ColorNodeReply::outcome(ColorNodeReply::assign(offsets[channel], msg.second));
                            });
    // MsgUnknown is the type on which the node frames go on to their later handlers; another type
    // would end the message here.
    if (unknown)
        reply.setType(Node::MsgUnknown, "%s: unknown message type '%s'", nodeId.asText().c_str(), msg.first.c_str());
    return reply;
}
