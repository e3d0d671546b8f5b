// The processing pass of Graph.
#include "IpGraph/Graph.h"

#include "IpGraph/Node.h"
#include "IpGraph/NodePort.h"

void Graph::process(Node*, std::string, RenderState*, AbortChecker*)
{
    throw ErrorValue("process: not yet implemented");
}
