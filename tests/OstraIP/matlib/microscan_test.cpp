// Microscan weave, weave with brightness correction and deweave.

#include <gtest/gtest.h>

#include "MatlibTestUtil.h"
#include "OstraIP/OstraMatrixIP_microscan.h"
#include "tests/OstraIP/support/OstraTestSupport.h"

using Ravell::matrix;
typedef unsigned short U16;

TEST(Microscan, WeaveAndDeweaveOnePixel)
{
    matrix<U16> a = mt::make<U16>(1, 1, U16(1)), b = mt::make<U16>(1, 1, U16(2)), c = mt::make<U16>(1, 1, U16(3)),
                d = mt::make<U16>(1, 1, U16(4));
    matrix<U16> large = mt::make<U16>(2, 2);
    // The sources run clockwise from the top left: the third goes to the lower right and the
    // fourth to the lower left. Swapping the last two would exchange the pixels of every second
    // row.
    EXPECT_TRUE(Ravell::microscan_weave4(large, a, b, c, d));
    EXPECT_EQ(1, large[0][0]);
    EXPECT_EQ(2, large[0][1]);
    EXPECT_EQ(4, large[1][0]);
    EXPECT_EQ(3, large[1][1]);
    matrix<U16> w = mt::make<U16>(1, 1), x = mt::make<U16>(1, 1), y = mt::make<U16>(1, 1), z = mt::make<U16>(1, 1);
    // The parts come back in the order in which they were woven, with the large image as the last
    // argument.
    EXPECT_TRUE(Ravell::microscan_deweave4(w, x, y, z, large));
    EXPECT_EQ(1, w[0][0]);
    EXPECT_EQ(2, x[0][0]);
    EXPECT_EQ(3, y[0][0]);
    EXPECT_EQ(4, z[0][0]);
}

TEST(Microscan, BrightnessFactors)
{
    mt::LogSink log;
    matrix<U16> m00 = mt::make<U16>(3, 4, U16(100)), m01 = mt::make<U16>(3, 4, U16(200)),
                m10 = mt::make<U16>(3, 4, U16(400)), m11 = mt::make<U16>(3, 4, U16(100));
    // 3 + 397 = 400 replaces two pixels of 200, so the average stays exactly 200 and the factor
    // exactly 0.5.
    m01[0][0] = 3;
    m01[0][1] = 397;
    matrix<U16> large = mt::make<U16>(6, 8);
    EXPECT_TRUE(Ravell::microscan_weave4_bcorr(large, m00, m01, m10, m11));
    // Each factor is the average of the first image divided by that of the other: 100/200, 100/400
    // and 100/100. The first image itself is not scaled.
    EXPECT_TRUE(log.contains("microscan weave: factors 0.5000 0.2500 1.0000"));
    matrix<U16> a = mt::make<U16>(3, 4), b = mt::make<U16>(3, 4), c = mt::make<U16>(3, 4), d = mt::make<U16>(3, 4);
    // Deweaving gives the corrected parts back one by one, so each can be checked at its own
    // coordinates.
    Ravell::microscan_deweave4(a, b, c, d, large);
    EXPECT_EQ(100, a[2][3]);
    EXPECT_EQ(1, b[0][0]); // 3 * 0.5 truncated
    // 397 * 0.5 = 198.5, truncated again and not rounded.
    EXPECT_EQ(198, b[0][1]);
    EXPECT_EQ(100, b[1][1]);
    EXPECT_EQ(100, c[1][2]);
    EXPECT_EQ(100, d[2][2]);

    // a black part: everything 0
    matrix<U16> black = mt::make<U16>(3, 4, U16(0));
    // The average 0 allows no factor. The call still succeeds, and large, which holds the previous
    // weave, must be overwritten completely.
    EXPECT_TRUE(Ravell::microscan_weave4_bcorr(large, m00, black, m10, m11));
    for (long r = 0; r < 6; ++r)
        for (long x = 0; x < 8; ++x)
            ASSERT_EQ(0, large[r][x]);
}

TEST(Microscan, SizeChecksWriteNothing)
{
    matrix<U16> p = mt::make<U16>(3, 4, U16(1)), q = mt::make<U16>(3, 5, U16(1));
    // Two 3x4 rows of parts would need 6 rows, so 5 is one too few. The message prints columns
    // before rows.
    matrix<U16> large = mt::make<U16>(5, 8, U16(9));
    EXPECT_NE(std::string::npos, mt::messageOf([&] { Ravell::microscan_weave4(large, p, p, p, p); })
                                     .find("size mismatch of large (8x5) and small (4x3) image"));
    EXPECT_NE(
        std::string::npos,
        mt::messageOf([&] { Ravell::microscan_weave4(large, p, q, p, p); }).find("size mismatch of image m00 and m01"));
    EXPECT_NE(std::string::npos, mt::messageOf([&] { Ravell::microscan_weave4_bcorr(large, p, p, q, p); })
                                     .find("size mismatch of image m00 and m10"));
    EXPECT_NE(std::string::npos, mt::messageOf([&] { Ravell::microscan_deweave4(p, p, p, q, large); })
                                     .find("size mismatch of image m00 and m11"));
    EXPECT_NE(std::string::npos,
              mt::messageOf([&] { Ravell::microscan_weave4(large, p, p, p, p); }).find("<InternErr>"));
    // The 9 must survive every failed call above, so all checks come before the first write.
    EXPECT_EQ(9, large[0][0]);
}

TEST(Microscan, EmptyParts)
{
    matrix<U16> base = mt::make<U16>(2, 2);
    matrix<U16> e(base);
    // The extent is held in m_aoi and again in m_aoi_dx and m_aoi_dy; all four are set to 0 to
    // keep the view consistent.
    e.m_aoi.dx = e.m_aoi.dy = 0;
    e.m_aoi_dx = e.m_aoi_dy = 0;
    // Twice 0 is 0, so the sizes agree and a weave without pixels succeeds.
    EXPECT_TRUE(Ravell::microscan_weave4(e, e, e, e, e));
    EXPECT_TRUE(Ravell::microscan_deweave4(e, e, e, e, e));
    // The brightness correction needs averages, which an empty view cannot supply, so the error of
    // AverageOf_d reaches the caller.
    EXPECT_EQ("Ravell::matrix<T>::AverageOf_d(): failed, since buffer is too empty",
              mt::messageOf([&] { Ravell::microscan_weave4_bcorr(e, e, e, e, e); }));
}
