/*
 * Collects one node's messages between open and close and passes them to the hub as a batch. Each
 * of the three steps returns an error when there is no hub, and messages are accepted only while
 * the channel is open.
 */
#include "NodeCommunication/NodeComChannel.h"

#include "NodeCommunication/NodeComHub.h"

namespace
{
const char* const noHub = "internal error: no message hub";
}

NodeComChannel::NodeComChannel(NodeComHub* hub) : hub(hub), isOpen(false) {}

ErrorValue NodeComChannel::open(const ElementIdHashedString& id)
{
    if (!hub)
        return ErrorValue("%s", noHub);
    // The same node opening twice is refused as well.
    if (isOpen)
        return ErrorValue("Channel is still opened by node '%s'", nodeId.asText().c_str());
    nodeId = id;
    isOpen = true;
    return ErrorValue();
}

ErrorValue NodeComChannel::addMsg(const NodeMessage& message, MessagePolicy policy)
{
    if (!hub)
        return ErrorValue("%s", noHub);
    if (!isOpen)
        return ErrorValue("Channel is not open");
    messages.push_back(QueuedMessage(message, policy));
    return ErrorValue();
}

ErrorValue NodeComChannel::close()
{
    if (!hub)
        return ErrorValue("%s", noHub);
    // The batch is gone and the channel closed even when a subscriber function throws,
    // so the next node can open it.
    struct Reset
    {
        NodeComChannel& channel;
        ~Reset()
        {
            channel.messages.clear();
            channel.isOpen = false;
        }
    } reset{*this};
    // The result is built before reset's destructor runs, so the hub still sees the full queue.
    return hub->sendMessages(nodeId, messages);
}
