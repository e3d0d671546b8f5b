// Message delivery into the nodes of a Graph.
#include "IpGraph/Graph.h"

#include <algorithm>

#include "IpGraph/Node.h"
#include "IpGraph/NodePort.h"

namespace
{
// A component with "*" matches every value that begins with the text before the "*".
bool matches(const std::string& pattern, const std::string& value)
{
    // The first "*" decides; without one the pattern has to equal the value exactly.
    const size_t star = pattern.find('*');
    if (star == std::string::npos)
        return pattern == value;
    // Text after the "*" is ignored: "Img*" gives star 3 and accepts "Img12" but not "Im". A lone
    // "*" gives star 0 and accepts every value, the empty one included.
    return value.size() >= star && value.compare(0, star, pattern, 0, star) == 0;
}

bool hasSeveralPlaceholders(const std::string& component)
{
    return std::count(component.begin(), component.end(), '*') > 1;
}
} // namespace

// Delivers the message to each node whose name and type both match the address, and updates the
// graph from one reply before the next node is asked. An address that matches nothing is no error.
// An exception ends the delivery: later receivers do not get the message, while earlier ones keep
// its effects.
void Graph::sendMsg(ElementIdHashedString address, const std::pair<std::string, boost::any>& msg, bool& changed)
{
    if (hasSeveralPlaceholders(address.name()))
        throw ErrorValue("internal error: Multiple placeholders are not supported (%s)", address.name().c_str());
    if (hasSeveralPlaceholders(address.type()))
        throw ErrorValue("internal error: Multiple placeholders are not supported (%s)", address.type().c_str());

    // Reset once for the whole delivery. Only rebuildInternalEdges turns it true, so a later
    // receiver without edge changes cannot turn it back.
    changed = false;

    // Collected first so that no node code runs while nodesById is being iterated.
    std::vector<Node*> receivers;
    for (const auto& entry : nodesById)
    {
        if (matches(address.name(), entry.first.name()) && matches(address.type(), entry.first.type()))
            receivers.push_back(entry.second);
    }

    for (Node* node : receivers)
    {
        const std::string nodeText = node->getId().asText();
        Node::MsgReply reply = node->receiveMsg(msg);
        if (reply.type == Node::MsgUnknown)
        {
            // An unknown message is an error only under this setting; otherwise the remaining
            // receivers still get the message.
            if (unknownNodeMsgIsError)
            {
                logError("sendMsg: Node '%s' does not know message '%s' (node says '%s')", nodeText.c_str(),
                         msg.first.c_str(), reply.getMsg().c_str());
                if (reply.isError())
                {
                    ErrorValue err(reply);
                    throw err.propagate("Sending message %s to %s failed (%s)", msg.first.c_str(), nodeText.c_str(),
                                        reply.getMsg().c_str());
                }
                throw ErrorValue("Sending message %s to %s failed (unknown message)", msg.first.c_str(),
                                 nodeText.c_str());
            }
            logDebug("sendMsg: Node '%s' does not know message '%s' (node says '%s')", nodeText.c_str(),
                     msg.first.c_str(), reply.getMsg().c_str());
            continue;
        }
        if (reply.type == Node::MsgFailed)
        {
            logError("sendMsg: %s", reply.getMsg().c_str());
            ErrorValue err(reply);
            throw err.propagate("Sending message %s to %s failed", msg.first.c_str(), nodeText.c_str());
        }
        if (reply.type != Node::MsgHandled)
            continue;

        // The dirty flags travel over the edges as they were before the rebuild below, and only
        // from ports that the node itself has marked dirty.
        if (reply.dirty)
        {
            for (const ElementIdHashedString& portId : outPortsOf(node))
            {
                const int v = findVertex(portId);
                if (v < 0)
                    continue;
                NodePortOut* port = getOutPort(v);
                if (port && port->dirty)
                    propagateDirtyFlag(v);
            }
        }
        if (reply.internalConnectionsChanged)
            rebuildInternalEdges(node, msg, changed);
        // Comes after the rebuild so that the check walks the new internal edges.
        if (reply.policyChanged)
        {
            for (const ElementIdHashedString& portId : inPortsOf(node))
            {
                const int v = findVertex(portId);
                if (v >= 0)
                    policyCheck(v);
            }
        }
    }
}

void Graph::sendMsg(ElementIdHashedString, std::list<std::pair<std::string, boost::any>>)
{
    throw ErrorValue("Sending message lists not yet implemented.");
}

void Graph::rebuildInternalEdges(Node* node, const std::pair<std::string, boost::any>& msg, bool& changed)
{
    // The cached order was derived from the old edges. This and the changed flag are set before
    // the first edge is touched, so they hold even when a later step throws.
    cachedOrderValid = false;
    changed = true;
    const std::string nodeText = node->getId().asText();

    // The node's old internal edges are the edges that end at its out ports.
    for (const ElementIdHashedString& portId : outPortsOf(node))
    {
        const int v = findVertex(portId);
        if (v < 0 || v >= vertexCount())
            continue;
        // Each edge is held three times: in the source's out list, in the target's in list and in
        // m_edges. The in list is cleared only after this loop, because the loop iterates it.
        for (int s : m_vertices[v].in)
        {
            std::vector<int>& out = m_vertices[s].out;
            out.erase(std::remove(out.begin(), out.end(), v), out.end());
            m_edges.remove(std::make_pair(s, v));
        }
        m_vertices[v].in.clear();
    }

    for (const Edge& e : node->getInternalConnections())
    {
        // An internal edge runs from an in port to an out port of one node, the reverse of an edge
        // between nodes.
        NodePortIn* in = node->getInPort(e.from.name());
        NodePortOut* out = node->getOutPort(e.to.name());
        if (!in || !out)
            throw ErrorValue("internal error: node %s returned no port for its internal connection", nodeText.c_str());
        const int a = vertexIndex(in);
        const int b = vertexIndex(out);
        ErrorValue added = addEdge(a, b);
        if (added.isError())
        {
            logError("sendMsg: Adding internal edge in node %s from %s (%d) to %s (%d) failed: %s", nodeText.c_str(),
                     in->name().c_str(), a, out->name().c_str(), b, added.getMsg().c_str());
            throw added.propagate("Updating Graph after sending message to nodes failed");
        }
        m_vertices[b].isOutPort = true;
        appendPort(nodeOutPorts, node, out->id);
        // Starts at the in port a, since policyCheck throws for an out port.
        policyCheck(a);
    }

    ErrorValue consistency = checkConsistency();
    if (consistency.isError())
    {
        logError("sendMsg: Consistency of graph after sending message is bad: %s", nodeText.c_str());
        throw consistency.propagate("Consistency of graph after sending message %s to %s is bad", msg.first.c_str(),
                                    nodeText.c_str());
    }
}
