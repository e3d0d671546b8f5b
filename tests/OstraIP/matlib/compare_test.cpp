// Image differences, histogram matching, percentile thresholds, colour shift, table positions.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "MatlibTestUtil.h"
#include "OstraIP/OstraMatrixIP_Compare.h"
#include "tests/OstraIP/support/OstraTestSupport.h"

using Ravell::img;
using Ravell::matrix;
typedef unsigned short U16;

TEST(ImageDiff, StatisticsLine)
{
    mt::LogSink log;
    matrix<U16> a = mt::make<U16>(4, 4, U16(100)), b = mt::make<U16>(4, 4, U16(100));
    // Starts at -1 so that the 0 checked below must have been written by the call.
    SInt maxDiff = -1;
    ASSERT_FALSE(Ravell::ImageDiff(maxDiff, a, b).isError());
    EXPECT_EQ(0, maxDiff);
    EXPECT_TRUE(log.contains("    no differences"));
    a[2][3] = 105;
    ASSERT_FALSE(Ravell::ImageDiff(maxDiff, a, b).isError());
    EXPECT_EQ(5, maxDiff);
    // One pixel of 16 differs by 5: the mean is 5 / 16 = 0.3125, printed as 0.312, and the share
    // is 1 / 16 = 6.25%. The difference is first picture minus second, hence the plus sign.
    EXPECT_TRUE(log.contains("    MaxDiff=00005, MeanDiff=+000.312, MeanAbsDiff=0000.312, AnzDiff=6.250%, "
                             "Pic[0002][0003] = 00105/00100"))
        << log.text();

    // equal differences: the later one is named
    matrix<unsigned char> c = mt::make<unsigned char>(2, 2, 10), d = mt::make<unsigned char>(2, 2, 10);
    c[0][1] = 13;
    d[1][0] = 13;
    log.clear();
    // The two-argument form returns the largest difference itself. Here +3 at [0][1] and -3 at
    // [1][0] tie in size.
    EXPECT_EQ(3, Ravell::ImageDiff(c, d));
    EXPECT_TRUE(log.contains("Pic[0001][0000] = 00010/00013")) << log.text();
}

TEST(ImageDiff, SizeAndPlaneErrors)
{
    mt::LogSink log;
    // make() takes rows first, while the error text prints width before height, so 3 rows by 4
    // columns reads as (4/3).
    matrix<U16> a = mt::make<U16>(3, 4), b = mt::make<U16>(4, 3);
    SInt maxDiff = 0;
    EVT ev = Ravell::ImageDiff(maxDiff, a, b);
    EXPECT_EQ(ParamErr, ev.getCode());
    EXPECT_TRUE(mt::has(ev, "images differ in Size, Pic1=(4/3), Pic2=(3/4)"));
    // The short form has no event to hand back, so a failure becomes -1 and its reason goes to the
    // log.
    EXPECT_EQ(-1, Ravell::ImageDiff(a, b));
    EXPECT_TRUE(log.contains("ImageDiff() failed: "));

    Kivo::Memory::StandardMemAllocator alloc;
    img<U16> three(3, 2, 2, Ravell::Alignment(), alloc), four(4, 2, 2, Ravell::Alignment(), alloc);
    EXPECT_TRUE(mt::has(Ravell::ImageDiff(maxDiff, three, four), "images differ in channnels Pic1=3, Pic2=4"));
    EXPECT_EQ(-1, Ravell::ImageDiff(three, four));

    img<U16> other(3, 2, 2, Ravell::Alignment(), alloc);
    // All planes start at 0, so only the two samples set below can count.
    for (int p = 0; p < 3; ++p)
    {
        three.m_planes[p] = U16(0);
        other.m_planes[p] = U16(0);
    }
    other.m_planes[1][1][1] = 9;
    other.m_planes[2][0][0] = 4;
    // Plane 1 differs by 9 and plane 2 by 4; the result is the maximum over the planes, not that
    // of the last one.
    EXPECT_EQ(9, Ravell::ImageDiff(three, other));
}

TEST(HistogramMatching, ImageMatchedToItselfKeepsItsLevels)
{
    // The formula gives 64 distinct levels between 3 and 4266, so each histogram step belongs to
    // exactly one pixel and a table entry off by one level would show.
    matrix<U16> src = mt::make<U16>(8, 8);
    for (long r = 0; r < 8; ++r)
        for (long c = 0; c < 8; ++c)
            src[r][c] = static_cast<U16>((r * 37 + c * 1001) % 5000 + 3);
    std::vector<U16> lut(65536);
    ASSERT_FALSE(Ravell::CalcMatchHisLut(src, src, lut.data(), 0).isError());
    for (long r = 0; r < 8; ++r)
        for (long c = 0; c < 8; ++c)
            ASSERT_EQ(src[r][c], lut[src[r][c]]);
    // Level 65535 does not occur in the image, yet the top of the table still maps to itself.
    EXPECT_EQ(65535, lut[65535]);

    matrix<U16> copy = mt::make<U16>(8, 8);
    copy = src;
    ASSERT_FALSE(Ravell::ImageMatchHis(copy, src, 0).isError());
    EXPECT_EQ(0, Ravell::ImageDiff(copy, src));
}

TEST(HistogramMatching, FollowsTheDestinationHistogram)
{
    // source levels 10, 20 (half each) onto a destination of 1000, 3000 (half each)
    matrix<U16> src = mt::make<U16>(2, 4, U16(10)), dst = mt::make<U16>(2, 4, U16(1000));
    for (long c = 0; c < 4; ++c)
    {
        src[1][c] = 20;
        dst[1][c] = 3000;
    }
    // The result overwrites src. Level 10 covers the lower half of the pixels and takes the level
    // that ends the lower half of dst, 1000; level 20 completes the count and takes 3000.
    ASSERT_FALSE(Ravell::ImageMatchHis(src, dst, 0).isError());
    EXPECT_EQ(1000, src[0][0]);
    EXPECT_EQ(3000, src[1][3]);

    matrix<U16> one = mt::make<U16>(1, 1), other = mt::make<U16>(2, 3);
    std::vector<U16> lut(65536);
    // The text gives pixel counts, not sides: 1 for the 1 x 1 source and 6 for the 2 x 3
    // destination.
    EXPECT_TRUE(mt::has(Ravell::CalcMatchHisLut(one, other, lut.data(), 0),
                        "Image empty or to small:   Size(Src)=1, Size(Dst)=6"));
    matrix<U16> four = mt::make<U16>(2, 2);
    EVT ev = Ravell::ImageMatchHis(four, other, 0);
    EXPECT_EQ(DataErr, ev.getCode());
    // The message carries a second line naming the caller, so the search text runs across the line
    // break.
    EXPECT_TRUE(mt::has(ev, "Images differ in size:  Size(Src)=4, Size(Dst)=6\n  (called by "));
}

TEST(Percentiles, ThresholdsAndChecks)
{
    // With one level in the image, every percentile and every ratio between the two limits must
    // give 1000, right up to the largest percentage allowed.
    matrix<U16> flat = mt::make<U16>(5, 5, U16(1000));
    U16 lo = 0, hi = 0, th = 0;
    for (double lp : {0.0, 50.0, 99.999})
    {
        ASSERT_FALSE(Ravell::CalcThPercentil(lo, hi, th, flat, lp, lp, 30.0, 0).isError());
        EXPECT_EQ(1000, lo);
        EXPECT_EQ(1000, hi);
        EXPECT_EQ(1000, th);
    }
    matrix<U16> ramp = mt::make<U16>(1, 100);
    for (long c = 0; c < 100; ++c)
        ramp[0][c] = static_cast<U16>(c * 10);
    // Ten percent of 100 pixels is 10, so ten values are passed over at each end. Ratio 100 puts
    // th on the high limit, ratio 0 on the low one.
    ASSERT_FALSE(Ravell::CalcThPercentil(lo, hi, th, ramp, 10.0, 10.0, 100.0, 0).isError());
    EXPECT_EQ(100, lo); // the 11th smallest value
    EXPECT_EQ(890, hi); // the 11th largest
    EXPECT_EQ(890, th);
    ASSERT_FALSE(Ravell::CalcThPercentil(lo, hi, th, ramp, 10.0, 10.0, 0.0, 0).isError());
    EXPECT_EQ(100, th);
    ASSERT_FALSE(Ravell::CalcThPercentil(lo, hi, th, ramp, 10.0, 10.0, 25.0, 0).isError());
    // A quarter of the span is 0.25 * (890 - 100) = 197.5, cut to 197.
    EXPECT_EQ(100 + 197, th);

    // The 7s mark the outputs, to show at the end that refused calls leave lo and th as they were.
    lo = hi = th = 7;
    EXPECT_TRUE(mt::has(Ravell::CalcThPercentil(lo, hi, th, ramp, 100.0, 1.0, 1.0, 0),
                        "LowPercent=100.000000, valid range = [0.000 ... 99.999]"));
    EXPECT_TRUE(mt::has(Ravell::CalcThPercentil(lo, hi, th, ramp, 1.0, -1.0, 1.0, 0), "HighPercent=-1.000000"));
    EXPECT_TRUE(mt::has(Ravell::CalcThPercentil(lo, hi, th, ramp, 1.0, 1.0, 100.5, 0),
                        "Ratio=100.500000, valid range = [0.0 ... 100.0]"));
    matrix<U16> empty(ramp);
    // The height is held in two fields; both are cleared, so that neither still reports a row.
    empty.m_aoi.dy = 0;
    empty.m_aoi_dy = 0;
    EXPECT_TRUE(mt::has(Ravell::CalcThPercentil(lo, hi, th, empty, 1.0, 1.0, 1.0, 0), "empty image"));
    EXPECT_EQ(7, lo);
    EXPECT_EQ(7, th);
}

TEST(ColourShift, StructureAndSizes)
{
    matrix<U16> a = mt::make<U16>(12, 12);
    for (long r = 0; r < 12; ++r)
        for (long c = 0; c < 12; ++c)
            a[r][c] = static_cast<U16>(((r * 7 + c * 13) % 17) * 100);
    // The outputs start at 9, so the zeros below must come from the call.
    Math::V2T<double> sft(9, 9), sym(9, 9);
    ASSERT_FALSE(Ravell::CalcColorShift(a, a, sft, sym, 0).isError());
    EXPECT_EQ(0.0, sft.x);
    EXPECT_EQ(0.0, sft.y);
    EXPECT_EQ(0.0, sym.x);
    EXPECT_EQ(0.0, sym.y);

    // the second plane brighter by 10 everywhere: no shift, symmetric part 10
    matrix<U16> b = mt::make<U16>(12, 12);
    for (long r = 0; r < 12; ++r)
        for (long c = 0; c < 12; ++c)
            b[r][c] = static_cast<U16>(a[r][c] + 10);
    ASSERT_FALSE(Ravell::CalcColorShift(a, b, sft, sym, 0).isError());
    EXPECT_DOUBLE_EQ(10.0, sym.x);
    EXPECT_DOUBLE_EQ(10.0, sym.y);

    matrix<U16> u = mt::make<U16>(12, 12, U16(5));
    // A uniform plane has no level changes from which a shift could be measured, so the call
    // reports an error instead of a result.
    EXPECT_TRUE(mt::has(Ravell::CalcColorShift(u, u, sft, sym, 0), "Images contain no structure"));
    // Nine rows are too few even with 20 columns, while the 12 x 12 planes above are accepted.
    matrix<U16> small = mt::make<U16>(9, 20);
    EXPECT_TRUE(mt::has(Ravell::CalcColorShift(small, small, sft, sym, 0), "Images too small"));
    // small is also too small, but the reported error is the size mismatch, so that check takes
    // precedence.
    EXPECT_TRUE(mt::has(Ravell::CalcColorShift(a, small, sft, sym, 0), "Images differ in size"));
}

TEST(TablePositions, FindIndexAndGaussIP)
{
    const double rising[] = {0, 10, 20};
    const double falling[] = {20, 10, 0};
    const double flatStart[] = {0, 0, 10};
    // 15 lies halfway between entries 1 and 2, giving 1 + (15 - 10) / 10 = 1.5. Values beyond
    // either end stop at the first or last index.
    EXPECT_DOUBLE_EQ(1.5, Ravell::FindIndex(rising, 3, 15));
    EXPECT_DOUBLE_EQ(0.0, Ravell::FindIndex(rising, 3, -4));
    EXPECT_DOUBLE_EQ(2.0, Ravell::FindIndex(rising, 3, 25));
    EXPECT_DOUBLE_EQ(0.5, Ravell::FindIndex(falling, 3, 15));
    EXPECT_DOUBLE_EQ(1.5, Ravell::FindIndex(falling, 3, 5));
    // A table whose first two entries are equal behaves like a falling one: 5 is above the first
    // value and gives index 0, -1 is below the last and gives index 2.
    EXPECT_DOUBLE_EQ(0.0, Ravell::FindIndex(flatStart, 3, 5));
    EXPECT_DOUBLE_EQ(2.0, Ravell::FindIndex(flatStart, 3, -1));
    EXPECT_DOUBLE_EQ(1.5, Ravell::FindIndex(std::vector<double>{0, 10, 20}, 15));
    EXPECT_DOUBLE_EQ(0.0, Ravell::FindIndex(std::vector<double>{7}, 15));
    // NaN passes through to the result, so callers must test for it before using the index.
    EXPECT_TRUE(std::isnan(Ravell::FindIndex(rising, 3, std::nan(""))));
    // FindIndex returns a plain double with no room for an error code, so the test reads the
    // failure text through messageOf.
    EXPECT_NE(
        std::string::npos,
        mt::messageOf([] { Ravell::FindIndex(nullptr, 0, 1.0); }).find("FindIndex: not enough data points, AnzData=0"));
    EXPECT_NE(std::string::npos, mt::messageOf([] { Ravell::FindIndex(std::vector<double>(), 1.0); })
                                     .find("FindIndex: empty vector Data.size()=0"));

    const double table[] = {1, 2, 4, 8, 16};
    // With a sigma of 0.1 the nearest neighbours weigh exp(-100), so practically only table[2] = 4
    // counts.
    EXPECT_NEAR(4.0, Ravell::GaussIP(table, 5, 2.0, 0.1), 1e-9);
    // Positions outside the table give the end value exactly, not a weighted mean.
    EXPECT_EQ(1.0, Ravell::GaussIP(table, 5, -3.0, 1.0));
    EXPECT_EQ(16.0, Ravell::GaussIP(table, 5, 7.0, 1.0));
    // plain reference for a wide sigma
    double s = 0, w = 0;
    for (int i = 0; i < 5; ++i)
    {
        // The weight is exp(-t * t), without a factor of one half. At position 1.5, entries 1 and
        // 2 both have |t| = 0.5 and weigh exp(-0.25), about 0.779.
        const double t = (i - 1.5) / 1.0;
        s += table[i] * std::exp(-t * t);
        w += std::exp(-t * t);
    }
    EXPECT_DOUBLE_EQ(s / w, Ravell::GaussIP(table, 5, 1.5, 1.0));
    EXPECT_NE(std::string::npos,
              mt::messageOf([] { Ravell::GaussIP(nullptr, 0, 1.0, 1.0); }).find("not enough data points, AnzData=0"));
}
