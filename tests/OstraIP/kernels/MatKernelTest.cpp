// Shading and offset pointer kernels: scalar block and SSE2 variants, their rounding differences,
// argument checks and the block tail of the SSE2 variants.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <xmmintrin.h>

#include "KernelTestUtil.h"
#include "OstraIP/OstraIPIfc/OstraIPAltivec/OstraIPLibAltivec_MatOffs.h"
#include "OstraIP/OstraIPIfc/OstraIPAltivec/OstraIPLibAltivec_MatShade.h"
#include "OstraIP/OstraIPIfc/OstraIPSSE/OstraIPLibSSE_MatOffs.h"
#include "OstraIP/OstraIPIfc/OstraIPSSE/OstraIPLibSSE_MatShade.h"

using kt::Plane;
using ::testing::HasSubstr;

namespace
{
// Runs the LibAltivec_ and LibSSE_ shading and offset kernels on small images and compares what
// they write, return and print. A Group bundles three planes of equal geometry, so the adapters
// shade() and offs() can pass the red plane's size and pitch for the whole group. Table cases fix
// exact results where the two variants round differently, and a random image limits their
// difference to one. The remaining cases call the kernels with bad arguments, with widths that do
// not fill a block, and under a changed rounding mode.
struct Group
{
    Plane r, g, b;
    Group(UInt w, UInt h, UInt pitch = 0) : r(w, h, pitch), g(w, h, pitch), b(w, h, pitch) {}
    Plane& operator[](int c) { return c == 0 ? r : (c == 1 ? g : b); }
    void fill(unsigned short v)
    {
        r.fill(v);
        g.fill(v);
        b.fill(v);
    }
};

// Scalar stands for the LibAltivec_ entry points and Sse for the LibSSE_ ones.
enum Variant
{
    Scalar,
    Sse
};

// Without a shading group the kernel gets three null pointers along with the input's geometry.
// With one, just the pitch is taken from it while width and height stay those of the input, so the
// group must be as large as the input.
SInt shade(Variant v, Group& in, Group* shd, Group& out, UInt vx, UInt vy, double (*m)[3], bool alti = false)
{
    unsigned short* s[3] = {nullptr, nullptr, nullptr};
    UInt shdPitch = in.r.pitch, shdW = in.r.w, shdH = in.r.h;
    if (shd)
    {
        s[0] = shd->r.data();
        s[1] = shd->g.data();
        s[2] = shd->b.data();
        shdPitch = shd->r.pitch;
    }
    // Both kernels must keep the same signature, or this choice no longer compiles.
    auto fn = v == Scalar ? LibAltivec_MatShade : LibSSE_MatShade;
    return fn(in.r.data(), in.g.data(), in.b.data(), in.r.size(), in.r.pitch, in.r.w, in.r.h, s[0], s[1], s[2],
              shdPitch * shdH, shdPitch, shdW, shdH, out.r.data(), out.g.data(), out.b.data(), out.r.size(),
              out.r.pitch, out.r.w, out.r.h, vx, vy, m, alti, 0);
}

SInt offs(Variant v, Group& in, Group& out, UInt vx, UInt vy, double (*m)[3], double* o)
{
    auto fn = v == Scalar ? LibAltivec_MatOffs : LibSSE_MatOffs;
    return fn(in.r.data(), in.g.data(), in.b.data(), in.r.size(), in.r.pitch, in.r.w, in.r.h, out.r.data(),
              out.g.data(), out.b.data(), out.r.size(), out.r.pitch, out.r.w, out.r.h, vx, vy, m, o, false, 0);
}

// Not const, because the kernels take a pointer to non-const rows. Several cases share it, so it
// must not be modified.
double kIdentity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

struct ValueCase
{
    const char* name;
    bool offset;
    unsigned short input;
    unsigned short shading;
    // The first matrix row is what a case varies; the test fills in identity rows for the other
    // two, so just channel 0 has an interesting result. shading is ignored when offset is set.
    double row0[3];
    double offset0;
    unsigned short scalar, sse;
};

class MatKernelValues : public ::testing::TestWithParam<ValueCase>
{
};

TEST_P(MatKernelValues, ChannelZeroOfEveryPixel)
{
    const ValueCase& c = GetParam();
    double m[3][3] = {{c.row0[0], c.row0[1], c.row0[2]}, {0, 1, 0}, {0, 0, 1}};
    double o[3] = {c.offset0, 0, 0};
    for (Variant v : {Scalar, Sse})
    {
        Group in(24, 3), out(24, 3), shd(24, 3);
        in.fill(c.input);
        shd.fill(c.shading);
        // 7 is not an expected result of any case, so a pixel that the kernel skipped fails the
        // comparison.
        out.fill(7);
        const SInt rc = c.offset ? offs(v, in, out, 24, 3, m, o) : shade(v, in, &shd, out, 24, 3, m);
        ASSERT_EQ(rc, 0);
        for (UInt y = 0; y < 3; ++y)
            for (UInt x = 0; x < 24; ++x)
                ASSERT_EQ(out.r.at(x, y), v == Scalar ? c.scalar : c.sse) << (v == Scalar ? "scalar" : "sse");
    }
}

// A shading value of 32768 means a gain of 1: 40000 stays 40000, while 65535 nearly doubles it to
// about 79999 and clamps at 65535. Ties separate the variants: 5 * 0.5 = 2.5 gives 3 in scalar
// code and 2 with rounding to even, and 10 + 0.5 = 10.5 gives 11 and 10. Negative results, such as
// 1000 - 1500 or 100 * -2, clamp to 0.
INSTANTIATE_TEST_SUITE_P(Cases, MatKernelValues,
                         ::testing::Values(ValueCase{"unit_gain", false, 40000, 32768, {1, 0, 0}, 0, 40000, 40000},
                                           ValueCase{"gain_clamps", false, 40000, 65535, {1, 0, 0}, 0, 65535, 65535},
                                           ValueCase{"half_scalar_up_sse_even", false, 5, 32768, {0.5, 0, 0}, 0, 3, 2},
                                           ValueCase{"negative_offset_clamps", true, 1000, 0, {1, 0, 0}, -1500, 0, 0},
                                           ValueCase{"half_offset", true, 10, 0, {1, 0, 0}, 0.5, 11, 10},
                                           ValueCase{"offs_half_row", true, 5, 0, {0.5, 0, 0}, 0, 3, 2},
                                           ValueCase{"negative_matrix", true, 100, 0, {-2, 0, 0}, 0, 0, 0}),
                         [](const ::testing::TestParamInfo<ValueCase>& i) { return std::string(i.param.name); });

TEST(MatKernels, VariantsAgreeWithinRoundingOnRandomPixels)
{
    // Each row sums to 1, so grey keeps its level before shading and offset.
    double m[3][3] = {{1.2, -0.15, -0.05}, {-0.1, 1.25, -0.15}, {0.02, -0.3, 1.28}};
    double o[3] = {-120.25, 33.5, 0};
    // 101 pixels are twelve blocks of eight and five more, so the partial block at the end of a
    // line is compared too.
    Group in(101, 9), shd(101, 9);
    for (int c = 0; c < 3; ++c)
    {
        in[c].random(10 + c, 0, 65535);
        // Shading from 20000 to 45000 gives gains of roughly 0.61 to 1.37, and with full-range
        // input some pixels reach the upper clamp.
        shd[c].random(20 + c, 20000, 45000);
    }
    for (bool offset : {false, true})
    {
        Group a(101, 9), b(101, 9);
        ASSERT_EQ(offset ? offs(Scalar, in, a, 101, 9, m, o) : shade(Scalar, in, &shd, a, 101, 9, m), 0);
        ASSERT_EQ(offset ? offs(Sse, in, b, 101, 9, m, o) : shade(Sse, in, &shd, b, 101, 9, m), 0);
        for (int c = 0; c < 3; ++c)
            for (UInt y = 0; y < 9; ++y)
                for (UInt x = 0; x < 101; ++x)
                    ASSERT_LE(std::abs(int(a[c].at(x, y)) - int(b[c].at(x, y))), 1) << c << ":" << x << "," << y;
    }
}

// Each row of the matrix makes one output channel: row 0 is {0, 1, 0}, so red output is the green
// input, 200. Unscaled values show that absent shading acts as a gain of 1.
TEST(MatKernels, MissingShadingPlaneMeansNoShading)
{
    double m[3][3] = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}; // rotate channels
    for (Variant v : {Scalar, Sse})
    {
        Group in(16, 2), out(16, 2);
        in.r.fill(100);
        in.g.fill(200);
        in.b.fill(300);
        testing::internal::CaptureStdout();
        ASSERT_EQ(shade(v, in, nullptr, out, 16, 2, m, true), 0);
        EXPECT_THAT(testing::internal::GetCapturedStdout(),
                    HasSubstr(v == Scalar ? "LibAltivec_Mat33Shade: ShdBuff == NULL && AltiCode --> use C function\n"
                                          : "LibSSE_MatShade: ShdBuff == NULL && AltiCode --> use C function\n"));
        EXPECT_EQ(out.r.at(3, 1), 200);
        EXPECT_EQ(out.g.at(3, 1), 300);
        EXPECT_EQ(out.b.at(3, 1), 100);
    }
}

TEST(MatKernels, ChecksComeFirstAndWriteNothing)
{
    Group in(16, 2), out(16, 2), shd(16, 2);
    out.fill(7);
    struct
    {
        Variant v;
        bool offset;
        // An empty prefix marks a kernel whose messages are not compared; its return codes still
        // are. The other prefixes must match the printed text letter for letter.
        const char* prefix;
    } kernels[] = {{Scalar, false, "LibAltivec_Mat33Shade:"},
                   {Sse, false, "LibSSE_MatShade:"},
                   {Sse, true, "LibSEE_MatOffs:"},
                   {Scalar, true, ""}};
    double o[3] = {0, 0, 0};
    for (const auto& k : kernels)
    {
        // Output pitch of 8 bytes.
        Plane narrow(4, 2, 8);
        // Varies four arguments and keeps the rest valid, so a return code can be traced to one
        // bad value.
        auto outFn = [&](unsigned short* outR, UInt pitch, UInt vx, unsigned short* inR)
        {
            if (k.offset)
                return (k.v == Scalar ? LibAltivec_MatOffs : LibSSE_MatOffs)(
                    inR, in.g.data(), in.b.data(), in.r.size(), in.r.pitch, in.r.w, in.r.h, outR, out.g.data(),
                    out.b.data(), out.r.size(), pitch, out.r.w, out.r.h, vx, 2, kIdentity, o, false, 0);
            return (k.v == Scalar ? LibAltivec_MatShade : LibSSE_MatShade)(
                inR, in.g.data(), in.b.data(), in.r.size(), in.r.pitch, in.r.w, in.r.h, shd.r.data(), shd.g.data(),
                shd.b.data(), shd.r.size(), shd.r.pitch, shd.r.w, shd.r.h, outR, out.g.data(), out.b.data(),
                out.r.size(), pitch, out.r.w, out.r.h, vx, 2, kIdentity, false, 0);
        };
        testing::internal::CaptureStdout();
        // Four pixels fit into 8 bytes, so the pitch is long enough for the width and fails on
        // alignment alone. The next call moves the input by 4 elements, 8 bytes off a 16-byte
        // boundary, and the third asks for 17 columns of 16.
        EXPECT_EQ(outFn(out.r.data(), 8, 4, in.r.data()), -11);
        EXPECT_EQ(outFn(out.r.data(), out.r.pitch, 4, in.r.data() + 4), -1);
        EXPECT_EQ(outFn(out.r.data(), out.r.pitch, 17, in.r.data()), -13);
        const std::string text = testing::internal::GetCapturedStdout();
        if (*k.prefix)
        {
            EXPECT_THAT(text, HasSubstr(std::string(k.prefix) + " OutPitch not aligned to 16 bytes\n"));
            EXPECT_THAT(text, HasSubstr(std::string(k.prefix) + "  InBuffR not aligned to 16 bytes\n"));
            EXPECT_THAT(text, HasSubstr(std::string(k.prefix) + " ValidX >  InMaxX\n"));
        }
        EXPECT_EQ(out.r.at(0, 0), 7);
        // A valid width of zero is accepted and returns 0, but nothing is written.
        EXPECT_EQ(outFn(out.r.data(), out.r.pitch, 0, in.r.data()), 0);
        EXPECT_EQ(out.r.at(0, 0), 7);
    }
}

TEST(MatKernels, SseWritesWholeBlocksUnlessClipped)
{
    // A pitch of 64 bytes holds 32 pixels, so columns 13 to 16 exist in memory as padding and can
    // be inspected.
    Group in(13, 2, 64), out(13, 2, 64), shd(13, 2, 64);
    in.fill(1000);
    shd.fill(32768);
    out.fill(7);
    ASSERT_EQ(shade(Scalar, in, &shd, out, 13, 2, kIdentity), 0);
    EXPECT_EQ(out.r.at(12, 1), 1000);
    EXPECT_EQ(out.r.at(13, 1), 7);

    // 13 columns are rounded up to two blocks of eight, so the kernel writes up to column 15 and
    // leaves column 16. Columns 13 to 15 still held 7 after the scalar run.
    ASSERT_EQ(shade(Sse, in, &shd, out, 13, 2, kIdentity), 0);
    for (UInt x = 13; x < 16; ++x)
        EXPECT_EQ(out.g.at(x, 0), 1000) << x; // computed from the input's padding
    EXPECT_EQ(out.g.at(16, 0), 7);

    // Needed because the unclipped run has just overwritten the padding that the clipped kernels
    // must leave alone.
    out.fill(7);
    ASSERT_EQ(LibSSE_MatShadeClipped(in.r.data(), in.g.data(), in.b.data(), in.r.size(), in.r.pitch, 13, 2,
                                     shd.r.data(), shd.g.data(), shd.b.data(), shd.r.size(), shd.r.pitch, 13, 2,
                                     out.r.data(), out.g.data(), out.b.data(), out.r.size(), out.r.pitch, 13, 2, 13, 2,
                                     kIdentity, false, 0, 13),
              0);
    double o[3] = {0, 0, 0};
    // Writes to the same output as the clipped shading call before it, so the padding keeps its 7
    // below only if both kernels stop at column 13.
    ASSERT_EQ(LibSSE_MatOffsClipped(in.r.data(), in.g.data(), in.b.data(), in.r.size(), in.r.pitch, 13, 2, out.r.data(),
                                    out.g.data(), out.b.data(), out.r.size(), out.r.pitch, 13, 2, 13, 2, kIdentity, o,
                                    false, 0, 13),
              0);
    EXPECT_EQ(out.b.at(12, 1), 1000);
    EXPECT_EQ(out.b.at(13, 1), 7);
}

TEST(MatKernels, SseRestoresTheCallersRoundingMode)
{
    Group in(8, 1), out(8, 1);
    in.fill(5);
    double m[3][3] = {{0.5, 0, 0}, {0, 0.5, 0}, {0, 0, 0.5}};
    double o[3] = {0, 0, 0};
    const unsigned saved = _mm_getcsr();
    // 0x6000 masks the two rounding-control bits of MXCSR. Rounding up would turn 2.5 into 3, so
    // the result 2 can only come from a mode that the kernel sets itself.
    _mm_setcsr((saved & ~0x6000u) | _MM_ROUND_UP);
    const SInt rc = offs(Sse, in, out, 8, 1, m, o);
    const unsigned after = _mm_getcsr();
    // The saved mode is put back before the checks, so the rest of the process does not run with
    // rounding up.
    _mm_setcsr(saved);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(after & 0x6000u, unsigned(_MM_ROUND_UP));
    EXPECT_EQ(out.r.at(0, 0), 2); // 2.5 to even inside the kernel, whatever the caller's mode
}
} // namespace
