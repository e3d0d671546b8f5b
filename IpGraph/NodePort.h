#ifndef IPGRAPH_NODEPORT_H
#define IPGRAPH_NODEPORT_H

#include <string>

#include "IpGraph/DataType.h"
#include "foundation/ElementId.h"
#include "foundation/MetaData/MetaDataMap.h"

class Node;
class NodePortOut;

// How a node uses the data of one of its in ports.
enum DataAccessPolicy : int
{
    DataAccessNotSpecified = -1,
    DataAccessRead = 0,
    // The node writes its result into the input's memory unless the port is copy-on-write.
    DataAccessWrite = 1,
    // The input passes on to the node's output untouched.
    DataAccessPropagate = 2
};

// Base of every port: owner, identity ("type:name", port name) and dirty flag.
class NodePort
{
public:
    NodePort(Node* owner, const std::string& name);
    NodePort(const NodePort& other);
    NodePort& operator=(const NodePort& other);
    virtual ~NodePort();

    // The port name: the second string of the identity.
    const std::string& name() const { return id.m_name; }

    // Not owned; changed by the owner's reparentPorts.
    Node* owner;
    ElementIdHashedString id;
    // The data is stale; the port clears it when new data is stored.
    bool dirty;
};

class NodePortIn : public NodePort
{
public:
    NodePortIn(Node* owner, const std::string& name, const DataType& type);
    NodePortIn(const NodePortIn& other);
    NodePortIn& operator=(const NodePortIn& other);
    ~NodePortIn() override;

    NodePortOut* getParentPort() const { return parent; }
    // Null disconnects; an out port of another data type is refused and the old link stays.
    void setParentPort(NodePortOut* port);
    // The feeding out port's metadata, asked of the parent's owner (a meta node answers for its
    // active implementation); throws when unconnected.
    MetaDataMap* getMetaData();
    // Throws when the owning node never set a policy.
    int getDataAccessPolicy() const;
    const DataType& getDataType() const { return dataType; }

    NodePortOut* parent;
    // The parent produced new data since this port's node last read it.
    bool inputChanged;
    int dataAccessPolicy;
    // Set by the graph: another consumer reads the same data, so a Write node must copy first.
    bool copyOnWrite;
    DataType dataType;
};

class NodePortOut : public NodePort
{
public:
    NodePortOut(Node* owner, const std::string& name, const DataType& type);
    NodePortOut(const NodePortOut& other);
    NodePortOut& operator=(const NodePortOut& other);
    ~NodePortOut() override;

    // Gives up the port's data; true when it did (the port must then be recomputed).
    virtual bool freeMemory() = 0;

    MetaDataMap* getMetaData() { return &metaData; }
    void setMetaData(const MetaDataMap& map) { metaData = map; }
    void setMetaData(MetaDataMap& map) { metaData = map; }
    const DataType& getDataType() const { return dataType; }

    // Set by the graph while an in port is connected to this port.
    bool connected;
    MetaDataMap metaData;
    DataType dataType;
};

#endif
