// The kelvin table of the colour temperature nodes and the fixed-point helpers of the Bayer node.

#include "plugins/tintops/bayer/BayerColorBalanceCpuNode.h"
#include "plugins/tintops/bayer/BayerColorBalanceNodeMessages.h"
#include "plugins/tintops/colortemperature/ColorTemperaturCalculator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace
{
// Checks the kelvin table through the gains it returns, then the integer helpers and the pattern
// decoder of the Bayer node. The table tests go through one helper that asks the calculator in
// both its forms, so each temperature looked up also checks that the forms agree. One test
// compares fixed temperatures with expected gains, another compares neighbouring rows 100 K apart.
// The Bayer checks call static functions and need no node.
struct Gains
{
    double kelvin;
    double red;
    double green;
    double blue;
};

// Looks the gains up once through three references and once through an array, and requires exactly
// equal values before returning them. The calculator is new on each call, so no lookup depends on
// an earlier one.
Gains gainsAt(double kelvin)
{
    Gains g{kelvin, 0.0, 0.0, 0.0};
    ColorTemperaturCalculator calculator;
    EXPECT_FALSE(calculator.calcGainFactors(g.red, g.green, g.blue, kelvin).isError());
    double array[3] = {0.0, 0.0, 0.0};
    EXPECT_FALSE(calculator.calcGainFactors(array, kelvin).isError());
    EXPECT_EQ(array[0], g.red);
    EXPECT_EQ(array[1], g.green);
    EXPECT_EQ(array[2], g.blue);
    return g;
}
} // namespace

TEST(TintOpsColorTemperatureTable, RowsEndsAndInterpolation)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Below 2000 K the first row holds and above 11500 K the last one, while zero, negative and
    // NaN temperatures give unit gains. Between rows the gains are interpolated linearly: at 2050
    // K red is (1.0 + 1.0165) / 2 = 1.00825 and green (1.0421 + 1.0) / 2 = 1.02105.
    const Gains cases[] = {
        {3200.0, 1.5386, 1.0, 2.951},
        {2000.0, 1.0, 1.0421, 5.8901},
        {1500.0, 1.0, 1.0421, 5.8901},
        {1e-9, 1.0, 1.0421, 5.8901},
        {11500.0, 2.7148, 1.0, 1.3138},
        {20000.0, 2.7148, 1.0, 1.3138},
        {0.0, 1.0, 1.0, 1.0},
        {-300.0, 1.0, 1.0, 1.0},
        {nan, 1.0, 1.0, 1.0},
        {2100.0, 1.0165, 1.0, 5.2328},
        {4900.0, 2.0329, 1.0, 1.9723},
        {5000.0, 2.1053, 1.0, 2.0066},
        {6500.0, 2.3617, 1.0, 1.6763},
        {11400.0, 2.711, 1.0, 1.3172},
        {3250.0, 1.55775, 1.0, 2.90055},
        {2050.0, 1.00825, 1.02105, 5.56145},
        {4950.0, 2.0691, 1.0, 1.98945},
    };
    for (const Gains& c : cases)
    {
        SCOPED_TRACE(c.kelvin);
        const Gains g = gainsAt(c.kelvin);
        EXPECT_NEAR(g.red, c.red, 1e-12);
        EXPECT_NEAR(g.green, c.green, 1e-12);
        EXPECT_NEAR(g.blue, c.blue, 1e-12);
    }
    // A row is met exactly, not approximately.
    EXPECT_EQ(gainsAt(7700.0).red, 2.4931);
    EXPECT_EQ(gainsAt(7700.0).blue, 1.53);
    EXPECT_EQ(gainsAt(std::numeric_limits<double>::infinity()).red, 2.7148);
}

// Blue falls from row to row everywhere but at the 4900/5000 K step; red never falls.
TEST(TintOpsColorTemperatureTable, MonotoneApartFromTheStep)
{
    // The last round starts at 11400, so its upper neighbour is the last row, 11500, and no lookup
    // reaches the clamped range.
    for (int k = 2000; k < 11500; k += 100)
    {
        const Gains a = gainsAt(k), b = gainsAt(k + 100);
        EXPECT_GE(b.red, a.red) << k;
        if (k == 4900)
            EXPECT_GT(b.blue, a.blue);
        else
            EXPECT_LT(b.blue, a.blue) << k;
        // Halfway lies halfway.
        const Gains mid = gainsAt(k + 50);
        EXPECT_NEAR(mid.red, 0.5 * (a.red + b.red), 1e-12) << k;
        EXPECT_NEAR(mid.blue, 0.5 * (a.blue + b.blue), 1e-12) << k;
    }
}

TEST(TintOpsBayerFixedPoint, GainsCeilingsAndPatterns)
{
    using P = BayerColorBalanceCpuNode::ParallelProcessor;
    // One is 8192, or 2 to the 13th, so 1.5 becomes 1.5 * 8192 = 12288.
    EXPECT_EQ(P::fixedPoint(1.0), 8192);
    EXPECT_EQ(P::fixedPoint(1.5), 12288);
    EXPECT_EQ(P::fixedPoint(1.00006), 8192) << "truncated toward zero";
    // The product is about -8192.49; rounding down would give -8193.
    EXPECT_EQ(P::fixedPoint(-1.00006), -8192);
    // NaN and values beyond the int range have no defined conversion to int in C++, so they need
    // results of their own: zero for NaN, the nearest int limit for the others.
    EXPECT_EQ(P::fixedPoint(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(P::fixedPoint(1e12), INT32_MAX);
    EXPECT_EQ(P::fixedPoint(-std::numeric_limits<double>::infinity()), INT32_MIN);
    // The ceiling is the largest code of the bit depth, 2^12 - 1 = 4095 for 12 bits. Depths
    // outside 1 to 16 fall back to the 16-bit ceiling.
    EXPECT_EQ(P::ceiling(16), 65535);
    EXPECT_EQ(P::ceiling(12), 4095);
    EXPECT_EQ(P::ceiling(1), 1);
    for (int depth : {0, -1, 17, 32, 64, INT32_MIN, INT32_MAX})
        EXPECT_EQ(P::ceiling(depth), 65535) << depth;

    double sites[2][2] = {{0, 0}, {0, 0}};
    // The gains go in as red 2, green 3, blue 4, and the letters fill the sites row by row: G B
    // gives 3 4, R G gives 2 3.
    EXPECT_FALSE(BayerPattern::decode("GBRG", 2.0, 3.0, 4.0, sites).isError());
    EXPECT_EQ(sites[0][0], 3.0);
    EXPECT_EQ(sites[0][1], 4.0);
    EXPECT_EQ(sites[1][0], 2.0);
    EXPECT_EQ(sites[1][1], 3.0);
    // Failures leave the sites alone.
    EXPECT_EQ(BayerPattern::decode("GBRX", 9.0, 9.0, 9.0, sites).getMsg(),
              "invalid bayer pattern 'GBRX' (color specifier 'X' is not allowed, must bei R,G or B");
    EXPECT_EQ(BayerPattern::decode("GGGG", 9.0, 9.0, 9.0, sites).getMsg(),
              "invalid bayer pattern 'GGGG' (incorrect color counts)");
    EXPECT_EQ(sites[0][0], 3.0);
    EXPECT_EQ(BayerPattern::upperCase("rgGb"), "RGGB");
}
