/*
 * Gives Node its basic behaviour: one-time initialization, access to an optional message channel,
 * and prepared replies for messages a node cannot handle. process and executeAction both go
 * through initializeOnce, so the setup happens on first use and not in the constructor. Without a
 * channel the channel calls do nothing and return a default ErrorValue, so a node can run
 * unconnected.
 */
#include "IpGraph/Node.h"

#include <typeinfo>

Node::Node(const ElementIdHashedString& id)
    : ErrorObject(ErrorObject::Plain, id.asText().c_str()), initialized(false), id(id), performanceMonitor(nullptr),
      fileOutputManager(nullptr), comChannel(nullptr)
{
}

// The copy takes over the id and the helper pointers, but starts uninitialized and so runs its own
// initialize on first use.
Node::Node(const Node& other)
    : ErrorObject(ErrorObject::Plain, other.id.asText().c_str()), initialized(false), id(other.id),
      performanceMonitor(other.performanceMonitor), fileOutputManager(other.fileOutputManager),
      comChannel(other.comChannel)
{
}

Node::~Node() {}

bool Node::operator==(const Node& other) const
{
    // Only the id hashes are compared; other state plays no part.
    return id.getHash() == other.id.getHash();
}

void Node::initialize()
{
    logDebug("Initializing");
}

void Node::process(NodePortOut*, RenderState*)
{
    initializeOnce();
}

ElementIdHashedString Node::getId() const
{
    return id;
}

ErrorValue Node::executeAction(const std::pair<std::string, boost::any>&)
{
    initializeOnce();
    return ErrorValue();
}

void Node::initializeOnce()
{
    if (initialized)
        return;
    // Set before the call, so a nested call from initialize returns at once. If initialize throws,
    // it is not tried again.
    initialized = true;
    initialize();
}

ErrorValue Node::openChannel()
{
    if (!comChannel)
        return ErrorValue();
    return comChannel->open(id);
}

ErrorValue Node::sendMsg(const std::pair<std::string, boost::any>& msg, NodeComChannel::MessagePolicy policy)
{
    if (!comChannel)
        return ErrorValue();
    return comChannel->addMsg(msg, policy);
}

ErrorValue Node::closeChannel()
{
    if (!comChannel)
        return ErrorValue();
    return comChannel->close();
}

Node::MsgReply Node::replyUnknownMessage(const std::pair<std::string, boost::any>& msg) const
{
    MsgReply reply;
    // Graph::sendMsg can tolerate this type, depending on its setting, whereas the MsgFailed
    // replies below make it throw in every case.
    reply.setType(MsgUnknown, "%s: unknown message type '%s'", id.asText().c_str(), msg.first.c_str());
    return reply;
}

Node::MsgReply Node::replyInvalidDataType(const std::pair<std::string, boost::any>& msg, const std::exception& e) const
{
    MsgReply reply;
    // The type name is the compiler's own text for the type held in the message and may not be
    // readable.
    reply.setType(MsgFailed, "%s: invalid data type %s in message '%s' (%s).", id.asText().c_str(),
                  msg.second.type().name(), msg.first.c_str(), e.what());
    return reply;
}

Node::MsgReply Node::replyUnknownDataType(const std::pair<std::string, boost::any>& msg) const
{
    MsgReply reply;
    reply.setType(MsgFailed, "%s: unknown data type %s in message '%s'.", id.asText().c_str(), msg.second.type().name(),
                  msg.first.c_str());
    return reply;
}
