/*
 * Handles the message that turns a node off or on and checks the state that a pass-through relies
 * on. The message's value is compared with the node's flag, and a real change updates first the
 * flag, then the in port's policy, then the dirty marks. Bad input comes back as a reply built by
 * the node, whereas the pass-through check throws.
 */
#include "ParallelNodes/DisableMessage.h"

#include "IpGraph/NodeMessages.h"

namespace
{
// Gives the reply builders of Node to a free function.
class ReplyAccess : public Node
{
public:
    static MsgReply unknownMessage(const Node& n, const std::pair<std::string, boost::any>& msg)
    {
        // Naming the member through ReplyAccess satisfies the access check for a protected member,
        // while the pointer's class stays the base that declares it, so it can be applied to any
        // Node.
        return (n.*(&ReplyAccess::replyUnknownMessage))(msg);
    }
    static MsgReply invalidDataType(const Node& n, const std::pair<std::string, boost::any>& msg,
                                    const std::exception& e)
    {
        return (n.*(&ReplyAccess::replyInvalidDataType))(msg, e);
    }
    static MsgReply unknownDataType(const Node& n, const std::pair<std::string, boost::any>& msg)
    {
        return (n.*(&ReplyAccess::replyUnknownDataType))(msg);
    }
};

int policyOf(NodePortIn& port)
{
    if (port.dataAccessPolicy == DataAccessNotSpecified)
        throw ErrorValue("Dear hacker, please specify a DataAccessPolicy for your node %s", port.id.asText().c_str());
    return port.dataAccessPolicy;
}
} // namespace

ErrorValueTyped<Node::MsgReturnType> handleDisableMessage(Node& node, const std::pair<std::string, boost::any>& msg,
                                                          NodePortIn& inPort, NodePortOut& outPort, bool& disabled,
                                                          bool canBeDisabled, const std::function<int()>& enabledPolicy)
{
    ErrorValueTyped<Node::MsgReturnType> reply;
    if (msg.first != NodeMessages::msgDisableNode)
        return ReplyAccess::unknownMessage(node, msg);
    // The request is only logged here; flag, policy and dirty marks stay as they were.
    if (!canBeDisabled)
    {
        node.logDebug("receiveMsg: Received message %s but node cannot be disabled.", msg.first.c_str());
        return reply;
    }
    try
    {
        // The cast needs the exact type: a message holding the int 1 is not converted to true but
        // throws bad_any_cast.
        const bool value = boost::any_cast<bool>(msg.second);
        if (value == disabled)
            return reply;
        if (value)
        {
            node.logDebug("receiveMsg: Disabling node.");
            disabled = true;
            // The flag is already set here. A port that propagates anyway needs no policy change,
            // so nothing is marked dirty.
            if (policyOf(inPort) == DataAccessPropagate)
                return reply;
            inPort.dataAccessPolicy = DataAccessPropagate;
        }
        else
        {
            node.logDebug("receiveMsg: Enabling node.");
            disabled = false;
            inPort.dataAccessPolicy = enabledPolicy();
        }
        outPort.dirty = true;
        reply.dirty = true;
        reply.policyChanged = true;
    }
    catch (const boost::bad_any_cast& e)
    {
        ErrorValueTyped<Node::MsgReturnType> failed = ReplyAccess::invalidDataType(node, msg, e);
        failed.dirty = reply.dirty;
        failed.policyChanged = reply.policyChanged;
        return failed;
    }
    catch (...)
    {
        // Takes whatever is not a failed cast, including the ErrorValue that policyOf() throws for
        // an unspecified policy.
        ErrorValueTyped<Node::MsgReturnType> failed = ReplyAccess::unknownDataType(node, msg);
        failed.dirty = reply.dirty;
        failed.policyChanged = reply.policyChanged;
        return failed;
    }
    return reply;
}

void checkDisabledPassThrough(const char* className, NodePortIn& inPort, bool disabled)
{
    if (!disabled)
        throw ErrorValue("%s: internal error: processIfDisabled() called but node is not disabled.", className);
    // An unspecified policy throws inside policyOf(), before the comparison.
    const int policy = policyOf(inPort);
    if (policy != DataAccessPropagate)
        throw ErrorValue("%s::processIfDisabled() internal error: in port data access policy is %d != "
                         "DataAccessPropagate",
                         className, policy);
}
