#ifndef PARALLELNODES_DISABLEMESSAGE_H
#define PARALLELNODES_DISABLEMESSAGE_H

#include <string>
#include <utility>

#include <boost/any.hpp>

#include "IpGraph/Node.h"
#include "IpGraph/NodePort.h"

// The "disable" message of the single-input bases, CPU and GPU alike: switches the in port
// between the node's own policy and DataAccessPropagate.
ErrorValueTyped<Node::MsgReturnType> handleDisableMessage(Node& node, const std::pair<std::string, boost::any>& msg,
                                                          NodePortIn& inPort, NodePortOut& outPort, bool& disabled,
                                                          bool canBeDisabled, int enabledPolicy);

// Checks that a disabled node's in port propagates; throws the base's texts otherwise.
void checkDisabledPassThrough(const char* className, NodePortIn& inPort, bool disabled);

#endif
