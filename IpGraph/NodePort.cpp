/*
 * Links the nodes of the graph through their ports. An in port holds a plain pointer to the out
 * port that feeds it; the link is type-checked when set and followed when metadata is requested.
 * Copying or assigning a port copies its owner, link and flags, so both ports then refer to the
 * same neighbours.
 */
#include "IpGraph/NodePort.h"

#include "IpGraph/Node.h"

// The first id string joins the owner's type and name: type "A" and name "b" give "A:b". Without
// an owner it is just ":". A new port starts dirty because no data has been stored yet.
NodePort::NodePort(Node* owner, const std::string& name)
    : owner(owner), id(owner ? owner->getId().type() + ":" + owner->getId().name() : std::string(":"), name),
      dirty(true)
{
}

NodePort::NodePort(const NodePort& other) : owner(other.owner), id(other.id), dirty(other.dirty) {}

NodePort& NodePort::operator=(const NodePort& other)
{
    if (this != &other)
    {
        owner = other.owner;
        id = other.id;
        dirty = other.dirty;
    }
    return *this;
}

NodePort::~NodePort() {}

NodePortIn::NodePortIn(Node* owner, const std::string& name, const DataType& type)
    : NodePort(owner, name), parent(nullptr), inputChanged(false), dataAccessPolicy(DataAccessNotSpecified),
      copyOnWrite(false), dataType(type)
{
}

NodePortIn::NodePortIn(const NodePortIn& other)
    : NodePort(other), parent(other.parent), inputChanged(other.inputChanged), dataAccessPolicy(other.dataAccessPolicy),
      copyOnWrite(other.copyOnWrite), dataType(other.dataType)
{
}

NodePortIn& NodePortIn::operator=(const NodePortIn& other)
{
    if (this != &other)
    {
        // The base part must be assigned explicitly, or owner, id and dirty flag would keep their
        // old values.
        NodePort::operator=(other);
        parent = other.parent;
        inputChanged = other.inputChanged;
        dataAccessPolicy = other.dataAccessPolicy;
        copyOnWrite = other.copyOnWrite;
        dataType = other.dataType;
    }
    return *this;
}

NodePortIn::~NodePortIn() {}

void NodePortIn::setParentPort(NodePortOut* port)
{
    // Null skips the type check, and a mismatch throws before the link is touched.
    if (port && port->dataType != dataType)
        throw ErrorValue("%s input port cannot be connected with %s output port", dataType.asText().c_str(),
                         port->dataType.asText().c_str());
    parent = port;
}

MetaDataMap* NodePortIn::getMetaData()
{
    if (!parent)
        throw ErrorValue("Port '%s' is not connected to an out port.", id.asText().c_str());
    // The owner is asked by name because its virtual getOutPort may answer with another port than
    // the one linked here.
    NodePortOut* current = parent->owner ? parent->owner->getOutPort(parent->name()) : parent;
    // A null answer falls back to the linked port; an exception from the lookup passes to the
    // caller.
    if (!current)
        current = parent;
    return current->getMetaData();
}

int NodePortIn::getDataAccessPolicy() const
{
    // This is the value the constructor sets, so a policy must be assigned before the first call.
    if (dataAccessPolicy == DataAccessNotSpecified)
        throw ErrorValue("Dear hacker, please specify a DataAccessPolicy for your node %s", id.asText().c_str());
    return dataAccessPolicy;
}

NodePortOut::NodePortOut(Node* owner, const std::string& name, const DataType& type)
    : NodePort(owner, name), connected(false), dataType(type)
{
}

NodePortOut::NodePortOut(const NodePortOut& other)
    : NodePort(other), connected(other.connected), metaData(other.metaData), dataType(other.dataType)
{
}

NodePortOut& NodePortOut::operator=(const NodePortOut& other)
{
    if (this != &other)
    {
        NodePort::operator=(other);
        connected = other.connected;
        metaData = other.metaData;
        dataType = other.dataType;
    }
    return *this;
}

NodePortOut::~NodePortOut() {}
