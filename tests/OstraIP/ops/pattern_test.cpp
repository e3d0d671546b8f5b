// Synthetic patterns: ramp rounding, Gaussian spots, circles, zone plate and cosine dots.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "OpsTestUtil.h"

using namespace opstest;
using Ravell::matrix;

// Draws synthetic patterns into small matrices and compares them with values computed from the
// formula in the test itself. Where a pattern covers just part of a matrix, the background is
// filled with a known value first, so that elements written by mistake stand out. The cosine dot
// reads its background as well and reports failure through an ErrorValue, so its tests also cover
// error codes, message texts and what a refused call leaves behind. Each test builds its own
// matrices.
TEST(Pattern, XRampRoundsHalvesAwayFromZero)
{
    matrix<unsigned char> wide = make<unsigned char>(2, 256);
    wide.setXRamp(0, 255);
    for (long c = 0; c < 256; ++c)
        ASSERT_EQ(wide[1][c], c);
    // The middle of 0..5 is 2.5 and becomes 3. The falling ramp below gives -2.5 and then -3, so
    // the rounding is symmetric about zero, while the double ramp keeps its 2.5.
    matrix<unsigned char> three = make<unsigned char>(1, 3);
    three.setXRamp(0, 5);
    EXPECT_EQ(elements(three), (std::vector<unsigned char>{0, 3, 5}));
    matrix<int> down = make<int>(1, 3);
    down.setXRamp(0, -5);
    EXPECT_EQ(elements(down), (std::vector<int>{0, -3, -5}));
    matrix<double> d = make<double>(1, 3);
    d.setXRamp(0.0, 5.0);
    EXPECT_EQ(elements(d), (std::vector<double>{0.0, 2.5, 5.0}));
    // With a single column there is no distance to spread the ramp over, and the start value 7 is
    // expected in each row.
    matrix<short> one = make<short>(2, 1);
    one.setXRamp(7, 9);
    EXPECT_EQ(elements(one), (std::vector<short>{7, 7}));
}

TEST(Pattern, GaussTruncatesForIntegers)
{
    matrix<double> d = make<double>(5, 5);
    d.setGauss(2, 2, 1, 1, 100);
    EXPECT_DOUBLE_EQ(d[2][2], 100.0);
    EXPECT_DOUBLE_EQ(d[2][3], 100.0 * std::exp(-0.5));
    EXPECT_DOUBLE_EQ(d[3][2], 100.0 * std::exp(-0.5));
    matrix<unsigned char> u = make<unsigned char>(5, 5);
    // 100 * exp(-0.5) is about 60.65. The expected 60 shows that the fraction is cut off, since
    // rounding would give 61.
    u.setGauss(2, 2, 1, 1, 100);
    EXPECT_EQ(u[2][3], 60);
    // Different spreads along rows and columns.
    matrix<double> e = make<double>(5, 5);
    // The third argument is the spread along the rows and the fourth along the columns. One step
    // down gives exp(-1 / (2 * 2 * 2)) = exp(-0.125), one step to the right exp(-1 / 2) =
    // exp(-0.5).
    e.setGauss(2, 2, 2, 1, 1);
    EXPECT_DOUBLE_EQ(e[2][3], std::exp(-0.5));
    EXPECT_DOUBLE_EQ(e[3][2], std::exp(-0.125));
}

TEST(Pattern, ThresholdedGaussWritesOnlyItsBox)
{
    // A Gaussian with a positive peak is never negative, so -1 marks elements that were not
    // written. The direct neighbours of the centre have about 60.65 and pass the threshold of 50;
    // the diagonal ones have about 36.79 and must not be written.
    matrix<double> d = constant<double>(9, 9, -1.0);
    d.setGauss(4, 4, 1, 1, 100, 50);
    long writtenCount = 0;
    for (long r = 0; r < 9; ++r)
        for (long c = 0; c < 9; ++c)
            if (d[r][c] != -1.0)
            {
                ++writtenCount;
                EXPECT_GE(d[r][c], 50.0);
            }
    EXPECT_EQ(d[4][4], 100.0);
    EXPECT_GT(writtenCount, 1);

    matrix<double> none = constant<double>(9, 9, -1.0);
    // A threshold equal to the peak, or above it, leaves the whole matrix as it was, the centre
    // included.
    none.setGauss(4, 4, 1, 1, 100, 100);
    none.setGauss(4, 4, 1, 1, 100, 200);
    EXPECT_EQ(elements(none), std::vector<double>(81, -1.0));

    matrix<double> top = constant<double>(5, 5, -1.0);
    // The centre lies on the first row, so half of the spot falls outside the matrix. The part
    // inside must still be drawn.
    top.setGauss(0, 2, 1, 1, 100, 10);
    EXPECT_EQ(top[0][2], 100.0);
}

TEST(Pattern, CircleWritesTheDiscOnly)
{
    matrix<unsigned char> m = constant<unsigned char>(20, 20, 0);
    m.setCircle(10, 10, 3, 7);
    // The radius is inclusive: [13][10] and [10][7] lie exactly 3 away, giving 9 <= 9, and belong
    // to the disc.
    for (long r = 0; r < 20; ++r)
        for (long c = 0; c < 20; ++c)
            EXPECT_EQ(m[r][c], (c - 10) * (c - 10) + (r - 10) * (r - 10) <= 9 ? 7 : 0) << r << "," << c;
    EXPECT_EQ(m[13][10], 7);
    EXPECT_EQ(m[10][7], 7);

    matrix<unsigned char> corner = constant<unsigned char>(5, 5, 0);
    // The centre may lie outside the matrix. From (-1, -1) with radius 2, element [0][0] has the
    // squared distance 2 <= 4, but [0][1] already has 1 + 4 = 5, so a single element is set.
    corner.setCircle(-1, -1, 2, 1);
    EXPECT_EQ(elements(corner),
              (std::vector<unsigned char>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(Pattern, RingSpansTheUnsignedRange)
{
    matrix<unsigned char> u = make<unsigned char>(32, 32);
    u.setRing(16, 16, 127.5, 3.0, 2.0);
    // The centre is 127 for unsigned char but 0 for double, so the unsigned pattern swings around
    // the middle of its range. The loop below checks that it comes near both ends.
    EXPECT_EQ(u[16][16], 127);
    matrix<double> d = make<double>(32, 32);
    d.setRing(16, 16, 1.0, 3.0, 2.0);
    EXPECT_EQ(d[16][16], 0.0);
    bool low = false, high = false;
    for (long r = 0; r < 32; ++r)
        for (long c = 0; c < 32; ++c)
        {
            low = low || u[r][c] < 20;
            high = high || u[r][c] > 235;
        }
    EXPECT_TRUE(low && high);
}

TEST(Pattern, BrightCosineDot)
{
    matrix<unsigned short> m = constant<unsigned short>(101, 101, 0);
    unsigned short sum = 0;
    SInt count = 0;
    ErrorValue ev = m.setCosDot(50, 50, 10, true, &sum, &count);
    ASSERT_FALSE(ev.isError()) << ev.getMsg();
    EXPECT_EQ(m[50][50], 65535);
    long inside = 0;
    unsigned short expectSum = 0;
    for (long r = 0; r < 101; ++r)
        for (long c = 0; c < 101; ++c)
        {
            // The edge is exclusive here, unlike in setCircle: an element at distance exactly 10
            // has d2 = 100 and must stay 0.
            const long d2 = (r - 50) * (r - 50) + (c - 50) * (c - 50);
            if (d2 < 100)
            {
                ++inside;
                EXPECT_GT(m[r][c], 0) << r << "," << c;
                // The sum is kept in 16 bits and wraps, as the centre alone contributes 65535. The
                // cast reduces the expected sum modulo 65536 in the same way.
                expectSum = static_cast<unsigned short>(expectSum + m[r][c]);
            }
            else
                EXPECT_EQ(m[r][c], 0);
        }
    EXPECT_EQ(count, inside);
    EXPECT_EQ(sum, expectSum);
    EXPECT_TRUE(m.setCosDot(50, 50, 10, true, nullptr, nullptr).isError()); // background no longer 0
}

TEST(Pattern, CosineDotChecks)
{
    struct Case
    {
        long size;
        double cy, cx, radius;
        const char* text;
    };
    // The rows move from the radius over the centre to the four sides of the dot. The sides are
    // centre minus or plus radius, for example 5 - 4.5 = 0.5 on the left, and must lie between 1
    // and size - 1. The texts are matched character for character.
    const Case cases[] = {
        {101, 50, 50, 0.5, "radius=0.500000 to small, min=1.0"},
        {100, 50, 50, 51, "radius=51.000000 to large"},
        {100, 50, 0.5, 4, "cx=0.500000 too small, min=1"},
        {100, 50, 99.5, 4, "cx=99.500000 too large, max=99"},
        {100, 0, 50, 4, "cy=0.000000 too small, min=1"},
        {100, 100, 50, 4, "cy=100.000000 too large, max=99"},
        {100, 50, 5, 4.5, "dot is not completely inside image: cx=5.000000, radius=4.500000, left=0.500000, min=1"},
        {100, 50, 97, 4.5,
         "dot is not completely inside image: cx=97.000000, radius=4.500000, right=101.500000, max=99"},
        {100, 3, 50, 4.5, "dot is not completely inside image: cy=3.000000, radius=4.500000, top=-1.500000, min=1"},
        {100, 96, 50, 4.5, "dot is not completely inside image: cy=96.000000, radius=4.500000, bot=100.500000, max=99"},
    };
    for (const Case& k : cases)
    {
        matrix<unsigned short> m = constant<unsigned short>(k.size, k.size, 0);
        ErrorValue ev = m.setCosDot(k.cy, k.cx, k.radius, true, nullptr, nullptr);
        ASSERT_TRUE(ev.isError()) << k.text;
        EXPECT_EQ(ev.getCode(), ParamErr);
        EXPECT_NE(ev.getMsg().find("OstraMatrixPOD:"), std::string::npos) << ev.getMsg();
        // Searching for the code together with the text ties the text to the place right after
        // <ParamErr>, so extra words in between would fail.
        EXPECT_NE(ev.getMsg().find(std::string("<ParamErr>  ") + k.text), std::string::npos) << ev.getMsg();
        // A refused call must not have drawn part of the dot.
        EXPECT_EQ(elements(m), std::vector<unsigned short>(static_cast<size_t>(k.size * k.size), 0));
    }
}

TEST(Pattern, DarkDotNeedsAWhiteBackground)
{
    matrix<unsigned short> m = constant<unsigned short>(21, 21, 0);
    SInt count = -1;
    ErrorValue ev = m.setCosDot(10, 10, 3, false, nullptr, &count);
    ASSERT_TRUE(ev.isError());
    EXPECT_EQ(ev.getCode(), DataErr);
    // [8][8] is the first element inside the dot in row order. Row 7 is at least 3 away, which is
    // already outside, while [8][8] has the squared distance 4 + 4 = 8 < 9.
    EXPECT_NE(ev.getMsg().find("image is not 65535 at dot position: this[8][8]=0"), std::string::npos) << ev.getMsg();
    // On failure the output count is left alone, so the caller still sees its own -1.
    EXPECT_EQ(count, -1);

    matrix<float> w = constant<float>(21, 21, 65535.f);
    ASSERT_FALSE(w.setCosDot(10, 10, 3, false, nullptr, &count).isError());
    EXPECT_EQ(w[10][10], 0.f);
    EXPECT_EQ(w[0][0], 65535.f);
}
