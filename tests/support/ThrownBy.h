#ifndef TESTS_SUPPORT_THROWNBY_H
#define TESTS_SUPPORT_THROWNBY_H

#include <functional>
#include <string>

#include "foundation/ErrorValue.h"

namespace testsupport
{
// The message of the ErrorValue the call throws, or "(nothing thrown)".
inline std::string thrownBy(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const ErrorValue& e)
    {
        return e.getMsg();
    }
    return "(nothing thrown)";
}
} // namespace testsupport

#endif
