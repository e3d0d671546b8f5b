// The earlier interleaved 4:3 down-sampling of RGB images and nearest-neighbour scaling of three
// planes: tables, interleaving and unpacking against the image routine called directly.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "KernelTestUtil.h"
#include "OstraIP/OstraMatrixIP_Utils.h"
#include "OstraIP/OstraMatrixIP_downsample.h"
#include "foundation/KivoMem/StandardMemAllocator.h"

using ::testing::HasSubstr;
// Compares the old 4:3 RGB down-sampling with a reference that calls the interleaved image routine
// directly. expected() derives the coefficient tables from the filters with sincSum(), interleaves
// the planes, runs the routine in place and unpacks the result; the tests then demand exact
// equality. Outputs are filled with a marker value first, so pixels that must stay untouched can
// be checked. The nearest-neighbour cases use pixel values that encode their own position, which
// makes the chosen source pixel readable from the result.
typedef OstraRGBImg<unsigned short> Rgb16;

namespace
{
using ostratest::gAlloc;

// Passes n on as the tap count, which the failure case uses to build filters of 15, 17 and 24
// taps.
Ravell::DownsampleFilter lowpass16(double fc, double shiftX = 0, double shiftY = 0, long n = 16)
{
    return kt::windowedSinc(n, fc, shiftX, shiftY);
}

// Evaluates the 16 taps as a band-limited curve at position x by summing sinc(x - m) * p[m]. At a
// whole position such as x = 3 the other terms vanish up to rounding, and the result is p[3].
double sincSum(const double* p, double x)
{
    const double pi = 3.141592653589793;
    double s = 0.0;
    for (int m = 0; m < 16; ++m)
    {
        const double d = x - m;
        // At d = 0 the quotient would be 0/0; its limit is 1, so the tap itself is used.
        s += std::fabs(d) < 1e-10 ? p[m] : std::sin(pi * d) * p[m] / (pi * d);
    }
    return s;
}

// The result the image routine gives for these filters, unpacked into three w x h planes.
std::vector<std::vector<unsigned short>> expected(const Rgb16& in, const Ravell::DownsampleRGBFilters& f, long& w,
                                                  long& h)
{
    w = in[0].DX();
    h = in[0].DY();
    // Rows 0 and 1 hold red shifted in x and y, rows 2 and 3 hold blue. Green has no row, because
    // its taps are used unshifted in both directions.
    double shifted[4][16];
    for (int i = 0; i < 16; ++i)
    {
        shifted[0][i] = sincSum(&f.red.taps[0], i + f.red.shiftX);
        shifted[1][i] = sincSum(&f.red.taps[0], i + f.red.shiftY);
        shifted[2][i] = sincSum(&f.blue.taps[0], i + f.blue.shiftX);
        shifted[3][i] = sincSum(&f.blue.taps[0], i + f.blue.shiftY);
    }
    const double* hs[3] = {shifted[0], &f.green.taps[0], shifted[2]};
    const double* vs[3] = {shifted[1], &f.green.taps[0], shifted[3]};
    // The phases step down by a third, the fraction left over when outputs lie 4/3 of an input
    // pixel apart.
    const double phase[3] = {0.5, 0.16666666666666666, -0.16666666666666666};
    // Nine horizontal tables come first, then nine vertical ones, at 3 * channel + phase: blue at
    // phase 1 uses rows 7 and 16. The storage is static and rewritten by each call, so two calls
    // must not overlap.
    static float tab[18][16];
    float* hc[9];
    float* vc[9];
    for (int c = 0; c < 3; ++c)
        for (int m = 0; m < 3; ++m)
        {
            hc[3 * c + m] = tab[3 * c + m];
            vc[3 * c + m] = tab[9 + 3 * c + m];
            for (int k = 0; k < 16; ++k)
            {
                hc[3 * c + m][k] = float(sincSum(hs[c], k + phase[m]));
                vc[3 * c + m][k] = float(sincSum(vs[c], k + phase[m]));
            }
        }
    // The extra element keeps the buffer from being empty even for an image without pixels.
    std::vector<unsigned short> buf(size_t(w * h * 3) + 1);
    for (long y = 0; y < h; ++y)
        for (long x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                buf[(y * w + x) * 3 + c] = in[c][y][x];
    // The routine works in place and updates w and h to the size of the result. The unpacking
    // below therefore uses the new w as the line length, not the input width.
    EXPECT_EQ(Ravell::OldDown::OldDownsampleImage_4_3_F16(buf.data(), w, h, hc, vc), 0);
    std::vector<std::vector<unsigned short>> planes(3);
    for (int c = 0; c < 3; ++c)
        for (long y = 0; y < h; ++y)
            for (long x = 0; x < w; ++x)
                planes[c].push_back(buf[(y * w + x) * 3 + c]);
    return planes;
}

void randomRgb(Rgb16& m, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> d(0, 65535);
    for (int c = 0; c < 3; ++c)
        for (long y = 0; y < m[c].DY(); ++y)
            for (long x = 0; x < m[c].DX(); ++x)
                m[c][y][x] = (unsigned short)d(rng);
}

void fillRgb(Rgb16& m, unsigned short v)
{
    for (int c = 0; c < 3; ++c)
        for (long y = 0; y < m[c].DY(); ++y)
            for (long x = 0; x < m[c].DX(); ++x)
                m[c][y][x] = v;
}

// The three cutoffs differ, and red and blue have different shifts, so mixing up channels or
// directions changes the result.
Ravell::DownsampleRGBFilters someFilters()
{
    return Ravell::DownsampleRGBFilters{lowpass16(0.30, 0.2, -0.1), lowpass16(0.33), lowpass16(0.28, -0.3, 0.25)};
}

TEST(OldDownsample, ResultIsTheImageRoutinesUnpackedAndTheRestIsKept)
{
    // The cases cover outputs larger and smaller than the result. A 19 x 19 input gives (19 - 15)
    // / 4 * 3 = 3 pixels each way inside a 5 x 5 output, whereas 31 x 23 gives 12 x 6 and is cut
    // to 2 x 2.
    struct Case
    {
        long inW, inH, outW, outH;
    } cases[] = {{19, 19, 5, 5}, {31, 23, 2, 2}, {31, 27, 12, 6}, {40, 35, 30, 30}};
    for (const Case& c : cases)
    {
        Rgb16 in(c.inH, c.inW, Ravell::Alignment()), out(c.outH, c.outW, Ravell::Alignment());
        randomRgb(in, unsigned(c.inW * 100 + c.inH));
        fillRgb(out, 7);
        Ravell::DownsampleRGBFilters f = someFilters();
        long w = 0, h = 0;
        const auto want = expected(in, f, w, h);
        // The integer division must come first: for 40 columns, 25 / 4 is 6 and the width is 18.
        EXPECT_EQ(w, (c.inW - 15) / 4 * 3);
        EXPECT_EQ(h, (c.inH - 15) / 4 * 3);
        ASSERT_TRUE(Ravell::OldDown::OldDownsampleRGB4_3_F16(out, in, f));
        for (int p = 0; p < 3; ++p)
            for (long y = 0; y < c.outH; ++y)
                for (long x = 0; x < c.outW; ++x)
                {
                    // Inside the result the pixels must match exactly; beyond it the output keeps
                    // its fill value.
                    if (y < h && x < w)
                        ASSERT_EQ(out[p][y][x], want[p][y * w + x]) << p << " " << x << "," << y;
                    else
                        ASSERT_EQ(out[p][y][x], 7) << p << " " << x << "," << y;
                }
    }
}

TEST(OldDownsample, InputBelowNineteenWritesNothing)
{
    // Just the height is too small; the width of 40 would do. With 18 lines, (18 - 15) / 4 is 0,
    // so there is no output line, yet the call still reports success.
    for (long size : {18L, 10L, 3L, 0L})
    {
        Rgb16 in(size, 40, Ravell::Alignment()), out(4, 4, Ravell::Alignment());
        randomRgb(in, 3);
        fillRgb(out, 9);
        Ravell::DownsampleRGBFilters f = someFilters();
        EXPECT_TRUE(Ravell::OldDown::OldDownsampleRGB4_3_F16(out, in, f)) << size;
        for (int p = 0; p < 3; ++p)
            for (long y = 0; y < 4; ++y)
                for (long x = 0; x < 4; ++x)
                    ASSERT_EQ(out[p][y][x], 9);
    }
}

TEST(OldDownsample, GreenShiftsHaveNoEffect)
{
    Rgb16 in(31, 31, Ravell::Alignment()), a(12, 12, Ravell::Alignment()), b(12, 12, Ravell::Alignment());
    randomRgb(in, 11);
    Ravell::DownsampleRGBFilters f = someFilters();
    ASSERT_TRUE(Ravell::OldDown::OldDownsampleRGB4_3_F16(a, in, f));
    // The same filters with other green shifts must give identical pixels in each channel. The red
    // shift further down is the counter-check that shifts are read at all.
    f.green.shiftX = 0.4;
    f.green.shiftY = -0.35;
    ASSERT_TRUE(Ravell::OldDown::OldDownsampleRGB4_3_F16(b, in, f));
    for (int p = 0; p < 3; ++p)
        for (long y = 0; y < 12; ++y)
            for (long x = 0; x < 12; ++x)
                ASSERT_EQ(a[p][y][x], b[p][y][x]);
    // while a red shift does change red
    f.red.shiftX += 0.5;
    ASSERT_TRUE(Ravell::OldDown::OldDownsampleRGB4_3_F16(b, in, f));
    bool differs = false;
    for (long y = 0; y < 12; ++y)
        for (long x = 0; x < 12; ++x)
            differs = differs || a[0][y][x] != b[0][y][x];
    EXPECT_TRUE(differs);
}

TEST(OldDownsample, FilterOtherThanSixteenTapsIsLoggedAndFalse)
{
    // which is the index of the channel that gets the wrong length; the other two keep 16 taps, so
    // each channel's check is exercised alone.
    struct Case
    {
        int which;
        long taps;
    } cases[] = {{0, 24}, {1, 15}, {2, 17}};
    for (const Case& c : cases)
    {
        Rgb16 in(31, 31, Ravell::Alignment()), out(12, 12, Ravell::Alignment());
        randomRgb(in, 5);
        fillRgb(out, 3);
        Ravell::DownsampleRGBFilters f = someFilters();
        // Pointers into f, so the assignment below replaces the filter inside the set that is
        // passed on.
        Ravell::DownsampleFilter* which[3] = {&f.red, &f.green, &f.blue};
        *which[c.which] = lowpass16(0.3, 0, 0, c.taps);
        kt::LogSink log;
        EXPECT_FALSE(Ravell::OldDown::OldDownsampleRGB4_3_F16(out, in, f));
        const std::string text = log.text();
        EXPECT_THAT(text, HasSubstr("old 4:3 downsampling failed: "));
        EXPECT_THAT(text,
                    HasSubstr("old 4:3 downsampling needs filter of size 16, can't use " + std::to_string(c.taps)));
        EXPECT_THAT(text, HasSubstr("Ravell::OldDown::OldDownsampleRGB4_3_F16"));
        EXPECT_THAT(text, HasSubstr("InternErr"));
        // A refused filter must leave the output as it was.
        for (int p = 0; p < 3; ++p)
            for (long y = 0; y < 12; ++y)
                for (long x = 0; x < 12; ++x)
                    ASSERT_EQ(out[p][y][x], 3);
    }
}

TEST(DownsampleRgbNN, CopiesPicksAndRefuses)
{
    // The constructor takes planes, lines and columns in that order.
    Ravell::img<unsigned short> in(3, 5, 5, Ravell::Alignment(), gAlloc), same(3, 5, 5, Ravell::Alignment(), gAlloc);
    for (int p = 0; p < 3; ++p)
        for (long y = 0; y < 5; ++y)
            for (long x = 0; x < 5; ++x)
                in.m_planes[p][y][x] = (unsigned short)(1000 * p + 10 * y + x);
    ASSERT_FALSE(Ravell::downsampleRGB_NN(same, in).isError());
    for (int p = 0; p < 3; ++p)
        for (long y = 0; y < 5; ++y)
            for (long x = 0; x < 5; ++x)
                ASSERT_EQ(same.m_planes[p][y][x], in.m_planes[p][y][x]);

    // 5 x 5 to 3 x 3 takes lines and columns 0, 2 and 4
    Ravell::img<unsigned short> small(3, 3, 3, Ravell::Alignment(), gAlloc);
    ASSERT_FALSE(Ravell::downsampleRGB_NN(small, in).isError());
    for (int p = 0; p < 3; ++p)
        for (long y = 0; y < 3; ++y)
            for (long x = 0; x < 3; ++x)
                ASSERT_EQ(small.m_planes[p][y][x], 1000 * p + 20 * y + 2 * x);

    // Two planes are refused both as output and, further down, as input.
    Ravell::img<unsigned short> two(2, 3, 3, Ravell::Alignment(), gAlloc);
    two.m_planes[0][0][0] = 4;
    ErrorValue ev = Ravell::downsampleRGB_NN(two, in);
    EXPECT_TRUE(ev.isError());
    // The error carries code 0, so isError() and not the code tells whether the call failed.
    EXPECT_EQ(ev.getCode(), 0);
    EXPECT_EQ(ev.getMsg(), "downsampleRGB_NN needs images with a least 3 color channels");
    EXPECT_EQ(two.m_planes[0][0][0], 4);
    EXPECT_EQ(Ravell::downsampleRGB_NN(small, two).getMsg(),
              "downsampleRGB_NN needs images with a least 3 color channels");

    Ravell::img<unsigned short> big(3, 6, 6, Ravell::Alignment(), gAlloc);
    ev = Ravell::downsampleRGB_NN(big, in);
    EXPECT_TRUE(ev.isError());
    EXPECT_THAT(ev.getMsg(), HasSubstr("can't downsample since output image size [6][6] is larger than input image "
                                       "size [5][5]"));
    // This message has a caller note appended, so it is matched in parts, while the channel
    // message above is compared whole.
    EXPECT_THAT(ev.getMsg(), HasSubstr("\n  (called by OstraMatrixIP_downsample"));
    EXPECT_THAT(ev.getMsg(), HasSubstr("Ravell::downsampleRGB_NN"));
}

TEST(DownsampleRgbNN, RgbImages)
{
    // big has the same five lines as the input but seven columns, so one dimension that is too
    // large is enough for a refusal.
    Rgb16 in(5, 5, Ravell::Alignment()), out(3, 3, Ravell::Alignment()), big(5, 7, Ravell::Alignment());
    for (int p = 0; p < 3; ++p)
        for (long y = 0; y < 5; ++y)
            for (long x = 0; x < 5; ++x)
                in[p][y][x] = (unsigned short)(1000 * p + 10 * y + x);
    ASSERT_FALSE(Ravell::downsampleRGB_NN(out, in).isError());
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(out[p][2][1], 1000 * p + 40 + 2);
    ErrorValue ev = Ravell::downsampleRGB_NN(big, in);
    EXPECT_THAT(ev.getMsg(), HasSubstr("is larger than input image size"));
    EXPECT_THAT(ev.getMsg(), HasSubstr("(called by "));
}
} // namespace
