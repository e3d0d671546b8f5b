#ifndef GPU_GPUERROR_H
#define GPU_GPUERROR_H

#include "foundation/ErrorValue.h"

#include <string>

// Internal helpers of the GPU library's error convention: failures are thrown inside an
// operation and returned, with the operation's context in front, at its end.
namespace velora
{
inline void throwIfError(const ErrorValue& e)
{
    if (e.isError())
        throw e;
}

inline ErrorValue makeError(const std::string& text)
{
    return ErrorValue("%s", text.c_str());
}
} // namespace velora

#endif
