/*
 * Checks FIR helpers from the outside: mapping floating-point taps to integers that add up to a
 * scale, fitting an even-length kernel to a wanted frequency response, and evaluating response and
 * interpolation. A table of cases drives the mapping test, while separate tests cover error text,
 * the 16-bit output form and the debug trace. Mapping and fitting report failure through a
 * returned EVT, whereas FirGetAmpl throws ErrorValue for an empty kernel. The tests share only
 * constants, so they can run in any order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "OstraIP/Filter/OstraIP_FIR.h"

using ::testing::HasSubstr;

namespace
{
struct MapCase
{
    // Becomes the suffix of the generated test name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    std::vector<double> taps;
    UInt scale;
    std::vector<SInt> expected; // empty: an error is expected
    const char* errText;
};

class FirMapTest : public ::testing::TestWithParam<MapCase>
{
};

TEST_P(FirMapTest, MapsToExactSumOrReportsError)
{
    MapCase c = GetParam();
    // One spare element keeps out.data() pointing at real storage when the case has no taps. It is
    // cut off again before the comparison with the expected values.
    std::vector<SInt> out(c.taps.size() + 1, 0);
    EVT ev = OstraIP_FIRMap(c.taps.data(), c.taps.size(), c.scale, out.data(), 0);
    if (c.expected.empty())
    {
        // ASSERT leaves the test on failure, so the message is searched only when there is an
        // error to describe.
        ASSERT_TRUE(ev.isError());
        EXPECT_THAT(ev.getMsg(), HasSubstr(c.errText));
        return;
    }
    ASSERT_FALSE(ev.isError()) << ev.getMsg();
    out.resize(c.taps.size());
    EXPECT_EQ(out, c.expected);
    EXPECT_EQ(std::accumulate(out.begin(), out.end(), SInt(0)), SInt(c.scale));
}

const double kThird = 1.0 / 3.0;
// Multiplied by the scale 16384 this gives 0.7, which ordinary rounding would turn into 1. Pairing
// it with 1.0 - kSmall keeps the sum at 1.
const double kSmall = 0.7 / 16384.0;

// Each tap-limit case keeps its sum at 1.0 so that the sum check passes first: 2.5 - 1.5, or 0.5 +
// 2.0 - 2.5 + 1.0. The abs_sum taps also add up to 1.0 and stay within 2.0 each, leaving only the
// total of magnitudes, 7.0, to fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirMapTest,
    ::testing::Values(
        MapCase{"quarters", {0.25, 0.25, 0.25, 0.25}, 16384, {4096, 4096, 4096, 4096}, ""},
        // 5461 each sums to 16383: the first of equal magnitudes takes the difference.
        MapCase{"thirds", {kThird, kThird, kThird}, 16384, {5462, 5461, 5461}, ""},
        // Scaled 0.7 maps to 0 (threshold 1.0), the largest tap absorbs the difference.
        MapCase{"below_one", {kSmall, 1.0 - kSmall}, 16384, {0, 16384}, ""},
        // 32800 is clamped to 32767 silently; the other tap takes what the first cannot.
        MapCase{"clamped", {2.0, -1.0}, 16400, {32767, -16367}, ""},
        MapCase{"overflow", {2.0, -1.0}, 16450, {}, "Overflow at Kernel[0]=2.000, scaled to 32900, limit is 32767"},
        MapCase{"sum_low", {0.45, 0.45}, 16384, {}, "sum of coefficients=0.900 < 0.950\n"},
        MapCase{"sum_high", {0.55, 0.55}, 16384, {}, "sum of coefficients=1.100 > 1.050\n"},
        MapCase{"tap_high", {2.5, -1.5}, 16384, {}, "coefficient [0] = 2.500000 > 2.000\n"},
        MapCase{"tap_low", {0.5, 2.0, -2.5, 1.0}, 16384, {}, "coefficient [2] = -2.500000 < -2.000\n"},
        MapCase{"abs_sum", {2.0, -1.5, 2.0, -1.5}, 16384, {}, "sum of |coefficient|=7.000 > 4.000\n"},
        MapCase{"empty", {}, 16384, {}, "sum of coefficients=0.000 < 0.950\n"}),
    [](const ::testing::TestParamInfo<MapCase>& i) { return std::string(i.param.name); });

TEST(FirMap, ErrorIsBuiltWithKindAndFunction)
{
    double taps[2] = {0.45, 0.45};
    SInt out[2];
    EVT ev = OstraIP_FIRMap(taps, 2, 16384, out, 0);
    EXPECT_EQ(ev.getCode(), DataErr);
    EXPECT_THAT(ev.getMsg(), HasSubstr("OstraIP_FIR.cpp:"));
    EXPECT_THAT(ev.getMsg(), HasSubstr("OstraIP_FIRMap: <DataErr>  sum of coefficients"));
}

TEST(FirMap, ShortFormWrapsAndRejectsMoreThan100Taps)
{
    // The 101 taps add up to 1, so their number is the only thing wrong. The output starts at 7 to
    // reveal a write made before the rejection.
    std::vector<double> taps(101, 1.0 / 101);
    std::vector<S16> out(101, 7);
    EVT ev = OstraIP_FIRMap(taps.data(), taps.size(), 16384, out.data(), 0);
    ASSERT_TRUE(ev.isError());
    EXPECT_THAT(ev.getMsg(), HasSubstr("KernelSize > 100\n"));
    EXPECT_EQ(out[0], 7); // nothing mapped
    EXPECT_EQ(OstraIP_FIRMapI(taps.data(), taps.size(), 16384, out.data(), 0), -1);

    double bad[2] = {0.45, 0.45};
    S16 o2[2];
    // Here the failure arises in the mapping beneath the S16 form, which must keep the DataErr
    // code and append its own call position to the message.
    ev = OstraIP_FIRMap(bad, 2, 16384, o2, 0);
    EXPECT_EQ(ev.getCode(), DataErr);
    EXPECT_THAT(ev.getMsg(), HasSubstr("\n  (called by OstraIP_FIR.cpp:"));
    EXPECT_EQ(OstraIP_FIRMapI(bad, 2, 16384, o2, 0), -1);

    double good[4] = {0.25, 0.25, 0.25, 0.25};
    S16 o3[4];
    EXPECT_EQ(OstraIP_FIRMapI(good, 4, 16384, o3, 0), 0);
    EXPECT_EQ(o3[3], 4096);
}

TEST(FirMap, DebugTraceGoesToStandardOutput)
{
    double taps[3] = {kThird, kThird, kThird};
    SInt out[3];
    // Capture has to start before the call and end before the checks, since the trace is printed
    // during mapping. Three taps of 5461 give 16383, one short of the scale, which forces the
    // correction step into the trace.
    testing::internal::CaptureStdout();
    OstraIP_FIRMap(taps, 3, 16384, out, 1);
    const std::string text = testing::internal::GetCapturedStdout();
    EXPECT_THAT(text, HasSubstr("OstraIP_FIRMap: KernelSize = 3,  Scale = 16384\n"));
    EXPECT_THAT(text, HasSubstr("  ISum = 16383,  IScale = 16384,  need correction\n"));
    EXPECT_THAT(text, HasSubstr("  OutKernel[0] = 5461 --> 5462\n"));
    EXPECT_THAT(text, HasSubstr("  ISum = 16384,  IScale = 16384,  is equal --> return(ok);\n"));
}

TEST(FirIterateEven, ResultIsSymmetricWithTheGain)
{
    std::vector<double> kernel(16, 0.0);
    const std::vector<double> freq = {0.0, 0.1, 0.2, 0.3, 0.4, 0.5};
    const std::vector<double> resp = {1.0, 0.98, 0.8, 0.4, 0.1, 0.0};
    // The kernel starts at zero, so the symmetry and gain checked below come from the fit alone.
    // At frequency 0 the response equals the sum of the taps, hence the same expected value of 1.0
    // in both checks.
    EVT ev = FirIterateEven(kernel, freq, resp, 1.0, 0);
    ASSERT_FALSE(ev.isError()) << ev.getMsg();
    for (size_t i = 0; i < 8; ++i)
        EXPECT_DOUBLE_EQ(kernel[i], kernel[15 - i]);
    EXPECT_NEAR(std::accumulate(kernel.begin(), kernel.end(), 0.0), 1.0, 1e-12);
    EXPECT_NEAR(FirGetAmpl(kernel, 0.0), 1.0, 1e-12);
    // The fit moves the response toward the request.
    EXPECT_LT(FirGetAmpl(kernel, 0.5), 0.3);

    std::vector<double> six(6, 0.0);
    EXPECT_FALSE(FirIterateEven(six, freq, resp, 2.0, 0).isError());
    EXPECT_NEAR(std::accumulate(six.begin(), six.end(), 0.0), 2.0, 1e-12);
}

TEST(FirIterateEven, RejectsBadArgumentsAndKeepsTheKernel)
{
    // A nonzero fill makes any change visible after the rejected call. Freq and Resp have equal
    // lengths here, so the odd kernel size is the only error.
    std::vector<double> seven(7, 0.5);
    EVT ev = FirIterateEven(seven, {0.1, 0.2}, {1.0, 0.5}, 1.0, 0);
    EXPECT_EQ(ev.getCode(), DataErr);
    EXPECT_THAT(ev.getMsg(), HasSubstr("Kernel.size()=7 must be even"));
    EXPECT_EQ(seven, std::vector<double>(7, 0.5));

    std::vector<double> k(8, 0.0);
    ev = FirIterateEven(k, {0.1, 0.2, 0.3}, {1.0, 0.5}, 1.0, 0);
    EXPECT_THAT(ev.getMsg(), HasSubstr("Freq.size()=3 not equal to Resp.size()=2"));

    // Two taps are even in number yet still too few for the fit.
    std::vector<double> two(2, 0.0);
    EXPECT_TRUE(FirIterateEven(two, {0.1}, {1.0}, 1.0, 0).isError());
}

TEST(FirGetAmpl, PairAndEmptyKernel)
{
    EXPECT_NEAR(FirGetAmpl({0.5, 0.5}, 0.0), 1.0, 1e-15);
    // The two taps lie half a sample either side of the centre, so the response is cos(pi * f): 1
    // at f = 0 and 0 at f = 0.5.
    EXPECT_NEAR(FirGetAmpl({0.5, 0.5}, 0.5), 0.0, 1e-15);
    try
    {
        FirGetAmpl({}, 0.1);
        FAIL() << "no exception";
    }
    catch (const ErrorValue& e)
    {
        EXPECT_EQ(e.getCode(), DataErr);
        EXPECT_THAT(e.getMsg(), HasSubstr("Kernel.size() = 0."));
    }
}

TEST(FirIP, SamplesAndBetween)
{
    // A whole-number position returns the sample at that zero-based index. Between samples the
    // weights are not normalised, so four ones give about 0.849 at 1.5 rather than 1.
    EXPECT_DOUBLE_EQ(FirIP(2.0, {1, 2, 3, 4}), 3.0);
    EXPECT_DOUBLE_EQ(FirIP(1.0, {}), 0.0);
    // Half-way between four ones: the two near terms 2/pi each, the two far ones -2/(3 pi) each.
    EXPECT_NEAR(FirIP(1.5, {1, 1, 1, 1}), 8.0 / (3.0 * 3.141592653589793), 1e-12);
}
} // namespace
