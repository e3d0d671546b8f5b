#ifndef PLUGINS_TINTOPS_FRAME_COLORNODEREPLY_H
#define PLUGINS_TINTOPS_FRAME_COLORNODEREPLY_H

#include <string>
#include <utility>

#include <boost/any.hpp>

#include <cxxabi.h>

#include "IpGraph/Node.h"
#include "foundation/ElementId.h"
#include "foundation/ErrorValue.h"

// The message protocol of the colour nodes' parameter classes: values are taken out of the
// message exactly as announced (no conversion), stored only when they differ, and every failure
// becomes a type-2 reply instead of an exception.
namespace ColorNodeReply
{
enum Outcome
{
    NotMine,
    Unchanged,
    Changed
};

inline Outcome outcome(bool changed)
{
    return changed ? Changed : Unchanged;
}

// Each stores the message value into `field` when it differs; throws boost::bad_any_cast on a
// value of another type. Doubles use an ordered comparison, so a NaN is never stored.
bool assign(double& field, const boost::any& value);
bool assign(int& field, const boost::any& value);
bool assign(bool& field, const boost::any& value);
bool assign(std::string& field, const boost::any& value);

// The three type-2 replies: wrong value type, validation error, anything else.
Node::MsgReply invalidDataType(const ElementIdHashedString& nodeId, const Node::Message& msg, const std::exception& e);
Node::MsgReply cannotProcess(const ElementIdHashedString& nodeId, const ErrorValue& e, bool withPeriod);
Node::MsgReply unknownDataType(const ElementIdHashedString& nodeId, const Node::Message& msg);

// Runs `handle` (returning an Outcome) and builds the reply: type 0 with the changed flag for
// Changed, type 0 for Unchanged, type 1 without text for NotMine, type 2 for a failure.
template <class Handler>
Node::MsgReply run(const ElementIdHashedString& nodeId, const Node::Message& msg, Handler&& handle,
                   bool cannotProcessWithPeriod = false)
{
    Node::MsgReply reply;
    try
    {
        switch (handle())
        {
            case NotMine:
                reply.setType(Node::MsgUnknown, nullptr);
                break;
            case Changed:
                reply.dirty = true;
                break;
            case Unchanged:
                break;
        }
    }
    catch (const boost::bad_any_cast& e)
    {
        return invalidDataType(nodeId, msg, e);
    }
    catch (const ErrorValue& e)
    {
        return cannotProcess(nodeId, e, cannotProcessWithPeriod);
    }
    catch (abi::__forced_unwind&)
    {
        // A cancelled thread must keep unwinding.
        throw;
    }
    catch (...)
    {
        return unknownDataType(nodeId, msg);
    }
    return reply;
}
} // namespace ColorNodeReply

#endif
