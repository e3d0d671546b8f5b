/*
 * Pins the numbers of the first-generation colour core, which has two parameter sets, a Vexil
 * whose line below black has a floor, and a ToneMapCurve that takes an extra exponent. Constants
 * are single precision widened to double and are compared exactly, while curve results are
 * compared to six digits or within a small tolerance.
 */
#include "plugins/sensorcurves/maths/NorvaColorCoreV1/NorvaColorCoreV1.h"
#include "tests/plugins/sensorcurves/support/SixDigits.h"

#include <gtest/gtest.h>

#include <cmath>

using curvetest::sixDigits;
// Inside the namespace, not using it: batched with the current core's tests, both would be seen.
namespace NorvaColorCoreV1
{

TEST(NorvaV1Param, BothSetsAreTheFloatNearestEachRatioWidened)
{
    static_assert(gNorvaVexilparam.nominalSpeed == 400.0 && gR48Vexilparam.nominalSpeed == 200.0,
                  "constant-initialised");
    const Vexil::Param& n = gNorvaVexilparam;
    EXPECT_EQ(n.blackSignal, 0.0039072041399776936);
    EXPECT_EQ(n.blackOffset, 0.0009768010349944234);
    EXPECT_EQ(n.midGraySignal, 0.009999999776482582);
    EXPECT_EQ(n.encodingGain, 0.25659823417663574);
    EXPECT_EQ(n.encodingOffset, 0.39100685715675354);
    // The second set shares only the black signal with the first; its nominal speed, black offset,
    // grey, gain and offset all differ.
    const Vexil::Param& r = gR48Vexilparam;
    EXPECT_EQ(r.blackSignal, 0.0039072041399776936);
    EXPECT_EQ(r.blackOffset, 0.0024420025292783976);
    EXPECT_EQ(r.midGraySignal, 0.03589743748307228);
    EXPECT_EQ(r.encodingGain, 0.29325512051582336);
    EXPECT_EQ(r.encodingOffset, 0.45943304896354675);
    for (double c :
         {norvaDefaultGamma, norvaDefaultKnee, norvaDefaultRoll, r48DefaultGamma, r48DefaultKnee, r48DefaultRoll})
        EXPECT_EQ(c, 1.0);
}

TEST(NorvaV1Vexil, NorvaAtNominalSpeedAndAsaZero)
{
    const Vexil::Param& p = gNorvaVexilparam;
    // Zero and negative speeds both fall back to the nominal 400, so all three passes expect a
    // factor of 1.
    for (double asa : {400.0, 0.0, -5.0})
    {
        Vexil v(p, asa);
        EXPECT_EQ(v.exposureFactor(), 1.0);
        EXPECT_TRUE(sixDigits(v.blackLogValue(), 0.121407));
        EXPECT_TRUE(sixDigits(v.nextLogValue(), 0.146274));
        EXPECT_EQ(v.value(0.0), 0.0);
        EXPECT_TRUE(sixDigits(v.value(p.blackSignal), 0.121407));
        EXPECT_TRUE(sixDigits(v.value(p.blackSignal + p.midGraySignal), 0.391007));
        EXPECT_TRUE(sixDigits(v.value(1.0), 0.893490));
    }
}

TEST(NorvaV1Vexil, NorvaAt800AndR48)
{
    const Vexil::Param& p = gNorvaVexilparam;
    Vexil v(p, 800.0);
    EXPECT_EQ(v.exposureFactor(), 2.0);
    EXPECT_TRUE(sixDigits(v.encodingGain(), 0.247190));
    // Grey is a fixed input here, so doubling the exposure lifts its value from 0.391007 to
    // 0.460532.
    EXPECT_TRUE(sixDigits(v.value(p.blackSignal + p.midGraySignal), 0.460532));
    EXPECT_TRUE(sixDigits(v.value(1.0), 0.949425));
    // This generation's gain constant is -0.11 in single precision.
    EXPECT_EQ(v.variGain(1.0), (1.0 * -0.11000001430511475) / 3.0 + 1.0);

    const Vexil::Param& r = gR48Vexilparam;
    EXPECT_TRUE(sixDigits(Vexil(r, 200.0).value(r.blackSignal + r.midGraySignal), 0.459433));
    // This set's nominal speed is 200, so 800 means a factor of 4. The result passes 1.0 because
    // nothing clips it.
    EXPECT_TRUE(sixDigits(Vexil(r, 800.0).value(1.0), 1.00755));
}

TEST(NorvaV1Vexil, BelowBlackTheLineNeverDropsUnderTheTenBitScale)
{
    const Vexil::Param& p = gNorvaVexilparam;
    Vexil v(p, 400.0);
    // Black itself takes the linear branch.
    EXPECT_EQ(v.value(p.blackSignal), v.linStart(p.blackSignal));
    const double x = p.blackSignal * 0.5;
    // The line passes through blackLogValue at black and reaches nextLogValue 1/4095 above it. At
    // half of black it is 8 steps down, about 0.1214 - 8 * 0.0249 = -0.078, so the floor of 8 /
    // 1023 = 0.0078 wins.
    const double line =
        (p.blackSignal * -4095.0 + x * 4095.0) * (v.nextLogValue() - v.blackLogValue()) + v.blackLogValue();
    EXPECT_EQ(v.linStart(x), std::fmax(line, x * 4095.0 / 1023.0));
    EXPECT_GE(v.value(x), x * 4095.0 / 1023.0);
}

TEST(NorvaV1ToneMapCurve, SinglePrecisionKnotsAndExponent)
{
    ToneMapCurve t(1.0, 1.0, 1.0);
    EXPECT_EQ(t.knot(1), 0.25600001215934753);
    const double values[] = {0.0, 0.17, 0.4, 0.83, 1.0};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(t.value(t.knot(i)), values[i], 1e-7) << i;
    // Both constants are floats widened to double, so writing 0.14 or 0.03 as doubles would miss
    // by a few bits.
    EXPECT_EQ(t.knotValue(1), static_cast<double>(0.14f) + 0.029999999329447746 * 1.0);
    for (double x : {1.0, 2.0})
        EXPECT_EQ(t.value(x), 1.0);

    ToneMapCurve g(2.2, 1.0, 1.0);
    // The exponent is applied to the spline's result: at the middle knot, 0.4 to the power 2.2 is
    // about 0.133.
    for (int i = 1; i < 4; ++i)
        EXPECT_NEAR(g.value(g.knot(i)), std::pow(g.knotValue(i), 2.2), 1e-12) << i;
    // The top knot is not raised.
    EXPECT_EQ(g.value(1.0), 1.0);
}

TEST(NorvaV1ToneMapCurve, HermiteIsStatic)
{
    double w[4];
    // The weights need no curve object, and the midpoint of a width of 2 gives 0.5 for an end
    // value and -0.25 for the last slope.
    ToneMapCurve::hermite(1.0, 0.0, 2.0, w);
    EXPECT_EQ(w[0], 0.5);
    EXPECT_EQ(w[3], -0.25);
}

TEST(NorvaV1ToneMapCurveDeathTest, SegmentOutsideZeroToThreeFailsTheAssertion)
{
    ToneMapCurve t(1.0, 1.0, 1.0);
    // The assertion text is matched literally, including its spacing.
    EXPECT_DEATH(t.poly(0.5, 7), "ToneMapCurve.*poly.*iv>=0 && iv<4");
}
} // namespace NorvaColorCoreV1
