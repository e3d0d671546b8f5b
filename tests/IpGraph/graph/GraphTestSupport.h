/*
 * Turns graph results into plain strings, so the order tests can compare lists of names instead of
 * node pointers and vertex numbers.
 */
#ifndef TESTS_IPGRAPH_GRAPH_GRAPHTESTSUPPORT_H
#define TESTS_IPGRAPH_GRAPH_GRAPHTESTSUPPORT_H

#include <functional>
#include <string>
#include <vector>

#include "IpGraph/Graph.h"
#include "tests/IpGraph/testnodes/TestNodes.h"

namespace graphtest
{
using testnodes::thrownBy;

inline std::vector<std::string> names(const std::vector<Node*>& nodes)
{
    std::vector<std::string> out;
    for (Node* n : nodes)
        out.push_back(n->getId().name());
    return out;
}

inline std::vector<std::string> vertexNames(const Graph& graph, const std::list<unsigned long>& order)
{
    std::vector<std::string> out;
    for (unsigned long v : order)
    {
        const ElementIdHashedString& id = graph.vertexId(static_cast<int>(v));
        const std::string& first = id.type();
        // A port ID carries "TestPassThrough:C" as type and "out" as name, which gives "C.out".
        // Without a colon, rfind returns npos, adding 1 wraps to 0, and the whole type is kept.
        out.push_back(first.substr(first.rfind(':') + 1) + "." + id.name());
    }
    return out;
}
} // namespace graphtest

#endif
