#ifndef IPGRAPH_GRAPH_H
#define IPGRAPH_GRAPH_H

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <boost/any.hpp>

#include "IpGraph/AbortChecker.h"
#include "IpGraph/RenderState.h"
#include "foundation/ElementId.h"
#include "foundation/ErrorObject.h"
#include "foundation/ErrorValue.h"

class Node;
class NodePort;
class NodePortIn;
class NodePortOut;

// Which node ports feed which. Vertices are ports: an edge runs from an out port to the in port
// it is connected to, and from an in port to each out port of the same node that depends on it.
// The graph knows nodes by pointer and id and never creates or deletes one. No locking inside:
// the owner serialises every call.
class Graph : public ErrorObject
{
public:
    enum MemoryUsage : int32_t
    {
        // Every out port keeps its data between passes.
        MemoryKeepData = 0,
        // A pass releases port data as soon as nothing later in the pass reads it.
        MemoryReleaseEarly = 1
    };

    struct NodeStatistic
    {
        std::string nodeName;
        double seconds = 0.0;
    };

    struct ProcessStatistic
    {
        ProcessStatistic();
        int processed;
        int skipped;
        int clean;
        double setupSeconds;
        double totalSeconds;
        double outputMs;
        std::vector<NodeStatistic> nodeTimes;
    };

    struct NodeStatisticAccumulator
    {
        double sum = 0.0;
        double sumOfSquares = 0.0;
        int count = 0;
    };

    struct ProcessStatisticAccumulator
    {
        ProcessStatisticAccumulator();
        std::map<std::string, NodeStatisticAccumulator> perNode;
    };

    Graph();
    ~Graph() override;

    // Forgets every vertex, edge and node; statistic and settings stay.
    void clear();
    Node* findNode(ElementIdHashedString id) const;
    int getNodeCount() const;

    // Vertex number of the port, made on first use; registers its node.
    int vertexIndex(NodePort* port);
    // The port behind a vertex, asked of its owner node.
    NodePortOut* getOutPort(int vertex) const;
    NodePortIn* getInPort(int vertex) const;
    bool edgeExists(int u, int v) const;
    // Refuses a parallel edge (returned, not thrown).
    ErrorValue addEdge(int u, int v);

    // Edits. connect and disconnect throw ErrorValue; a refused connect leaves the graph as it was.
    void connect(Node* fromNode, const std::string& portOut, Node* toNode, const std::string& portIn);
    void disconnect(Node* fromNode, const std::string& portOut, Node* toNode, const std::string& portIn);
    // Disconnects the node from every other node, then forgets it. The node object stays.
    ErrorValue deleteNode(Node* node);
    ErrorValue checkConsistency();

    // Vertex `v` and everything upstream, each vertex before the vertices it depends on
    // (read it from the back for the processing order). Cached until the next edit.
    void getProcessOrder(std::list<unsigned long>& order, unsigned long v);
    // Nodes in processing order, each once.
    std::vector<Node*> getProcessOrder(Node* node, std::string portName);
    std::vector<Node*> getRootNodes(Node* node, std::string portName);
    void setGraphDirty(Node* node);
    // Marks the out port at `v` and every out port downstream of it dirty.
    void propagateDirtyFlag(int v);
    // Marks the in ports copy-on-write that would otherwise write into data another consumer reads.
    void policyCheck(int v);

    // Delivers the message to every node the address matches ("*" ends a prefix pattern in each
    // component); `changed` tells whether some node's internal connections changed.
    void sendMsg(ElementIdHashedString address, const std::pair<std::string, boost::any>& msg, bool& changed);
    // Not implemented: always throws.
    void sendMsg(ElementIdHashedString address, std::list<std::pair<std::string, boost::any>> msgs);

    // Brings one out port up to date, running each stale node it depends on once.
    void process(Node* node, std::string portName, RenderState* state, AbortChecker* abortChecker = nullptr);

    // Graphviz DOT dump, with JPEG thumbnails of image out ports unless noImages. False when no
    // complete DOT file was written.
    bool writeGraph(std::string path, bool noImages);

    // Read-only views for tools and tests.
    int vertexCount() const { return static_cast<int>(m_vertices.size()); }
    int vertexIdCount() const { return static_cast<int>(vertexIds.size()); }
    int edgeCount() const { return static_cast<int>(m_edges.size()); }
    const ElementIdHashedString& vertexId(int v) const { return vertexIds[v]; }
    bool isOutPort(int v) const;
    const std::vector<int>& outEdges(int v) const;
    const std::vector<int>& inEdges(int v) const;
    // -1 when the port id is not a vertex.
    int findVertex(const ElementIdHashedString& portId) const;
    std::list<ElementIdHashedString> outPortsOf(Node* node) const;
    std::list<ElementIdHashedString> inPortsOf(Node* node) const;

    ProcessStatistic statistic;
    // Connect marks every new in port copy-on-write instead of checking policies.
    bool copyOnlyMode;
    // A message a node does not know is an error instead of a debug line.
    bool unknownNodeMsgIsError;
    MemoryUsage memoryUsage;

private:
    struct Vertex
    {
        std::vector<int> out;
        std::vector<int> in;
        bool isOutPort = false;
    };

    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    void removeEdge(int u, int v);
    void appendPort(std::map<Node*, std::list<ElementIdHashedString>>& lists, Node* node,
                    const ElementIdHashedString& portId);
    void connectEdges(Node* fromNode, const std::string& portOut, Node* toNode, const std::string& portIn);
    void rebuildInternalEdges(Node* node, const std::pair<std::string, boost::any>& msg, bool& changed);
    void disconnectAll(Node* node);
    void runNode(Node* node, NodePortOut* port, RenderState* state, const char* debugText);

    std::vector<Vertex> m_vertices;
    std::list<std::pair<int, int>> m_edges;
    std::vector<ElementIdHashedString> vertexIds;
    std::map<ElementIdHashedString, int> portVertices;
    std::map<ElementIdHashedString, Node*> nodesById;
    std::map<Node*, std::list<ElementIdHashedString>> nodeOutPorts;
    std::map<Node*, std::list<ElementIdHashedString>> nodeInPorts;
    std::list<unsigned long> cachedOrder;
    bool cachedOrderValid;
    unsigned long cachedOrderVertex;
};

#endif
