#ifndef IPGRAPH_ERRORVALUETYPED_H
#define IPGRAPH_ERRORVALUETYPED_H

#include <cstdarg>
#include <string>

#include "foundation/ErrorValue.h"

// An ErrorValue with a result type: the reply of a node message (T = Node::MsgReturnType).
// Receivers judge a reply by `type` and the flags; setType sets the error flag for every type.
template <class T>
class ErrorValueTyped : public ErrorValue
{
public:
    ErrorValueTyped() : type(T()), dirty(false), internalConnectionsChanged(false), policyChanged(false) {}

    // Sets the type and the message (printf format, null for none); code and flags stay.
    ErrorValueTyped setType(T newType, const char* format, ...) KIVO_PRINTF_FMT(3, 4)
    {
        std::string text;
        va_list args;
        va_start(args, format);
        fmtString(text, format, args);
        va_end(args);
        setError(getCode(), text);
        type = newType;
        return *this;
    }

    T type;
    // The node's output data changed: the graph propagates dirty state from its dirty out ports.
    bool dirty;
    // The node's in-to-out dependencies changed: the graph rebuilds them.
    bool internalConnectionsChanged;
    // The data access policy of one of the node's in ports changed: the graph checks policies again.
    bool policyChanged;
};

#endif
