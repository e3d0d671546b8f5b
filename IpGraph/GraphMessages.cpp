// Message delivery into the nodes of a Graph.
#include "IpGraph/Graph.h"

#include "IpGraph/Node.h"
#include "IpGraph/NodePort.h"

void Graph::sendMsg(ElementIdHashedString, const std::pair<std::string, boost::any>&, bool& changed)
{
    changed = false;
    throw ErrorValue("Sending messages not yet implemented.");
}

void Graph::sendMsg(ElementIdHashedString, std::list<std::pair<std::string, boost::any>>)
{
    throw ErrorValue("Sending message lists not yet implemented.");
}

void Graph::rebuildInternalEdges(Node*, const std::pair<std::string, boost::any>&, bool&) {}
