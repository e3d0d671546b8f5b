#ifndef IMAGEPUMP_NODESTORAGEDISPATCHER_H
#define IMAGEPUMP_NODESTORAGEDISPATCHER_H

#include "NodeCommunication/NodeComStorage.h"
#include "foundation/ErrorObject.h"

class NodeParameterStore;

// The hub's storage: node messages update values the parameter store already holds for the
// node; it never adds a node or a value.
class NodeStorageDispatcher : public NodeComStorage, public ErrorObject
{
public:
    explicit NodeStorageDispatcher(NodeParameterStore* store);
    ~NodeStorageDispatcher() override;

    // Always no error.
    ErrorValue save(const ElementIdHashedString& id, NodeMessage message) override;

private:
    NodeParameterStore* store;
};

#endif
