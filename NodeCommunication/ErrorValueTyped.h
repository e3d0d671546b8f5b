#ifndef NODECOMMUNICATION_ERRORVALUETYPED_H
#define NODECOMMUNICATION_ERRORVALUETYPED_H

#include "foundation/ErrorValue.h"

#include <cstdarg>
#include <string>

// The reply to a node message: an ErrorValue with an outcome type and what the message changed.
// Receivers decide by the type and the flags, never by the error flag, which setType always sets.
template <typename T>
class ErrorValueTyped : public ErrorValue
{
public:
    ErrorValueTyped() : type(T()), dirty(false), internalConnectionsChanged(false), policyChanged(false) {}

    ErrorValueTyped setType(T newType, const char* format, ...) KIVO_PRINTF_FMT(3, 4)
    {
        std::string text;
        if (format)
        {
            va_list args;
            va_start(args, format);
            fmtString(text, format, args);
            va_end(args);
        }
        type = newType;
        setError(getCode(), text);
        return *this;
    }

    T type;
    // The node's output data changed: the graph spreads the dirty state downstream.
    bool dirty;
    // The node's in-port to out-port dependencies changed.
    bool internalConnectionsChanged;
    // The data access policy of one of the node's in ports changed.
    bool policyChanged;
};

#endif
