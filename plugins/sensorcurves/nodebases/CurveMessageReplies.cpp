/*
 * Builds the replies of the curve nodes and carries a message value into the field bound to its
 * name. receiveBound runs inside guarded and uses storeBound for the lookup; only a value that
 * differs marks the caller's table and the reply. A value of the wrong type throws before the
 * field is written, so field and flag keep their state.
 */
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
    // type().name() gives the compiler's own spelling of the type, with GCC for example "i" for an
    // int.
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

bool storeBound(const Node::Message& msg, std::initializer_list<Binding> bindings, bool& changed)
{
    // The first binding with a matching name wins; a second one for the same name would not be
    // reached.
    for (const Binding& binding : bindings)
        if (msg.first == binding.name())
        {
            changed = binding.store(msg.second);
            return true;
        }
    return false;
}

Node::MsgReply receiveBound(const ElementIdHashedString& id, const Node::Message& msg,
                            std::initializer_list<Binding> bindings, bool& tableChanged)
{
    return guarded(id, msg,
                   [&](Node::MsgReply& reply)
                   {
                       bool changed = false;
                       if (!storeBound(msg, bindings, changed))
                       {
                           reply = unknownMessage();
                           return;
                       }
                       if (changed)
                       {
                           // Raised here but not lowered for an unchanged value, which would
                           // otherwise cancel a rebuild still pending from an earlier message.
                           tableChanged = true;
                           reply.dirty = true;
                       }
                   });
}
} // namespace CurveMessageReplies
