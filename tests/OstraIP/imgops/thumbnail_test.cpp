/*
 * Checks three ways to scale an image: thumbnails whose long side has a given size, picking the
 * nearest line and column, and an in-place 4:3 filter on interleaved samples with its sinc
 * interpolation. createThumbnail works through Resample, so the limits and messages of that
 * function show up here, wrapped in the caller's context, and a failure leaves the thumbnail
 * empty. Cases that check positions encode the source position in the sample value, so a result
 * tells which pixel was taken.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ImgOpsTestUtil.h"
#include "OstraIP/OstraMatrixIP_Utils.h"

using Ravell::img;
using Ravell::matrix;

namespace
{
img<unsigned short> makeImage(SInt planes, SInt rows, SInt cols)
{
    img<unsigned short> im(planes, rows, cols, Ravell::Alignment(), Kivo::Memory::StandardMemAllocator());
    for (SInt p = 0; p < planes; ++p)
        io::fillView(im.m_planes[p], [p](SInt, SInt) { return 1000 * (p + 1); });
    return im;
}

void expectEmpty(const img<unsigned short>& thumb)
{
    EXPECT_EQ(thumb.m_dc, 0);
    EXPECT_TRUE(thumb.m_planes.empty());
}
} // namespace

TEST(Thumbnail, LandscapeAndPortrait)
{
    struct Case
    {
        SInt rows, cols, planes;
        int size;
        SInt tRows, tCols, tPlanes;
        const char* logLine;
    };
    // The factor is the long side divided by the size, and the short side is cut, not rounded:
    // 1920 / 200 = 9.6, and 1080 / 9.6 = 112.5 gives 112. A factor below 1 enlarges, as 60 / 120 =
    // 0.5 does. Of five planes four are kept.
    const std::vector<Case> cases = {
        {1080, 1920, 3, 200, 112, 200, 3, "thumb : pixmapFactor 9.600000 : size 1920x1080 -> 200x112"},
        {1920, 1080, 3, 200, 200, 112, 3, "thumb : pixmapFactor 9.600000 : size 1080x1920 -> 112x200"},
        {100, 100, 5, 20, 20, 20, 4, "thumb : pixmapFactor 5.000000 : size 100x100 -> 20x20"},
        {40, 60, 4, 120, 80, 120, 4, "thumb : pixmapFactor 0.500000 : size 60x40 -> 120x80"},
    };
    for (const Case& c : cases)
    {
        const img<unsigned short> src = makeImage(c.planes, c.rows, c.cols);
        img<unsigned short> thumb;
        io::LogSink sink;
        const ErrorValue ev = Ravell::createThumbnail(thumb, c.size, src);
        ASSERT_FALSE(ev.isError()) << ev.getMsg();
        EXPECT_TRUE(sink.contains(c.logLine)) << sink.text();
        ASSERT_EQ(thumb.m_dc, c.tPlanes);
        ASSERT_EQ((SInt)thumb.m_planes.size(), c.tPlanes);
        for (SInt p = 0; p < c.tPlanes; ++p)
        {
            const matrix<unsigned short>& m = thumb.m_planes[p];
            ASSERT_EQ(m.DY(), c.tRows);
            ASSERT_EQ(m.DX(), c.tCols);
            const int v = 1000 * (int)(p + 1);
            // the fixed-point weights lose a few code values of a flat plane, never gain
            for (SInt y = 1; y + 1 < m.DY(); y += 7)
                for (SInt x = 1; x + 1 < m.DX(); x += 5)
                {
                    ASSERT_LE(m[y][x], v);
                    ASSERT_GE(m[y][x], v - 4) << p << " " << y << " " << x;
                }
        }
    }
}

TEST(Thumbnail, FailuresLeaveAnEmptyThumbnail)
{
    struct Case
    {
        SInt planes, rows, cols;
        int size;
        const char* text;
    };
    // 1000 / 200 = 5 brings a single row to 0.2, cut to 0 rows. For 10 x 10 at size 2000 the
    // factor is 0.005 and the scale 200, above the limit of 100. For 200 columns at size 17000 the
    // scale of 85 is accepted, so the line length is what stops the call.
    const std::vector<Case> cases = {
        {2, 20, 20, 10, "Hi-res image needs at least 3 color channels to create a thumbnail image."},
        {0, 0, 0, 10, "Hi-res image needs at least 3 color channels to create a thumbnail image."},
        {3, 20, 20, 0, "thumbnail size 0 is below 1"},
        {3, 20, 20, -4, "thumbnail size -4 is below 1"},
        // the short side rounds to zero
        {3, 1, 1000, 200, "thumbnail of 200x0 from 1000x1 would be empty"},
        {3, 1000, 3, 100, "thumbnail of 0x100 from 3x1000 would be empty"},
        // scale 1/f beyond what Resample accepts
        {3, 10, 10, 2000, "out of range [0.01 .. 100]"},
        // thumbnail wider than a resampled line may be
        {3, 10, 200, 17000, "to large, Linit is 16384"},
    };
    for (const Case& c : cases)
    {
        const img<unsigned short> src = c.planes > 0 ? makeImage(c.planes, c.rows, c.cols) : img<unsigned short>();
        // The thumbnail starts with three planes, so finding it empty shows that the failed call
        // discarded them.
        img<unsigned short> thumb = makeImage(3, 8, 8);
        io::LogSink sink;
        const ErrorValue ev = Ravell::createThumbnail(thumb, c.size, src);
        ASSERT_TRUE(ev.isError()) << c.text;
        EXPECT_NE(ev.getMsg().find(c.text), std::string::npos) << ev.getMsg();
        EXPECT_TRUE(sink.contains("failed to create thumbnail image: ")) << sink.text();
        expectEmpty(thumb);
    }
}

TEST(Thumbnail, ResampleErrorNamesTheCaller)
{
    const img<unsigned short> src = makeImage(3, 10, 10);
    img<unsigned short> thumb;
    const ErrorValue ev = Ravell::createThumbnail(thumb, 2000, src);
    ASSERT_TRUE(ev.isError());
    EXPECT_EQ(ev.getCode(), ParamErr);
    // Propagated: the caller's context first, then "\n  - " and Resample's own message.
    const std::string msg = ev.getMsg();
    // rfind with position 0 tests for a prefix. What follows each file name and colon is left out
    // of the comparison, and searching from sep makes sure that Resample's part comes after the
    // caller's.
    EXPECT_EQ(msg.rfind("called by OstraThumbnail.cpp:", 0), 0u) << msg;
    const size_t sep = msg.find(" Ravell::createThumbnail\n  - OstraMatrixIP_Utils.cpp:");
    ASSERT_NE(sep, std::string::npos) << msg;
    EXPECT_NE(msg.find("Ravell::Resample: <ParamErr>  ScaleY=200.000, ScaleX=200.000 out of range [0.01 .. 100]", sep),
              std::string::npos)
        << msg;
}

TEST(Thumbnail, OwnErrorsNameTheEntryPoint)
{
    img<unsigned short> thumb;
    const ErrorValue ev = Ravell::createThumbnail(thumb, 0, makeImage(3, 10, 10));
    ASSERT_TRUE(ev.isError());
    EXPECT_NE(ev.getMsg().find(" Ravell::createThumbnail: <ParamErr>  thumbnail size 0 is below 1"), std::string::npos)
        << ev.getMsg();
}

TEST(DownsampleNN, PicksLinesAndColumns)
{
    struct Case
    {
        SInt inRows, inCols, outRows, outCols;
        std::vector<SInt> rows, cols; // source line / column of each destination one
    };
    const std::vector<Case> cases = {
        {5, 5, 3, 3, {0, 2, 4}, {0, 2, 4}},
        {4, 4, 3, 3, {0, 1, 3}, {0, 1, 3}},
        // 13/11 in single precision times 11 is 12.999999
        {14, 3, 12, 3, {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12}, {0, 1, 2}},
        {6, 6, 6, 6, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}},
        {5, 7, 1, 1, {0}, {0}},
    };
    for (const Case& c : cases)
    {
        auto src = io::makeMatrix<unsigned short>(c.inRows, c.inCols);
        io::fillView(src, [](SInt y, SInt x) { return y * 100 + x; });
        auto dst = io::makeMatrix<unsigned short>(c.outRows, c.outCols);
        const ErrorValue ev = Ravell::downsample_NN(dst, src);
        ASSERT_FALSE(ev.isError()) << ev.getMsg();
        for (SInt i = 0; i < c.outRows; ++i)
            for (SInt j = 0; j < c.outCols; ++j)
                EXPECT_EQ(dst[i][j], c.rows[i] * 100 + c.cols[j])
                    << c.inRows << "->" << c.outRows << " at " << i << "," << j;
    }
}

TEST(DownsampleNN, LargerDestinationIsRefused)
{
    auto src = io::makeMatrix<unsigned short>(4, 6);
    // One dimension too large is enough: the first size has a line too many, the second a column.
    for (auto size : {std::make_pair(5L, 6L), std::make_pair(4L, 7L)})
    {
        auto dst = io::makeMatrix<unsigned short>(size.first, size.second);
        io::fillFrame<unsigned short>(dst, 321);
        const ErrorValue ev = Ravell::downsample_NN(dst, src);
        ASSERT_TRUE(ev.isError());
        EXPECT_EQ(ev.getCode(), DataErr);
        const std::string text = "can't downsample since output image size [" + std::to_string(size.first) + "][" +
                                 std::to_string(size.second) + "] is larger than input image size [4][6]";
        EXPECT_NE(ev.getMsg().find(text), std::string::npos) << ev.getMsg();
        EXPECT_EQ(ev.getMsg().rfind("OstraMatrixIP_downsample.h:", 0), 0u) << ev.getMsg();
        for (SInt y = 0; y < dst.DY(); ++y)
            for (SInt x = 0; x < dst.DX(); ++x)
                ASSERT_EQ(dst[y][x], 321);
    }
}

namespace
{
// Nine tables of 16 taps, table 3 * channel + phase; `tap` at position `at`, the rest 0.
struct Bank
{
    float taps[9][16] = {};
    // These point into the object's own taps, so a copied Bank would still refer to the one it was
    // copied from.
    float* ptr[9];
    Bank(float tap, int at)
    {
        for (int f = 0; f < 9; ++f)
        {
            taps[f][at] = tap;
            ptr[f] = taps[f];
        }
    }
};

std::vector<unsigned short> interleaved(long w, long h)
{
    std::vector<unsigned short> buf((size_t)(w * h * 3));
    for (long y = 0; y < h; ++y)
        for (long x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                buf[(size_t)((y * w + x) * 3 + c)] = (unsigned short)(y * 1000 + x * 10 + c);
    return buf;
}
} // namespace

TEST(OldDownsample, PicksPhasesWithSingleTaps)
{
    long w = 31, h = 31;
    std::vector<unsigned short> buf = interleaved(w, h);
    Bank hb(1.0f, 0), vb(1.0f, 0);
    // Width and height are passed by reference and come back as the new size, and the result is
    // packed from the start of buf with 12 pixels to a line. The last window begins at 4 * 3 + 2 =
    // 14 and ends at sample 29.
    ASSERT_EQ(Ravell::OldDown::OldDownsampleImage_4_3_F16(buf.data(), w, h, hb.ptr, vb.ptr), 0);
    ASSERT_EQ(w, 12);
    ASSERT_EQ(h, 12);
    // output 3k + p of each pass is input 4k + p
    for (long j = 0; j < 12; ++j)
        for (long i = 0; i < 12; ++i)
            for (int c = 0; c < 3; ++c)
            {
                const long sy = 4 * (j / 3) + j % 3, sx = 4 * (i / 3) + i % 3;
                ASSERT_EQ(buf[(size_t)((j * 12 + i) * 3 + c)], sy * 1000 + sx * 10 + c) << j << "," << i;
            }
}

TEST(OldDownsample, ClampsAndTruncates)
{
    long w = 19, h = 19;
    // On a flat image the tap position does not matter, only the gain: 40000 * 2 = 80000 is
    // clamped to 65535, and further down a gain of -1 is clamped to 0.
    std::vector<unsigned short> buf((size_t)(w * h * 3), 40000);
    Bank dbl(2.0f, 5), one(1.0f, 5);
    ASSERT_EQ(Ravell::OldDown::OldDownsampleImage_4_3_F16(buf.data(), w, h, dbl.ptr, one.ptr), 0);
    ASSERT_EQ(w, 3);
    ASSERT_EQ(h, 3);
    for (int i = 0; i < 27; ++i)
        EXPECT_EQ(buf[(size_t)i], 65535);

    // The call before stored the new size of 3 in w and h, so both are set again for the next
    // buffer.
    w = 19, h = 19;
    std::vector<unsigned short> buf2((size_t)(w * h * 3), 40000);
    Bank neg(-1.0f, 3), third(0.333f, 2);
    ASSERT_EQ(Ravell::OldDown::OldDownsampleImage_4_3_F16(buf2.data(), w, h, neg.ptr, one.ptr), 0);
    EXPECT_EQ(buf2[0], 0);
    w = 19, h = 19;
    std::vector<unsigned short> buf3((size_t)(w * h * 3), 40000);
    ASSERT_EQ(Ravell::OldDown::OldDownsampleImage_4_3_F16(buf3.data(), w, h, third.ptr, one.ptr), 0);
    // 0.333 * 16384 = 5455.87 -> 5455; 40000 * 5455 / 16384 = 13317.87 -> 13317
    EXPECT_EQ(buf3[0], 13317);
}

TEST(OldDownsample, SmallInputsGiveNoResult)
{
    // A side of 19 still gave 3 pixels above, 18 gives none. The return value is 0 in both cases,
    // so a caller has to look at w and h.
    for (long size : {18L, 15L, 10L, 1L})
    {
        long w = size, h = size;
        std::vector<unsigned short> buf = interleaved(w, h);
        const std::vector<unsigned short> before = buf;
        Bank hb(1.0f, 0), vb(1.0f, 0);
        EXPECT_EQ(Ravell::OldDown::OldDownsampleImage_4_3_F16(buf.data(), w, h, hb.ptr, vb.ptr), 0);
        EXPECT_EQ(w, 0);
        EXPECT_EQ(h, 0);
        EXPECT_EQ(buf, before);
    }
}

TEST(OldDownsample, SincInterpolation)
{
    double samples[16] = {};
    for (int i = 0; i < 16; ++i)
        samples[i] = i * i + 1.0;
    // At a whole position the sinc is 1 for that sample and 0 for the others, so the samples come
    // back. The tolerance covers sin(k * pi), which is not exactly 0 in floating point.
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(Ravell::OldDown::old_fir_ip(i, samples), samples[i], 1e-9);
    double delta[16] = {1.0};
    // With a single 1 at position 0 the result is the sinc itself: sin(pi / 2) / (pi / 2) = 2 /
    // pi, about 0.637. At -1.5 it is about -0.212, so positions before the first sample are
    // accepted.
    EXPECT_NEAR(Ravell::OldDown::old_fir_ip(0.5, delta), 2.0 / M_PI, 1e-15);
    EXPECT_NEAR(Ravell::OldDown::old_fir_ip(-1.5, delta), std::sin(-1.5 * M_PI) / (-1.5 * M_PI), 1e-15);
}
