#include "ImagePump/NodeStorageDispatcher.h"

#include "ImagePump/NodeParameterStore.h"

#include <boost/thread/locks.hpp>

NodeStorageDispatcher::NodeStorageDispatcher(NodeParameterStore* store)
    : ErrorObject(ErrorObject::Plain, "NodeStorageDispatcher"), store(store)
{
}

NodeStorageDispatcher::~NodeStorageDispatcher() {}

ErrorValue NodeStorageDispatcher::save(const ElementIdHashedString& id, NodeMessage message)
{
    boost::lock_guard<boost::mutex> lock(store->mutex);
    std::map<ElementIdHashedString, NodeParameterStore::Entries>::iterator node = store->parameters.find(id);
    if (node == store->parameters.end())
        return ErrorValue();
    for (NodeParameterStore::Entry& e : node->second)
        if (e.first == message.first)
        {
            logDebug("save: Saving '%s' to node parameter store", message.first.c_str());
            e.second = message.second;
            break;
        }
    return ErrorValue();
}
