// The pointer kernels of the scalar-block and SSE2 libraries against a reference of their pass rule,
// their size queries, argument checks and the arithmetic differences between the variants.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "KernelTestUtil.h"
#include "OstraIP/Filter/OstraIP_FIR.h"
#include "OstraIP/OstraIPIfc/OstraIPAltivec/OstraIPLibAltivec_Flt88_24.h"
#include "OstraIP/OstraIPIfc/OstraIPAltivec/OstraIPLibAltivec_ds43.h"
#include "OstraIP/OstraIPIfc/OstraIPAltivec/OstraIPLibAltivec_ds43_24.h"
#include "OstraIP/OstraIPIfc/OstraIPAltivec/OstraIPLibAltivec_ds83_24.h"
#include "OstraIP/OstraIPIfc/OstraIPSSE/OstraIPLibSSE_Flt88_24.h"
#include "OstraIP/OstraIPIfc/OstraIPSSE/OstraIPLibSSE_ds43.h"
#include "OstraIP/OstraIPIfc/OstraIPSSE/OstraIPLibSSE_ds43_24.h"
#include "OstraIP/OstraIPIfc/OstraIPSSE/OstraIPLibSSE_ds83_24.h"

using kt::Plane;
using ::testing::HasSubstr;

namespace
{
// ---------------------------------------------------------------- size queries

struct SizeCase
{
    // Becomes the gtest name suffix through the generator lambda, so it must be unique in the
    // table and hold only letters, digits and underscores.
    const char* name;
    OstraIPGetInputSizeFn fn;
    // Requested output size in samples. It need not be a multiple of the block size; the expected
    // minimums below show how the query rounds it up.
    UInt ovx, ovy;
    // Expected results in the order in which the query takes its reference arguments;
    // SizeQueryTest compares v[0] to v[6] with them position by position.
    UInt outMinX, outMinY, tempSize, inValidX, inValidY, inMinX, inMinY;
};

class SizeQueryTest : public ::testing::TestWithParam<SizeCase>
{
};

TEST_P(SizeQueryTest, Table)
{
    const SizeCase& c = GetParam();
    // No expected value in the table is 9, so a result the query leaves unwritten shows up as a
    // mismatch.
    UInt v[7] = {9, 9, 9, 9, 9, 9, 9};
    ASSERT_EQ(c.fn(c.ovx, c.ovy, v[0], v[1], v[2], v[3], v[4], v[5], v[6], 0), 0);
    EXPECT_EQ(v[0], c.outMinX);
    EXPECT_EQ(v[1], c.outMinY);
    EXPECT_EQ(v[2], c.tempSize);
    EXPECT_EQ(v[3], c.inValidX);
    EXPECT_EQ(v[4], c.inValidY);
    EXPECT_EQ(v[5], c.inMinX);
    EXPECT_EQ(v[6], c.inMinY);
}

// The expected numbers follow from whole blocks of 8 input samples. For Alti43_24_100x37, six
// outputs per block make 17 x 7 blocks: OutMin is 102 x 42, and InValid is 17*8+22 = 158 by 7*8+22
// = 78, the 22 being the overhang of the last 24-tap window. With 16 taps the overhang is 14, so
// one block needs 22 samples. The scalar and SSE rows differ where one variant asks for more room,
// as with OutMinX 6 against 8.
INSTANTIATE_TEST_SUITE_P(
    Kernels, SizeQueryTest,
    ::testing::Values(
        SizeCase{"Alti43_16_1x1", LibAltivec_GetInputSize0403_16, 1, 1, 6, 6, 512, 22, 22, 32, 24},
        SizeCase{"SSE43_16_1x1", LibSSE_GetInputSize0403_16, 1, 1, 8, 6, 1024, 22, 22, 64, 24},
        SizeCase{"Alti43_16_7x1", LibAltivec_GetInputSize0403_16, 7, 1, 12, 6, 768, 30, 22, 48, 24},
        SizeCase{"Alti43_24_1x1", LibAltivec_GetInputSize0403_24, 1, 1, 6, 6, 576, 30, 30, 48, 30},
        SizeCase{"SSE43_24_1x1", LibSSE_GetInputSize0403_24, 1, 1, 8, 6, 1024, 30, 30, 64, 32},
        SizeCase{"Alti83_24_1x1", LibAltivec_GetInputSize0803_24, 1, 1, 4, 3, 384, 30, 30, 48, 32},
        SizeCase{"SSE83_24_1x1", LibSSE_GetInputSize0803_24, 1, 1, 4, 3, 256, 30, 30, 32, 32},
        SizeCase{"Alti43_24_100x37", LibAltivec_GetInputSize0403_24, 100, 37, 102, 42, 19584, 158, 78, 176, 78},
        SizeCase{"Alti83_24_100x37", LibAltivec_GetInputSize0803_24, 100, 37, 102, 39, 29376, 294, 126, 304, 128},
        SizeCase{"Alti88_1x1", LibAltivec_GetInputSize0808_24, 1, 1, 8, 8, 512, 24, 24, 32, 24},
        SizeCase{"SSE88_1x1", LibSSE_GetInputSize0808_24, 1, 1, 8, 8, 512, 24, 24, 32, 24},
        SizeCase{"Alti88_1x9", LibAltivec_GetInputSize0808_24, 1, 9, 8, 16, 768, 24, 32, 32, 32}),
    [](const ::testing::TestParamInfo<SizeCase>& i) { return std::string(i.param.name); });

TEST(SizeQuery, ZeroOutputSizeFailsAndStoresNothing)
{
    // Each text is the start of the message up to the axis letter; the loop appends X or Y. The
    // match is by substring, so an entry without a library prefix would also accept a message that
    // has one.
    struct
    {
        OstraIPGetInputSizeFn fn;
        const char* text;
    } cases[] = {
        {LibAltivec_GetInputSize0403_16, "LibAltivec_GetInputSize0403_16: OutValid"},
        {LibSSE_GetInputSize0403_16, "LibSSE_GetInputSize0403_16: OutValid"},
        {LibAltivec_GetInputSize0403_24, "GetInputSize0403_24: OutValid"},
        {LibSSE_GetInputSize0403_24, "LibSSE_GetInputSize0403_24: OutValid"},
        {LibAltivec_GetInputSize0803_24, "GetInputSize0803_24: OutValid"},
        {LibSSE_GetInputSize0803_24, "GetInputSize0803_24: OutValid"},
        {LibAltivec_GetInputSize0808_24, "GetInputSize0808_24: OutValid"},
        {LibSSE_GetInputSize0808_24, "GetInputSize0808_24: OutValid"},
    };
    for (const auto& c : cases)
    {
        // The same seven values go through both failing calls, so a store made by either one is
        // caught by the check at the end.
        UInt v[7] = {5, 5, 5, 5, 5, 5, 5};
        testing::internal::CaptureStdout();
        // X and Y are zeroed in separate calls, so each bound has to print its own message; one
        // capture spans both.
        EXPECT_EQ(c.fn(0, 10, v[0], v[1], v[2], v[3], v[4], v[5], v[6], 0), -1);
        EXPECT_EQ(c.fn(10, 0, v[0], v[1], v[2], v[3], v[4], v[5], v[6], 0), -1);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_THAT(out, HasSubstr(std::string(c.text) + "X < 1\n"));
        EXPECT_THAT(out, HasSubstr(std::string(c.text) + "Y < 1\n"));
        for (UInt x : v)
            EXPECT_EQ(x, 5u);
    }
}

// The 8:8 size queries print the same dump; only the scalar variant ends its lines.
TEST(SizeQuery, EightByEightDumpEndsLinesOnlyInTheScalarVariant)
{
    // Lines both variants share, written without line ends so that the two expected strings can be
    // built from one list.
    const char* lines[] = {"  OutValidX = 1,  OutValidY = 1",
                           "  Blk8X/Y = 1/1",
                           "  TempX/Y = 32/8",
                           "  GetInputSize0808_24 return values:",
                           "  OutMinX = 8,  OutMinY = 8",
                           "  InValidX = 24,  InValidY = 24",
                           "  InMinX = 32,  InMinY = 24",
                           "  TempSize  = 512"};
    // The scalar text ends its header and each line with a newline, while the SSE text runs on
    // after the leading one. The comparison is exact, so a changed blank or number in either dump
    // fails.
    std::string scalar = "\nGetInputSize0808_24:\n", sse = "\nSSE_GetInputSize0808_24:";
    for (const char* l : lines)
    {
        scalar += std::string(l) + "\n";
        sse += l;
    }
    UInt v[7];
    testing::internal::CaptureStdout();
    // The last argument is the debug level; 1 turns the dump on, where the other size tests pass
    // 0.
    ASSERT_EQ(LibAltivec_GetInputSize0808_24(1, 1, v[0], v[1], v[2], v[3], v[4], v[5], v[6], 1), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), scalar);
    testing::internal::CaptureStdout();
    ASSERT_EQ(LibSSE_GetInputSize0808_24(1, 1, v[0], v[1], v[2], v[3], v[4], v[5], v[6], 1), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), sse);
}

// ---------------------------------------------------------------- reference of the pass rule

typedef std::vector<std::vector<long long>> Img; // [row][column]

// Describes one filter pass so that refPass can compute it for any kernel: which samples an output
// reads, which tap row weights them, and how the raw sum becomes a stored value.
struct PassRule
{
    int n; // outputs per block of 8
    // First sample of the tap window of output j, counted from the start of its block of 8.
    int offs[8];
    // Tap row used by output j. Outputs at the same phase share a row, so there can be fewer rows
    // than outputs.
    int row[8];
    int taps;
    // True when samples are shifted right by one before the multiply, which brings 65535 down to
    // 32767 and so into signed 16-bit range.
    bool halve;
    // Turns the full-precision sum into the stored value; rounding, clamping and 32-bit
    // wrap-around differ per variant and live here.
    std::function<long long(long long)> convert;
};

// Filters along the rows and stores transposed: dst[output position][source row]. Running it twice
// therefore filters both directions and restores the orientation. limitX is rounded up to whole
// blocks, so src must hold the columns that the last block's windows reach past that limit; there
// is no bounds check.
Img refPass(const Img& src, UInt limitX, UInt limitY, const std::vector<std::vector<int>>& k, const PassRule& p)
{
    // A partial block counts as a whole one: a limit of 9 gives 2 blocks.
    const UInt blocks = (limitX + 7) / 8;
    Img dst(p.n * blocks, std::vector<long long>(limitY, 0));
    for (UInt y = 0; y < limitY; ++y)
        for (UInt b = 0; b < blocks; ++b)
            for (int j = 0; j < p.n; ++j)
            {
                long long s = 0;
                for (int t = 0; t < p.taps; ++t)
                {
                    // Window start is block start plus offset. Block 2, output 3 of a 4:3 rule has
                    // offset 4 and reads from column 20 on.
                    long long v = src[y][8 * b + p.offs[j] + t];
                    if (p.halve)
                        v = (long long)((unsigned long long)(unsigned short)v >> 1);
                    s += v * k[p.row[j]][t];
                }
                dst[p.n * b + j][y] = p.convert(s);
            }
    return dst;
}

// Taps sum to 16384 and samples are halved, so shifting by 13 returns to full scale. The limit
// 0x1FFFC000 is 65534 * 8192: a sum above it becomes 65535, while a sum exactly on it still goes
// through rounding and gives 65534 with round 4096 or 65535 with round 8192.
long long convScalar(long long s, long long round)
{
    return s < 0 ? 0 : (s > 0x1FFFC000LL ? 65535 : (s + round) >> 13);
}
// Clamps the sum to 65534 * 8192 before rounding, so the largest result is 65534, where convScalar
// can give 65535.
long long convSse(long long s)
{
    // The wrap has to come before the clamp: a sum past 2^31 turns negative and ends up as 0, not
    // as the maximum.
    s = int32_t(uint32_t(s)); // 32-bit lanes
    s = s < 0 ? 0 : (s > 536854528 ? 536854528 : s);
    return (s + 4096) >> 13;
}
// Horizontal 8:8 rule. Shifting by 14 leaves the result at half scale, and saturation is to signed
// 16 bits, so negative sums survive into the intermediate. A flat 1001 is halved to 500 and stored
// as 500.
long long convSse88H(long long s)
{
    long long v = (long long)(int32_t(uint32_t(s)) + 4096) >> 14;
    return v < -32768 ? -32768 : (v > 32767 ? 32767 : v);
}
// Vertical 8:8 rule, fed with the half-scale intermediate of convSse88H. Negative sums become 0
// here, and the final doubling restores full scale, so results are even and end at 65534; an
// intermediate of 500 gives 1000.
long long convSse88V(long long s)
{
    long long v = int32_t(uint32_t(s));
    v = v < 0 ? 0 : v;
    v = (v + 4096) >> 14;
    return (v > 32767 ? 32767 : v) * 2;
}
// Same clamping as convScalar, but the sum is first cut to 32 bits, as in the SSE rules.
long long convAlti88(long long s)
{
    return convScalar(int32_t(uint32_t(s)), 4096);
}

// One kernel with all that the parameterised tests need to call it and predict its output. Tests
// also branch on the name, for the message prefix, the line end and the lowest-bit rule, so
// renaming an entry changes what they expect.
struct KernelCase
{
    const char* name;
    int rows; // tap rows per bank (3 or 8)
    int taps;
    int n; // outputs per block
    OstraIPGetInputSizeFn query;
    // Exactly one of fn16 and fn24 is set, in line with taps; callKernel takes fn16 when it is not
    // null and otherwise calls fn24 without a further check.
    OstraIPFilter16Fn fn16;
    OstraIPFilter24Fn fn24;
    PassRule pass1, pass2;
    UInt extraInRows; // rows beyond InMinY the buffer offers
};

// In 4:3 a block of 8 holds two groups of 4 samples that give 3 outputs each. The second group
// starts at offset 4 and repeats tap rows 0 to 2.
const PassRule kAlti16 = {
    6, {0, 1, 2, 4, 5, 6}, {0, 1, 2, 0, 1, 2}, 16, true, [](long long s) { return convScalar(s, 4096); }};
const PassRule kSse16 = {6, {0, 1, 2, 4, 5, 6}, {0, 1, 2, 0, 1, 2}, 16, true, convSse};
// Differs from the 16-tap scalar rule in its rounding term too: 8192 is a whole unit at a shift of
// 13, so an exact result comes out one higher.
const PassRule kAlti43_24 = {
    6, {0, 1, 2, 4, 5, 6}, {0, 1, 2, 0, 1, 2}, 24, true, [](long long s) { return convScalar(s, 8192); }};
const PassRule kSse43_24 = {6, {0, 1, 2, 4, 5, 6}, {0, 1, 2, 0, 1, 2}, 24, true, convSse};
// In 8:3 the three outputs start at samples 0, 2 and 5 of the block, each with its own tap row.
const PassRule kAlti83_24 = {3, {0, 2, 5}, {0, 1, 2}, 24, true, [](long long s) { return convScalar(s, 4096); }};
const PassRule kSse83_24 = {3, {0, 2, 5}, {0, 1, 2}, 24, true, convSse};
// In 8:8 the eight outputs of a block read the same 24 samples; only the tap row moves the output
// position.
const PassRule kAlti88 = {8, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5, 6, 7}, 24, true, convAlti88};
const PassRule kSse88H = {8, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5, 6, 7}, 24, true, convSse88H};
// No halving in the vertical pass, because the horizontal one already left signed half-scale
// values.
const PassRule kSse88V = {8, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5, 6, 7}, 24, false, convSse88V};

// The order matters: Sse16TapCoefficientChecks takes index 1 and asserts its name. For the SSE 8:8
// kernel pass1 and pass2 differ; the others use one rule for both directions.
const KernelCase kKernels[] = {
    {"Alti43_16", 3, 16, 6, LibAltivec_GetInputSize0403_16, LibAltivec_Downsample0403_16, nullptr, kAlti16, kAlti16, 0},
    {"SSE43_16", 3, 16, 6, LibSSE_GetInputSize0403_16, LibSSE_Downsample0403_16, nullptr, kSse16, kSse16, 0},
    {"Alti43_24", 3, 24, 6, LibAltivec_GetInputSize0403_24, nullptr, LibAltivec_Downsample0403_24, kAlti43_24,
     kAlti43_24, 0},
    {"SSE43_24", 3, 24, 6, LibSSE_GetInputSize0403_24, nullptr, LibSSE_Downsample0403_24, kSse43_24, kSse43_24, 0},
    {"Alti83_24", 3, 24, 3, LibAltivec_GetInputSize0803_24, nullptr, LibAltivec_Downsample0803_24, kAlti83_24,
     kAlti83_24, 0},
    {"SSE83_24", 3, 24, 3, LibSSE_GetInputSize0803_24, nullptr, LibSSE_Downsample0803_24, kSse83_24, kSse83_24, 0},
    {"Alti88", 8, 24, 8, LibAltivec_GetInputSize0808_24, nullptr, LibAltivec_Filter0808_24, kAlti88, kAlti88, 0},
    {"SSE88", 8, 24, 8, LibSSE_GetInputSize0808_24, nullptr, LibSSE_Filter0808_24, kSse88H, kSse88V, 0},
};

// Banks of rows that sum to 1, centred per phase.
struct Banks
{
    // The a banks go to the kernel first and serve the horizontal pass, the b banks serve the
    // vertical one. Both tap lengths are built so that callKernel can pick by kernel type.
    double a16[8][16], b16[8][16], a24[8][24], b24[8][24];
    Banks(int rows, double fcA, double fcB)
    {
        double shift[8];
        // Spreads the phases evenly around zero in steps of 0.4: three rows get -0.4, 0 and 0.4,
        // eight rows run from -1.4 to 1.4.
        for (int k = 0; k < 8; ++k)
            shift[k] = (k - (rows - 1) / 2.0) * 0.4;
        kt::lowpassBank<16>(a16, rows, shift, fcA);
        kt::lowpassBank<16>(b16, rows, shift, fcB);
        kt::lowpassBank<24>(a24, rows, shift, fcA);
        kt::lowpassBank<24>(b24, rows, shift, fcB);
    }
};

// Converts the double taps to integers with the library's own mapping at a scale of 16384, so
// refPass works with integer taps from the same routine and not with a second rounding rule. rows
// points to a flat array with a stride of taps, which must therefore match the bank's inner
// dimension.
std::vector<std::vector<int>> mapped(double* rows, int count, int taps)
{
    std::vector<std::vector<int>> out;
    for (int k = 0; k < count; ++k)
    {
        // Large enough for either tap length; only the first taps entries are copied out.
        S16 t[24];
        EXPECT_EQ(OstraIP_FIRMapI(rows + k * taps, taps, 16384, t, 0), 0);
        out.emplace_back(t, t + taps);
    }
    return out;
}

// Sizes and buffers of one kernel call. It owns the buffers, so a run must outlive any InputArgs
// taken from it, which hold a bare pointer.
struct KernelRun
{
    UInt sz[7]; // OutMinX, OutMinY, TempSize, InValidX, InValidY, InMinX, InMinY
    std::unique_ptr<Plane> in, out;
    // The memory comes from aligned_alloc, so it has to be released with free and not with delete.
    std::unique_ptr<unsigned char, decltype(&free)> temp{nullptr, &free};
    SInt rc = 0;
};

// The input side of a kernel call; inputOf() gives what prepare() made, tests change single fields.
struct InputArgs
{
    unsigned short* buffer;
    UInt size, pitch, validX, validY, maxX, maxY, tempSize;
};

// Starts from arguments the kernel accepts. maxY is the real height of the input plane, the other
// limits come straight from the size query.
InputArgs inputOf(const KernelRun& r)
{
    return {r.in->data(), r.in->size(), r.in->pitch, r.sz[3], r.sz[4], r.sz[5], r.in->h, r.sz[2]};
}

// Common call for both function types. The input side comes from a, so a test can falsify it,
// while output and temp buffer come from r.
SInt callKernel(const KernelCase& c, KernelRun& r, const InputArgs& a, UInt ovx, UInt ovy, Banks& banks, SInt dbg = 0)
{
    if (c.fn16)
        return c.fn16(a.buffer, a.size, a.pitch, a.validX, a.validY, a.maxX, a.maxY, r.out->data(), r.out->size(),
                      r.out->pitch, r.out->w, r.out->h, ovx, ovy, r.temp.get(), a.tempSize, banks.a16, banks.b16, true,
                      dbg);
    return c.fn24(a.buffer, a.size, a.pitch, a.validX, a.validY, a.maxX, a.maxY, r.out->data(), r.out->size(),
                  r.out->pitch, r.out->w, r.out->h, ovx, ovy, r.temp.get(), a.tempSize, banks.a24, banks.b24, true,
                  dbg);
}

// Shortcut for tests that vary only the temp size they report; the buffer itself keeps its size.
SInt callKernel(const KernelCase& c, KernelRun& r, UInt ovx, UInt ovy, Banks& banks, UInt tempSize, SInt dbg = 0)
{
    InputArgs a = inputOf(r);
    a.tempSize = tempSize;
    return callKernel(c, r, a, ovx, ovy, banks, dbg);
}

// Buffers exactly as large as the size query asks (input rows: InMinY), output with guard columns.
void prepare(const KernelCase& c, KernelRun& r, UInt ovx, UInt ovy)
{
    // A fatal assertion leaves only this helper, not the calling test, so after a failure here the
    // buffers stay null.
    ASSERT_EQ(c.query(ovx, ovy, r.sz[0], r.sz[1], r.sz[2], r.sz[3], r.sz[4], r.sz[5], r.sz[6], 0), 0);
    // Two bytes per sample, rounded up to 16 because the kernels refuse an input pitch that is not
    // aligned.
    r.in.reset(new Plane(r.sz[5], r.sz[6] + c.extraInRows, OstraIPIfc::roundUp(r.sz[5] * 2, 16)));
    // The extra 32 bytes per row are 16 samples of guard area to the right of the image, where the
    // random-image test looks for stray writes.
    r.out.reset(new Plane(r.sz[0], r.sz[1], r.sz[0] * 2 + 32));
    // The allocation is rounded to a multiple of its alignment, as aligned_alloc expects. The
    // kernel is still told the exact sz[2].
    r.temp.reset(static_cast<unsigned char*>(aligned_alloc(4096, OstraIPIfc::roundUp(r.sz[2], 4096))));
}

// Found by gtest when it prints a parameter; without it a failure would show the struct as raw
// bytes.
void PrintTo(const KernelCase& c, std::ostream* os)
{
    *os << c.name;
}

class VectorKernelTest : public ::testing::TestWithParam<KernelCase>
{
};

TEST_P(VectorKernelTest, MatchesPassRuleOnRandomAndRampImages)
{
    const KernelCase& c = GetParam();
    // The sizes leave partial blocks: 37 outputs at six per block need seven blocks with one
    // output used in the last, 13 x 7 does the same on a ramp, and 700 x 200 covers a large image.
    struct
    {
        UInt ovx, ovy;
        bool ramp;
    } sizes[] = {{37, 29, false}, {13, 7, true}, {700, 200, false}};
    for (const auto& s : sizes)
    {
        SCOPED_TRACE(testing::Message() << s.ovx << "x" << s.ovy);
        // The two cutoffs differ so that a kernel which mixed up the horizontal and vertical banks
        // would not match.
        Banks banks(c.rows, 0.35, 0.3);
        KernelRun r;
        prepare(c, r, s.ovx, s.ovy);
        if (s.ramp)
            r.in->ramp();
        else
            r.in->random(s.ovx * 31 + s.ovy, 0, 50000);
        ASSERT_EQ(callKernel(c, r, s.ovx, s.ovy, banks, r.sz[2]), 0);

        // A widened copy, since refPass works on long long and indexes by row first.
        Img src(r.in->h, std::vector<long long>(r.in->w));
        for (UInt y = 0; y < r.in->h; ++y)
            for (UInt x = 0; x < r.in->w; ++x)
                src[y][x] = r.in->at(x, y);
        // Block counts per direction, rounded up: 37 x 29 at six outputs per block gives 7 x 5.
        const UInt bx = (s.ovx + c.n - 1) / c.n, by = (s.ovy + c.n - 1) / c.n;
        // Rows needed beyond 8 * by for the vertical windows. The last 24-tap window of a 4:3
        // block starts at offset 6 and ends at 30, which is 22 past the block; with 16 taps it is
        // 14, and for 8:8, where windows start at offset 0, it is 16.
        const UInt reach = (c.n == 8) ? 16 : 22 - (c.taps == 16 ? 8 : 0);
        const auto ka = mapped(c.taps == 16 ? &banks.a16[0][0] : &banks.a24[0][0], c.rows, c.taps);
        const auto kb = mapped(c.taps == 16 ? &banks.b16[0][0] : &banks.b24[0][0], c.rows, c.taps);
        // The horizontal pass must also cover the reach rows, because the vertical pass reads
        // them. tmp is transposed, with n * bx rows.
        const Img tmp = refPass(src, 8 * bx, 8 * by + reach, ka, c.pass1);
        // The limits swap roles here: tmp's columns are image rows. The second transposition puts
        // out back into [y][x].
        const Img out = refPass(tmp, 8 * by, c.n * bx, kb, c.pass2);
        long mismatches = 0;
        // The counter rises for each differing sample, but only the first five are printed, so a
        // broken kernel does not flood the log.
        for (UInt y = 0; y < s.ovy; ++y)
            for (UInt x = 0; x < s.ovx; ++x)
                if (r.out->at(x, y) != out[y][x] && mismatches++ < 5)
                    ADD_FAILURE() << "at " << x << "," << y << ": " << r.out->at(x, y) << " != " << out[y][x];
        EXPECT_EQ(mismatches, 0);
        // Nothing beyond OutMinX x OutMinY.
        for (UInt y = 0; y <= r.out->h; ++y)
            for (UInt x = (y < r.out->h ? r.out->w : 0); x < r.out->pitch / 2; ++x)
                ASSERT_EQ(r.out->at(x, y), 0xBEEF) << x << "," << y;
    }
}

TEST_P(VectorKernelTest, TempOfExactSizeIsEnoughAndOneByteLessFails)
{
    const KernelCase& c = GetParam();
    Banks banks(c.rows, 0.35, 0.35);
    KernelRun r;
    prepare(c, r, 19, 11);
    r.in->fill(1001);
    testing::internal::CaptureStdout();
    // Exact size: the call must succeed and print nothing at debug level 0.
    ASSERT_EQ(callKernel(c, r, 19, 11, banks, r.sz[2]), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    Plane before(r.out->w, r.out->h, r.out->pitch);
    memcpy(before.data(), r.out->data(), r.out->pitch * r.out->h);
    // Overwrites the good result with a marker, so the check after the refused call shows that no
    // output was written.
    r.out->fill(7);
    testing::internal::CaptureStdout();
    EXPECT_EQ(callKernel(c, r, 19, 11, banks, r.sz[2] - 1), -1);
    EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("TempSize to small"));
    EXPECT_EQ(r.out->at(0, 0), 7);
}

TEST_P(VectorKernelTest, FlatInputKeepsOrDropsTheLowestBit)
{
    const KernelCase& c = GetParam();
    Banks banks(c.rows, 0.35, 0.35);
    // The only entry whose rounding term is 8192; it lifts even results to the next odd value, 0
    // included.
    const bool setsBit = std::string(c.name) == "Alti43_24";
    for (unsigned v : {0u, 1001u, 65535u})
    {
        KernelRun r;
        prepare(c, r, 14, 9);
        r.in->fill((unsigned short)v);
        ASSERT_EQ(callKernel(c, r, 14, 9, banks, r.sz[2]), 0);
        // Halving drops the lowest bit: 1001 becomes 500, and 500 * 16384 = 8192000. Shifted by 13
        // this gives 1000 with a rounding term of 4096 and 1001 with 8192. For 65535 the sum lies
        // exactly on the clamp limit and gives 65534 or 65535 in the same way.
        const unsigned expected = setsBit ? (v | 1u) : (v & ~1u);
        for (UInt y = 0; y < 9; ++y)
            for (UInt x = 0; x < 14; ++x)
                ASSERT_EQ(r.out->at(x, y), expected) << v << " at " << x << "," << y;
    }
}

TEST_P(VectorKernelTest, MisalignedInputAndUnmappableTapsWriteNothing)
{
    const KernelCase& c = GetParam();
    Banks banks(c.rows, 0.35, 0.35);
    KernelRun r;
    prepare(c, r, 12, 12);
    r.in->fill(500);
    r.out->fill(7);
    // Input start even but not 16-byte aligned.
    testing::internal::CaptureStdout();
    InputArgs shifted = inputOf(r);
    // One sample is two bytes, which keeps the pointer valid for unsigned short but breaks the
    // 16-byte alignment.
    shifted.buffer += 1;
    const SInt rc = callKernel(c, r, shifted, 12, 12, banks);
    EXPECT_EQ(rc, -1);
    EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("InBuffer not aligned"));

    // A vertical row that sums to 0.9 cannot be mapped.
    for (int t = 0; t < c.taps; ++t)
    {
        // The index is wrapped to stay inside the 16-tap row when the loop runs to 24, and the
        // factor 1.0 keeps the wrapped taps from being scaled twice.
        banks.b16[c.rows - 1][t % 16] *= (t < 16 ? 0.9 : 1.0);
        banks.b24[c.rows - 1][t] *= 0.9;
    }
    testing::internal::CaptureStdout();
    // Only the last vertical row is bad, so the kernel must have mapped both banks before it
    // stores any output. The message is captured just to keep the log quiet.
    EXPECT_EQ(callKernel(c, r, 12, 12, banks, r.sz[2]), -1);
    testing::internal::GetCapturedStdout();
    for (UInt y = 0; y < r.out->h; ++y)
        for (UInt x = 0; x < r.out->w; ++x)
            ASSERT_EQ(r.out->at(x, y), 7);

    // No output wanted: nothing to do, nothing written.
    Banks good(c.rows, 0.35, 0.35);
    // Unlike the size queries, which return -1 for a zero size, the kernel accepts it and returns
    // 0.
    EXPECT_EQ(callKernel(c, r, 0, 12, good, r.sz[2]), 0);
    EXPECT_EQ(r.out->at(0, 0), 7);
}

// The SSE2 4:3 16-tap kernel checks the taps themselves before mapping them; the bounds pass.
TEST(VectorKernels, Sse16TapCoefficientChecks)
{
    const KernelCase& c = kKernels[1];
    ASSERT_STREQ(c.name, "SSE43_16");
    // Each failing row is built to hit a chosen check. The first sums to 1 and has only one tap
    // too large; the third sums to 1 but its magnitudes add up to 8.6; the fourth sums to 1.02. In
    // the second, 3.0011 is out of range as well, yet only the message for the first tap is
    // expected. 2.0005 stays under 2.001, but times 16384 it is about 32776, more than a signed
    // 16-bit tap can hold.
    struct
    {
        bool vertical;
        int phase;
        std::vector<double> row; // first taps of the row, the rest 0
        const char* text;        // nullptr: the check passes
        SInt rc;
    } cases[] = {
        {false, 0, {2.0011, -1.0011}, "Downsample0403: coefficient >  2.001", -1},
        {true, 2, {-2.0011, 3.0011}, "Downsample0403: coefficient < -2.001", -1},
        {false, 1, {1.9, -1.9, 1.9, -1.9, 1.0}, "Downsample0403: sum of |coefficient| > 4.0", -1},
        {true, 1, {0.52, 0.5}, "Downsample0403: |sum of coefficient| > 1.001", -1},
        {false, 2, {2.0005, -1.0005}, nullptr, -1}, // passes here, refused by the mapping
        {true, 0, {0.501, 0.5}, nullptr, 0},        // sum exactly at the bound
    };
    for (const auto& k : cases)
    {
        Banks banks(3, 0.35, 0.35);
        // Points into the bank that is passed on, so the chosen row is replaced in place and the
        // other phases stay valid.
        double(*rows)[16] = k.vertical ? banks.b16 : banks.a16;
        for (int t = 0; t < 16; ++t)
            rows[k.phase][t] = t < int(k.row.size()) ? k.row[t] : 0.0;
        KernelRun r;
        prepare(c, r, 12, 12);
        r.in->fill(500);
        r.out->fill(7);
        testing::internal::CaptureStdout();
        EXPECT_EQ(callKernel(c, r, 12, 12, banks, r.sz[2]), k.rc);
        const std::string out = testing::internal::GetCapturedStdout();
        // An exact comparison: the messages carry no line end, and a row refused by the mapping
        // instead of these checks leaves the output empty.
        EXPECT_EQ(out, k.text ? k.text : "");
        if (k.rc != 0)
        {
            EXPECT_EQ(r.out->at(0, 0), 7);
        }
    }
}

// The ten argument checks in order, each with its exact message: the SSE2 8:8 kernel prints its
// messages without a line end, every other kernel as one line.
TEST_P(VectorKernelTest, EachCheckPrintsItsExactMessage)
{
    const KernelCase& c = GetParam();
    const std::string name = std::string(c.name);
    // The scalar and SSE variants of a kernel share one prefix, so it is chosen by ratio and tap
    // count; 8:8 is what remains.
    const std::string prefix = name.find("43_16") != std::string::npos   ? "Downsample0403"
                               : name.find("43_24") != std::string::npos ? "Downsample0403_24"
                               : name.find("83_24") != std::string::npos ? "Downsample0803_24"
                                                                         : "Filter0808_24";
    const std::string eol = name == "SSE88" ? "" : "\n";
    // Check 9 can only fail on its own where its line bound lies above the InValidY bound.
    const bool sse24 = name == "SSE43_24" || name == "SSE83_24";
    // At 1x1, for example, the 16-tap query asks for 22 valid rows but a buffer of 24: a height of
    // 23 meets the first bound and misses the second. Where no such gap exists, the InValidY check
    // answers first.
    const bool maxYReachable = c.taps == 16 || sse24;

    Banks banks(c.rows, 0.35, 0.35);
    KernelRun r;
    prepare(c, r, 12, 12);
    r.in->fill(500);
    r.out->fill(7);
    auto run = [&](const InputArgs& a)
    {
        testing::internal::CaptureStdout();
        EXPECT_EQ(callKernel(c, r, a, 12, 12, banks), -1);
        return testing::internal::GetCapturedStdout();
    };
    struct Case
    {
        const char* text;
        std::function<void(InputArgs&)> change;
    };
    // Each change starts from accepted arguments and is chosen so that the checks before the
    // wanted one still pass. A pitch of 16, for instance, is aligned but too short for a row, and
    // the size case is one below the smallest accepted value.
    std::vector<Case> cases = {
        {"InBuffer not aligned", [](InputArgs& a) { a.buffer += 1; }},
        {"InPitch not aligned", [](InputArgs& a) { a.pitch -= 2; }},
        {"InValidX > InMaxX", [](InputArgs& a) { a.validX = a.maxX + 1; }},
        {"InValidY > InMaxY", [](InputArgs& a) { a.validY = a.maxY + 1; }},
        {"InPitch < InValidX", [](InputArgs& a) { a.pitch = 16; }},
        {"InSize invalid", [](InputArgs& a) { a.size = a.maxX + a.pitch * (a.maxY - 1) - 1; }},
        {"InValidX to small", [](InputArgs& a) { a.validX -= 1; }},
        {"InValidY to small", [](InputArgs& a) { a.validY -= 1; }},
        {"TempSize to small", [](InputArgs& a) { a.tempSize -= 1; }},
    };
    if (maxYReachable)
        cases.push_back({"InMaxY to small", [&](InputArgs& a) { a.maxY = a.validY + 1; }});
    for (const Case& k : cases)
    {
        InputArgs a = inputOf(r);
        k.change(a);
        EXPECT_EQ(run(a), prefix + ": " + k.text + eol) << k.text;
    }
    for (UInt y = 0; y < r.out->h; ++y)
        for (UInt x = 0; x < r.out->w; ++x)
            ASSERT_EQ(r.out->at(x, y), 7);
}

INSTANTIATE_TEST_SUITE_P(Kernels, VectorKernelTest, ::testing::ValuesIn(kKernels),
                         [](const ::testing::TestParamInfo<KernelCase>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- differences the variants keep

TEST(VectorKernels, OvershootGives65535InScalarAnd65534InSse)
{
    // Taps of -1638 and 18022 sum to 16384 but overshoot at an edge. With 0 under the negative tap
    // and 65535 under the other, the sum is 18022 * 32767 = 590526874, above the clamp limit of
    // 536854528.
    S16 k16[3][16] = {};
    S16 k24[3][24] = {};
    for (int r = 0; r < 3; ++r)
    {
        k16[r][0] = -1638;
        k16[r][5] = 18022;
        k24[r][0] = -1638;
        k24[r][5] = 18022;
    }
    Plane src(64, 4, 128);
    src.fill(65535);
    for (UInt y = 0; y < 4; ++y)
        for (UInt x = 0; x < 64; x += 1)
            if (x % 8 == 0)
                src.at(x, y) = 0;
    Plane a(8, 8, 64), s(8, 8, 64);
    DwnSmplS(src.data(), src.pitch, a.data(), a.pitch, 8, 4, k16, 0);
    DwnSmplSSE(src.data(), src.pitch, s.data(), s.pitch, 8, 4, k16, 0);
    EXPECT_EQ(a.at(0, 0), 65535);
    EXPECT_EQ(s.at(0, 0), 65534);
    DwnSmplS4324(src.data(), src.pitch, a.data(), a.pitch, 8, 4, k24, 0);
    LibSSE_DwnSmplS4324(src.data(), src.pitch, s.data(), s.pitch, 8, 4, k24, 0);
    EXPECT_EQ(a.at(0, 0), 65535);
    EXPECT_EQ(s.at(0, 0), 65534);

    // Negative sums give 0 in every pass.
    for (int r = 0; r < 3; ++r)
    {
        // The taps are swapped and only sample 5 is bright, so the first output sums to 32767 *
        // -1638, which is negative.
        k24[r][0] = 18022;
        k24[r][5] = -1638;
    }
    src.fill(0);
    for (UInt y = 0; y < 4; ++y)
        src.at(5, y) = 65535;
    DwnSmplS8324(src.data(), src.pitch, a.data(), a.pitch, 8, 4, k24, 0);
    LibSSE_DwnSmplS8324(src.data(), src.pitch, s.data(), s.pitch, 8, 4, k24, 0);
    EXPECT_EQ(a.at(0, 0), 0);
    EXPECT_EQ(s.at(0, 0), 0);
}

TEST(VectorKernels, EightByEightUndershootIsClampedOnlyInTheScalarIntermediate)
{
    // Tap row with a negative lobe: a bright sample under it drives the horizontal sum below 0.
    S16 k[8][24] = {};
    for (int h = 0; h < 8; ++h)
    {
        // Both taps sum to 16384, and the eight rows are alike, so the row chosen does not affect
        // the result.
        k[h][8] = 18022;
        k[h][3] = -1638;
    }
    Plane src(32, 4, 64);
    src.fill(0);
    for (UInt y = 0; y < 4; ++y)
        src.at(3, y) = 60000;
    Plane a(4, 8, 32), s(4, 8, 32);
    Flt8824(src.data(), src.pitch, a.data(), a.pitch, 8, 4, k, 0);
    // The SSE intermediate is signed, hence the cast; the scalar pass writes unsigned values
    // already clamped at 0.
    SSE_Flt8824H(src.data(), src.pitch, reinterpret_cast<short*>(s.data()), s.pitch, 8, 4, k, 0);
    EXPECT_EQ(a.at(0, 0), 0);
    // 60000 is halved to 30000, and 30000 * -1638 = -49140000 rounds and shifts to -3000.
    EXPECT_EQ(short(s.at(0, 0)), (30000 * -1638 + 4096) >> 14);
    EXPECT_LT(short(s.at(0, 0)), 0);
}

TEST(VectorKernels, CheckerReportsDifferencesAboveTwo)
{
    S16 k[3][24] = {};
    // A single full-scale tap per row makes each output a copy of one sample apart from its lowest
    // bit, so differences are easy to place.
    for (int r = 0; r < 3; ++r)
        k[r][r] = 16384;
    Plane src(64, 4, 128);
    src.random(3, 0, 60000);
    Plane dst(8, 6, 32);
    DwnSmplS4324(src.data(), src.pitch, dst.data(), dst.pitch, 8, 4, k, 0);
    // A deviation of 2 is still tolerated; the further step below makes it 3.
    dst.at(1, 2) = (unsigned short)(dst.at(1, 2) + 2);
    testing::internal::CaptureStdout();
    DwnSmpl4324Chk(src.data(), src.pitch, dst.data(), dst.pitch, 8, 4, k, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    dst.at(1, 2) = (unsigned short)(dst.at(1, 2) + 1);
    testing::internal::CaptureStdout();
    DwnSmpl4324Chk(src.data(), src.pitch, dst.data(), dst.pitch, 8, 4, k, 0);
    const std::string out = testing::internal::GetCapturedStdout();
    // The pass output is transposed, so the sample changed at column 1, row 2 is reported as x=2,
    // y=1. The difference is the recomputed value minus the stored one, hence -3.
    EXPECT_THAT(out, HasSubstr("      DIFF: x=2, y=1, op="));
    EXPECT_THAT(out, HasSubstr("Diff=$fffffffffffffffd=-3\n"));

    // The 4:3 checker stops after the block in which its 1001st line was printed.
    Plane big(8 * 200 + 32, 1, (8 * 200 + 32) * 2);
    big.random(5, 0, 60000);
    Plane junk(1, 6 * 200, 16, 0);
    // One source line of 200 blocks gives 1200 outputs, enough to pass the limit; a constant
    // unrelated to the image makes nearly all of them differ.
    for (UInt y = 0; y < junk.h; ++y)
        junk.at(0, y) = (unsigned short)(big.at(0, 0) + 1000);
    testing::internal::CaptureStdout();
    DwnSmpl4324Chk(big.data(), big.pitch, junk.data(), junk.pitch, 8 * 200, 1, k, 0);
    const std::string many = testing::internal::GetCapturedStdout();
    long lines = 0;
    for (char ch : many)
        lines += (ch == '\n');
    // The limit is tested per block of six outputs, so up to five more lines can follow the
    // 1001st.
    EXPECT_GE(lines, 1001);
    EXPECT_LE(lines, 1006);
}

TEST(VectorKernels, PrintHelpers)
{
    // Covers the limits of the helpers: a count of 0 still prints the first element, a gap of 200
    // is cut to 100 blanks, and a negative gap prints none. _mm_set_epi16 takes the highest lane
    // first, so the output 0001 to 0008 shows lanes printed from the lowest up.
    testing::internal::CaptureStdout();
    const S16 v[3] = {1, 2, 255};
    PrintArrS16(v, 3, 2);
    printf("|");
    PrintArrS16(v, 0, 2);
    printf("|");
    const int w[2] = {1, -1};
    PrintArrS32(w, 2, 200);
    printf("|");
    PrintSse16(_mm_set_epi16(8, 7, 6, 5, 4, 3, 2, 1), -5);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "0001  0002  00ff|0001|00000001" + std::string(100, ' ') + "ffffffff|00010002000300040005000600070008");
}

TEST(VectorKernels, SsePassDumpListsEachTapRowOnTwoLines)
{
    S16 k[3][16];
    for (int r = 0; r < 3; ++r)
        for (int t = 0; t < 16; ++t)
            k[r][t] = S16(100 * r + t);
    Plane src(32, 4, 64, 0);
    Plane dst(4, 6, 16, 0);
    testing::internal::CaptureStdout();
    DwnSmplSSE(src.data(), src.pitch, dst.data(), dst.pitch, 8, 4, k, 1);
    const std::string out = testing::internal::GetCapturedStdout();
    // The dump breaks a row after eight taps but puts no line end between one row's closing
    // bracket and the next Kernel label.
    EXPECT_THAT(out, HasSubstr("  LimitX = 8, LimitY = 4,  DbgLvl = 1\n\n"
                               "  Kernel0 = [0, 1, 2, 3, 4, 5, 6, 7\n    8, 9, 10, 11, 12, 13, 14, 15]"
                               "  Kernel1 = [100, 101"));
    EXPECT_THAT(out, HasSubstr("214, 215]  -- EO DwnSmplSSE\n"));
}
} // namespace
