#ifndef IMAGEPUMP_GRAPHINFO_H
#define IMAGEPUMP_GRAPHINFO_H

#include <string>
#include <utility>
#include <vector>

// Source node name and port, destination node name and port.
struct NodeConnection
{
    std::string sourceNode;
    std::string sourcePort;
    std::string destinationNode;
    std::string destinationPort;
};

// The nodes of a graph as (name, type) and its connections.
struct GraphInfo
{
    std::vector<std::pair<std::string, std::string>> nodes;
    std::vector<NodeConnection> connections;
};

#endif
