// The SSE2 row of the printer lights against the per-sample loop: the same bits for every sample
// and offset, also written in place.

#include "plugins/look/printerlights/PrinterLightsCpuNode.h"
#include "tests/plugins/look/support/RowCases.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

TEST(PrinterLightsRow, EverySampleThroughEveryKindOfOffset)
{
    const std::vector<unsigned short> src = looktest::everyCodeRow();
    const long n = static_cast<long>(src.size());
    for (int32_t offset : looktest::everyKindOfOffset())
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
