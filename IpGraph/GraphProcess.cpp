// The processing pass of Graph, with the release of port data in memory-usage mode 1.
#include "IpGraph/Graph.h"
#include "IpGraph/GraphChecks.h"

#include <algorithm>
#include <set>
#include <stack>

#include "IpGraph/Node.h"
#include "IpGraph/NodePort.h"
#include "foundation/HighPerfTimer.h"

// Runs one node for one out port and records its time. The text in debugText is used as a format
// and needs one %s for the node id. If process throws, the run is counted but gets no time entry.
void Graph::runNode(Node* node, NodePortOut* port, RenderState* state, const char* debugText)
{
    logDebug(debugText, node->getId().asText().c_str());
    ++statistic.processed;
    Kivo::HighPerfTimer timer;
    timer.cleartime();
    node->process(port, state);
    NodeStatistic entry;
    entry.nodeName = node->getId().asText();
    entry.seconds = timer.diff_sec();
    statistic.nodeTimes.push_back(entry);
}

// Brings one out port up to date by running the stale out ports it depends on, sources first. Each
// run marks the consumers' inputs as changed, and the later steps of the same walk use those marks
// to decide whether they have to run.
void Graph::process(Node* node, std::string portName, RenderState* state, AbortChecker* abortChecker)
{
    Kivo::HighPerfTimer total;
    total.cleartime();
    statistic = ProcessStatistic();

    if (!node)
    {
        logError("process: Internal error: Node pointer is NULL");
        throw ErrorValue("Internal error: Node pointer is NULL");
    }
    NodePortOut* requested = requireOutPort(*this, "process", node, portName);
    // Nothing upstream is examined for a clean port, so a change further up must already have
    // reached this flag, as propagateDirtyFlag arranges.
    if (!requested->dirty)
    {
        logMessage("process: Data of node %s is clean, no processing required.", requested->id.asText().c_str());
        ++statistic.clean;
        return;
    }
    const int requestedVertex = findVertex(requested->id);
    // Without a vertex there are no edges to follow, so the node runs alone.
    if (requestedVertex < 0)
    {
        runNode(node, requested, state, "process: calling process for %s");
        return;
    }

    std::list<unsigned long> order;
    getProcessOrder(order, requestedVertex);

    const bool releaseEarly = memoryUsage == MemoryReleaseEarly;
    // Per out port: the out ports still to run in this pass that read its data.
    std::map<NodePortOut*, std::vector<NodePortOut*>> releaseDeps;
    // Out ports passed by the search from a stale source. When that source is skipped, they are
    // skipped as well.
    std::set<int> skipMarks;

    auto outPortOf = [this](int v)
    {
        NodePortOut* port = getOutPort(v);
        if (!port)
            throw ErrorValue("internal error: Node port '%s' is not derived from class NodePortOut",
                             vertexIds[v].asText().c_str());
        return port;
    };

    auto prepareRun = [&](int v, NodePortOut* port)
    {
        // Checked before each run in the walk; a node that is already running is not interrupted
        // from here.
        if (abortChecker && abortChecker->isAborted())
        {
            logDebug("process: user abort");
            throw AbortChecker::UserAbortException();
        }
        // An entry whose list never gets a reader is never freed, because releaseAfter frees only
        // after crossing a reader off.
        if (releaseEarly && !outEdges(v).empty())
            releaseDeps.insert(std::make_pair(port, std::vector<NodePortOut*>()));
    };

    // Consumer t of a port that just became clean: the out ports t feeds become readers of `key`
    // when t still lies ahead in the walk.
    auto recordDependents = [&](int t, NodePortOut* key, std::list<unsigned long>::const_reverse_iterator position)
    {
        // The scan starts at the current position of the walk. A consumer that is not found there
        // takes no part in the rest of this pass and must not hold the data back.
        bool ahead = false;
        for (auto it = position; it != order.crend(); ++it)
        {
            if (static_cast<int>(*it) == t)
            {
                ahead = true;
                break;
            }
        }
        if (!ahead)
            return;
        std::vector<NodePortOut*>& readers = releaseDeps[key];
        for (int z : outEdges(t))
        {
            NodePortOut* reader = getOutPort(z);
            readers.push_back(reader);
            logDebug("process: Adding outport '%s' to dependencies for freeing data of outport '%s'",
                     reader ? reader->id.asText().c_str() : "", key->id.asText().c_str());
        }
    };

    auto releaseAfter = [&](NodePortOut* computed)
    {
        // Crosses the port just computed off every reader list and frees the data whose last
        // reader it was. If A is read by B and C, the list is C alone after B has run, and A is
        // freed after C.
        for (auto it = releaseDeps.begin(); it != releaseDeps.end();)
        {
            std::vector<NodePortOut*>& readers = it->second;
            auto found = std::find(readers.begin(), readers.end(), computed);
            if (found == readers.end())
            {
                ++it;
                continue;
            }
            readers.erase(found);
            if (!readers.empty())
            {
                ++it;
                continue;
            }
            NodePortOut* key = it->first;
            logDebug("process: Freeing memory of node outport '%s'", key->id.asText().c_str());
            // Data that was really given up has to be computed again next time, hence the dirty
            // flag.
            if (key->freeMemory())
                key->dirty = true;
            // Erasing returns the next entry, so the iterator is not advanced separately.
            it = releaseDeps.erase(it);
        }
    };

    // Returns the in port itself, not its policy; callers read the policy and the flags from it.
    auto policyOf = [this](int u)
    {
        NodePortIn* in = getInPort(u);
        if (!in)
            throw ErrorValue("internal error: Node port '%s' is not derived from class NodePortIn",
                             vertexIds[u].asText().c_str());
        return in;
    };

    // An in port that hands its data on: a writing consumer further down invalidates the data
    // that feeds the port the search started from. A port reached twice gives the same answer,
    // so each is examined once.
    auto propagationSearch = [&](int u)
    {
        // Say in port 1 propagates to out port 2, which feeds the writing in port 3. The search
        // from 1 reaches 3 and marks the parent of 1 dirty, not the parent of 3.
        NodePortIn* start = policyOf(u);
        std::set<int> examined;
        std::stack<int> stack;
        stack.push(u);
        while (!stack.empty())
        {
            const int y = stack.top();
            stack.pop();
            if (!examined.insert(y).second)
                continue;
            NodePortIn* in = policyOf(y);
            const int policy = in->getDataAccessPolicy();
            // A consumer with copyOnWrite set changes its own copy, so the data upstream stays
            // valid.
            if (policy == DataAccessWrite && !in->copyOnWrite)
            {
                if (start->parent)
                    start->parent->dirty = true;
            }
            else if (policy == DataAccessPropagate)
            {
                for (int x : outEdges(y))
                {
                    for (int next : outEdges(x))
                        stack.push(next);
                }
            }
        }
    };

    // Read from the back, the order puts producers before consumers. The flags set by one step are
    // therefore complete when a port that depends on them is examined.
    for (auto it = order.crbegin(); it != order.crend(); ++it)
    {
        const int v = static_cast<int>(*it);
        if (!isOutPort(v))
            continue;

        // An out port without incoming edges is a source: it has no inputs to compare, so its
        // dirty flag alone starts the decision.
        if (inEdges(v).empty())
        {
            NodePortOut* root = outPortOf(v);
            if (!root->dirty)
            {
                ++statistic.clean;
                logMessage("process: Data of node %s, port %s is clean, nothing to do.", vertexIds[v].type().c_str(),
                           vertexIds[v].name().c_str());
                continue;
            }

            // A stale source whose single-consumer chain reaches clean data need not run.
            bool skip = false;
            std::set<int> searched;
            std::stack<int> stack;
            stack.push(v);
            while (!stack.empty())
            {
                const int x = stack.top();
                stack.pop();
                if (!searched.insert(x).second)
                    continue;
                NodePortOut* port = outPortOf(x);
                // For a stale source 0 whose only consumer leads to a clean out port 2, 0 is
                // marked, 2 sets skip, and 0 does not run. A port with several consumers ends the
                // search along its branch without being marked.
                if (!port->dirty)
                    skip = true;
                else if (outEdges(x).size() > 1)
                    continue;
                else
                {
                    skipMarks.insert(x);
                    for (int y : outEdges(x))
                    {
                        for (int z : outEdges(y))
                            stack.push(z);
                    }
                }
            }
            if (skip)
            {
                ++statistic.skipped;
                logDebug("process: Skipping node port %s", vertexIds[v].asText().c_str());
                continue;
            }

            prepareRun(v, root);
            runNode(root->owner, root, state, "process: calling process for root node %s");
            for (int t : outEdges(v))
            {
                NodePortIn* in = getInPort(t);
                if (in)
                    in->inputChanged = true;
                if (releaseEarly)
                    recordDependents(t, root, it);
            }
            // This source did run, so marks left by its search must not hold back the ports behind
            // it.
            skipMarks.clear();
            continue;
        }

        NodePortOut* port = outPortOf(v);
        Node* owner = port->owner;
        for (int u : inEdges(v))
        {
            NodePortIn* in = policyOf(u);
            if (!in->inputChanged)
                continue;
            // A changed input forces a run when the in port writes, propagates or copies first.
            // For a plain reading port the flag stays as it was.
            if (in->getDataAccessPolicy() != DataAccessRead || in->copyOnWrite)
                port->dirty = true;
        }
        if (!port->dirty)
        {
            ++statistic.clean;
            logMessage("process: Data of node %s, port %s is clean, nothing to do.", owner->getId().asText().c_str(),
                       port->id.asText().c_str());
            continue;
        }
        // Tested after the dirty check, so a clean port counts as clean and not as skipped.
        if (skipMarks.count(v))
        {
            ++statistic.skipped;
            logDebug("process: Skipping node port %s", vertexIds[v].asText().c_str());
            continue;
        }

        // One process call may bring several out ports of the node up to date. The flags from
        // before the run show afterwards which ones did.
        std::map<NodePortOut*, bool> dirtyBefore;
        for (const ElementIdHashedString& portId : outPortsOf(owner))
        {
            NodePortOut* sibling = owner->getOutPort(portId.name());
            if (sibling)
                dirtyBefore[sibling] = sibling->dirty;
        }

        prepareRun(v, port);
        runNode(owner, port, state, "process: calling process for %s");
        // Only now has the node read its inputs, so this is the earliest point at which they may
        // be freed.
        if (releaseEarly)
            releaseAfter(port);

        for (const auto& entry : dirtyBefore)
        {
            NodePortOut* changed = entry.first;
            // Only a port that went from dirty to clean in this run has new data to announce.
            if (!entry.second || changed->dirty)
                continue;
            const int w = findVertex(changed->id);
            if (w < 0)
                continue;
            for (int t : outEdges(w))
            {
                NodePortIn* in = getInPort(t);
                if (in)
                    in->inputChanged = true;
                if (releaseEarly)
                    recordDependents(t, port, it);
            }
            // A node that writes in place has overwritten its input, so the out port that supplied
            // it no longer holds its own result and is marked dirty. For a propagating in port the
            // writer may sit further down, which propagationSearch finds out.
            for (int u : inEdges(w))
            {
                NodePortIn* in = policyOf(u);
                const int policy = in->getDataAccessPolicy();
                if (policy == DataAccessWrite && !in->copyOnWrite)
                {
                    if (in->parent)
                        in->parent->dirty = true;
                }
                else if (policy == DataAccessPropagate)
                    propagationSearch(u);
            }
        }
    }

    statistic.totalSeconds = total.diff_sec();
}
