// Histograms with bin widths, sums and means; two-dimensional histograms.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "MatlibTestUtil.h"
#include "OstraIP/OstraMatrixLib_hist.h"

using Ravell::matrix;
using Ravell::vec;
using Ravell::VRange;

namespace
{
// Plain reference: the bin of every value by the documented rule.
std::vector<int> reference(const std::vector<long>& values, long n, long width)
{
    std::vector<int> h(static_cast<size_t>(n), 0);
    for (long v : values)
    {
        // Zero and negative values count in bin 0, and a width below 2 acts as width 1. Otherwise
        // the quotient is truncated: 7 with width 4 goes to bin 1.
        long i = v <= 0 ? 0 : (width < 2 ? v : v / width);
        // The last bin also takes everything beyond the range: 1000 with width 4 gives 250, which
        // becomes bin 9 of 10.
        h[static_cast<size_t>(i < n - 1 ? i : n - 1)]++;
    }
    return h;
}

template <class T>
matrix<T> row(const std::vector<long>& values)
{
    // One row with one column per value, so pixel i of two such matrices forms a pair in the
    // two-dimensional tests. The cast narrows to T, so the values given must fit that type.
    matrix<T> m = mt::make<T>(1, static_cast<long>(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
        m[0][static_cast<long>(i)] = static_cast<T>(values[i]);
    return m;
}
} // namespace

TEST(MatrixHistogram, BinWidthsAgainstPlainReference)
{
    std::vector<long> values;
    for (long v = 0; v < 60; ++v)
        values.push_back(v);
    // 1000 lies above bins times width in each case below (the largest is 7 * 16 = 112), so it
    // tests the overflow into the last bin every time.
    values.push_back(1000);
    struct Case
    {
        // Widths 0 and -5 must count like width 1. A single bin collects all 61 values. With 100
        // bins of width 1, bins 60 to 98 stay empty and 1000 goes to bin 99.
        long bins, width;
    } cases[] = {{10, 4}, {10, 3}, {10, 1}, {10, 0}, {10, -5}, {1, 4}, {100, 1}, {7, 16}};
    const matrix<unsigned short> m16 = row<unsigned short>(values);
    const matrix<int> m32 = row<int>(values);
    for (const Case& c : cases)
    {
        const std::vector<int> want = reference(values, c.bins, c.width);
        vec<int> h16(c.bins), h32(c.bins);
        // Old contents must be replaced, not added to: a leftover 77 would show up in every bin.
        h16.set(77);
        Ravell::mathist(m16, h16, c.width);
        Ravell::mathist(m32, h32, c.width);
        for (long i = 0; i < c.bins; ++i)
        {
            EXPECT_EQ(want[static_cast<size_t>(i)], h16[i])
                << "bins " << c.bins << " width " << c.width << " bin " << i;
            EXPECT_EQ(want[static_cast<size_t>(i)], h32[i])
                << "bins " << c.bins << " width " << c.width << " bin " << i;
        }
    }
    // the spelled-out bins
    vec<int> h(10);
    Ravell::mathist(m16, h, 4);
    EXPECT_EQ(4, h[0]);           // 0..3
    EXPECT_EQ(60 - 36 + 1, h[9]); // 36..59 and 1000
    // h still holds the counts for width 4 here, so this call also has to clear them first. With
    // width 3 the last bin starts at 9 * 3 = 27.
    Ravell::mathist(m16, h, 3);
    EXPECT_EQ(3, h[6]); // 18..20
    EXPECT_EQ(60 - 27 + 1, h[9]);
}

TEST(MatrixHistogram, FullRangeSixteenBitAndNegativeInts)
{
    const matrix<unsigned short> m = row<unsigned short>({0, 1, 65535, 65535, 300});
    // More bins than a 16-bit pixel has values, so 65535 gets a bin of its own instead of being
    // clamped, and the bins from 65536 on can only be 0.
    vec<int> h(70000);
    Ravell::mathist(m, h, 1);
    EXPECT_EQ(1, h[0]);
    EXPECT_EQ(1, h[300]);
    EXPECT_EQ(2, h[65535]);
    for (long i = 65536; i < 70000; ++i)
        ASSERT_EQ(0, h[i]);

    const matrix<int> mi = row<int>({-5, -1, 0, 3});
    vec<int> hi(4);
    // The start value 1.0 shows that the sum is overwritten: adding to it would give -2 instead of
    // -3.
    double sum = 1.0;
    Ravell::mathistandsum(mi, hi, 1, sum);
    // -5, -1 and 0 share bin 0, but the sum takes the pixel values themselves, not their bins: -5
    // - 1 + 0 + 3 = -3, and the mean over 4 pixels is -0.75.
    EXPECT_EQ(3, hi[0]);
    EXPECT_EQ(1, hi[3]);
    EXPECT_EQ(-3.0, sum);
    double mean = 0.0;
    Ravell::mathistandmean(mi, hi, 1, mean);
    EXPECT_DOUBLE_EQ(-0.75, mean);
    Ravell::mathistandmean(mi, hi, mean);
    EXPECT_DOUBLE_EQ(-0.75, mean);
}

TEST(MatrixHistogram, EmptyViewAndEmptyVector)
{
    matrix<unsigned short> m = mt::make<unsigned short>(2, 2, 5);
    matrix<unsigned short> empty(m);
    // The height of the view is held in two members, and both must become 0 for a consistent view
    // without rows.
    empty.m_aoi.dy = 0;
    empty.m_aoi_dy = 0;
    vec<int> h(4);
    h.set(9);
    double mean = 0.0;
    Ravell::mathistandmean(empty, h, 1, mean);
    // Without pixels there is no mean to give, so the result is NaN. The bins are still cleared
    // from 9 to 0.
    EXPECT_TRUE(std::isnan(mean));
    for (long i = 0; i < 4; ++i)
        EXPECT_EQ(0, h[i]);

    mt::LogSink log;
    vec<int> none;
    double sum = 5.0;
    // A vector without bins is reported in the log and not thrown, so the test simply carries on
    // after the call.
    Ravell::mathist(m, none, 1);
    Ravell::mathistandsum(m, none, 1, sum);
    // The sum is reset from 5.0 to 0 and not computed, although the four pixels of m add up to 20.
    EXPECT_EQ(0.0, sum);
    EXPECT_TRUE(log.contains("histogram vector has no bins"));
}

TEST(MatrixHistogram2D, ScalingBoundsAndOutOfRange)
{
    mt::LogSink log;
    // first source -> rows (range 0..10 on 11 rows), second -> columns (range 0..100 on 11 columns)
    const matrix<unsigned short> a = row<unsigned short>({0, 10, 5, 11, 3});
    const matrix<unsigned short> b = row<unsigned short>({0, 100, 55, 0, 200});
    // The prefilled 7s must vanish, otherwise the total below would be far more than 3.
    matrix<unsigned int> h = mt::make<unsigned int>(11, 11, 7u);
    EXPECT_TRUE(Ravell::mathist2D(h, a, VRange(0, 10), b, VRange(0, 100)));
    EXPECT_EQ(1u, h[0][0]);
    EXPECT_EQ(1u, h[10][10]); // upper bound falls in the last row and column
    // The column scale is (11 - 1) / (100 - 0) = 0.1, so 55 gives 5.5, truncated to column 5.
    EXPECT_EQ(1u, h[5][5]);
    unsigned total = 0;
    for (long r = 0; r < 11; ++r)
        for (long c = 0; c < 11; ++c)
            total += h[r][c];
    EXPECT_EQ(3u, total);
    EXPECT_TRUE(log.contains("mathist2D: 2 pixels out of range"));
}

TEST(MatrixHistogram2D, NotANumberAndEqualBoundsCountOutOfRange)
{
    mt::LogSink log;
    matrix<double> a = row<double>({0, 1, 2});
    a[0][1] = std::numeric_limits<double>::quiet_NaN();
    const matrix<double> b = row<double>({0, 1, 2});
    // The mask keeps the first two pixels. The NaN sits in the second, so it is examined and
    // reported, while the third is left out of both the counts and the message.
    matrix<unsigned char> good = row<unsigned char>({1, 1, 0});
    matrix<unsigned int> h = mt::make<unsigned int>(3, 3);
    Ravell::mathist2D_masked(h, a, VRange(0, 2), b, VRange(0, 2), good);
    EXPECT_EQ(1u, h[0][0]);
    EXPECT_TRUE(log.contains("mathist2D: 1 pixels out of range")); // the masked pixel counts nowhere
    // Cleared so that the next check can only be met by the next call.
    log.clear();
    // A range of 1 to 1 has no extent to scale by, so both unmasked pixels count as out of range.
    Ravell::mathist2D_masked(h, a, VRange(1, 1), b, VRange(0, 2), good);
    EXPECT_TRUE(log.contains("mathist2D: 2 pixels out of range"));

    // one column: scale 0, every finite value in column 0
    matrix<int> one = mt::make<int>(3, 1);
    const matrix<unsigned short> u = row<unsigned short>({0, 50, 100});
    Ravell::mathist2D_masked(one, u, VRange(0, 100), u, VRange(0, 100), row<unsigned char>({1, 1, 1}));
    EXPECT_EQ(1, one[0][0]);
    EXPECT_EQ(1, one[1][0]);
    EXPECT_EQ(1, one[2][0]);
}

TEST(MatrixHistogram2D, SizeMismatchIsThrownAndTouchesNothing)
{
    const matrix<unsigned short> a = row<unsigned short>({1, 2});
    const matrix<unsigned short> b = row<unsigned short>({1, 2, 3});
    matrix<unsigned int> h = mt::make<unsigned int>(2, 2, 7u);
    try
    {
        Ravell::mathist2D(h, a, VRange(0, 1), b, VRange(0, 1));
        // Reached only if the call returns without throwing.
        FAIL();
    }
    catch (const ErrorValue& ev)
    {
        EXPECT_EQ("mathist2D: source images must have same size", ev.getMsg());
    }
    try
    {
        // The sources agree with each other here, so only the mask with its single pixel can cause
        // the error.
        Ravell::mathist2D_masked(h, a, VRange(0, 1), a, VRange(0, 1), row<unsigned char>({1}));
        FAIL();
    }
    catch (const ErrorValue& ev)
    {
        EXPECT_EQ("mathist2D: goodmask and source images must have same size", ev.getMsg());
    }
    // Checked after both failed calls: the sizes are tested before the histogram is cleared.
    EXPECT_EQ(7u, h[1][1]);
}

TEST(MatrixHistogram2D, TruncationTowardZeroNearTheLowerBound)
{
    mt::LogSink log;
    // 11 bins over 0..10: one bin per unit
    matrix<float> a = mt::make<float>(1, 4);
    a[0][0] = -0.5f;
    a[0][1] = -1.0f;
    a[0][2] = 10.9f;
    a[0][3] = 11.0f;
    matrix<unsigned int> h = mt::make<unsigned int>(11, 11);
    // The same matrix supplies row and column, so hits fall on the diagonal. The scale is 10 / 10
    // = 1, and the cast makes -0.5 into 0 and 10.9 into 10, while -1.0 and 11.0 become -1 and 11
    // and are rejected.
    Ravell::mathist2D_masked(h, a, VRange(0, 10), a, VRange(0, 10), row<unsigned char>({1, 1, 1, 1}));
    EXPECT_EQ(1u, h[0][0]);   // less than one bin below: bin 0
    EXPECT_EQ(1u, h[10][10]); // less than one bin beyond the top
    EXPECT_TRUE(log.contains("mathist2D: 2 pixels out of range"));
}
