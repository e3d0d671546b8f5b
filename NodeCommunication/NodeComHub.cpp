/*
 * Sorts the message batches of nodes into one list per subscriber and emits each list through a
 * shared signal. Subscriptions lead from node id to message name to subscriber ids, and
 * sendMessages looks up every queued message there. An id must come from registerAsSubscriber
 * before it can subscribe or unsubscribe, and it is refused again once cancelled. Functions
 * connected with onNodeMessage are not tied to an id: each of them is called for every emission
 * and has to compare the id argument itself.
 */
#include "NodeCommunication/NodeComHub.h"

#include <boost/signals2/signal.hpp>
#include <boost/thread/locks.hpp>
#include <boost/thread/mutex.hpp>

#include <algorithm>
#include <map>
#include <vector>

namespace
{
const char* const everyMessage = "*";
}

struct NodeComHub::Impl
{
    // Message name to subscriber ids. An id appears once per subscribe call, so it can occur more
    // than once in a list.
    typedef std::map<std::string, std::vector<int>> ByMessage;

    explicit Impl(NodeComStorage* s) : storage(s), nextId(0) {}

    // The caller must already hold the mutex.
    bool registered(int id) const { return std::find(subscribers.begin(), subscribers.end(), id) != subscribers.end(); }

    // May be null; messages are then delivered without being saved.
    NodeComStorage* storage;
    boost::mutex mutex;
    boost::signals2::signal<void(const ElementIdHashedString&, int, NodeMessageList)> messageSignal;
    std::vector<int> subscribers;
    // Lists and nodes that become empty are erased, so an entry found here has at least one
    // subscriber.
    std::map<ElementIdHashedString, ByMessage> subscriptions;
    int nextId;
};

NodeComHub::NodeComHub(NodeComStorage* storage) : d(new Impl(storage)) {}

// Defined here because unique_ptr needs the complete Impl to delete it, and Impl is complete only
// in this source file.
NodeComHub::~NodeComHub() {}

int NodeComHub::registerAsSubscriber()
{
    boost::lock_guard<boost::mutex> lock(d->mutex);
    // Ids only grow, so a cancelled id is never issued again while the hub lives.
    int id = d->nextId++;
    d->subscribers.push_back(id);
    return id;
}

ErrorValue NodeComHub::cancelSubscription(int subscriberId)
{
    boost::lock_guard<boost::mutex> lock(d->mutex);
    std::vector<int>::iterator it = std::find(d->subscribers.begin(), d->subscribers.end(), subscriberId);
    if (it == d->subscribers.end())
        return ErrorValue("Invalid subscriber ID %d", subscriberId);
    d->subscribers.erase(it);
    // Every graph rebuild cancels its panels: their subscriptions must go too, or each batch is
    // still emitted under the dead ids and the table grows with every rebuild.
    for (std::map<ElementIdHashedString, Impl::ByMessage>::iterator node = d->subscriptions.begin();
         node != d->subscriptions.end();)
    {
        // The loop header has no increment: erase already returns the next entry, and incrementing
        // as well would skip one or run past the end.
        for (Impl::ByMessage::iterator name = node->second.begin(); name != node->second.end();)
        {
            std::vector<int>& ids = name->second;
            ids.erase(std::remove(ids.begin(), ids.end(), subscriberId), ids.end());
            if (ids.empty())
                name = node->second.erase(name);
            else
                ++name;
        }
        if (node->second.empty())
            node = d->subscriptions.erase(node);
        else
            ++node;
    }
    return ErrorValue();
}

bool NodeComHub::holdsSubscriptionsOf(int subscriberId) const
{
    boost::lock_guard<boost::mutex> lock(d->mutex);
    for (const std::pair<const ElementIdHashedString, Impl::ByMessage>& node : d->subscriptions)
        for (const std::pair<const std::string, std::vector<int>>& name : node.second)
            if (std::find(name.second.begin(), name.second.end(), subscriberId) != name.second.end())
                return true;
    return false;
}

ErrorValue NodeComHub::subscribe(int subscriberId, const ElementIdHashedString& nodeId, const std::string& messageName)
{
    boost::lock_guard<boost::mutex> lock(d->mutex);
    if (!d->registered(subscriberId))
        return ErrorValue("Invalid subscriber ID %d", subscriberId);
    // Creates the node and name entries on first use. Subscribing twice to the same name stores
    // the id twice, and each matching message is then listed twice in its batch.
    d->subscriptions[nodeId][messageName].push_back(subscriberId);
    return ErrorValue();
}

ErrorValue NodeComHub::subscribe(int subscriberId, const ElementIdHashedString& nodeId)
{
    // No lock is taken here, since the overload called takes it and the mutex is not recursive.
    return subscribe(subscriberId, nodeId, everyMessage);
}

// Takes away one entry of the id, so two equal subscriptions need two calls. An unknown node or
// name counts as success; only an unregistered id is an error.
ErrorValue NodeComHub::unsubscribe(int subscriberId, const ElementIdHashedString& nodeId,
                                   const std::string& messageName)
{
    boost::lock_guard<boost::mutex> lock(d->mutex);
    if (!d->registered(subscriberId))
        return ErrorValue("Invalid subscriber ID %d", subscriberId);
    std::map<ElementIdHashedString, Impl::ByMessage>::iterator node = d->subscriptions.find(nodeId);
    if (node == d->subscriptions.end())
        return ErrorValue();
    Impl::ByMessage::iterator name = node->second.find(messageName);
    if (name == node->second.end())
        return ErrorValue();
    std::vector<int>& ids = name->second;
    std::vector<int>::iterator it = std::find(ids.begin(), ids.end(), subscriberId);
    if (it != ids.end())
        ids.erase(it);
    if (ids.empty())
        node->second.erase(name);
    if (node->second.empty())
        d->subscriptions.erase(node);
    return ErrorValue();
}

ErrorValue NodeComHub::unsubscribe(int subscriberId, const ElementIdHashedString& nodeId)
{
    return unsubscribe(subscriberId, nodeId, everyMessage);
}

ErrorValue NodeComHub::sendMessages(const ElementIdHashedString& nodeId, NodeComChannel::QueuedMessages& queued)
{
    boost::lock_guard<boost::mutex> lock(d->mutex);
    ErrorValue result;
    std::map<ElementIdHashedString, Impl::ByMessage>::const_iterator node = d->subscriptions.find(nodeId);
    if (node == d->subscriptions.end())
        return result;

    // With id 1 on "a" and id 2 on "*", the queue a, b gives id 1 the list [a] and id 2 the list
    // [a, b]. Queue order is kept within a list. An id subscribed to both "a" and "*" gets a
    // twice.
    std::map<int, NodeMessageList> batches;
    const Impl::ByMessage& byMessage = node->second;
    for (const NodeComChannel::QueuedMessage& entry : queued)
    {
        const NodeMessage& message = entry.first;
        Impl::ByMessage::const_iterator named = byMessage.find(message.first);
        if (named != byMessage.end())
            for (int id : named->second)
                batches[id].push_back(message);
        Impl::ByMessage::const_iterator all = byMessage.find(everyMessage);
        if (all != byMessage.end())
            for (int id : all->second)
                batches[id].push_back(message);
        if (entry.second == NodeComChannel::DeliverAndSave && d->storage)
            result = d->storage->save(nodeId, message);
    }
    // Emission starts only after the whole queue has been sorted, so saving precedes delivery. The
    // map makes subscribers receive in ascending id order. An exception from a connected function
    // leaves the loop, and the remaining ids get nothing.
    for (const std::pair<const int, NodeMessageList>& batch : batches)
        d->messageSignal(nodeId, batch.first, batch.second);
    return result;
}

boost::signals2::connection NodeComHub::onNodeMessage(const Subscriber& function)
{
    boost::lock_guard<boost::mutex> lock(d->mutex);
    return d->messageSignal.connect(function);
}
