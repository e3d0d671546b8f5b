#ifndef TESTS_SUPPORT_THROWNBY_H
#define TESTS_SUPPORT_THROWNBY_H

#include <functional>
#include <string>

#include "foundation/ErrorValue.h"

namespace testsupport
{
// The message of the ErrorValue the call throws, or `nothing` when it throws none.
inline std::string thrownBy(const std::function<void()>& call, const char* nothing = "(nothing thrown)")
{
    try
    {
        call();
    }
    catch (const ErrorValue& e)
    {
        return e.getMsg();
    }
    return nothing;
}
} // namespace testsupport

#endif
