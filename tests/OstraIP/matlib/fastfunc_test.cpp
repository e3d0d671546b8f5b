// Fast 16-bit statistics, weaving with and without brightness correction, crosstalk removal.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <thread>
#include <vector>

#include "MatlibTestUtil.h"
#include "OstraIP/OstraMatrixIP_FastFunc.h"

using Ravell::matrix;
using Ravell::vec;
typedef unsigned short U16;

namespace
{
// A fixed seed gives the same plane on every run of a build, so a failure can be repeated.
matrix<U16> randomPlane(long rows, long cols, unsigned seed, int maxValue = 65535)
{
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> dist(0, maxValue);
    matrix<U16> m = mt::make<U16>(rows, cols);
    for (long r = 0; r < rows; ++r)
        for (long c = 0; c < cols; ++c)
            m[r][c] = static_cast<U16>(dist(gen));
    return m;
}

// Slow reference for the fast average. The sum of 16-bit integers stays exact in a double at these
// sizes, so only the final division rounds. The view must not be empty.
double plainMean(const matrix<U16>& m)
{
    double s = 0;
    for (long r = 0; r < m.DY(); ++r)
        for (long c = 0; c < m.DX(); ++c)
            s += m[r][c];
    return s / (m.DX() * m.DY());
}
} // namespace

TEST(FastStatistics, HistogramAgainstPlainCount)
{
    const matrix<U16> full = randomPlane(37, 61, 1);
    // The view starts at row 3 and column 5 and holds 30 x 50 pixels. Its rows do not follow each
    // other directly in memory, so code that ignored the row distance would count pixels outside
    // it.
    const matrix<U16> m = full.aoi(3, 30, 5, 50);
    vec<unsigned int> h(65536);
    ASSERT_EQ(0, Ravell::FastMatHist(m, h));
    std::vector<unsigned> ref(65536, 0);
    for (long r = 0; r < m.DY(); ++r)
        for (long c = 0; c < m.DX(); ++c)
            ref[m[r][c]]++;
    for (long i = 0; i < 65536; ++i)
        ASSERT_EQ(ref[static_cast<size_t>(i)], h[i]) << i;

    // With fewer bins than levels, the last bin collects everything from its own level upwards,
    // here 999 to 65535.
    vec<int> small(1000);
    ASSERT_EQ(0, Ravell::FastMatHist(m, small));
    long above = 0;
    for (long i = 999; i < 65536; ++i)
        above += ref[static_cast<size_t>(i)];
    EXPECT_EQ(above, small[999]);
}

TEST(FastStatistics, HistogramRefusesTooManyOrNoBins)
{
    mt::LogSink log;
    const matrix<U16> m = randomPlane(4, 4, 2);
    vec<int> big(65537);
    // The 3s show that a refused call does not even clear the histogram.
    big.set(3);
    EXPECT_EQ(-1, Ravell::FastMatHist(m, big));
    EXPECT_EQ(3, big[0]);
    EXPECT_TRUE(log.contains("FastMatHist() failed: "));
    EXPECT_TRUE(log.contains("histogram vector (65537) too large (max 65536)"));
    // A vector without bins is refused too, as there is no last bin to collect the rest.
    vec<int> none;
    EXPECT_EQ(-1, Ravell::FastMatHist(m, none));
    vec<long> none65;
    EXPECT_EQ(-1, Ravell::FastMatHist65K(m, none65));
    EXPECT_TRUE(log.contains("FastMatHist65K() failed: "));
}

TEST(FastStatistics, Histogram65KSpreadsCoarseBins)
{
    // Levels are counted in groups of 16 and each group's count is shared over its bins. Level 100
    // falls in group 100 / 16 = 6, bins 96 to 111, and each gets 40 / 16 = 2, the remainder being
    // dropped.
    matrix<U16> m = mt::make<U16>(1, 40, U16(100));
    vec<long> h(65536);
    ASSERT_EQ(0, Ravell::FastMatHist65K(m, h));
    for (long i = 0; i < 65536; ++i)
        ASSERT_EQ((i >= 96 && i <= 111) ? 2 : 0, h[i]) << i;

    // every pixel counted once, whatever the width
    for (long cols : {1L, 15L, 16L, 17L, 47L, 48L, 63L, 100L})
    {
        const matrix<U16> p = randomPlane(3, cols, static_cast<unsigned>(cols), 4095);
        vec<unsigned int> coarse(65536);
        ASSERT_EQ(0, Ravell::FastMatHist65K(p, coarse));
        // The reference counts by group, level >> 4. The comparison below then divides by 16 with
        // a second shift, just as the spread bins do.
        std::vector<unsigned long> ref(4096, 0);
        for (long r = 0; r < 3; ++r)
            for (long c = 0; c < cols; ++c)
                ref[p[r][c] >> 4]++;
        for (long i = 0; i < 4096; ++i)
            ASSERT_EQ(ref[static_cast<size_t>(i >> 4)] >> 4, coarse[i]) << cols << " " << i;
    }

    matrix<U16> top = mt::make<U16>(1, 32, U16(1000));
    // Level 1000 belongs to the group 992 to 1007, but the vector ends at 999. The part that fits
    // still gets the full share of 32 / 16 = 2, and nothing is written past the end.
    vec<unsigned short> h1000(1000);
    ASSERT_EQ(0, Ravell::FastMatHist65K(top, h1000));
    EXPECT_EQ(2, h1000[992]);
    EXPECT_EQ(2, h1000[999]);
    EXPECT_EQ(0, h1000[991]);
}

TEST(FastStatistics, AverageAndMeanDifference)
{
    matrix<U16> six = mt::make<U16>(2, 3);
    for (int i = 0; i < 6; ++i)
        six[i / 3][i % 3] = static_cast<U16>(i + 1);
    double av = -1;
    EXPECT_EQ(0, Ravell::FastAverageMatrix(six, av));
    // 21 / 6 = 3.5, so the average must not be cut to an integer.
    EXPECT_EQ(3.5, av);
    // Again the widths surround multiples of 16: 47 is 2 * 16 + 15 and 97 is 6 * 16 + 1, so
    // leftover columns must enter the average too.
    for (long cols : {17L, 40L, 47L, 48L, 97L})
    {
        const matrix<U16> p = randomPlane(5, cols, static_cast<unsigned>(cols + 7));
        ASSERT_EQ(0, Ravell::FastAverageMatrix(p, av));
        EXPECT_DOUBLE_EQ(plainMean(p), av) << cols;
    }
    matrix<U16> four = mt::make<U16>(1, 4, U16(0));
    four[0][3] = 3;
    double md = -1;
    // The return value is only a status, 0.0 for success and -1.0 for an empty view. The result
    // comes through md, here 3 / 4 = 0.75.
    EXPECT_EQ(0.0, Ravell::MeanDiffMatrix(four, md));
    EXPECT_EQ(0.75, md);
}

TEST(FastStatistics, AverageRefusesEmptyAndTooWideViews)
{
    mt::LogSink log;
    std::vector<U16> buf(65536);
    // The matrix is laid over buf, whose size is passed in bytes, two per pixel. buf must outlive
    // it. The width is one more than the largest accepted.
    matrix<U16> wide(1, 65536, Ravell::LinBuf<U16>(buf.data(), buf.size() * 2, 0));
    double av = 5;
    EXPECT_EQ(-1, Ravell::FastAverageMatrix(wide, av));
    // A refused call sets the output to 0 rather than leaving the 5, so the return code must be
    // checked.
    EXPECT_EQ(0.0, av);
    EXPECT_TRUE(log.contains("image (65536x1) too large (X max 65535)"));
    matrix<U16> small = mt::make<U16>(2, 3);
    // Only the height is cleared, in both fields that hold it. The width stays 3, which is why the
    // log below says (3x0).
    matrix<U16> empty(small);
    empty.m_aoi.dy = 0;
    empty.m_aoi_dy = 0;
    EXPECT_EQ(-1, Ravell::FastAverageMatrix(empty, av));
    EXPECT_TRUE(log.contains("FastAverageMatrix() failed: "));
    double md = 5;
    EXPECT_EQ(-1.0, Ravell::MeanDiffMatrix(empty, md));
    EXPECT_EQ(0.0, md);
    EXPECT_TRUE(log.contains("MeanDiffMatrix(): empty image (3x0)"));
}

TEST(FastWeave, CellAndSizeChecks)
{
    mt::LogSink log;
    matrix<U16> a = mt::make<U16>(1, 1, U16(1)), b = mt::make<U16>(1, 1, U16(2)), c = mt::make<U16>(1, 1, U16(3)),
                d = mt::make<U16>(1, 1, U16(4));
    matrix<U16> out = mt::make<U16>(2, 2);
    // The sources go clockwise round each 2 x 2 cell: the third lands bottom right and the fourth
    // bottom left.
    ASSERT_EQ(0, Ravell::FastMicroWeave(out, a, b, c, d));
    EXPECT_EQ(1, out[0][0]);
    EXPECT_EQ(2, out[0][1]);
    EXPECT_EQ(4, out[1][0]);
    EXPECT_EQ(3, out[1][1]);

    matrix<U16> wide = mt::make<U16>(2, 3, U16(9));
    // The output must be exactly twice the source in both directions. The size is checked before
    // writing, so the 9s survive.
    EXPECT_EQ(-1, Ravell::FastMicroWeave(wide, a, b, c, d));
    EXPECT_TRUE(log.contains("output image has wrong size (2/3), source was (1/1)"));
    EXPECT_EQ(9, wide[0][0]);
    matrix<U16> other = mt::make<U16>(1, 2);
    EXPECT_EQ(-1, Ravell::FastMicroWeaveBCorr(out, a, other, c, d));
    EXPECT_TRUE(log.contains("FastMicroWeaveBCorr() failed: "));
    EXPECT_TRUE(log.contains("images differ in size"));
}

TEST(FastWeave, LongRowsMatchThePlainCell)
{
    // None of these widths is a multiple of 8 (9 = 8 + 1, 70 = 64 + 6), so the ends of the rows
    // are tested as well as their long middle part.
    for (long cols : {9L, 13L, 33L, 70L})
    {
        const matrix<U16> m00 = randomPlane(3, cols, 1), m01 = randomPlane(3, cols, 2), m10 = randomPlane(3, cols, 3),
                          m11 = randomPlane(3, cols, 4);
        matrix<U16> out = mt::make<U16>(6, 2 * cols);
        ASSERT_EQ(0, Ravell::FastMicroWeave(out, m00, m01, m10, m11));
        for (long i = 0; i < 3; ++i)
            for (long j = 0; j < cols; ++j)
            {
                ASSERT_EQ(m00[i][j], out[2 * i][2 * j]);
                ASSERT_EQ(m01[i][j], out[2 * i][2 * j + 1]);
                // The odd output rows start with m11, not m10, matching the clockwise cell above.
                // Swapping the two would mirror each lower pair.
                ASSERT_EQ(m11[i][j], out[2 * i + 1][2 * j]);
                ASSERT_EQ(m10[i][j], out[2 * i + 1][2 * j + 1]);
            }
    }
}

TEST(FastWeave, BrightnessCorrection)
{
    for (long cols : {1L, 9L, 13L})
    {
        // The plane means are 100, 200, 100 and 100, so only m01 is scaled, by 100 / 200 = 0.5,
        // and the other three keep their values.
        matrix<U16> m00 = mt::make<U16>(2, cols, U16(100)), m01 = mt::make<U16>(2, cols, U16(200)),
                    m10 = mt::make<U16>(2, cols, U16(100)), m11 = mt::make<U16>(2, cols, U16(100));
        // the mean of m01 stays 200: 3 + 397 in the first column
        m01[0][0] = 3;
        m01[1][0] = 397;
        matrix<U16> out = mt::make<U16>(4, 2 * cols);
        ASSERT_EQ(0, Ravell::FastMicroWeaveBCorr(out, m00, m01, m10, m11));
        EXPECT_EQ(100, out[0][0]);
        EXPECT_EQ(1, out[0][1]);   // 3 * 0.5 truncated
        // Output row 2 is the second row of m01. 198.5 is cut, not rounded, like the 1.5 above.
        EXPECT_EQ(198, out[2][1]); // 397 * 0.5 truncated
        for (long j = 1; j < cols; ++j)
        {
            EXPECT_EQ(100, out[0][2 * j]);
            EXPECT_EQ(100, out[0][2 * j + 1]);
            EXPECT_EQ(100, out[1][2 * j]);
            EXPECT_EQ(100, out[1][2 * j + 1]);
        }
    }
    // one black sub-image: all zero, no NaN conversions
    matrix<U16> black = mt::make<U16>(2, 5, U16(0)), grey = mt::make<U16>(2, 5, U16(500));
    // The 7s make sure that the zeros below are really written.
    matrix<U16> out = mt::make<U16>(4, 10, U16(7));
    // The grey planes become 0 as well, since all four are brought to the same mean and a black
    // plane cannot be raised to any other.
    ASSERT_EQ(0, Ravell::FastMicroWeaveBCorr(out, grey, black, grey, grey));
    for (long r = 0; r < 4; ++r)
        for (long c = 0; c < 10; ++c)
            ASSERT_EQ(0, out[r][c]);
}

TEST(Crosstalk, TableGainsAndLimits)
{
    matrix<U16> ir = mt::make<U16>(1, 4), red = mt::make<U16>(1, 4), out = mt::make<U16>(1, 4);
    // The gain table is kept per parameter pair: another pair first, so the first call below builds it.
    ASSERT_FALSE(Ravell::RemoveRIRCrosstalkNew(out, ir, red, 999.0, 1.0).isError());
    // The log is opened after the preparing call, so the message checked below must come from the
    // call under test.
    mt::LogSink log;
    const U16 irv[4] = {101, 100, 1000, 60000};
    const U16 redv[4] = {2000, 500, 1000, 0};
    for (int i = 0; i < 4; ++i)
    {
        ir[0][i] = irv[i];
        red[0][i] = redv[i];
    }
    // The gain is (1000 / red) to the power of the exponent. Red 2000 gives 0.5 and 101 * 0.5 =
    // 50.5 is cut to 50. Red 500 asks for 2, but the applied gain lies slightly below it, so 100
    // becomes 199 and not 200.
    ASSERT_FALSE(Ravell::RemoveRIRCrosstalkNew(out, ir, red, 1000.0, 1.0).isError());
    EXPECT_EQ(50, out[0][0]);
    EXPECT_EQ(199, out[0][1]);
    EXPECT_EQ(1000, out[0][2]);
    EXPECT_EQ(65535, out[0][3]); // red 0 gives the largest gain, the product saturates
    EXPECT_TRUE(log.contains("precalc LUT"));

    // Clearing the log makes the next check meaningful: with unchanged parameters the kept table
    // is used and no new message may appear.
    log.clear();
    matrix<U16> again = mt::make<U16>(1, 4);
    ASSERT_FALSE(Ravell::RemoveRIRCrosstalkNew(again, ir, red, 1000.0, 1.0).isError());
    EXPECT_FALSE(log.contains("precalc LUT"));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(out[0][i], again[0][i]);

    // in place on the infrared input gives the same
    matrix<U16> irCopy = mt::make<U16>(1, 4);
    for (int i = 0; i < 4; ++i)
        irCopy[0][i] = irv[i];
    // Output and infrared input are the same matrix here, so a pixel must be read before it is
    // overwritten and not be needed again afterwards.
    ASSERT_FALSE(Ravell::RemoveRIRCrosstalkNew(irCopy, irCopy, red, 1000.0, 1.0).isError());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(out[0][i], irCopy[0][i]);

    // exponent 0 copies; a negative exponent gives red 0 the gain 0
    ASSERT_FALSE(Ravell::RemoveRIRCrosstalkNew(out, ir, red, 1000.0, 0.0).isError());
    // The gain is 1 for every red value, red 0 included, so even 60000 comes through unchanged.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(irv[i], out[0][i]);
    ASSERT_FALSE(Ravell::RemoveRIRCrosstalkNew(out, ir, red, 1000.0, -1.0).isError());
    EXPECT_EQ(0, out[0][3]);
}

TEST(Crosstalk, SizeChecks)
{
    matrix<U16> a = mt::make<U16>(2, 3), b = mt::make<U16>(3, 2), c = mt::make<U16>(2, 2);
    // The output has the size of red, so the fault is the infrared input. Sizes print as columns x
    // rows, so 2 rows by 3 columns reads (3x2).
    EVT ev = Ravell::RemoveRIRCrosstalkNew(a, b, a, 1.0, 1.0);
    EXPECT_EQ(DataErr, ev.getCode());
    EXPECT_NE(std::string::npos, ev.getMsg().find("red (3x2) and infrared (2x3) image size mismatch"));
    // Here both inputs agree and only the output differs, which gives a separate message.
    ev = Ravell::RemoveRIRCrosstalkNew(c, a, a, 1.0, 1.0);
    EXPECT_NE(std::string::npos, ev.getMsg().find("infrared (3x2) and infrared output (2x2) image size mismatch"));

    std::vector<U16> buf(9217 * 2);
    // 9216 columns is the widest row accepted and 9217 the first refused. Both matrices lie over
    // the same buffer, with the byte count given as columns * 2.
    matrix<U16> ok(1, 9216, Ravell::LinBuf<U16>(buf.data(), 9216 * 2, 0));
    EXPECT_FALSE(Ravell::RemoveRIRCrosstalkNew(ok, ok, ok, 1.0, 1.0).isError());
    matrix<U16> wide(1, 9217, Ravell::LinBuf<U16>(buf.data(), 9217 * 2, 0));
    ev = Ravell::RemoveRIRCrosstalkNew(wide, wide, wide, 1.0, 1.0);
    EXPECT_NE(std::string::npos, ev.getMsg().find("image size too large,  DX=9217,  maximum = 9216"));
}

TEST(Crosstalk, ConcurrentCallsWithDifferentParametersStayConsistent)
{
    matrix<U16> red = mt::make<U16>(8, 64, U16(2000));
    matrix<U16> ir = mt::make<U16>(8, 64, U16(1000));
    // The threads only read red and ir, while each has its own output and its own flag. With
    // different exponents they keep replacing the one kept table.
    auto worker = [&](double exponent, U16 expect, bool& ok)
    {
        ok = true;
        matrix<U16> out = mt::make<U16>(8, 64);
        for (int k = 0; k < 200; ++k)
        {
            Ravell::RemoveRIRCrosstalkNew(out, ir, red, 1000.0, exponent);
            // The first and last pixels are compared, so a table exchanged while an image is being
            // processed would show at one end.
            if (out[7][63] != expect || out[0][0] != expect)
                ok = false;
        }
    };
    bool ok1 = false, ok2 = false;
    // Red 2000 with exponent 1 halves 1000 to 500, while exponent 0 leaves 1000. The two expected
    // values differ, so using the other thread's table is noticed.
    std::thread t1(worker, 1.0, U16(500), std::ref(ok1));
    std::thread t2(worker, 0.0, U16(1000), std::ref(ok2));
    // The flags may be read only after both joins, which also make the threads' writes visible
    // here.
    t1.join();
    t2.join();
    EXPECT_TRUE(ok1);
    EXPECT_TRUE(ok2);
}

TEST(Crosstalk, NotANumberParametersAlwaysRebuildAndGiveZeroGains)
{
    mt::LogSink log;
    matrix<U16> red = mt::make<U16>(1, 3, U16(700)), ir = mt::make<U16>(1, 3, U16(900)), out = mt::make<U16>(1, 3);
    const double nan = std::nan("");
    // NaN never compares equal, not even to itself, so the stored parameters cannot match and the
    // second round must build the table again.
    for (int k = 0; k < 2; ++k)
    {
        // Without this the message of the first round would satisfy the check in the second.
        log.clear();
        ASSERT_FALSE(Ravell::RemoveRIRCrosstalkNew(out, ir, red, nan, 1.0).isError());
        EXPECT_TRUE(log.contains("precalc LUT")) << k;
        EXPECT_EQ(0, out[0][1]);
    }
}

TEST(FastWeave, BrightnessCorrectionRefusesEmptySubImages)
{
    mt::LogSink log;
    matrix<U16> base = mt::make<U16>(2, 2, U16(3));
    matrix<U16> e(base);
    // Width and height are each held in two fields, and all four must be 0 for the view to be
    // empty throughout.
    e.m_aoi.dx = e.m_aoi.dy = 0;
    e.m_aoi_dx = e.m_aoi_dy = 0;
    // The correction needs the mean of each plane, which an empty one does not have. m00 is
    // averaged first, so it is the one named.
    EXPECT_EQ(-1, Ravell::FastMicroWeaveBCorr(e, e, e, e, e));
    EXPECT_TRUE(log.contains("error while calculating average of m00"));
    // The plain weave needs no mean. Twice 0 is 0, so the sizes agree and there is nothing to
    // copy.
    EXPECT_EQ(0, Ravell::FastMicroWeave(e, e, e, e, e));
}
