#ifndef NODECOMMUNICATION_NODECOMHUB_H
#define NODECOMMUNICATION_NODECOMHUB_H

#include "NodeCommunication/NodeComChannel.h"
#include "NodeCommunication/NodeComStorage.h"
#include "NodeCommunication/NodeMessage.h"
#include "foundation/ElementId.h"
#include "foundation/ErrorValue.h"

#include <boost/function.hpp>
#include <boost/signals2/connection.hpp>

#include <memory>
#include <string>

// Receives the message batches of node channels, saves DeliverAndSave messages in its storage
// and delivers each subscriber its share through one signal emission per subscriber.
// Every operation runs under one non-recursive mutex, also the storage's save and the signal's
// functions: neither may call back into the hub.
class NodeComHub
{
public:
    // Node id, subscriber id, the messages for that subscriber.
    typedef boost::function<void(const ElementIdHashedString&, int, NodeMessageList)> Subscriber;

    explicit NodeComHub(NodeComStorage* storage);
    virtual ~NodeComHub();

    int registerAsSubscriber();
    // Also drops every subscription of the id.
    ErrorValue cancelSubscription(int subscriberId);
    // Whether the id has any subscription left, under any node and message name.
    bool holdsSubscriptionsOf(int subscriberId) const;

    // The message name "*" stands for every message of the node.
    ErrorValue subscribe(int subscriberId, const ElementIdHashedString& nodeId, const std::string& messageName);
    ErrorValue subscribe(int subscriberId, const ElementIdHashedString& nodeId);
    ErrorValue unsubscribe(int subscriberId, const ElementIdHashedString& nodeId, const std::string& messageName);
    ErrorValue unsubscribe(int subscriberId, const ElementIdHashedString& nodeId);

    ErrorValue sendMessages(const ElementIdHashedString& nodeId, NodeComChannel::QueuedMessages& queued);

    // Connected behind the functions connected before; stays connected until the hub goes or the
    // returned connection is cut.
    boost::signals2::connection onNodeMessage(const Subscriber& function);

private:
    NodeComHub(const NodeComHub&) = delete;
    NodeComHub& operator=(const NodeComHub&) = delete;

    struct Impl;
    std::unique_ptr<Impl> d;
};

#endif
