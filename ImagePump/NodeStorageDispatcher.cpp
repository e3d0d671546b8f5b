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
    // A report of a run the store has moved on from would put back values nobody sends any more.
    if (!store->reportCurrentLocked())
    {
        logDebug("save: Dropping '%s': the node ran on values changed since", message.first.c_str());
        return ErrorValue();
    }
    logDebug("save: Saving '%s' to node parameter store", message.first.c_str());
    store->saveReportLocked(id, message);
    return ErrorValue();
}
