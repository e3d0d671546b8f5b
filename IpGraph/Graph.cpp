/*
 * Keeps a directed graph whose vertices are node ports and whose edges are either links between
 * nodes or dependencies inside one node. vertexIndex turns a port into a number, and addEdge and
 * removeEdge record the edges under these numbers in m_edges and in the in and out lists of
 * m_vertices, which must stay in step. connect makes its changes first, then checks them and takes
 * the link back if it is refused. deleteNode goes through disconnectAll and disconnect before it
 * forgets the node. These edits also drop the cached processing order.
 */
#include "IpGraph/Graph.h"
#include "IpGraph/GraphChecks.h"

#include <algorithm>
#include <set>
#include <stack>
#include <utility>

#include "IpGraph/Node.h"
#include "IpGraph/NodePort.h"

namespace
{
std::string nodeText(Node* node)
{
    return node->getId().asText();
}

// Lets outEdges and inEdges return a reference even for a vertex out of range; the static vector
// outlives the call.
const std::vector<int>& noEdges()
{
    static const std::vector<int> none;
    return none;
}
} // namespace

Graph::ProcessStatistic::ProcessStatistic()
    : processed(0), skipped(0), clean(0), setupSeconds(0.0), totalSeconds(0.0), outputMs(0.0)
{
}

Graph::ProcessStatisticAccumulator::ProcessStatisticAccumulator() {}

Graph::Graph()
    : ErrorObject(ErrorObject::Plain, "Graph"), copyOnlyMode(false), unknownNodeMsgIsError(false),
      memoryUsage(MemoryKeepData), cachedOrderValid(false), cachedOrderVertex(0)
{
}

Graph::~Graph() {}

// Empties the tables only. Node and port objects are neither freed nor changed.
void Graph::clear()
{
    logDebug("clear: deleting graph with %d nodes", getNodeCount());
    vertexIds.clear();
    portVertices.clear();
    nodesById.clear();
    nodeOutPorts.clear();
    nodeInPorts.clear();
    m_vertices.clear();
    m_edges.clear();
    cachedOrderValid = false;
}

Node* Graph::findNode(ElementIdHashedString id) const
{
    auto it = nodesById.find(id);
    return it == nodesById.end() ? nullptr : it->second;
}

int Graph::getNodeCount() const
{
    return static_cast<int>(nodesById.size());
}

// Returns the port's vertex number, or appends a new one and registers the owner under its node
// ID. Numbers are positions in vertexIds and must stay fixed, because the edges refer to them:
// with 8 entries the next port gets 8, even if some of the 8 were blanked by deleteNode. Two
// different Node objects with an equal ID are refused.
int Graph::vertexIndex(NodePort* port)
{
    const uint64_t hash = port->id.getHash();
    for (size_t i = 0; i < vertexIds.size(); ++i)
    {
        if (vertexIds[i].getHash() == hash)
            return static_cast<int>(i);
    }
    const int v = static_cast<int>(vertexIds.size());
    vertexIds.push_back(port->id);
    portVertices[port->id] = v;

    const ElementIdHashedString nodeId = port->owner->getId();
    auto it = nodesById.find(nodeId);
    if (it == nodesById.end())
        nodesById[nodeId] = port->owner;
    else if (it->second != port->owner)
    {
        logError("vertexIndex: Internal error: Node ID has to be unique (node %s)", nodeId.asText().c_str());
        throw ErrorValue("Node ID has to be unique (node %s)", nodeId.asText().c_str());
    }
    return v;
}

// Finds the port by way of its owner. The type part of a port ID holds the owner as "type:name"
// and is split at the last colon, so "a:b:blur" gives type "a:b" and name "blur"; a node name must
// therefore hold no colon. An owner missing from nodesById throws. vertex must be a valid position
// in vertexIds.
NodePortOut* Graph::getOutPort(int vertex) const
{
    const ElementIdHashedString& portId = vertexIds[vertex];
    const std::string& first = portId.type();
    const size_t colon = first.rfind(':');
    const std::string type = colon == std::string::npos ? std::string() : first.substr(0, colon);
    const std::string name = colon == std::string::npos ? first : first.substr(colon + 1);
    Node* node = findNode(ElementIdHashedString(type, name));
    if (!node)
        throw ErrorValue("internal error in getOutPort (on port id (%s,%s) )", portId.name().c_str(), first.c_str());
    return node->getOutPort(portId.name());
}

NodePortIn* Graph::getInPort(int vertex) const
{
    const ElementIdHashedString& portId = vertexIds[vertex];
    const std::string& first = portId.type();
    const size_t colon = first.rfind(':');
    const std::string type = colon == std::string::npos ? std::string() : first.substr(0, colon);
    const std::string name = colon == std::string::npos ? first : first.substr(colon + 1);
    Node* node = findNode(ElementIdHashedString(type, name));
    if (!node)
        throw ErrorValue("internal error in getInPort (on port id (%s,%s) )", portId.name().c_str(), first.c_str());
    return node->getInPort(portId.name());
}

bool Graph::edgeExists(int u, int v) const
{
    // vertexIndex may have given out a number that m_vertices does not reach yet; such a vertex
    // has no edges.
    if (u < 0 || u >= vertexCount())
        return false;
    const std::vector<int>& out = m_vertices[u].out;
    return std::find(out.begin(), out.end(), v) != out.end();
}

ErrorValue Graph::addEdge(int u, int v)
{
    if (edgeExists(u, v))
    {
        logError("Edge %d -> %d already exists", u, v);
        return ErrorValue("connection introduces a parallel edge in the graph");
    }
    const int larger = std::max(u, v);
    // m_vertices grows only as far as an edge needs: with 5 entries, an edge 2 -> 7 makes it 8.
    if (larger >= vertexCount())
        m_vertices.resize(larger + 1);
    m_edges.push_back(std::make_pair(u, v));
    m_vertices[u].out.push_back(v);
    m_vertices[v].in.push_back(u);
    return ErrorValue();
}

void Graph::removeEdge(int u, int v)
{
    // Takes the edge out of all three records that addEdge fills. An edge that is not there
    // changes nothing.
    m_edges.remove(std::make_pair(u, v));
    if (u < vertexCount())
    {
        std::vector<int>& out = m_vertices[u].out;
        out.erase(std::remove(out.begin(), out.end(), v), out.end());
    }
    if (v < vertexCount())
    {
        std::vector<int>& in = m_vertices[v].in;
        in.erase(std::remove(in.begin(), in.end(), u), in.end());
    }
}

bool Graph::isOutPort(int v) const
{
    return v >= 0 && v < vertexCount() && m_vertices[v].isOutPort;
}

const std::vector<int>& Graph::outEdges(int v) const
{
    return v >= 0 && v < vertexCount() ? m_vertices[v].out : noEdges();
}

const std::vector<int>& Graph::inEdges(int v) const
{
    return v >= 0 && v < vertexCount() ? m_vertices[v].in : noEdges();
}

// Unlike vertexIndex this never creates a vertex; -1 means the port is not in the graph.
int Graph::findVertex(const ElementIdHashedString& portId) const
{
    auto it = portVertices.find(portId);
    return it == portVertices.end() ? -1 : it->second;
}

std::list<ElementIdHashedString> Graph::outPortsOf(Node* node) const
{
    auto it = nodeOutPorts.find(node);
    return it == nodeOutPorts.end() ? std::list<ElementIdHashedString>() : it->second;
}

std::list<ElementIdHashedString> Graph::inPortsOf(Node* node) const
{
    auto it = nodeInPorts.find(node);
    return it == nodeInPorts.end() ? std::list<ElementIdHashedString>() : it->second;
}

// Only neighbouring repeats go: A, B, A stays three entries, so code that walks these lists must
// cope with a port coming up twice.
void Graph::appendPort(std::map<Node*, std::list<ElementIdHashedString>>& lists, Node* node,
                       const ElementIdHashedString& portId)
{
    std::list<ElementIdHashedString>& list = lists[node];
    list.push_back(portId);
    // Neighbours with the same hash collapse into one.
    list.unique();
}

// ---- edits ----

void Graph::connect(Node* fromNode, const std::string& portOut, Node* toNode, const std::string& portIn)
{
    checkLinkArguments(*this, "connect", fromNode, portOut, toNode, portIn);

    // Dropped before the first change, so a connect that fails halfway leaves no stale order
    // behind either.
    cachedOrderValid = false;

    // What a refused connect takes back.
    NodePortIn* in = nullptr;
    NodePortOut* out = nullptr;
    NodePortOut* previousParent = nullptr;
    bool previousConnected = false;
    int u = -1;
    int v = -1;
    bool edgeAdded = false;
    try
    {
        out = fromNode->getOutPort(portOut);
        in = toNode->getInPort(portIn);
        if (!out || !in)
            throw ErrorValue("internal error: node returned no port");
        previousParent = in->parent;
        previousConnected = out->connected;
        u = vertexIndex(out);
        v = vertexIndex(in);

        ErrorValue added = addEdge(u, v);
        if (added.isError())
            throw added;
        // From here on the edge belongs to this call. When addEdge refuses a parallel edge the
        // flag is still false, and the handler leaves the older, identical edge alone.
        edgeAdded = true;
        out->connected = true;

        // An in port has at most one parent. Connecting the same pair again fails earlier, at the
        // parallel edge; this catches a second, different out port.
        if (in->parent)
        {
            ErrorValue err("The in port '%s' of node %s is already connected with out port %s.", portIn.c_str(),
                           nodeText(toNode).c_str(), in->parent->id.asText().c_str());
            logError("connect: %s", err.getMsg().c_str());
            throw err;
        }

        appendPort(nodeOutPorts, fromNode, out->id);
        appendPort(nodeInPorts, toNode, in->id);
        m_vertices[u].isOutPort = true;
        m_vertices[v].isOutPort = false;

        // Adds the target node's inner dependencies as edges from in port to out port, so that
        // paths run through the node and checkConsistency can see a cycle across several nodes. An
        // in port that feeds two out ports gives two edges.
        for (const Edge& e : toNode->getInternalConnections())
        {
            NodePortIn* internalIn = toNode->getInPort(e.from.name());
            NodePortOut* internalOut = toNode->getOutPort(e.to.name());
            if (!internalIn || !internalOut)
                throw ErrorValue("internal error: node returned no port");
            const int a = vertexIndex(internalIn);
            const int b = vertexIndex(internalOut);
            if (!edgeExists(a, b))
            {
                addEdge(a, b);
                m_vertices[a].isOutPort = false;
                m_vertices[b].isOutPort = true;
                appendPort(nodeOutPorts, toNode, internalOut->id);
            }
            // The new input makes the node's dependent outputs stale, also when the inner edge was
            // there already, and the flag is carried on from them.
            internalOut->dirty = true;
            propagateDirtyFlag(b);
        }

        in->setParentPort(out);

        // Runs with the new edge in place, since only then can a cycle that it closes be found.
        ErrorValue consistency = checkConsistency();
        if (consistency.isError())
            throw consistency;

        // Copy-only mode marks this in port for copying and does without the policy check.
        if (copyOnlyMode)
            in->copyOnWrite = true;
        else
            policyCheck(v);
    }
    catch (ErrorValue& err)
    {
        // Take the refused connection back completely, so an existing valid one survives.
        if (edgeAdded)
            removeEdge(u, v);
        // The ports are null if their lookup failed. After a refusal because of an existing
        // parent, this puts that parent back.
        if (in)
            in->parent = previousParent;
        if (out)
            out->connected = previousConnected;
        const std::string fromText = nodeText(fromNode) + portOut;
        const std::string toText = nodeText(toNode) + portIn;
        logError("connect: Connecting %s with %s failed: %s", fromText.c_str(), toText.c_str(), err.getMsg().c_str());
        throw err.propagate("Connecting %s with %s failed", fromText.c_str(), toText.c_str());
    }
}

void Graph::disconnect(Node* fromNode, const std::string& portOut, Node* toNode, const std::string& portIn)
{
    checkLinkArguments(*this, "disconnect", fromNode, portOut, toNode, portIn);

    cachedOrderValid = false;
    try
    {
        NodePortOut* out = fromNode->getOutPort(portOut);
        NodePortIn* in = toNode->getInPort(portIn);
        if (!out || !in)
            throw ErrorValue("internal error: node returned no port");
        const int u = findVertex(out->id);
        if (u < 0)
            throw ErrorValue("node port %s not found in the graph", out->id.asText().c_str());
        const int v = findVertex(in->id);
        if (v < 0)
            throw ErrorValue("node port %s not found in the graph", in->id.asText().c_str());

        logDebug("Removing edge from %s (%d) to %s (%d)", (nodeText(fromNode) + portOut).c_str(), u,
                 (nodeText(toNode) + portIn).c_str(), v);
        // A link that is already gone counts as success. disconnectAll relies on this when it
        // collects the same connection twice, as for a port listed twice.
        if (!edgeExists(u, v))
            return;
        if (!in->parent)
            throw ErrorValue("internal error: The in port '%s' of node %s is not connected with any out port",
                             portIn.c_str(), nodeText(toNode).c_str());
        out->connected = false;
        in->setParentPort(nullptr);
        // The edges out of an in port lead to the out ports of its own node that depend on it.
        // These lose their input and become dirty, with the flag carried on from there.
        const std::vector<int> dependents = outEdges(v);
        for (int z : dependents)
            propagateDirtyFlag(z);
        removeEdge(u, v);
    }
    catch (ErrorValue& err)
    {
        const std::string fromText = nodeText(fromNode) + portOut;
        const std::string toText = nodeText(toNode) + portIn;
        logError("disconnect: Disconnecting %s with %s failed: %s", fromText.c_str(), toText.c_str(),
                 err.getMsg().c_str());
        throw err.propagate("Disconnecting port '%s' of node '%s' from port '%s' of node '%s' failed", portOut.c_str(),
                            fromNode->getId().type().c_str(), portIn.c_str(), toNode->getId().type().c_str());
    }
}

// Collects the connections first and cuts them afterwards, because disconnect erases from the same
// edge lists that the loops below walk by reference. A link between two ports of the node turns up
// in both loops.
void Graph::disconnectAll(Node* node)
{
    struct Connection
    {
        Node* from;
        std::string portOut;
        Node* to;
        std::string portIn;
    };
    std::vector<Connection> connections;
    auto addConnection = [&](int u, int v)
    {
        NodePortOut* out = getOutPort(u);
        NodePortIn* in = getInPort(v);
        if (out && in)
            connections.push_back({out->owner, out->name(), in->owner, in->name()});
    };

    for (const ElementIdHashedString& portId : outPortsOf(node))
    {
        const int u = findVertex(portId);
        if (u < 0)
            continue;
        for (int v : outEdges(u))
            addConnection(u, v);
    }
    for (const ElementIdHashedString& portId : inPortsOf(node))
    {
        const int v = findVertex(portId);
        if (v < 0)
            continue;
        for (int u : inEdges(v))
        {
            if (isOutPort(u))
                addConnection(u, v);
        }
    }
    for (const Connection& c : connections)
        disconnect(c.from, c.portOut, c.to, c.portIn);
}

// Removes a node from the graph in steps: links to other nodes, inner edges, vertex names, then
// the lookup tables. An error in the first two steps does not stop the rest; the first one is kept
// and returned at the end. The Node object itself is not freed.
ErrorValue Graph::deleteNode(Node* node)
{
    if (!node || nodesById.find(node->getId()) == nodesById.end())
        return ErrorValue("internal error: %s not found in ID map", node ? nodeText(node).c_str() : "(null)");

    cachedOrderValid = false;
    ErrorValue result;

    // No in port may keep pointing at the node once it is gone.
    try
    {
        disconnectAll(node);
    }
    catch (ErrorValue& err)
    {
        result = err;
    }

    try
    {
        for (const Edge& e : node->getInternalConnections())
        {
            NodePortIn* in = node->getInPort(e.from.name());
            NodePortOut* out = node->getOutPort(e.to.name());
            if (!in || !out)
                continue;
            const int a = findVertex(in->id);
            const int b = findVertex(out->id);
            // A dependency whose ports never became vertices has no edge to remove.
            if (a < 0 || b < 0 || !edgeExists(a, b))
                continue;
            logDebug("deleteNode: Deleting internal edge in node %s from %s (%d) to %s (%d)", nodeText(node).c_str(),
                     in->name().c_str(), a, out->name().c_str(), b);
            removeEdge(a, b);
        }
    }
    catch (ErrorValue& err)
    {
        if (!result.isError())
            result = err;
    }

    for (const ElementIdHashedString& portId : outPortsOf(node))
    {
        // Names are blanked, not erased, to keep the vertex numbers. If a node owns 2 and 3 of six
        // vertices, erasing them would turn 4 into 2, and the stored edges would point at the
        // wrong ports.
        for (ElementIdHashedString& vertexId : vertexIds)
        {
            if (vertexId.getHash() == portId.getHash())
                vertexId = ElementIdHashedString();
        }
        portVertices.erase(portId);
    }
    for (const ElementIdHashedString& portId : inPortsOf(node))
    {
        for (ElementIdHashedString& vertexId : vertexIds)
        {
            if (vertexId.getHash() == portId.getHash())
            {
                logDebug("deleteNode: Deleting from internal node port lists: in port %s", vertexId.asText().c_str());
                vertexId = ElementIdHashedString();
            }
        }
        logDebug("deleteNode: Deleting from internal lists: in port %s", portId.asText().c_str());
        portVertices.erase(portId);
    }
    // In ports that entered the graph through an internal edge only are in no port list; they
    // and any other port still naming the node go blank too, so no vertex names a node that is gone.
    const std::string owner = node->getId().type() + ":" + node->getId().name();
    for (ElementIdHashedString& vertexId : vertexIds)
    {
        if (vertexId.getHash() != 0 && vertexId.type() == owner)
            vertexId = ElementIdHashedString();
    }
    for (auto it = portVertices.begin(); it != portVertices.end();)
    {
        if (it->first.type() == owner)
            it = portVertices.erase(it);
        else
            ++it;
    }
    nodeOutPorts.erase(node);
    nodeInPorts.erase(node);
    // Must come after disconnectAll, which finds ports through getOutPort and getInPort and so
    // needs the node in this table.
    nodesById.erase(node->getId());

    if (result.isError())
        result.propagate("internal error while deleting node");
    return result;
}

// Searches for cycles depth first with its own stack instead of recursion. White is not yet
// visited, Grey lies on the current path, Black is finished with all that follows it. The result
// is returned, not thrown; connect turns it into an exception.
ErrorValue Graph::checkConsistency()
{
    enum Colour : char
    {
        White,
        Grey,
        Black
    };
    std::vector<char> colour(m_vertices.size(), White);
    bool cycle = false;
    for (int start = 0; start < vertexCount() && !cycle; ++start)
    {
        if (colour[start] != White)
            continue;
        // Each entry holds a vertex and the position of its next out edge to follow.
        std::stack<std::pair<int, size_t>> stack;
        stack.push(std::make_pair(start, 0));
        colour[start] = Grey;
        while (!stack.empty())
        {
            std::pair<int, size_t>& top = stack.top();
            const std::vector<int>& out = m_vertices[top.first].out;
            if (top.second < out.size())
            {
                // The position moves on before the descent, so the search resumes with the
                // following edge when it comes back.
                const int next = out[top.second++];
                // An edge to a Grey vertex closes a cycle: with 0 -> 1 -> 2 -> 0, vertex 0 is
                // still Grey when 2 is looked at. Two paths that merely meet, 0 -> 1 -> 3 and 0 ->
                // 2 -> 3, find 3 Black the second time and pass.
                if (colour[next] == Grey)
                    cycle = true;
                else if (colour[next] == White)
                {
                    colour[next] = Grey;
                    stack.push(std::make_pair(next, 0));
                }
            }
            else
            {
                colour[top.first] = Black;
                stack.pop();
            }
        }
    }
    if (!cycle)
        return ErrorValue();
    ErrorValue err("There are cycles in the graph");
    return err.propagate("Graph consistency check failed");
}
