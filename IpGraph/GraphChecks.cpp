/*
 * Turns bad arguments into one logged line and a thrown ErrorValue, so code after either call can
 * rely on what was checked. The log line starts with the caller's name, while the thrown text
 * leaves it out.
 */
#include "IpGraph/GraphChecks.h"

#include "IpGraph/Node.h"
#include "IpGraph/NodePort.h"
#include "foundation/ErrorObject.h"
#include "foundation/ErrorValue.h"

// Stops at the first failure, in the order fromNode, portOut, portIn, toNode: an empty portIn
// together with a null toNode reports only portIn.
void checkLinkArguments(const ErrorObject& log, const char* caller, Node* fromNode, const std::string& portOut,
                        Node* toNode, const std::string& portIn)
{
    if (!fromNode)
    {
        log.logError("%s: Internal error: fromNode pointer is NULL", caller);
        throw ErrorValue("Internal error: fromNode pointer is NULL");
    }
    if (portOut.empty())
    {
        log.logError("%s: Internal error: portOut string is empty", caller);
        throw ErrorValue("Internal error: portOut string is empty");
    }
    if (portIn.empty())
    {
        log.logError("%s: Internal error: portIn string is empty", caller);
        throw ErrorValue("Internal error: portIn string is empty");
    }
    if (!toNode)
    {
        log.logError("%s: Internal error: toNode pointer is NULL", caller);
        throw ErrorValue("Internal error: toNode pointer is NULL");
    }
}

// Dereferences `node` untested, so it must not be null; the returned port never is.
NodePortOut* requireOutPort(const ErrorObject& log, const char* caller, Node* node, const std::string& portName)
{
    NodePortOut* port = node->getOutPort(portName);
    if (!port)
    {
        log.logError("%s: node %s has no port '%s'", caller, node->getId().asText().c_str(), portName.c_str());
        throw ErrorValue("node %s has no port '%s'", node->getId().asText().c_str(), portName.c_str());
    }
    return port;
}
