#ifndef IPGRAPH_NODE_H
#define IPGRAPH_NODE_H

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include <boost/any.hpp>

#include "IpGraph/Edge.h"
#include "IpGraph/RenderState.h"
#include "NodeCommunication/ErrorValueTyped.h"
#include "NodeCommunication/NodeComChannel.h"
#include "foundation/ElementId.h"
#include "foundation/ErrorObject.h"
#include "foundation/ErrorValue.h"

class NodePortIn;
class NodePortOut;
class PerformanceMonitor;
class FileOutputManager;

// The abstract processing node. The order of the virtual operations is part of the plug-in
// interface: derived classes append, never insert.
class Node : public ErrorObject
{
public:
    enum MsgReturnType : int
    {
        MsgHandled = 0,
        MsgUnknown = 1,
        MsgFailed = 2
    };

    // A node message: parameter name and value.
    typedef std::pair<std::string, boost::any> Message;
    typedef ErrorValueTyped<MsgReturnType> MsgReply;

    explicit Node(const ElementIdHashedString& id);
    // The copy is not initialised yet.
    Node(const Node& other);
    virtual ~Node();

    virtual bool operator==(const Node& other) const;
    // One edge per dependency of an out port on an in port of this node.
    virtual std::vector<Edge> getInternalConnections() = 0;
    virtual void initialize();
    // Computes the data of `port` for the frame; the base only runs initialize once.
    virtual void process(NodePortOut* port, RenderState* state);
    virtual ElementIdHashedString getId() const;
    virtual NodePortOut* getOutPort(const std::string& name) = 0;
    virtual NodePortIn* getInPort(const std::string& name) = 0;
    // Marks every out port dirty.
    virtual void setDirty() = 0;
    // Never throws: failures are replies.
    virtual ErrorValueTyped<MsgReturnType> receiveMsg(const std::pair<std::string, boost::any>& msg) = 0;
    virtual ErrorValue executeAction(const std::pair<std::string, boost::any>& msg);
    // Makes `node` the owner of every port of this node (after a copy).
    virtual void reparentPorts(Node* node) = 0;

    void setPerformanceMonitor(PerformanceMonitor* monitor) { performanceMonitor = monitor; }
    void setFileOutputManager(FileOutputManager* manager) { fileOutputManager = manager; }
    void setComChannel(NodeComChannel* channel) { comChannel = channel; }
    PerformanceMonitor* getPerformanceMonitor() const { return performanceMonitor; }
    FileOutputManager* getFileOutputManager() const { return fileOutputManager; }
    NodeComChannel* getComChannel() const { return comChannel; }
    bool isInitialized() const { return initialized; }

    // Without a channel these do nothing and report no error (the message is dropped).
    ErrorValue openChannel();
    ErrorValue sendMsg(const std::pair<std::string, boost::any>& msg, NodeComChannel::MessagePolicy policy);
    ErrorValue closeChannel();

protected:
    // Sets the flag before initialize runs, so a failing initialize is not repeated.
    void initializeOnce();
    // Replies shared by every node base: a name without handler (MsgUnknown), a value of the
    // wrong type (std::bad_cast while handling, MsgFailed), any other failure (MsgFailed).
    MsgReply replyUnknownMessage(const std::pair<std::string, boost::any>& msg) const;
    MsgReply replyInvalidDataType(const std::pair<std::string, boost::any>& msg, const std::exception& e) const;
    MsgReply replyUnknownDataType(const std::pair<std::string, boost::any>& msg) const;

    bool initialized;
    ElementIdHashedString id;
    PerformanceMonitor* performanceMonitor;
    FileOutputManager* fileOutputManager;
    NodeComChannel* comChannel;

private:
    Node& operator=(const Node&) = delete;
};

#endif
