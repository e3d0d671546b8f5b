// Graphviz DOT dump of Graph.
#include "IpGraph/Graph.h"

void Graph::writeGraph(std::string, bool) {}
