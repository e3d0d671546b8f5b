// The SSE2 row of the printer lights against the per-sample loop: the same bits for every sample
// and offset, also written in place.

#include "plugins/look/printerlights/PrinterLightsCpuNode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

TEST(PrinterLightsRow, EverySampleThroughEveryKindOfOffset)
{
    // All 65536 codes and a tail that is not a multiple of eight.
    const long n = 65536 + 5;
    std::vector<unsigned short> src(n);
    for (long x = 0; x < n; ++x)
        src[x] = static_cast<unsigned short>(x * 9);
    const int32_t offsets[] = {0,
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
    for (int32_t offset : offsets)
    {
        SCOPED_TRACE(offset);
        std::vector<unsigned short> plain(n), fast(n), inPlace = src;
        PrinterLightsCpuNode::addOffsetRowPlain(src.data(), plain.data(), n, offset);
        PrinterLightsCpuNode::addOffsetRow(src.data(), fast.data(), n, offset);
        PrinterLightsCpuNode::addOffsetRow(inPlace.data(), inPlace.data(), n, offset);
        EXPECT_TRUE(plain == fast);
        EXPECT_TRUE(plain == inPlace);
        // the plain loop itself: the sum limited to 0..65535
        const int64_t step = offset;
        for (long x = 0; x < n; x += 997)
        {
            const int64_t v = static_cast<int64_t>(src[x]) + step;
            ASSERT_EQ(plain[x], v < 0 ? 0 : v > 65535 ? 65535 : v) << x;
        }
    }
}
