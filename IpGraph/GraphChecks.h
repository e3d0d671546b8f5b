#ifndef IPGRAPH_GRAPHCHECKS_H
#define IPGRAPH_GRAPHCHECKS_H

#include <string>

class ErrorObject;
class Node;
class NodePortOut;

// Argument checks shared by the graph's operations; each logs "<caller>: ..." through `log` and throws.

// A node pointer is null or a port name empty.
void checkLinkArguments(const ErrorObject& log, const char* caller, Node* fromNode, const std::string& portOut,
                        Node* toNode, const std::string& portIn);

// The out port `portName` of `node`; throws when the node has none of that name.
NodePortOut* requireOutPort(const ErrorObject& log, const char* caller, Node* node, const std::string& portName);

#endif
