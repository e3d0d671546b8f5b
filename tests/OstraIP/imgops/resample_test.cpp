/*
 * Checks, with results worked out by hand, how a plane is resampled by a scale and an offset and
 * how a 0/1 mask is filtered by its 3x3 neighbour counts. A typical case builds small planes,
 * marks the destination with a fill value, makes the call and reads back samples, error text or
 * log lines. The fill value separates a refused call, which leaves the destination alone, from a
 * successful one, which writes 0 where the source has nothing. Resample hands back an ErrorValue,
 * while Morphology9 returns 0 or throws one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "ImgOpsTestUtil.h"
#include "OstraIP/OstraMatrixIP_Utils.h"

using Ravell::matrix;
using Ravell::Resample;

namespace
{
// One sample before and after an identity copy; the index of a case is also its column in the
// planes.
template <class T>
struct IdentityCase
{
    T in;
    T out;
};
} // namespace

// Weights are scaled by 65535: an identity copy loses one or two code values.
TEST(Resample, IdentityLosesACodeValue16)
{
    // The expected values fit v * 65535 * 65535 / 2^32, cut once at the end. 2 gives 1.99994 and
    // becomes 1, where a cut after each direction would end at 0. 32768 lands just above 32767 and
    // 32769 just below 32768, so both become 32767.
    const std::vector<IdentityCase<unsigned short>> cases = {{0, 0},         {1, 0},         {2, 1},        {1000, 999},
                                                             {32768, 32767}, {32769, 32767}, {65535, 65533}};
    auto src = io::makeMatrix<unsigned short>(3, (SInt)cases.size());
    auto dst = io::makeMatrix<unsigned short>(3, (SInt)cases.size());
    io::fillView(src, [&](SInt, SInt x) { return cases[x].in; });
    io::fillFrame<unsigned short>(dst, 7);
    ASSERT_FALSE(Resample(dst, src, 1.0, 1.0, 0.0, 0.0, 1).isError());
    for (SInt y = 0; y < 3; ++y)
        for (size_t x = 0; x < cases.size(); ++x)
            EXPECT_EQ(dst[y][x], cases[x].out) << "value " << cases[x].in;
}

TEST(Resample, IdentityLosesACodeValue8)
{
    // 255 * (65535 / 65536)^2 is 254.992 and is cut to 254; in 8 bits no value loses more than
    // one.
    const std::vector<IdentityCase<unsigned char>> cases = {{0, 0}, {1, 0}, {2, 1}, {128, 127}, {255, 254}};
    auto src = io::makeMatrix<unsigned char>(2, (SInt)cases.size());
    auto dst = io::makeMatrix<unsigned char>(2, (SInt)cases.size());
    io::fillView(src, [&](SInt, SInt x) { return cases[x].in; });
    ASSERT_FALSE(Resample(dst, src, 1.0, 1.0, 0.0, 0.0, 0).isError());
    for (SInt y = 0; y < 2; ++y)
        for (size_t x = 0; x < cases.size(); ++x)
            EXPECT_EQ(dst[y][x], cases[x].out);
}

// 2x2 to 4x4 at scale 2: positions x/2 - 0.25; row 0 and columns 0 and 3 are outside the source,
// row 3 is drawn from source row 1 alone, column 2 (the last inside) reads only source column 0.
TEST(Resample, UpscaleTwoByTwo)
{
    auto src = io::makeMatrix<unsigned short>(2, 2);
    src[0][0] = 100;
    src[0][1] = 200;
    src[1][0] = 300;
    src[1][1] = 400;
    auto dst = io::makeMatrix<unsigned short>(4, 4);
    io::fillFrame<unsigned short>(dst, 9999);
    ASSERT_FALSE(Resample(dst, src, 2.0, 2.0, 0.0, 0.0, 1).isError());
    // [1][1] lies at 0.25 in both directions: row 0 gives 0.75 * 100 + 0.25 * 200 = 125, row 1
    // gives 325, and 0.75 * 125 + 0.25 * 325 = 175, which the weight loss cuts to 174. [1][2]
    // mixes 100 and 300 from column 0 alone, so 150 becomes 149.
    const unsigned short expected[4][4] = {{0, 0, 0, 0}, {0, 174, 149, 0}, {0, 274, 249, 0}, {0, 324, 299, 0}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(dst[y][x], expected[y][x]) << y << "," << x;
}

// Both bounds belong to the accepted range and each axis is checked for itself. NaN has to be
// refused too, although it is neither below the lower nor above the upper bound in a plain
// comparison.
TEST(Resample, ScaleRangeBoundsAndErrors)
{
    auto src = io::makeMatrix<unsigned short>(8, 8);
    io::fillView(src, [](SInt y, SInt x) { return 100 + y * 8 + x; });
    struct Case
    {
        double sy, sx;
        bool ok;
    };
    const std::vector<Case> cases = {{0.01, 1.0, true},   {100.0, 1.0, true},        {1.0, 0.01, true},
                                     {1.0, 100.0, true},  {0.0099, 1.0, false},      {1.0, 100.01, false},
                                     {-1.0, -1.0, false}, {std::nan(""), 1.0, false}};
    for (const Case& c : cases)
    {
        auto dst = io::makeMatrix<unsigned short>(4, 4);
        io::fillFrame<unsigned short>(dst, 4321);
        const ErrorValue ev = Resample(dst, src, c.sy, c.sx, 0.0, 0.0, 1);
        EXPECT_EQ(ev.isError(), !c.ok) << c.sy << " " << c.sx;
        if (!c.ok)
        {
            EXPECT_EQ(ev.getCode(), ParamErr);
            EXPECT_NE(ev.getMsg().find("Ravell::Resample: <ParamErr>"), std::string::npos) << ev.getMsg();
            EXPECT_NE(ev.getMsg().find("out of range [0.01 .. 100]"), std::string::npos) << ev.getMsg();
            // The marker in all 16 samples shows that the scales are checked before the first
            // write.
            for (SInt y = 0; y < 4; ++y)
                for (SInt x = 0; x < 4; ++x)
                    ASSERT_EQ(dst[y][x], 4321);
        }
    }
    auto dst = io::makeMatrix<unsigned short>(4, 4);
    // The message rounds to three decimals, so the refused 0.0099 is printed as 0.010, which looks
    // like an accepted value.
    const ErrorValue ev = Resample(dst, src, 0.0099, 100.01, 0.0, 0.0, 0);
    EXPECT_NE(ev.getMsg().find("ScaleY=0.010, ScaleX=100.010 out of range [0.01 .. 100]"), std::string::npos)
        << ev.getMsg();
}

TEST(Resample, DestinationLineLimit)
{
    auto src = io::makeMatrix<unsigned char>(2, 16);
    io::fillView(src, [](SInt, SInt x) { return x + 1; });
    auto ok = io::makeMatrix<unsigned char>(1, 16384);
    EXPECT_FALSE(Resample(ok, src, 1.0, 1.0, 0.0, 0.0, 1).isError());

    auto wide = io::makeMatrix<unsigned char>(1, 16385);
    io::fillFrame<unsigned char>(wide, 77);
    const ErrorValue ev = Resample(wide, src, 1.0, 1.0, 0.0, 0.0, 1);
    ASSERT_TRUE(ev.isError());
    EXPECT_EQ(ev.getCode(), DataErr);
    EXPECT_NE(ev.getMsg().find("Destination image line lenght=16385 to large, Linit is 16384"), std::string::npos)
        << ev.getMsg();
    // First and last sample keep the marker, so the width is checked before the destination is
    // cleared.
    EXPECT_EQ(wide[0][0], 77);
    EXPECT_EQ(wide[0][16384], 77);
}

// An offset of 1000 columns puts the window far beside a source of four columns. That is no error:
// the call succeeds and replaces the marker with 0.
TEST(Resample, WindowBesideTheSourceClearsTheDestination)
{
    auto src = io::makeMatrix<unsigned short>(4, 4);
    io::fillView(src, [](SInt, SInt) { return 5000; });
    auto dst = io::makeMatrix<unsigned short>(4, 4);
    io::fillFrame<unsigned short>(dst, 1234);
    EXPECT_FALSE(Resample(dst, src, 1.0, 1.0, 0.0, 1000.0, 1).isError());
    for (SInt y = 0; y < 4; ++y)
        for (SInt x = 0; x < 4; ++x)
            EXPECT_EQ(dst[y][x], 0);
}

TEST(Resample, EmptySourceOrDestinationIsHarmless)
{
    // A default-constructed matrix has no samples. As source it clears the destination, so 55
    // turns to 0; as destination it leaves nothing to write. Neither call reports an error.
    matrix<unsigned short> empty;
    auto dst = io::makeMatrix<unsigned short>(3, 3);
    io::fillFrame<unsigned short>(dst, 55);
    EXPECT_FALSE(Resample(dst, empty, 1.0, 1.0, 0.0, 0.0, 1).isError());
    EXPECT_EQ(dst[1][1], 0);
    auto src = io::makeMatrix<unsigned short>(3, 3);
    matrix<unsigned short> emptyDst;
    EXPECT_FALSE(Resample(emptyDst, src, 1.0, 1.0, 0.0, 0.0, 1).isError());
}

TEST(Resample, DebugLevelsAndLogLines)
{
    auto src = io::makeMatrix<unsigned char>(2, 2);
    io::fillView(src, [](SInt, SInt) { return 1; });
    auto dst = io::makeMatrix<unsigned char>(2, 2);
    // Levels just outside 0 to 6 are replaced by 2, so the lines checked below are those of level
    // 2: the summary without the per-column output.
    for (SInt lvl : {-1L, 7L})
    {
        io::LogSink sink;
        EXPECT_FALSE(Resample(dst, src, 1.0, 1.0, 0.0, 0.0, lvl).isError());
        EXPECT_TRUE(sink.contains("Resample() DbgLvl=" + std::to_string(lvl) + " ouf of range [0..6], set to 2"))
            << sink.text();
        EXPECT_TRUE(sink.contains("Resample() ScaleY=1.000, ScaleX=1.000, OffsY=0.000, OffsX=0.000"));
        // The maxima are last indices, size - 1, and the centers are half of them: 1 / 2 = 0.5.
        EXPECT_TRUE(sink.contains("Resample() SMaxY=1, SMaxX=1, DMaxY=1, DMaxX=1"));
        EXPECT_TRUE(sink.contains("Resample() SCenterY=0.500, SCenterX=0.500, DCenterY=0.500, DCenterX=0.500"));
        EXPECT_TRUE(sink.contains("Resample() FirstX=0, LastX=1"));
        EXPECT_TRUE(sink.contains("time for Resample(): "));
        EXPECT_FALSE(sink.contains("Resample-precalc"));
    }
    {
        io::LogSink sink;
        EXPECT_FALSE(Resample(dst, src, 1.0, 1.0, 0.0, 0.0, 0).isError());
        EXPECT_FALSE(sink.contains("Resample"));
    }
    {
        io::LogSink sink;
        EXPECT_FALSE(Resample(dst, src, 1.0, 1.0, 0.0, 0.0, 3).isError());
        EXPECT_TRUE(sink.contains("Resample-precalc x=1, SPosX=1.000, sx=1"));
        EXPECT_TRUE(sink.contains("                 LastX=1, wx=0, Precalc[1]=00010000"));
        EXPECT_TRUE(sink.contains("Resample y=0, SPosY=0.00, sy1=0, sy2=1, wy1=65535, wy2=0"));
        // At the last column sx2 stays at 1 instead of moving on to 2, which keeps the read inside
        // the source, and wx1 carries the full weight of 65535.
        EXPECT_TRUE(sink.contains("Resample [0][1]: sx1=1, sx2=1, wx1=65535, wx2=0"));
    }
}

// Positions beyond the border repeat the nearest border pixel, so each count covers nine
// positions. With the single 1 at (0,0), that pixel sees it four times, (0,1) and (1,0) twice and
// (1,1) once; a pixel becomes 1 when its count reaches minN.
TEST(Morphology9, NeighbourCounts)
{
    struct Case
    {
        SInt oneY, oneX;
        U32 minN;
        std::vector<int> expected; // 3x3, row by row
    };
    const std::vector<Case> cases = {
        {1, 1, 1, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {1, 1, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // a corner counts four times for the corner pixel
        {0, 0, 4, {1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {0, 0, 2, {1, 1, 0, 1, 0, 0, 0, 0, 0}},
        {0, 0, 5, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        auto src = io::makeMatrix<unsigned char>(3, 3);
        auto dst = io::makeMatrix<unsigned char>(3, 3);
        io::fillView(src, [&](SInt y, SInt x) { return y == c.oneY && x == c.oneX ? 1 : 0; });
        EXPECT_EQ(Ravell::Morphology9(dst, src, c.minN), 0);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(dst[i / 3][i % 3], c.expected[i]) << "case min " << c.minN << " at " << i;
    }
}

TEST(Morphology9, Errors)
{
    // A normal return counts as a failure here. The errors share the code InternErr, so only the
    // text tells them apart.
    auto expectThrow = [](matrix<unsigned char>& d, matrix<unsigned char>& s, U32 n, const std::string& text)
    {
        try
        {
            Ravell::Morphology9(d, s, n);
            ADD_FAILURE() << "no error for " << text;
        }
        catch (const ErrorValue& ev)
        {
            EXPECT_EQ(ev.getCode(), InternErr);
            EXPECT_NE(ev.getMsg().find(text), std::string::npos) << ev.getMsg();
        }
    };
    auto a = io::makeMatrix<unsigned char>(4, 4);
    auto b = io::makeMatrix<unsigned char>(4, 5);
    io::fillFrame<unsigned char>(a, 0);
    expectThrow(b, a, 5, "images differ in size");
    auto narrowS = io::makeMatrix<unsigned char>(5, 2);
    auto narrowD = io::makeMatrix<unsigned char>(5, 2);
    // 2/5 is width before height, the reverse of makeMatrix. The five rows are enough, the two
    // columns are not.
    expectThrow(narrowD, narrowS, 5, "images too small (2/5)");
    auto d = io::makeMatrix<unsigned char>(4, 4);
    expectThrow(d, a, 0, "MinAnzNeighbours = 0 out of range [1 .. 9]");
    expectThrow(d, a, 10, "MinAnzNeighbours = 10 out of range [1 .. 9]");
    a[2][3] = 2;
    expectThrow(d, a, 5, "illegal value in image x=3, y=2, val=2");
    a[2][3] = 0;
    a[3][0] = 7;
    expectThrow(d, a, 5, "illegal value in image x=0, y=3, val=7");
}

// Both matrices are worked on through their views: rows by the pitch, nothing outside touched.
TEST(Resample, ViewsInsideLargerFrames)
{
    // aoi takes first row, row count, first column and column count, so the view covers rows 3 and
    // 4 and columns 4 and 5. The surrounding 250 shows up in the result if rows are stepped by the
    // view's width instead of the frame's pitch.
    auto srcFrame = io::makeMatrix<unsigned char>(10, 12);
    io::fillFrame<unsigned char>(srcFrame, 250);
    const matrix<unsigned char> src = srcFrame.aoi(3, 2, 4, 2);
    src[0][0] = 100;
    src[0][1] = 200;
    src[1][0] = 30;
    src[1][1] = 40;
    auto dstFrame = io::makeMatrix<unsigned char>(9, 9);
    io::fillFrame<unsigned char>(dstFrame, 99);
    matrix<unsigned char> dst = dstFrame.aoi(2, 2, 3, 2);
    ASSERT_FALSE(Resample(dst, src, 1.0, 1.0, 0.0, 0.0, 1).isError());
    EXPECT_EQ(dst[0][0], 99);
    EXPECT_EQ(dst[0][1], 199);
    EXPECT_EQ(dst[1][0], 29);
    EXPECT_EQ(dst[1][1], 39);
    int changed = 0;
    for (SInt y = 0; y < 9; ++y)
        for (SInt x = 0; x < 9; ++x)
            changed += dstFrame[y][x] != 99;
    EXPECT_EQ(changed, 3); // the fourth result is 99 itself
}

TEST(Resample, DebugLevelThreePixelLines)
{
    auto src = io::makeMatrix<unsigned short>(2, 2);
    io::fillView(src, [](SInt y, SInt x) { return 1000 * (y + 1) + x; });
    auto dst = io::makeMatrix<unsigned short>(4, 4);
    io::LogSink sink;
    ASSERT_FALSE(Resample(dst, src, 2.0, 2.0, 0.0, 0.0, 3).isError());
    EXPECT_TRUE(sink.contains("                outside image, just increment FirstX"));
    EXPECT_TRUE(sink.contains("                outside image, do nothing"));
    EXPECT_TRUE(sink.contains("Resample writing line 0 with 0 data"));
    EXPECT_TRUE(sink.contains("Resample [1][0]: --> 0 "));
    EXPECT_TRUE(sink.contains("Resample [1][3]: --> 0 "));
    // x = 1 maps to 0.25: wx2 is 0.25 * 65535 cut to 16383, and wx1 is the rest, 65535 - 16383 =
    // 49152. At x = 2 wx2 is 0.75 * 65535 cut to 49151, leaving 16384.
    EXPECT_TRUE(sink.contains("Resample [1][1]: sx1=0, sx2=1, wx1=49152, wx2=16383, [01000][01001]"));
    EXPECT_TRUE(sink.contains("                 sy1=0, sy2=1, wy1=49152, wy2=16383, [02000][02001] --> "));
    EXPECT_TRUE(sink.contains("Resample [1][2]: sx1=0, sx2=0, wx1=16384, wx2=49151"));
    // the per-pixel lines of level 3 come only once per pixel; level 6 adds nothing
    io::LogSink six;
    ASSERT_FALSE(Resample(dst, src, 2.0, 2.0, 0.0, 0.0, 6).isError());
    EXPECT_EQ(six.count("Resample [1][1]: sx1="), 1u);
}

// All state lives in the call: several threads resample different planes at once.
TEST(Resample, ConcurrentCallsOnDifferentPlanes)
{
    auto src = io::makeMatrix<unsigned short>(300, 400);
    io::fillView(src, [](SInt y, SInt x) { return (y * 31 + x * 17) % 60000; });
    auto ref = io::makeMatrix<unsigned short>(75, 100);
    ASSERT_FALSE(Resample(ref, src, 0.25, 0.25, 0.0, 0.0, 0).isError());
    std::vector<matrix<unsigned short>> outs;
    // outs is complete before the first thread starts, as a push_back during the run could move
    // the matrices being written.
    for (int i = 0; i < 4; ++i)
        outs.push_back(io::makeMatrix<unsigned short>(75, 100));
    std::vector<std::thread> threads;
    // i is captured by value because the loop variable changes while the threads run. Each thread
    // writes to its own outs[i]; the source is shared but only read.
    for (int i = 0; i < 4; ++i)
        threads.emplace_back(
            [&, i]
            {
                for (int k = 0; k < 20; ++k)
                    Resample(outs[i], src, 0.25, 0.25, 0.0, 0.0, 0);
            });
    for (auto& t : threads)
        t.join();
    for (int i = 0; i < 4; ++i)
        for (SInt y = 0; y < 75; ++y)
            for (SInt x = 0; x < 100; ++x)
                ASSERT_EQ(outs[i][y][x], ref[y][x]);
}

TEST(Morphology9, MajorityOnViews)
{
    auto srcFrame = io::makeMatrix<unsigned char>(8, 8);
    io::fillFrame<unsigned char>(srcFrame, 9); // outside the view: would be illegal if read
    matrix<unsigned char> src = srcFrame.aoi(2, 4, 2, 4);
    // Pixel (1,1) is exactly at the limit: two ones in row 0, two in row 1 and the one at (2,2)
    // make 5. Pixel (1,2) sees a single one in each of its three rows, so 3 gives 0.
    const char* in = "1100"
                     "1100"
                     "0010"
                     "0000";
    io::fillView(src, [&](SInt y, SInt x) { return in[y * 4 + x] == '1' ? 1 : 0; });
    auto dstFrame = io::makeMatrix<unsigned char>(6, 6);
    io::fillFrame<unsigned char>(dstFrame, 7);
    matrix<unsigned char> dst = dstFrame.aoi(1, 4, 1, 4);
    Ravell::Morphology9(dst, src, 5);
    const char* out = "1100"
                      "1100"
                      "0000"
                      "0000";
    for (SInt y = 0; y < 6; ++y)
        for (SInt x = 0; x < 6; ++x)
        {
            const bool inside = y >= 1 && y < 5 && x >= 1 && x < 5;
            const int want = inside ? (out[(y - 1) * 4 + (x - 1)] == '1') : 7;
            EXPECT_EQ(dstFrame[y][x], want) << y << "," << x;
        }
}
