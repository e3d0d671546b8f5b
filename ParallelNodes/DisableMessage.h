#ifndef PARALLELNODES_DISABLEMESSAGE_H
#define PARALLELNODES_DISABLEMESSAGE_H

#include <functional>
#include <string>
#include <utility>

#include <boost/any.hpp>

#include "IpGraph/Node.h"
#include "IpGraph/NodePort.h"

// The "disable" message of the single-input bases, CPU and GPU alike: switches the in port
// between the node's own policy and DataAccessPropagate. `enabledPolicy` is asked only once the
// node is enabled again, since a node's policy may depend on its disabled flag.
ErrorValueTyped<Node::MsgReturnType> handleDisableMessage(Node& node, const std::pair<std::string, boost::any>& msg,
                                                          NodePortIn& inPort, NodePortOut& outPort, bool& disabled,
                                                          bool canBeDisabled,
                                                          const std::function<int()>& enabledPolicy);

// Checks that a disabled node's in port propagates; throws the base's texts otherwise.
void checkDisabledPassThrough(const char* className, NodePortIn& inPort, bool disabled);

#endif
