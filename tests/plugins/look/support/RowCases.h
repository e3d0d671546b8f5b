#ifndef TESTS_PLUGINS_LOOK_SUPPORT_ROWCASES_H
#define TESTS_PLUGINS_LOOK_SUPPORT_ROWCASES_H

// The rows and offsets the vector row steps of the look nodes are held against their per-sample
// loops with.

#include <cstdint>
#include <limits>
#include <vector>

namespace looktest
{
// All 65536 codes and a tail that is not a multiple of eight.
inline std::vector<unsigned short> everyCodeRow()
{
    const long n = 65536 + 5;
    std::vector<unsigned short> row(n);
    for (long x = 0; x < n; ++x)
        row[x] = static_cast<unsigned short>(x * 9);
    return row;
}

// Offsets inside, at and beyond the code range either way, down to the ends of int32_t.
inline std::vector<int32_t> everyKindOfOffset()
{
    return {0,
            1,
            -1,
            1000,
            -1000,
            65534,
            65535,
            65536,
            70000,
            -65534,
            -65535,
            -65536,
            -70000,
            std::numeric_limits<int32_t>::max(),
            std::numeric_limits<int32_t>::min()};
}
} // namespace looktest

#endif
