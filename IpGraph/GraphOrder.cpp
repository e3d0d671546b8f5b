// Process order, dirty state and the data access policy check of Graph.
#include "IpGraph/Graph.h"
#include "IpGraph/GraphChecks.h"

#include <algorithm>
#include <deque>
#include <stack>

#include "IpGraph/Node.h"
#include "IpGraph/NodePort.h"

// Fills order with v and everything upstream of it, consumers before producers, so callers walk
// the list backwards. With edges 0 to 1 to 2 and v = 2, the search finishes 2 first, then 1, then
// 0; read from the back this gives 0, 1, 2.
void Graph::getProcessOrder(std::list<unsigned long>& order, unsigned long v)
{
    // The cache holds the result for one vertex only. Code that changes edges has to clear
    // cachedOrderValid, as rebuildInternalEdges does, or a stale order is returned here.
    if (cachedOrderValid && v == cachedOrderVertex)
    {
        order = cachedOrder;
        return;
    }

    order.clear();
    const size_t n = m_vertices.size();
    if (v >= n)
    {
        // A vertex without edges depends on nothing.
        order.push_back(v);
    }
    else
    {
        // Required set: v and everything upstream (breadth first over reversed edges).
        std::vector<char> required(n, 0);
        std::vector<char> seen(n, 0);
        std::deque<unsigned long> queue;
        queue.push_back(v);
        // Marked when queued, not when taken out, so a vertex with several consumers enters the
        // queue once and a cycle ends.
        seen[v] = 1;
        while (!queue.empty())
        {
            const unsigned long x = queue.front();
            queue.pop_front();
            for (int s : m_vertices[x].in)
            {
                if (!seen[s])
                {
                    seen[s] = 1;
                    queue.push_back(s);
                }
            }
            required[x] = 1;
        }

        // Depth-first finish order over the whole graph, starting at v, then ascending.
        std::vector<char> visited(n, 0);
        auto visitFrom = [&](unsigned long start)
        {
            // An explicit stack replaces recursion. Each entry holds a vertex and the index of its
            // next out edge; the index is advanced before the push, so the walk resumes behind the
            // child once the child is popped.
            std::stack<std::pair<unsigned long, size_t>> stack;
            stack.push(std::make_pair(start, 0));
            visited[start] = 1;
            while (!stack.empty())
            {
                std::pair<unsigned long, size_t>& top = stack.top();
                const std::vector<int>& out = m_vertices[top.first].out;
                if (top.second < out.size())
                {
                    const int next = out[top.second++];
                    if (!visited[next])
                    {
                        visited[next] = 1;
                        stack.push(std::make_pair(next, 0));
                    }
                }
                else
                {
                    order.push_back(top.first);
                    stack.pop();
                }
            }
        };
        // Vertex 0 needs no call of its own, because the ascending loop starts with it.
        if (v != 0)
            visitFrom(v);
        for (unsigned long x = 0; x < n; ++x)
        {
            if (!visited[x])
                visitFrom(x);
        }

        for (auto it = order.begin(); it != order.end();)
        {
            // The search covers the whole graph, so vertices that v does not depend on are dropped
            // here. With a further edge 1 to 3 in a graph 0 to 1 to 2, vertex 3 is visited but is
            // not upstream of 2 and goes.
            if (required[*it])
            {
                required[*it] = 0;
                ++it;
            }
            else
                it = order.erase(it);
        }
    }

    cachedOrder = order;
    cachedOrderVertex = v;
    cachedOrderValid = true;
}

// Lists the nodes needed for the port, producers first. A node that owns several out ports on the
// way appears once, at its earliest position. A port without a vertex depends on no other node, so
// its own node is the whole answer.
std::vector<Node*> Graph::getProcessOrder(Node* node, std::string portName)
{
    NodePortOut* port = requireOutPort(*this, "getProcessOrder", node, portName);
    const int v = findVertex(port->id);
    if (v < 0)
        return std::vector<Node*>(1, node);

    std::list<unsigned long> order;
    getProcessOrder(order, v);
    std::vector<Node*> nodes;
    for (auto it = order.rbegin(); it != order.rend(); ++it)
    {
        if (!isOutPort(static_cast<int>(*it)))
            continue;
        NodePortOut* out = getOutPort(static_cast<int>(*it));
        if (!out)
            continue;
        if (std::find(nodes.begin(), nodes.end(), out->owner) == nodes.end())
            nodes.push_back(out->owner);
    }
    return nodes;
}

// Lists the owners of the out ports upstream that have no incoming edge. There is no duplicate
// check here, so a node with two such ports appears twice.
std::vector<Node*> Graph::getRootNodes(Node* node, std::string portName)
{
    NodePortOut* port = requireOutPort(*this, "getRootNodes", node, portName);
    const int v = findVertex(port->id);
    if (v < 0)
        return std::vector<Node*>(1, node);

    std::list<unsigned long> order;
    getProcessOrder(order, v);
    std::vector<Node*> nodes;
    for (auto it = order.rbegin(); it != order.rend(); ++it)
    {
        const int x = static_cast<int>(*it);
        if (!isOutPort(x) || !inEdges(x).empty())
            continue;
        NodePortOut* out = getOutPort(x);
        if (out)
            nodes.push_back(out->owner);
    }
    return nodes;
}

void Graph::setGraphDirty(Node* node)
{
    // A node without registered out ports has nothing to walk from, so only the node itself is
    // marked.
    auto it = nodeOutPorts.find(node);
    if (it == nodeOutPorts.end())
    {
        node->setDirty();
        return;
    }
    const std::list<ElementIdHashedString> ports = it->second;
    for (const ElementIdHashedString& portId : ports)
    {
        NodePortOut* port = requireOutPort(*this, "setGraphDirty", node, portId.name());
        const int v = findVertex(port->id);
        if (v < 0)
        {
            node->setDirty();
            return;
        }
        propagateDirtyFlag(v);
    }
}

// Marks the out port v and the out ports downstream of it. The walk moves two edges at a time,
// from an out port over the in ports it feeds to the out ports behind them: with 0 to 1 to 2,
// where 1 is an in port, 0 and 2 become dirty. The start must be an out port, or the lookup below
// throws.
void Graph::propagateDirtyFlag(int v)
{
    std::vector<char> expanded(vertexIds.size(), 0);
    std::stack<int> stack;
    stack.push(v);
    while (!stack.empty())
    {
        const int x = stack.top();
        stack.pop();
        // Each vertex once, so an edge that closes a cycle cannot keep the walk going.
        if (x < 0 || static_cast<size_t>(x) >= expanded.size() || expanded[x])
            continue;
        expanded[x] = 1;
        NodePortOut* port = getOutPort(x);
        if (!port)
            throw ErrorValue("internal error: Node out port '%s' not found.", vertexIds[x].asText().c_str());
        port->dirty = true;
        for (int y : outEdges(x))
        {
            for (int z : outEdges(y))
                stack.push(z);
        }
    }
}

// Walks upstream from the in port v, looking for out ports with two or more consumers, and sets
// copyOnWrite on the writers that share such data. If out port 0 feeds in port 1 (write) and in
// port 2 (read), a check from either one sets the flag on 1 alone. The flag is only ever set here,
// never taken back.
void Graph::policyCheck(int v)
{
    if (isOutPort(v))
        throw ErrorValue("internal error: policy check starting at wrong node (not an in port)");

    std::vector<char> expandedUp(vertexIds.size(), 0);
    std::vector<char> expandedDown(vertexIds.size(), 0);

    auto inPortAt = [this](int t)
    {
        NodePortIn* in = getInPort(t);
        if (!in)
            throw ErrorValue("internal error: Node port '%s' is not derived from class NodePortIn",
                             vertexIds[t].asText().c_str());
        return in;
    };

    // From an out port whose data is shared: every consumer that writes into it, directly or
    // behind nodes that pass it on, must copy first.
    auto downward = [&](int s)
    {
        std::stack<int> stack;
        stack.push(s);
        while (!stack.empty())
        {
            const int y = stack.top();
            stack.pop();
            // The marks are shared by all downward calls of one check, so an out port reached from
            // two shared sources is expanded once.
            if (expandedDown[y])
                continue;
            expandedDown[y] = 1;
            for (int w : outEdges(y))
            {
                NodePortIn* in = inPortAt(w);
                // A consumer that neither writes nor propagates needs no flag, and the walk ends
                // there.
                const int policy = in->getDataAccessPolicy();
                if (policy == DataAccessWrite)
                    in->copyOnWrite = true;
                else if (policy == DataAccessPropagate)
                {
                    for (int z : outEdges(w))
                        stack.push(z);
                }
            }
        }
    };

    std::stack<int> stack;
    stack.push(v);
    while (!stack.empty())
    {
        const int x = stack.top();
        stack.pop();
        if (expandedUp[x])
            continue;
        expandedUp[x] = 1;
        for (int s : inEdges(x))
        {
            // With a single consumer the data is not shared at this point, but it may be the same
            // data that the producing node received. The search therefore goes on through that
            // node's propagating in ports.
            if (outEdges(s).size() < 2)
            {
                for (int t : inEdges(s))
                {
                    if (inPortAt(t)->getDataAccessPolicy() == DataAccessPropagate)
                        stack.push(t);
                }
            }
            else
                downward(s);
        }
    }
}
