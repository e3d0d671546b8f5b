// The vector row of the look nodes' table step (decision lists, tone map table) against the
// per-sample loop: the same bits for every sample and global offset, also written in place.

#include "plugins/look/frame/LookTableRow.h"
#include "tests/plugins/look/support/RowCases.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

TEST(LookTableRow, EverySampleThroughEveryKindOfOffset)
{
    // A table of scattered entries, so that a wrong index shows.
    std::vector<unsigned short> lut(65536);
    std::mt19937 random(7);
    for (unsigned short& e : lut)
        e = static_cast<unsigned short>(random());
    const std::vector<unsigned short> src = looktest::everyCodeRow();
    const long n = static_cast<long>(src.size());
    for (int offset : looktest::everyKindOfOffset())
    {
        SCOPED_TRACE(offset);
        std::vector<unsigned short> plain(n), fast(n), inPlace = src;
        LookTableRow::lookupPlain(src.data(), plain.data(), n, lut.data(), offset);
        LookTableRow::lookup(src.data(), fast.data(), n, lut.data(), offset);
        LookTableRow::lookup(inPlace.data(), inPlace.data(), n, lut.data(), offset);
        EXPECT_TRUE(plain == fast);
        EXPECT_TRUE(plain == inPlace);
        // the plain loop itself: the entry of the sample less the offset, limited to 0..65535
        for (long x = 0; x < n; x += 997)
        {
            const int64_t d = static_cast<int64_t>(src[x]) - offset;
            ASSERT_EQ(plain[x], lut[d < 0 ? 0 : d > 65535 ? 65535 : d]) << x;
        }
    }
}

TEST(LookTableRow, RandomRowsOfEveryLength)
{
    std::mt19937 random(31);
    std::vector<unsigned short> lut(65536);
    for (unsigned short& e : lut)
        e = static_cast<unsigned short>(random());
    std::uniform_int_distribution<int> offset(-70000, 70000);
    for (long n = 0; n < 40; ++n)
    {
        SCOPED_TRACE(n);
        std::vector<unsigned short> src(n);
        for (unsigned short& s : src)
            s = static_cast<unsigned short>(random());
        const int o = n % 3 == 0 ? 0 : offset(random);
        std::vector<unsigned short> plain(n), fast(n);
        LookTableRow::lookupPlain(src.data(), plain.data(), n, lut.data(), o);
        LookTableRow::lookup(src.data(), fast.data(), n, lut.data(), o);
        EXPECT_TRUE(plain == fast) << "offset " << o;
    }
}
