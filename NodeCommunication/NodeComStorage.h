#ifndef NODECOMMUNICATION_NODECOMSTORAGE_H
#define NODECOMMUNICATION_NODECOMSTORAGE_H

#include "NodeCommunication/NodeMessage.h"
#include "foundation/ElementId.h"
#include "foundation/ErrorValue.h"

// Where the hub keeps messages sent with the DeliverAndSave policy.
class NodeComStorage
{
public:
    virtual ~NodeComStorage() {}
    virtual ErrorValue save(const ElementIdHashedString& nodeId, NodeMessage message) = 0;
};

#endif
