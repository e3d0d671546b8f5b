// Down-sampling on matrices and images: plain kernels, the front ends with every library,
// 8:8 filtering, views inside a larger frame, and the look-up-table and shading entry points.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "KernelTestUtil.h"
#include "OstraIP/OstraIPIfc/OstraIPAltivec/OstraIPLibAltivec_Lut.h"
#include "OstraIP/OstraIPIfc/OstraIPPureC/OstraIPLibPureC_downsample0403.h"
#include "OstraIP/OstraIPIfc/OstraIPPureC/OstraIPLibPureC_downsample0803.h"
#include "OstraIP/OstraMatrixIP.h"
#include "OstraIP/OstraMatrixIP_downsample.h"
#include "OstraIP/OstraMatrixLibManager.h"
#include "foundation/KivoMem/StandardMemAllocator.h"

using Ravell::LibManager;
using Ravell::matrix;
using ::testing::HasSubstr;
using ::testing::StartsWith;
typedef matrix<unsigned short> Plane16;

namespace
{
using ostratest::gAlloc;

// Rows padded by at least 128 bytes, so the vector kernels' block tails have room.
Ravell::Alignment padded()
{
    return Ravell::Alignment(64, 16, 128, 8, 8);
}

// Fills the row padding and the extra lines too, so that kernels which work past the visible
// samples meet known values. Offs() counts bytes and a sample has two, hence the division.
Plane16 plane(long rows, long cols, unsigned short fill = 0)
{
    Plane16 m(rows, cols, padded(), gAlloc);
    for (long r = 0; r < m.getFullDY(); ++r)
        for (long c = 0; c < m.DX() + m.Offs() / 2; ++c)
            m[r][c] = fill;
    return m;
}

// A slow wave between 10000 and 50000. It keeps away from both ends of the 16-bit range, so
// clamping does not hide differences between kernels.
void smooth(Plane16& m)
{
    for (long r = 0; r < m.DY(); ++r)
        for (long c = 0; c < m.DX(); ++c)
            m[r][c] = (unsigned short)(30000 + 20000 * std::sin(c * 0.05) * std::cos(r * 0.07));
}

Ravell::DownsampleFilter prototype(long n, double fc = 0.3, double shiftX = 0, double shiftY = 0)
{
    return kt::windowedSinc(n, fc, shiftX, shiftY);
}

// Each row is a box filter whose taps add up to 1, so a flat plane comes out with its own value
// wherever the window starts.
matrix<double> bank(long rows, long n)
{
    matrix<double> b(rows, n, Ravell::Alignment(), gAlloc);
    for (long r = 0; r < rows; ++r)
        for (long t = 0; t < n; ++t)
            b[r][t] = 1.0 / n;
    return b;
}

// ---------------------------------------------------------------- plain kernels

TEST(PlainKernels, InputSizeRule)
{
    // The last of the three windows of a 4:3 cycle starts at sample 2, so 16 taps need 2 + 16 = 18
    // samples per axis. For 8:3 the last offset is 5 and 24 taps need 5 + 24 = 29, which is why 28
    // columns are refused. These kernels return 1 on success and throw on a size that is too
    // small.
    matrix<double> h = bank(3, 16), v = bank(3, 16);
    Plane16 out = plane(3, 3), ok = plane(18, 18, 100), narrow = plane(18, 17, 100);
    EXPECT_EQ(Ravell::LibPureC_downsample0403(out, ok, h, v), 1);
    EXPECT_EQ(out[2][2], 100);
    try
    {
        Ravell::LibPureC_downsample0403(out, narrow, h, v);
        FAIL();
    }
    catch (const ErrorValue& e)
    {
        EXPECT_EQ(e.getCode(), InternErr);
        EXPECT_THAT(e.getMsg(), HasSubstr("OstraIPLibPureC_downsample0403.cpp:"));
        // Sizes in the text are width before height, so the 18 rows by 17 columns of narrow appear
        // as 17x18.
        EXPECT_THAT(e.getMsg(), HasSubstr("input image 17x18 is to small for output image 3x3 and kernel size 16, "
                                          "min. size required is 18x18"));
    }
    matrix<double> h24 = bank(3, 24), v24 = bank(3, 24);
    SInt offsets[3] = {0, 2, 5};
    Plane16 in29 = plane(29, 29, 7), in28 = plane(29, 28, 7);
    EXPECT_EQ(Ravell::LibPureC_downsample0803(out, in29, h24, v24, offsets), 1);
    EXPECT_THROW(Ravell::LibPureC_downsample0803(out, in28, h24, v24, offsets), ErrorValue);
}

TEST(PlainKernels, BankShapesAreCheckedBeforeAnythingIsWritten)
{
    // 40 samples are enough for 16 and for 24 taps, so the size rule does not get in the way of
    // the bank checks.
    Plane16 out = plane(3, 3, 9), in = plane(40, 40, 100);
    // h4 and v4 match each other, which leaves the row count as the only thing wrong with them; a
    // bank needs one row for each of the three output phases.
    matrix<double> h16 = bank(3, 16), v24 = bank(3, 24), h4 = bank(4, 16), v4 = bank(4, 16);
    try
    {
        Ravell::LibPureC_downsample0403(out, in, h16, v24);
        FAIL();
    }
    catch (const ErrorValue& e)
    {
        EXPECT_THAT(e.getMsg(), HasSubstr("sizes of horizontal and vertical filters do not match"));
    }
    try
    {
        Ravell::LibPureC_downsample0403(out, in, h4, v4);
        FAIL();
    }
    catch (const ErrorValue& e)
    {
        EXPECT_THAT(e.getMsg(), HasSubstr("downsample filters must be a set of 3 filters"));
    }
    EXPECT_EQ(out[0][0], 9);
}

TEST(PlainKernels, OnlyWholeCyclesAreWritten)
{
    // Output is produced in groups of three. Of 5 rows and 4 columns one full cycle fits each way,
    // so the 3x3 corner gets 800 and the rest keeps its marker. A caller who wants each sample
    // written has to pass sizes divisible by 3.
    matrix<double> h = bank(3, 16), v = bank(3, 16);
    Plane16 out = plane(5, 4, 9), in = plane(40, 40, 800);
    Ravell::LibPureC_downsample0403(out, in, h, v);
    for (long r = 0; r < 5; ++r)
        for (long c = 0; c < 4; ++c)
            EXPECT_EQ(out[r][c], (r < 3 && c < 3) ? 800 : 9) << r << "," << c;
    Plane16 zero = plane(40, 40, 0);
    Ravell::LibPureC_downsample0403(out, zero, h, v);
    EXPECT_EQ(out[2][2], 0);
}

TEST(PlainKernels, FloatPathForOtherLengthsUsesTheSameWindows)
{
    // 8:3 with 16 taps runs in floating point; a single tap picks the window's first sample.
    matrix<double> h = bank(3, 16), v = bank(3, 16);
    for (long r = 0; r < 3; ++r)
        for (long t = 0; t < 16; ++t)
        {
            h[r][t] = t == 0 ? 1.0 : 0.0;
            v[r][t] = t == 0 ? 1.0 : 0.0;
        }
    Plane16 in = plane(40, 40), out = plane(3, 3);
    for (long r = 0; r < 40; ++r)
        for (long c = 0; c < 40; ++c)
            in[r][c] = (unsigned short)(r * 100 + c);
    // Each output sample is the input at the start of its window, in[offsets[r]][offsets[c]]. With
    // row * 100 + column as input, out[1][2] comes from row 2, column 5 and gives 205.
    SInt offsets[3] = {0, 2, 5};
    Ravell::LibPureC_downsample0803(out, in, h, v, offsets);
    EXPECT_EQ(out[0][0], 0);
    EXPECT_EQ(out[0][1], 2);
    EXPECT_EQ(out[1][2], 205);
    EXPECT_EQ(out[2][2], 505);
}

TEST(PlainKernels, OvershootSurvivesTheHorizontalPass)
{
    // Horizontal gain 2 overshoots 65535 in the intermediate; the vertical half brings it back.
    matrix<double> h = bank(3, 24), v = bank(3, 24);
    for (long r = 0; r < 3; ++r)
        for (long t = 0; t < 24; ++t)
        {
            h[r][t] = t == 0 ? 2.0 : 0.0;
            v[r][t] = t == 0 ? 0.5 : 0.0;
        }
    // The horizontal pass makes 60000 * 2 = 120000 and the vertical one halves it to 60000. A
    // clamp between the passes would leave about half of 65535, 32767.
    Plane16 in = plane(40, 40, 60000), out = plane(3, 3);
    Ravell::LibPureC_downsample0403(out, in, h, v);
    EXPECT_EQ(out[1][1], 60000);
}

// ---------------------------------------------------------------- front ends

struct Ratio
{
    const char* name;
    long cycleIn; // input samples per 3 outputs
    long taps;
    // One function pointer type lets the same parameterised tests run all ratios; run43, run83 and
    // runProxy below give the front ends this signature.
    ErrorValue (*fn)(Plane16&, const Plane16&, const Ravell::DownsampleFilter&);
};

ErrorValue run43(Plane16& o, const Plane16& i, const Ravell::DownsampleFilter& f)
{
    return Ravell::downsample_4_3(o, i, f);
}
ErrorValue run83(Plane16& o, const Plane16& i, const Ravell::DownsampleFilter& f)
{
    return Ravell::downsample_8_3(o, i, f);
}
ErrorValue runProxy(Plane16& o, const Plane16& i, const Ravell::DownsampleFilter& f)
{
    return Ravell::downsample_Proxy(o, i, f);
}

// Output 90 x 60 and an input with room for every library's size rule.
void frontEndPlanes(const Ratio& r, Plane16& in, Plane16& out)
{
    // Three outputs take one cycle, so 90 x 60 outputs use 30 and 20 cycles, and 64 samples are
    // added for the filter length and the vector blocks. For 4:3 this makes 30 * 4 + 64 = 184 by
    // 144 samples, for 8:3 304 by 224.
    const long inW = 90 / 3 * r.cycleIn + 64, inH = 60 / 3 * r.cycleIn + 64;
    in.map(plane(inH, inW)); // assignment would copy elements; map shares
    smooth(in);
    out.map(plane(60, 90, 1));
}

// GoogleTest picks up this overload when it prints a parameter; without it the struct would be
// shown as raw bytes.
void PrintTo(const Ratio& r, std::ostream* os)
{
    *os << r.name;
}

class FrontEnds : public ::testing::TestWithParam<Ratio>
{
};

TEST_P(FrontEnds, EveryLibraryAgreesWithThePlainKernels)
{
    const Ratio& r = GetParam();
    Plane16 in, plain;
    frontEndPlanes(r, in, plain);
    const Ravell::DownsampleFilter f = prototype(r.taps, 0.3, 0.25, -0.25);
    // Runs while the plain library is still selected, so this result is the reference. The
    // selection is shared by all calls, which is why the tests that change it go back to LibPureC
    // at their end.
    ASSERT_FALSE(r.fn(plain, in, f).isError());
    for (auto lib : {LibManager::LibAltivec, LibManager::LibAltivecInC, LibManager::LibSSE})
    {
        LibManager::setLib(lib);
        Plane16 out = plane(60, 90, 1);
        const ErrorValue ev = r.fn(out, in, f);
        ASSERT_FALSE(ev.isError()) << ev.getMsg();
        long worst = 0;
        for (long y = 0; y < 60; ++y)
            for (long x = 0; x < 90; ++x)
            {
                // Different quantisation (13-bit truncated taps against 14-bit mapped ones, halved samples).
                const long d = std::labs(long(out[y][x]) - long(plain[y][x]));
                // The allowed difference grows with the sample: 1/300 of the plain result plus 6,
                // which is 100 + 6 at a value of 30000. worst holds what remains after the
                // relative part.
                worst = std::max(worst, d - long(plain[y][x]) / 300);
            }
        EXPECT_LE(worst, 6) << "library " << int(lib);
    }
    LibManager::setLib(LibManager::LibPureC);
}

TEST_P(FrontEnds, OutputViewLeavesTheRestOfItsFrameUntouched)
{
    const Ratio& r = GetParam();
    Plane16 in, full;
    frontEndPlanes(r, in, full);
    const Ravell::DownsampleFilter f = prototype(r.taps);
    for (auto lib : {LibManager::LibPureC, LibManager::LibAltivec, LibManager::LibSSE})
    {
        LibManager::setLib(lib);
        ASSERT_FALSE(r.fn(full, in, f).isError());
        // A 61 x 60 view at column 8 of a frame 120 wide: the blocks' tail would land on frame pixels.
        Plane16 frame = plane(70, 120, 4242);
        // AOI takes first row, row count, first column and column count, so the view spans rows 2
        // to 61 and columns 8 to 68. Its 61 columns are 20 cycles of three and one column left
        // over.
        Plane16 view = frame.aoi(Ravell::AOI(2, 60, 8, 61));
        Plane16 expect = plane(60, 61, 4242); // the plain kernels leave a partial cycle as it was
        ASSERT_FALSE(r.fn(view, in, f).isError());
        // expect starts with the frame's fill value, so a column that the kernel skips compares
        // equal as well.
        ASSERT_FALSE(r.fn(expect, in, f).isError());
        for (long y = 0; y < frame.DY(); ++y)
            for (long x = 0; x < frame.DX(); ++x)
            {
                const bool inside = y >= 2 && y < 62 && x >= 8 && x < 69;
                if (inside)
                    ASSERT_EQ(frame[y][x], expect[y - 2][x - 8]) << x << "," << y << " lib " << int(lib);
                else
                    ASSERT_EQ(frame[y][x], 4242) << x << "," << y << " lib " << int(lib);
            }
    }
    LibManager::setLib(LibManager::LibPureC);
}

// The names become the suffixes of the tests; GoogleTest accepts letters, digits and underscores
// there and wants each name once.
INSTANTIATE_TEST_SUITE_P(Ratios, FrontEnds,
                         ::testing::Values(Ratio{"r43_16", 4, 16, run43}, Ratio{"r43_24", 4, 24, run43},
                                           Ratio{"r83_24", 8, 24, run83}, Ratio{"proxy_24", 8, 24, runProxy}),
                         [](const ::testing::TestParamInfo<Ratio>& i) { return std::string(i.param.name); });

TEST(FrontEnd, FilterLengthAndCycleErrors)
{
    // The two refusals carry different codes: an unsupported filter length is a ParamErr, an
    // unsupported cycle a DataErr. Both come back as a return value, and the output keeps its
    // marker through both.
    Plane16 in = plane(100, 100, 5), out = plane(30, 30, 9);
    ErrorValue ev = Ravell::downsample_4_3(out, in, prototype(20));
    EXPECT_EQ(ev.getCode(), ParamErr);
    EXPECT_THAT(ev.getMsg(), HasSubstr("<ParamErr>  unsupported filter length 20 (only 16 and 24 are implemented)"));
    EXPECT_THAT(ev.getMsg(), HasSubstr("\n  (called by OstraMatrixIP_downsample.cpp:"));
    EXPECT_THAT(ev.getMsg(), HasSubstr(" Ravell::downsample_4_3"));
    ev = Ravell::downsample_N_3(5, out, in, prototype(16));
    EXPECT_EQ(ev.getCode(), DataErr);
    EXPECT_THAT(ev.getMsg(), HasSubstr("unsupported downsample cycle 5:3, only 4:3 and 8:3 are implemented"));
    EXPECT_EQ(out[0][0], 9);
}

TEST(FrontEnd, ProxyAndEightToThreeDifferOnlyInTheBanks)
{
    Plane16 in = plane(200, 200), a = plane(30, 30), b = plane(30, 30);
    smooth(in);
    for (long r = 0; r < 200; ++r)
        in[r][100] = 65000; // a sharp line shows the different phases
    ASSERT_FALSE(Ravell::downsample_8_3(a, in, prototype(24)).isError());
    ASSERT_FALSE(Ravell::downsample_Proxy(b, in, prototype(24)).isError());
    long diffs = 0;
    for (long y = 0; y < 30; ++y)
        for (long x = 0; x < 30; ++x)
            diffs += a[y][x] != b[y][x];
    // Both calls get the same input and the same prototype, so a count of 0 would mean that the
    // two front ends use identical tap banks.
    EXPECT_GT(diffs, 0);
}

TEST(FrontEnd, VectorPathSizeChecksInOrder)
{
    kt::LogSink log;
    LibManager::setLib(LibManager::LibSSE);
    const Ravell::DownsampleFilter f = prototype(24);
    Plane16 in = plane(200, 200, 5);
    // 13 lines where 18 are needed, and no padding either: the lines are reported first.
    Plane16 bare(13, 16, Ravell::Alignment(64, 32, 0, 8, 1), gAlloc);
    // Each step mends what the one before complained about: 13 output lines become 18, then the
    // output rows get padding, and then the input is what has too few lines. Sizes in the messages
    // are width before height.
    ErrorValue ev = Ravell::downsample_4_3(bare, in, f);
    EXPECT_THAT(ev.getMsg(), HasSubstr("SIMD unit needs extra dummy lines in the output data (out image = 16x13, "
                                       "required=20x18"));
    Plane16 noPad(18, 16, Ravell::Alignment(64, 32, 0, 8, 1), gAlloc);
    ev = Ravell::downsample_4_3(noPad, in, f);
    EXPECT_THAT(ev.getMsg(), HasSubstr("SIMD unit needs extra pad bytes in the output data  (out image = 16x18, "
                                       "required=20x18"));
    Plane16 out = plane(18, 16), shortIn = plane(20, 200, 5);
    ev = Ravell::downsample_4_3(out, shortIn, f);
    EXPECT_THAT(ev.getMsg(), HasSubstr("SIMD unit needs extra dummy lines in the input data (in image = 200x20, "
                                       "required=64x48"));

    // All pool entries taken: the call is refused, not queued.
    std::vector<void*> held;
    for (int i = 0; i < 16; ++i)
        held.push_back(Ravell::GetAndLockDownSampleTemp(333, 0));
    ev = Ravell::downsample_4_3(out, in, f);
    EXPECT_EQ(ev.getCode(), DataErr);
    EXPECT_THAT(ev.getMsg(), HasSubstr("cannot allocate temporary buffer"));
    // Each locked pointer has to go back to the pool. The call that was refused succeeds
    // afterwards with the same arguments, so a refusal leaves the pool usable.
    for (void* p : held)
        Ravell::ReleaseLockedDownSampleTemp(p, 0);
    EXPECT_FALSE(Ravell::downsample_4_3(out, in, f).isError());
    LibManager::setLib(LibManager::LibPureC);
}

TEST(FrontEnd, RgbImages)
{
    Ravell::img<unsigned short> two(2, 30, 30, padded(), gAlloc), out(3, 30, 30, padded(), gAlloc);
    Ravell::img<unsigned short> in(3, 120, 120, padded(), gAlloc);
    Ravell::DownsampleRGBFilters filters{prototype(16), prototype(16), prototype(16)};
    // Either side may have too few planes: here it is the input, in the next two calls the output.
    // These errors carry code 0, so a caller must ask isError() and not rely on getCode().
    ErrorValue ev = Ravell::downsampleRGB_4_3(out, two, filters, 0);
    EXPECT_EQ(ev.getCode(), 0);
    EXPECT_TRUE(ev.isError());
    EXPECT_EQ(ev.getMsg(), "downsampleRGB_4_3 needs images with at least 3 color channels");
    EXPECT_EQ(Ravell::downsampleRGB_8_3(two, in, filters).getMsg(),
              "downsampleRGB_8_3() need images with at least 3 color channels");
    EXPECT_EQ(Ravell::downsampleRGB_Proxy(two, in, filters).getMsg(),
              "downsampleRGB_Proxy needs images with at least 3 color channels");

    for (int p = 0; p < 3; ++p)
        for (long r = 0; r < 120; ++r)
            for (long c = 0; c < 120; ++c)
                in.m_planes[p][r][c] = (unsigned short)(1000 * (p + 1));
    kt::LogSink log;
    ASSERT_FALSE(Ravell::downsampleRGB_4_3(out, in, filters, 0).isError());
    EXPECT_TRUE(log.contains("DOWNSAMPLE BENCH: downsampleRGB_4_3() : "));
    for (int p = 0; p < 3; ++p)
        EXPECT_NEAR(out.m_planes[p][10][10], 1000 * (p + 1), 3); // plain taps are truncated to 1/8192

    // A failing plane stops the others; the error comes back wrapped.
    filters.green = prototype(20);
    // The marker 1 tells which planes ran: red is filtered before the unsupported green filter is
    // met, so plane 0 changes while planes 1 and 2 keep it.
    for (int p = 0; p < 3; ++p)
        out.m_planes[p][0][0] = 1;
    ev = Ravell::downsampleRGB_8_3(out, in, filters);
    EXPECT_THAT(ev.getMsg(), HasSubstr("unsupported filter length 20"));
    EXPECT_THAT(ev.getMsg(), HasSubstr(" Ravell::downsampleRGB_8_3"));
    EXPECT_NE(out.m_planes[0][0][0], 1);
    EXPECT_EQ(out.m_planes[1][0][0], 1);
    EXPECT_EQ(out.m_planes[2][0][0], 1);

    // Two more bytes give plane 0 a pitch that differs from the other two, and planes that do not
    // share one pitch are refused. The value is put back right after the check.
    in.m_planes[0].m_aoi_memlinelen += 2;
    EXPECT_THAT(Ravell::downsampleRGB_8_3(out, in, filters).getMsg(),
                StartsWith("downsampleRGB_8_3() input pitch not consistent : "));
    in.m_planes[0].m_aoi_memlinelen -= 2;

    OstraRGBImg<unsigned short> rgbOut(30, 30, padded()), rgbIn(120, 120, padded());
    for (int p = 0; p < 3; ++p)
        for (long r = 0; r < 120; ++r)
            for (long c = 0; c < 120; ++c)
                rgbIn[p][r][c] = 777;
    Ravell::DownsampleRGBFilters good{prototype(24), prototype(24), prototype(24)};
    ASSERT_FALSE(Ravell::downsampleRGB_4_3(rgbOut, rgbIn, good, 0).isError());
    EXPECT_NEAR(rgbOut[2][5][5], 777, 3);
    ASSERT_FALSE(Ravell::downsampleRGB_8_3(rgbOut, rgbIn, good).isError());
    ASSERT_FALSE(Ravell::downsampleRGB_Proxy(rgbOut, rgbIn, good).isError());
    EXPECT_NEAR(rgbOut[1][5][5], 777, 3);
}

// ---------------------------------------------------------------- 8:8

TEST(Filter88, NotAvailableWithThePlainLibrary)
{
    Plane16 in = plane(100, 100, 1001), out = plane(64, 64, 9);
    // As with the plane count errors above, the code is 0 and the text says what happened; the
    // output keeps its marker.
    ErrorValue ev = Ravell::Filter_8_8(out, in, prototype(24));
    EXPECT_EQ(ev.getCode(), 0);
    EXPECT_EQ(ev.getMsg(), "Filter_8_8() not yet implemented for LibPureC");
    EXPECT_EQ(out[0][0], 9);
    Ravell::img<unsigned short> a(3, 64, 64, padded(), gAlloc), b(3, 100, 100, padded(), gAlloc);
    Ravell::DownsampleRGBFilters filters{prototype(24), prototype(24), prototype(24)};
    ev = Ravell::FilterRGB_8_8(a, b, filters);
    EXPECT_THAT(ev.getMsg(), StartsWith("Filter_8_8() not yet implemented for LibPureC\n  (called by "));
}

TEST(Filter88, VectorLibraries)
{
    for (auto lib : {LibManager::LibAltivec, LibManager::LibSSE})
    {
        LibManager::setLib(lib);
        Plane16 in = plane(100, 100, 1001), out = plane(64, 60, 9);
        // A wrong filter length is thrown here, while the failure further down comes back as a
        // return value, so a caller of Filter_8_8 has to handle both.
        EXPECT_THROW(Ravell::Filter_8_8(out, in, prototype(16)), ErrorValue);
        ErrorValue ev = Ravell::Filter_8_8(out, in, prototype(24));
        ASSERT_FALSE(ev.isError()) << ev.getMsg();
        // 1001 comes out as 1000, which fits kernels working on halved samples: 1001 / 2 is cut to
        // 500 and doubled again. The sample checked is the last one of the output.
        EXPECT_EQ(out[63][59], 1000);

        // Enough lines but too narrow: left to the kernel, which refuses.
        Plane16 narrow = plane(100, 40, 1001);
        testing::internal::CaptureStdout();
        ev = Ravell::Filter_8_8(out, narrow, prototype(24));
        testing::internal::GetCapturedStdout();
        EXPECT_THAT(ev.getMsg(), HasSubstr("<DataErr>  8:8 filter failed"));
    }
    LibManager::setLib(LibManager::LibPureC);
}

// An 8:8 output that is a view: inside the frame the block tail must not reach the frame's
// pixels; at the frame's right edge the row padding is the frame's own and may be used.
TEST(Filter88, OutputViewLeavesTheRestOfItsFrameUntouched)
{
    Plane16 in = plane(100, 100);
    smooth(in);
    const Ravell::DownsampleFilter f = prototype(24, 0.3, 0.2, -0.1);
    for (auto lib : {LibManager::LibAltivec, LibManager::LibSSE})
    {
        LibManager::setLib(lib);
        // The reference comes from the same library on a plane of its own, so the comparison can
        // be exact.
        Plane16 expect = plane(64, 61, 4242);
        ASSERT_FALSE(Ravell::Filter_8_8(expect, in, f).isError());
        // 8 + 61 = 69 leaves frame pixels to the right of the view, while 59 + 61 = 120 ends
        // exactly at the frame's width. In the second position a block tail falls into the row
        // padding, which the loop over DX() does not look at.
        for (long x0 : {8L, 59L}) // inside the frame, and flush with its right edge
        {
            Plane16 frame = plane(70, 120, 4242);
            Plane16 view = frame.aoi(Ravell::AOI(3, 64, x0, 61));
            const ErrorValue ev = Ravell::Filter_8_8(view, in, f);
            ASSERT_FALSE(ev.isError()) << ev.getMsg();
            for (long y = 0; y < frame.DY(); ++y)
                for (long x = 0; x < frame.DX(); ++x)
                {
                    const bool inside = y >= 3 && y < 67 && x >= x0 && x < x0 + 61;
                    ASSERT_EQ(frame[y][x], inside ? expect[y - 3][x - x0] : 4242)
                        << x << "," << y << " view at " << x0 << " lib " << int(lib);
                }
        }
    }
    LibManager::setLib(LibManager::LibPureC);
}

// The timing lines: the kernel time of the front ends and the 8:8 line only above debug level 0
// (8:8 only on success), the plain kernels' pass times and the RGB lines always.
TEST(FrontEnd, TimingLinesFollowTheDebugLevel)
{
    Plane16 in = plane(130, 130, 1001), out43 = plane(60, 60), out88 = plane(64, 60);
    // Comparisons of the form contains == (level > 0) check both sides at once: the line has to
    // appear at level 1 and be missing at level 0.
    for (SInt level : {0, 1})
    {
        LibManager::setDbgLvl(level);
        {
            kt::LogSink log;
            ASSERT_FALSE(Ravell::downsample_4_3(out43, in, prototype(24)).isError());
            ASSERT_FALSE(Ravell::downsample_8_3(out43, plane(200, 200, 5), prototype(24)).isError());
            EXPECT_TRUE(log.contains("XXXX timing : hor "));
            EXPECT_TRUE(log.contains("LibPureC_downsample0803 XXXX timing : hor "));
            EXPECT_EQ(log.contains("BENCH: Ravell::downsample_N_3() : downsampling itself "), level > 0);
        }
        LibManager::setLib(LibManager::LibSSE);
        {
            // A new sink is needed here, since the plain kernels above logged the timing text that
            // this block expects to be missing.
            kt::LogSink log;
            testing::internal::CaptureStdout();
            ASSERT_FALSE(Ravell::downsample_4_3(out43, in, prototype(24)).isError());
            ASSERT_FALSE(Ravell::Filter_8_8(out88, in, prototype(24)).isError());
            const std::string dump = testing::internal::GetCapturedStdout();
            EXPECT_EQ(log.contains("BENCH: Ravell::downsample_N_3() : downsampling itself "), level > 0);
            EXPECT_EQ(log.contains("Ravell::Filter_8_8()="), level > 0);
            // This line goes to standard output and not to the log, so it is searched for in the
            // captured text.
            EXPECT_EQ(dump.find("Filter0808_24:") != std::string::npos, level > 0) << dump;
            EXPECT_FALSE(log.contains("XXXX timing"));

            Ravell::img<unsigned short> a(3, 64, 60, padded(), gAlloc), b(3, 100, 100, padded(), gAlloc);
            Ravell::DownsampleRGBFilters f{prototype(24), prototype(24), prototype(24)};
            testing::internal::CaptureStdout();
            const ErrorValue ev = Ravell::FilterRGB_8_8(a, b, f);
            testing::internal::GetCapturedStdout();
            ASSERT_FALSE(ev.isError()) << ev.getMsg();
            EXPECT_TRUE(log.contains("BENCH: Ravell::FilterRGB_8_8() : downsampling RGB "));
        }
        {
            kt::LogSink log;
            // 40 columns are too few for the 8:8 kernel, and the failed call gives no time line at
            // either level.
            Plane16 narrow = plane(100, 40, 1001);
            testing::internal::CaptureStdout();
            EXPECT_TRUE(Ravell::Filter_8_8(out88, narrow, prototype(24)).isError());
            testing::internal::GetCapturedStdout();
            EXPECT_FALSE(log.contains("Ravell::Filter_8_8()="));
        }
        LibManager::setLib(LibManager::LibPureC);
    }
    LibManager::setDbgLvl(0);
}

// ---------------------------------------------------------------- look-up tables
// Every width around the 8-sample steps, and empty views, map each sample and nothing else.
TEST(Lut16, WidthsAroundTheStepsAndEmptyViews)
{
    Ravell::vec<unsigned short> inverse(65536);
    // 65535 - i never equals i, so a sample that was copied without the table cannot pass.
    for (long i = 0; i < 65536; ++i)
        inverse[i] = (unsigned short)(65535 - i);
    Plane16 frame = plane(5, 40);
    for (long r = 0; r < 5; ++r)
        for (long c = 0; c < 40; ++c)
            frame[r][c] = (unsigned short)(r * 977 + c * 13);
    // The widths lie below, on and above multiples of 8, so the 8-sample steps and the loop for
    // the rest are each tried with nothing to do and with several samples.
    for (long w : {1L, 7L, 8L, 9L, 15L, 16L, 17L, 24L, 25L, 33L})
    {
        Plane16 outFrame = plane(5, 40, 4242);
        Plane16 o = outFrame.aoi(Ravell::AOI(1, 3, 2, w));
        const Plane16 i = frame.aoi(Ravell::AOI(1, 3, 4, w));
        ASSERT_EQ(Ravell::SlowLut16(o, i, inverse), 0) << w;
        for (long r = 0; r < 5; ++r)
            for (long c = 0; c < 40; ++c)
            {
                // The output view starts at column 2 and the input view at column 4, so output
                // column c takes its sample from input column c + 2.
                const bool inside = r >= 1 && r < 4 && c >= 2 && c < 2 + w;
                ASSERT_EQ(outFrame[r][c], inside ? 65535 - frame[r][c + 2] : 4242) << w << ": " << c << "," << r;
            }
    }
    // A view without samples counts as success, whichever of its dimensions is zero.
    Plane16 noLines(0, 40, padded(), gAlloc), noColumns(3, 0, padded(), gAlloc);
    EXPECT_EQ(Ravell::SlowLut16(noLines, Plane16(0, 40, padded(), gAlloc), inverse), 0);
    EXPECT_EQ(Ravell::SlowLut16(noColumns, Plane16(3, 0, padded(), gAlloc), inverse), 0);
}


TEST(Lut16, TablesAndErrors)
{
    kt::LogSink log;
    Plane16 in = plane(4, 13), out = plane(4, 13, 9);
    for (long r = 0; r < 4; ++r)
        for (long c = 0; c < 13; ++c)
            in[r][c] = (unsigned short)(r * 1000 + c * 7);
    Ravell::vec<unsigned short> small(4096), identity(65536), white(65536);
    for (long i = 0; i < 65536; ++i)
    {
        identity[i] = (unsigned short)i;
        white[i] = 65535;
    }
    // The sample itself is the index, so the table needs an entry for each of the 65536 possible
    // values. A shorter one is refused with -1 before any output is written, and the reason goes
    // to the log.
    EXPECT_EQ(Ravell::SlowLut16(out, in, small), -1);
    EXPECT_TRUE(log.contains("SlowLut16() failed: "));
    EXPECT_TRUE(log.contains("Lut vector has wrong size=4096, must be 65536"));
    EXPECT_EQ(out[0][0], 9);
    EXPECT_EQ(Ravell::SlowLut16(out, in, identity), 0);
    EXPECT_EQ(out[3][12], 3 * 1000 + 12 * 7);
    EXPECT_EQ(LibManager::SlowLut16(out, in, white), 0);
    EXPECT_EQ(out[2][5], 65535);

    // Both planes have 1080 * 1920 samples, so comparing totals would not find the mismatch; rows
    // and columns have to agree one by one.
    Plane16 wide = plane(1080, 1920), tall = plane(1920, 1080);
    EXPECT_EQ(Ravell::SlowLut16(tall, wide, identity), -1);
    EXPECT_TRUE(log.contains("images differ in size (src=1920x1080  dst=1080x1920)"));

    matrix<float> fout(4, 13, Ravell::Alignment(), gAlloc);
    Ravell::vec<float> ftable(65536);
    for (long i = 0; i < 65536; ++i)
        ftable[i] = float(i) * 0.5f;
    EXPECT_EQ(LibManager::FastLut16(fout, in, ftable), 0);
    // in[1][1] is 1000 + 7 = 1007, and half of it is 503.5, which a float holds exactly, so no
    // tolerance is needed.
    EXPECT_EQ(fout[1][1], 503.5f);
    EXPECT_TRUE(log.contains("FastLut16<U16> for float image : not implemented, using SlowLut16."));

    // Narrow views go through the one-by-one loop only.
    for (long w = 1; w <= 8; ++w)
    {
        Plane16 o = plane(2, w, 9);
        // The input view starts at row 1, column 3, so the last sample of its second row is
        // in[2][3 + w - 1].
        Plane16 i = in.aoi(Ravell::AOI(1, 2, 3, w));
        EXPECT_EQ(Ravell::SlowLut16(o, i, identity), 0);
        EXPECT_EQ(o[1][w - 1], in[2][3 + w - 1]);
    }
    EXPECT_EQ(LibManager::FastLut16(out, in, identity), 0);
    EXPECT_TRUE(log.contains("FastLut16<U16>: Library is not Altivec, using SlowLut16."));
    LibManager::setLib(LibManager::LibAltivec);
    // Selecting Altivec does not change the result in a build without that unit: FastLut16 falls
    // back to SlowLut16, as it does for the other libraries, but logs a different reason.
    EXPECT_EQ(LibManager::FastLut16(out, in, identity), 0);
    EXPECT_TRUE(log.contains("FastLut16() __ATIVEC__ not defined: will use SlowLut16."));
    LibManager::setLib(LibManager::LibPureC);
}

// ---------------------------------------------------------------- shading and offsets through the manager

TEST(ManagerShading, EachLibraryAndTheViewTail)
{
    kt::LogSink log;
    double identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    double half[3][3] = {{0.5, 0, 0}, {0, 0.5, 0}, {0, 0, 0.5}};
    double offs[3] = {0, 0, 0};
    std::vector<Plane16> in, shd;
    for (int c = 0; c < 3; ++c)
    {
        in.push_back(plane(4, 13, 5));
        shd.push_back(plane(4, 13, 32768));
    }
    LibManager::setDbgLvl(1);
    struct
    {
        LibManager::library_t id;
        // The expected result of 5 * 0.5. A shading value of 32768 acts as gain 1, so the exact
        // result is 2.5; the plain and Altivec paths give 3 for it and the SSE path gives 2.
        unsigned short half5;
        const char* line;
    } rows[] = {{LibManager::LibPureC, 3, "LibManager::MatShade(): calling LibPureC_MatShade"},
                {LibManager::LibAltivec, 3, "LibManager::MatShade(): calling LibAltivec_MatShade(AltiCode=1)"},
                {LibManager::LibSSE, 2, "LibManager::MatShade(): calling LibSSE_MatShade(AltiCode=1)"}};
    for (const auto& row : rows)
    {
        LibManager::setLib(row.id);
        // Outputs are 13-wide views at column 16 of 64-wide frames.
        std::vector<Plane16> frames, out;
        for (int c = 0; c < 3; ++c)
        {
            frames.push_back(plane(4, 64, 4242));
            out.push_back(frames.back().aoi(Ravell::AOI(0, 4, 16, 13)));
        }
        ASSERT_EQ(LibManager::MatShade(out[0], out[1], out[2], in[0], in[1], in[2], shd[0], shd[1], shd[2], half), 0);
        EXPECT_TRUE(log.contains(row.line));
        EXPECT_EQ(out[1][3][12], row.half5);
        // The view covers columns 16 to 28, so 29 is the first column behind it, where a block
        // tail would land, and 15 is the last one before it.
        EXPECT_EQ(frames[1][3][29], 4242);
        EXPECT_EQ(frames[1][3][15], 4242);
        ASSERT_EQ(LibManager::MatOffs(out[0], out[1], out[2], in[0], in[1], in[2], identity, offs), 0);
        EXPECT_EQ(out[2][0][0], 5);
        EXPECT_EQ(frames[2][0][29], 4242);
    }
    EXPECT_TRUE(log.contains("LibManager::MatOffs(): calling LibSSE_MatOffs()"));
    EXPECT_TRUE(log.contains("LibManager::MatShade() complete, need "));

    // A whole-frame output may take the block tail into its own row padding.
    std::vector<Plane16> out;
    for (int c = 0; c < 3; ++c)
        out.push_back(plane(4, 13, 4242));
    // LibSSE is still selected from the last round of the loop. Column 13 lies behind the visible
    // columns 0 to 12, and 5 appears there because plane() filled the padding of the inputs like
    // their rows.
    ASSERT_EQ(LibManager::MatShade(out[0], out[1], out[2], in[0], in[1], in[2], shd[0], shd[1], shd[2], identity), 0);
    EXPECT_EQ(out[0][0][13], 5); // computed from the input's padding

    Plane16 narrowShd = plane(4, 12, 32768);
    LibManager::setLib(LibManager::LibPureC);
    // A single shading plane that is one column short is enough to refuse the call; the -1 passes
    // through the manager, which logs it.
    EXPECT_EQ(LibManager::MatShade(out[0], out[1], out[2], in[0], in[1], in[2], shd[0], narrowShd, shd[2], identity),
              -1);
    EXPECT_TRUE(log.contains("LibPureC_MatShade() failed: "));
    EXPECT_TRUE(log.contains("images differ in size"));
    EXPECT_TRUE(log.contains("LibManager::MatShade() return value = -1"));

    // 9 names no library. The manager finds no function for it and returns -1 instead of calling
    // through a null pointer.
    LibManager::setLib(LibManager::library_t(9));
    EXPECT_EQ(LibManager::MatOffs(out[0], out[1], out[2], in[0], in[1], in[2], identity, offs), -1);
    EXPECT_TRUE(log.contains("LibManager::MatOffs() : library function is NULL for LibID 9"));
    LibManager::setLib(LibManager::LibPureC);
    LibManager::setDbgLvl(0);
}
} // namespace

namespace
{
// Plain against vector libraries on a ramp and on mid-range noise (no pass leaves the sample
// range, so no clamping difference): within the tap quantisation (13-bit truncated against 14-bit
// mapped taps, halved samples). The scalar-block and SSE2 kernels agree exactly, except that the
// scalar 4:3 24-tap pass rounds with +8192 instead of +4096 and so ends up about one higher.
TEST_P(FrontEnds, RampAndNoiseAgreeWithThePlainKernels)
{
    const Ratio& r = GetParam();
    const Ravell::DownsampleFilter f = prototype(r.taps, 0.3, 0.1, -0.2);
    for (int kind = 0; kind < 2; ++kind)
    {
        Plane16 in, plain;
        frontEndPlanes(r, in, plain);
        // The fixed seed gives the same noise in each run, so a difference can be reproduced.
        std::mt19937 rng(7 + kind);
        std::uniform_int_distribution<int> noise(20000, 45000);
        // The padding gets the pattern as well, since vector kernels may read past the visible
        // samples. For 8:3 the ramp reaches 40 * 303 + 25 * 223 = 17695 at the last visible
        // sample, well inside 16 bits.
        for (long y = 0; y < in.DY(); ++y)
            for (long x = 0; x < in.DX() + in.Offs() / 2; ++x)
                in[y][x] = kind == 0 ? (unsigned short)(40 * x + 25 * y) : (unsigned short)noise(rng);
        ASSERT_FALSE(r.fn(plain, in, f).isError());
        Plane16 byLib[2] = {plane(60, 90, 1), plane(60, 90, 1)};
        const LibManager::library_t libs[2] = {LibManager::LibAltivec, LibManager::LibSSE};
        for (int l = 0; l < 2; ++l)
        {
            LibManager::setLib(libs[l]);
            ASSERT_FALSE(r.fn(byLib[l], in, f).isError());
            double meanAbs = 0;
            for (long y = 0; y < 60; ++y)
                for (long x = 0; x < 90; ++x)
                {
                    const long d = std::labs(long(byLib[l][y][x]) - long(plain[y][x]));
                    ASSERT_LE(d, long(plain[y][x]) / 300 + 6) << x << "," << y << " kind " << kind << " lib " << l;
                    meanAbs += d;
                }
            // The mean is taken over 90 * 60 = 5400 samples. Noise averages about 32500, more than
            // the visible part of the ramp reaches, so tap differences weigh more and the limit is
            // 25 instead of 6.
            EXPECT_LT(meanAbs / 5400, kind == 0 ? 6.0 : 25.0) << "kind " << kind << " lib " << l;
        }
        LibManager::setLib(LibManager::LibPureC);
        const bool bias = std::string(r.name) == "r43_24";
        double meanD = 0;
        for (long y = 0; y < 60; ++y)
            for (long x = 0; x < 90; ++x)
            {
                // d is the Altivec result minus the SSE one. For the 4:3 24-tap case the range
                // from -1 to 3 allows the carried rounding, and the mean above 0.5 further down
                // proves that the offset is there; the other ratios must agree in each sample.
                const long d = long(byLib[0][y][x]) - long(byLib[1][y][x]);
                meanD += d;
                if (bias) // half a step more in each pass, carried through the second pass's taps
                {
                    ASSERT_TRUE(d >= -1 && d <= 3) << d << " at " << x << "," << y;
                }
                else
                {
                    ASSERT_EQ(d, 0) << x << "," << y;
                }
            }
        if (bias)
        {
            EXPECT_GT(meanD / 5400, 0.5);
        }
    }
}
} // namespace
