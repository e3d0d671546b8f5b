/*
 * Stores message values into parameter fields and formats the failure replies used by `run` and by
 * the classes that take messages themselves. Each assign casts first and touches the field last,
 * so a cast that throws leaves the old value in place. The returned bool says whether the field
 * changed, which the callers turn into the reply's dirty flag.
 */
#include "plugins/tintops/frame/ColorNodeReply.h"

namespace ColorNodeReply
{
bool assign(double& field, const boost::any& value)
{
    const double v = boost::any_cast<double>(value);
    // False for equal values and also when either side is a NaN: a field of 1.0 that is sent 1.0
    // or a NaN stays 1.0 and reports no change.
    if (!(v < field || v > field))
        return false;
    field = v;
    return true;
}

bool assign(int& field, const boost::any& value)
{
    const int v = boost::any_cast<int>(value);
    if (v == field)
        return false;
    field = v;
    return true;
}

bool assign(bool& field, const boost::any& value)
{
    const bool v = boost::any_cast<bool>(value);
    if (v == field)
        return false;
    field = v;
    return true;
}

bool assign(std::string& field, const boost::any& value)
{
    // The cast is exact: a string literal put into the message is not a std::string and throws
    // here.
    const std::string v = boost::any_cast<std::string>(value);
    if (v == field)
        return false;
    field = v;
    return true;
}

Node::MsgReply invalidDataType(const ElementIdHashedString& nodeId, const Node::Message& msg, const std::exception& e)
{
    Node::MsgReply reply;
    reply.setType(Node::MsgFailed, "%s: invalid data type %s in message '%s' (%s).", nodeId.asText().c_str(),
                  msg.second.type().name(), msg.first.c_str(), e.what());
    return reply;
}

Node::MsgReply cannotProcess(const ElementIdHashedString& nodeId, const ErrorValue& e, bool withPeriod)
{
    Node::MsgReply reply;
    reply.setType(Node::MsgFailed, withPeriod ? "%s: cannot process message: %s." : "%s: cannot process message: %s",
                  nodeId.asText().c_str(), e.getMsg().c_str());
    return reply;
}

Node::MsgReply unknownDataType(const ElementIdHashedString& nodeId, const Node::Message& msg)
{
    Node::MsgReply reply;
    reply.setType(Node::MsgFailed, "%s: unknown data type %s in message '%s'.", nodeId.asText().c_str(),
                  msg.second.type().name(), msg.first.c_str());
    return reply;
}
} // namespace ColorNodeReply
