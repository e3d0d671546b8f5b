#ifndef TESTS_PARALLELNODES_GUARDCASES_H
#define TESTS_PARALLELNODES_GUARDCASES_H

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/ErrorValue.h"

// The failures a guarded processing logs once and throws wrapped: an ErrorValue of the step, a
// std::exception of the step, and a disabled node whose in port does not propagate.
struct GuardCase
{
    const char* name;
    std::function<void()> step;
    bool disabled;
    // The text of the error inside the wrapping.
    std::string inner;
};

// `base`: the single-input base that names itself in its pass-through errors.
inline std::vector<GuardCase> guardCases(const std::string& base)
{
    return {
        {"ErrorValue", [] { throw ErrorValue("bad value %d", 7); }, false, "bad value 7"},
        {"std::exception", [] { throw std::out_of_range("row 9 of 4"); }, false, "row 9 of 4"},
        {"pass-through", [] {}, true,
         base + "::processIfDisabled() internal error: in port data access policy is 1 != DataAccessPropagate"},
    };
}

#endif
