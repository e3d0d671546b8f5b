#ifndef NODECOMMUNICATION_NODECOMCHANNEL_H
#define NODECOMMUNICATION_NODECOMCHANNEL_H

#include "NodeCommunication/NodeMessage.h"
#include "foundation/ElementId.h"
#include "foundation/ErrorValue.h"

#include <utility>
#include <vector>

class NodeComHub;

// A processor's outgoing message queue: a node opens it, queues messages and closes it, which
// hands the whole batch to the hub. One node at a time; no lock (one processor uses it).
class NodeComChannel
{
public:
    enum MessagePolicy : int
    {
        DeliverOnly = 0,
        DeliverAndSave = 1
    };
    typedef std::pair<NodeMessage, MessagePolicy> QueuedMessage;
    typedef std::vector<QueuedMessage> QueuedMessages;

    explicit NodeComChannel(NodeComHub* hub);

    ErrorValue open(const ElementIdHashedString& nodeId);
    ErrorValue addMsg(const NodeMessage& message, MessagePolicy policy);
    ErrorValue close();

    bool opened() const { return isOpen; }
    const ElementIdHashedString& holder() const { return nodeId; }
    size_t queued() const { return messages.size(); }

private:
    NodeComHub* hub;
    ElementIdHashedString nodeId;
    bool isOpen;
    QueuedMessages messages;
};

#endif
