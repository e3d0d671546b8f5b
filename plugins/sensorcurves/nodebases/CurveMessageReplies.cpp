#include "plugins/sensorcurves/nodebases/CurveMessageReplies.h"

namespace CurveMessageReplies
{
Node::MsgReply unknownMessage()
{
    Node::MsgReply reply;
    reply.setType(Node::MsgUnknown, "%s", "");
    return reply;
}

Node::MsgReply cannotProcess(const ElementIdHashedString& id, const ErrorValue& error)
{
    Node::MsgReply reply;
    reply.setType(Node::MsgFailed, "%s: cannot process message: %s", id.asText().c_str(), error.getMsg().c_str());
    return reply;
}

Node::MsgReply invalidDataType(const ElementIdHashedString& id, const Node::Message& msg, const std::exception& e)
{
    Node::MsgReply reply;
    reply.setType(Node::MsgFailed, "%s: invalid data type %s in message '%s' (%s).", id.asText().c_str(),
                  msg.second.type().name(), msg.first.c_str(), e.what());
    return reply;
}

Node::MsgReply unknownDataType(const ElementIdHashedString& id, const Node::Message& msg)
{
    Node::MsgReply reply;
    reply.setType(Node::MsgFailed, "%s: unknown data type %s in message '%s'.", id.asText().c_str(),
                  msg.second.type().name(), msg.first.c_str());
    return reply;
}
} // namespace CurveMessageReplies
