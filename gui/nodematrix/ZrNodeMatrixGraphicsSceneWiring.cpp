// The scene's wiring rules: port selection for new wires and the cycle test.
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/nodematrix/ZrNodeWire.h"

#include <QDebug>
#include <QStringList>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/depth_first_search.hpp>

namespace Zr
{
namespace
{
using TestGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS>;

// Depth-first search visitor that reports a cycle: Boost calls back_edge for an edge leading to a
// vertex still on the current search path, which a directed graph has exactly when it has a cycle.
// An edge from a vertex to itself counts too.
struct cycle_detector : public boost::dfs_visitor<>
{
    explicit cycle_detector(bool& hasCycle) : m_hasCycle(hasCycle) {}

    // Bound by name at compile time, not by virtual dispatch: under another name the empty version
    // of dfs_visitor would run instead.
    template <class Edge, class Graph>
    void back_edge(Edge, Graph&)
    {
        m_hasCycle = true;
    }

private:
    // A reference because Boost takes the visitor by value; a plain bool would be set in a copy
    // and lost to the caller.
    bool& m_hasCycle;
};

QString limitSentence(unsigned int limit)
{
    return QObject::tr("Master control port connection limit = %1.  Connection rejected.\n").arg(limit);
}

QString typeSentence(const QSet<QString>& constraints)
{
    // A QSet has no fixed order; sorting gives the same text for the same set, such as [a,b].
    QStringList types = constraints.values();
    types.sort();
    return QObject::tr("Master control port is type-restricted to [%1]. Connection rejected.\n").arg(types.join(","));
}
} // namespace

// Builds a throwaway directed graph with one vertex for each node and searches it, so a wiring can
// be tried without touching the scene. With edges A to B and B to C, a candidate edge C to A makes
// it return false.
bool ZrNodeMatrixGraphicsScene::isGraphValid(const QList<ZrPortPair>& added, const QList<ZrPortPair>& removed) const
{
    const QList<ZrNode*> order = m_nodes.values();
    QHash<const ZrNode*, int> vertex;
    for (int i = 0; i < order.size(); ++i)
    {
        vertex.insert(order.at(i), i);
    }
    // Gives -1 for a null port or a node outside this scene. Such edges must be skipped below:
    // add_edge on a vecS graph would take -1 as a huge index and try to grow the graph to it.
    auto vertexOf = [&](const ZrNodePort* port) { return port ? vertex.value(port->node(), -1) : -1; };

    std::vector<std::pair<int, int>> edges;
    for (const ZrNode* node : order)
    {
        // Reading wires at the normal inputs leaves the existing wires of slave ports out of the
        // graph.
        for (const ZrNodePort* port : node->inputPorts(NormalPort))
        {
            for (const ZrNodeWire* wire : port->wire())
            {
                const int from = vertexOf(wire->sourcePort());
                const int to = vertexOf(wire->destPort());
                if (from >= 0 && to >= 0)
                {
                    edges.emplace_back(from, to);
                }
            }
        }
    }
    for (const ZrPortPair& pair : added)
    {
        const int from = vertexOf(pair.first);
        const int to = vertexOf(pair.second);
        qDebug() << "Adding virtual wire: " << QString("%1,%2").arg(from).arg(to);
        if (from >= 0 && to >= 0)
        {
            edges.emplace_back(from, to);
        }
    }

    TestGraph graph(order.size());
    for (const auto& edge : edges)
    {
        boost::add_edge(edge.first, edge.second, graph);
    }
    for (const ZrPortPair& pair : removed)
    {
        const int e = vertexOf(pair.first);
        const int c = vertexOf(pair.second);
        qDebug() << "Removing virtual wire: " << QString("%1,%2").arg(e).arg(c);
        if (e >= 0 && c >= 0)
        {
            // Every parallel edge between the two nodes goes at once.
            boost::remove_out_edge_if(
                e, [&](const TestGraph::edge_descriptor& edge) { return int(boost::target(edge, graph)) == c; }, graph);
        }
    }

    bool hasCycle = false;
    if (order.size() > 0)
    {
        // The search restarts from each vertex not yet reached, so unconnected groups of nodes are
        // covered too. An empty scene skips it and counts as valid.
        boost::depth_first_search(graph, boost::visitor(cycle_detector(hasCycle)));
    }
    if (hasCycle)
    {
        qDebug() << "Error: The graph has cycles !";
        return false;
    }
    return true;
}

// Tests each request against the ports already selected, so that the selected inputs can later be
// wired to the one selected output. A refused request returns before either list or the port's
// selected flag changes.
void ZrNodeMatrixGraphicsScene::requestSelection(ZrNodePort* port, bool select)
{
    if (!port)
    {
        return;
    }
    if (!select)
    {
        if (port->role() == ZrNodePort::Input && m_inputSelection.contains(port))
        {
            m_inputSelection.removeAll(port);
            port->setSelected(false);
        }
        if (port->role() == ZrNodePort::Output && m_outputSelection.contains(port))
        {
            m_outputSelection.removeAll(port);
            port->setSelected(false);
        }
        return;
    }

    if (port->role() == ZrNodePort::Input)
    {
        // A processing input takes one wire; a slave port may take several.
        if (port->mode() != SlavePort && !port->wire().isEmpty())
        {
            return;
        }
        for (const ZrNodePort* output : qAsConst(m_outputSelection))
        {
            if (output->node() == port->node())
            {
                return;
            }
        }
        // Without a selected output there is nothing to match yet; mode, limit and type are then
        // checked when the output is picked.
        if (m_outputSelection.size() == 1)
        {
            const ZrNodePort* output = m_outputSelection.first();
            if ((port->mode() == SlavePort && output->mode() != MasterPort) ||
                (port->mode() == NormalPort && output->mode() == MasterPort))
            {
                showSceneWarning(tr("Port moding mismatch."));
                return;
            }
            if (port->mode() == SlavePort && output->mode() == MasterPort)
            {
                const unsigned int wires = output->wire().size();
                // The new wire is counted in: with a limit of 3, a port holding 2 wires passes (3
                // < 3 is false) and one holding 3 is refused (3 < 4).
                if (output->wiringLimit() < wires + 1)
                {
                    showSceneWarning(limitSentence(output->wiringLimit()));
                    return;
                }
                const QSet<QString> constraints = output->wiringConstraints();
                if (!constraints.isEmpty() && !constraints.contains(port->node()->nodeType()))
                {
                    showSceneWarning(typeSentence(constraints));
                    return;
                }
            }
        }
        for (const ZrNodePort* input : qAsConst(m_inputSelection))
        {
            if (input->mode() != port->mode())
            {
                showSceneWarning(tr("Port moding mismatch."));
                return;
            }
        }
        // Testing this one pair is enough: the candidate wires meet at the output's node, and a
        // simple cycle passes that node once, so it can use only one of them.
        if (m_outputSelection.size() == 1 && !isGraphValid({ZrPortPair(port, m_outputSelection.first())}, {}))
        {
            showSceneWarning(tr("Input selection rejected: Wiring [%1] with selected output would introduce cycles.")
                                 .arg(port->portName()));
            return;
        }
        m_inputSelection.append(port);
        port->setSelected(true);
        return;
    }

    for (const ZrNodePort* input : qAsConst(m_inputSelection))
    {
        if (input->node() == port->node())
        {
            return;
        }
    }
    for (const ZrNodePort* input : qAsConst(m_inputSelection))
    {
        if ((port->mode() == MasterPort && input->mode() != SlavePort) ||
            (port->mode() == NormalPort && input->mode() != NormalPort))
        {
            showSceneWarning(tr("Port moding mismatch."));
            return;
        }
    }
    if (!m_inputSelection.isEmpty() && port->mode() == MasterPort)
    {
        // Here the selected inputs count together: 2 existing wires and 2 inputs give 4, which
        // breaks a limit of 3. Type and limit are both tested before the warning so that one box
        // can name both reasons.
        const unsigned int total = port->wire().size() + m_inputSelection.size();
        const QSet<QString> constraints = port->wiringConstraints();
        bool restricted = false;
        if (!constraints.isEmpty())
        {
            for (const ZrNodePort* input : qAsConst(m_inputSelection))
            {
                if (!constraints.contains(input->node()->nodeType()))
                {
                    restricted = true;
                }
            }
        }
        const bool overLimit = total > port->wiringLimit();
        if (restricted || overLimit)
        {
            QString text;
            if (restricted)
            {
                text += typeSentence(constraints);
            }
            if (overLimit)
            {
                text += limitSentence(port->wiringLimit());
            }
            showSceneWarning(text);
            return;
        }
    }
    // With no input selected the list stays empty, and the test looks at the present wires alone.
    QList<ZrPortPair> added;
    for (ZrNodePort* input : qAsConst(m_inputSelection))
    {
        added.append(ZrPortPair(input, port));
    }
    if (!isGraphValid(added, {}))
    {
        showSceneWarning(tr("Output selection rejected: Wiring [%1}with selected input(s) would introduce cycles.")
                             .arg(port->portName()));
        return;
    }
    // The new output replaces the old one. Clearing flags comes first because the same port may be
    // picked again: it is switched off here and on again below.
    for (ZrNodePort* previous : qAsConst(m_outputSelection))
    {
        previous->setSelected(false);
    }
    m_outputSelection.clear();
    m_outputSelection.prepend(port);
    port->setSelected(true);
}
} // namespace Zr
