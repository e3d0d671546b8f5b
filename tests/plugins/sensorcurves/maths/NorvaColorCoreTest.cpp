/*
 * Pins the numbers of the current colour core: the Vexil log curve with its parameter set, the
 * ToneMapCurve spline, the Hermite weights under it, and the Pfwl power curve with a linear toe.
 * Constants and formulas that must match bit for bit use EXPECT_EQ, while worked values go through
 * sixDigits. The curves also have an integer form that scales a code to 0..1, runs the double form
 * and scales back, and the tests check its rounding and its behaviour for a maximum of 0.
 */
#include "plugins/sensorcurves/maths/NorvaColorCore/NorvaColorCore.h"
#include "tests/plugins/sensorcurves/support/SixDigits.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

using curvetest::sixDigits;
using namespace NorvaColorCore;

namespace
{
const Vexil::Param& norva = gNorvaVexilparam;
}

TEST(NorvaVexilParam, IsTheFloatNearestEachRatioWidened)
{
    // Compiles only if the parameter set is a constant expression, so static initialisers
    // elsewhere can read it whatever their order.
    static_assert(gNorvaVexilparam.nominalSpeed == 400.0, "constant-initialised");
    EXPECT_EQ(norva.nominalSpeed, 400.0);
    EXPECT_EQ(norva.blackSignal, 0.0039072041399776936);
    // The ratio 0.01 is rounded to float and then widened, which gives 0.009999999776482582. A set
    // written directly in double would fail these exact comparisons.
    EXPECT_EQ(norva.midGraySignal, 0.009999999776482582);
    EXPECT_EQ(norva.encodingGain, 0.25659823417663574);
    EXPECT_EQ(norva.encodingOffset, 0.39100685715675354);
    EXPECT_EQ(norva.encodingBlack, 0.09286412596702576);
    EXPECT_EQ(norva.cutPoint, 0.1111111119389534);
    EXPECT_EQ(norvaDefaultKnee, 1.0);
    EXPECT_EQ(norvaDefaultShoulder, 2.0);
    EXPECT_EQ(norvaDefaultRoll, 2.0);
}

TEST(NorvaVexil, NominalSpeedAndAsaZeroGiveTheWorkedState)
{
    // An ASA of 0 selects the nominal speed, so both passes must give the state of 400 / 400 = 1.
    for (double asa : {400.0, 0.0})
    {
        Vexil v(norva, asa);
        EXPECT_EQ(v.exposureGain(), 1.0);
        EXPECT_TRUE(sixDigits(v.encodingGain(), 0.256598));
        EXPECT_TRUE(sixDigits(v.encodingOffset(), 0.383999));
        EXPECT_TRUE(sixDigits(v.blackOffset(), 0.0649006));
        EXPECT_TRUE(sixDigits(v.maxValue(), 0.896832));
        EXPECT_TRUE(sixDigits(v.linSlope(), 3.90865));
        EXPECT_TRUE(sixDigits(v.linOffset(), -1.38854));
    }
}

TEST(NorvaVexil, MidGreyBlackAndSlopesAtEveryAsa)
{
    // Doubling runs through seven speeds from 50 to 3200. At each one the curve's own grey above
    // black must land on the encoding offset, 0.391007, and the line below the cut must not move.
    for (double asa = 50.0; asa <= 3200.0; asa *= 2.0)
    {
        Vexil v(norva, asa);
        EXPECT_TRUE(sixDigits(v.value(norva.blackSignal + v.graySignal()), 0.391007)) << asa;
        EXPECT_NEAR(v.value(norva.blackSignal), 0.0928, 0.00005) << asa;
        EXPECT_TRUE(sixDigits(v.linSlope(), 3.90865)) << asa;
        EXPECT_TRUE(sixDigits(v.linOffset(), -1.38854)) << asa;
    }
}

TEST(NorvaVexil, BelowBlackAndSoftClip)
{
    Vexil at400(norva, 400.0);
    // At 400 the raw curve is negative for an input of 0, so value clamps it to 0. At 50 the same
    // input gives 0.0383848 and no clamp is needed.
    EXPECT_LT(at400.unconstrainedValue(0.0), 0.0);
    EXPECT_EQ(at400.value(0.0), 0.0);
    EXPECT_TRUE(sixDigits(Vexil(norva, 50.0).value(0.0), 0.0383848));

    // At 1600 the curve would peak at 1.00542, above full scale, so the soft clip bends it to
    // reach exactly 1.0 at input 1.0 and stay below that just before.
    Vexil at1600(norva, 1600.0);
    EXPECT_TRUE(sixDigits(at1600.maxValue(), 1.00542));
    EXPECT_EQ(at1600.value(1.0), 1.0);
    EXPECT_LT(at1600.value(0.99), 1.0);

    // At 800 the peak of 0.953936 already fits, so the curve ends at its own maximum and is not
    // stretched to 1.0.
    Vexil at800(norva, 800.0);
    EXPECT_TRUE(sixDigits(at800.maxValue(), 0.953936));
    EXPECT_EQ(at800.value(1.0), at800.maxValue());
}

TEST(NorvaVexil, SetAsaRefusesTheSameGainAndSpeedsBelowOne)
{
    Vexil v(norva, 400.0);
    // The gain is ASA / nominal speed, and setAsa returns true only when it changes. Here 400
    // gives 1 again and 0.5 is refused, both leaving the state alone, while 800 gives 2 and
    // recomputes the maximum.
    EXPECT_FALSE(v.setAsa(400.0));
    EXPECT_FALSE(v.setAsa(0.5));
    EXPECT_EQ(v.exposureGain(), 1.0);
    EXPECT_TRUE(v.setAsa(800.0));
    EXPECT_EQ(v.exposureGain(), 2.0);
    EXPECT_TRUE(sixDigits(v.maxValue(), 0.953936));
}

// A curve built for an ASA below 1 would keep an exposure gain of 0 and divide by it everywhere.
TEST(NorvaVexil, AsaBelowOneFallsBackToTheNominalSpeed)
{
    const Vexil nominal(norva, 400.0);
    // NaN is listed because a check written as asa < 1 is false for it, so it needs a condition
    // that also catches unordered values.
    for (double asa : {0.5, 0.999, -100.0, std::numeric_limits<double>::quiet_NaN()})
    {
        Vexil v(norva, asa);
        EXPECT_EQ(v.exposureGain(), 1.0) << asa;
        EXPECT_EQ(v.value(0.3), nominal.value(0.3)) << asa;
        EXPECT_EQ(v.maxValue(), nominal.maxValue()) << asa;
    }
}

TEST(NorvaVexil, IntegerFormRoundsHalfUpAndNeverHasUndefinedResults)
{
    Vexil v(norva, 400.0);
    EXPECT_EQ(v.value(65535, 65535), static_cast<int>(std::floor(v.value(1.0) * 65535.0 + 0.5)));
    EXPECT_EQ(v.value(0, 65535), 0);
    // Input 1.0 gives the curve's maximum at this speed: 0.896832 * 1023 + 0.5 is about 917.96, so
    // the code is 917.
    EXPECT_EQ(v.value(1023, 1023), static_cast<int>(std::floor(v.maxValue() * 1023.0 + 0.5)));
    // Beyond 1.0 the integer form keeps following the curve.
    EXPECT_GT(v.value(8000, 4095), v.value(4095, 4095));
    // A maximum of 0 divides by zero: the result is defined (NaN gives 0).
    EXPECT_EQ(v.value(0, 0), 0);
    (void)v.value(5, 0);
}

TEST(NorvaVexil, SkinAndZeroBasedValues)
{
    Vexil v(norva, 400.0);
    // Skin is twice the grey signal above black. The sum is written in the order that gives an
    // equal double, as the comparison is exact.
    EXPECT_EQ(v.skinValue(), v.value(v.graySignal() + v.graySignal() + norva.blackSignal));
    EXPECT_EQ(v.valueZeroBase(0.0), v.value(norva.blackSignal));
    EXPECT_TRUE(sixDigits(v.valueZeroBase(v.graySignal()), 0.391007));
    EXPECT_GT(v.skinValue(), 0.391007);
}

TEST(NorvaVexil, ParamAsTextListsLabelsInOrderWithTwentyDigits)
{
    Vexil v(norva, 400.0);
    const std::string text = v.paramAsText(", ");
    const char* labels[] = {
        "Param.nominalSpeed:",  "Param.blackSignal:", "Param.encodingGain:", "Param.encodingOffset:",
        "Param.encodingBlack:", "Param.cutPoint:",    "ExposureGain:",       "GraySignal:",
        "EncodingGain:",        "EncodingOffset:",    "BlackOffset:",        "LinSlope:",
        "LinOffset:",           "MaxValue:"};
    std::string::size_type at = 0;
    for (const char* label : labels)
    {
        const std::string::size_type found = text.find(label, at);
        ASSERT_NE(found, std::string::npos) << label;
        // Searching on from just past the last hit makes the labels appear in this order. The
        // search is case sensitive, so "EncodingGain:" does not match inside
        // "Param.encodingGain:".
        at = found + 1;
    }
    EXPECT_EQ(text.find("midGraySignal"), std::string::npos);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(text.rfind("Param.nominalSpeed:400, Param.blackSignal:0.0039072041399776935577, Param.encodingGain:", 0),
              0u)
        << text;
    EXPECT_NE(text.find("ExposureGain:1, GraySignal:0.0099999997764825820923, "), std::string::npos) << text;
    EXPECT_NE(text.find("LinOffset:-1.388536988106830794, MaxValue:0.89683218632605365972"), std::string::npos);
    // The text ends in the last digits of MaxValue, so no separator follows the final entry.
    EXPECT_EQ(text.substr(text.size() - 2), "72");
    EXPECT_EQ(v.paramAsText("").find("Param.nominalSpeed:400Param.blackSignal:"), 0u);
}

TEST(NorvaToneMapCurve, KnotsAndWorkedValues)
{
    ToneMapCurve t(1.0, 2.0);
    const double knots[] = {0.0, 0.256, 0.391, 0.606, 1.0};
    // With knee 1 and shoulder 2, knot 1 is 0.14 + 0.03 * 1 = 0.17 and knot 3 is 0.86 - 0.03 * 2 =
    // 0.8. The value 0.4 at the middle knot depends on neither.
    const double values[] = {0.0, 0.17, 0.4, 0.8, 1.0};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(t.knot(i), knots[i]);
        EXPECT_TRUE(sixDigits(t.value(knots[i]), values[i])) << i;
    }
    for (double x : {1.0, 1.5, 100.0})
        EXPECT_EQ(t.value(x), 1.0);
    EXPECT_EQ(t.value(-0.5), 0.0);
    EXPECT_TRUE(sixDigits(t.value(0.1), 0.0436281));
}

TEST(NorvaToneMapCurve, KnotTableFollowsKneeAndShoulder)
{
    ToneMapCurve t(0.5, 3.0);
    // Knee 0.5 and shoulder 3 give knot values of 0.155 and 0.77. The expected sides are left as
    // formulas because the comparison is exact.
    EXPECT_EQ(t.knotValue(1), 0.14 + 0.03 * 0.5);
    EXPECT_EQ(t.knotValue(3), 0.86 - 0.03 * 3.0);
    EXPECT_EQ(t.knotSlope(0), 0.266 + 0.1 * 0.5);
    EXPECT_EQ(t.knotSlope(1), 1.208 - 0.052 * 0.5);
    EXPECT_EQ(t.knotSlope(2), 2.3986 - 0.15725 * (3.0 + 0.5));
    EXPECT_EQ(t.knotSlope(3), 1.2591 + 0.2331 * 3.0);
    EXPECT_EQ(t.knotSlope(4), 0.055 + 0.05 * 3.0);
    // A segment border belongs to the segment above it.
    EXPECT_EQ(t.value(0.391), t.poly(0.391, 2));
    EXPECT_EQ(t.value(0.3), t.poly(0.3, 1));
}

TEST(NorvaToneMapCurve, IntegerForm)
{
    ToneMapCurve t(1.0, 2.0);
    EXPECT_EQ(t.value(4095, 4095), 4095);
    EXPECT_EQ(t.value(0, 4095), 0);
    EXPECT_EQ(t.value(410, 4095), static_cast<int>(std::floor(t.value(410.0 / 4095.0) * 4095.0 + 0.5)));
}

TEST(NorvaToneMapCurveDeathTest, SegmentOutsideZeroToThreeFailsTheAssertion)
{
    ToneMapCurve t(1.0, 2.0);
    // Five knots make four segments, 0 to 3. The pattern matches the printed condition character
    // by character, so respacing the assertion in poly breaks this test.
    EXPECT_DEATH(t.poly(0.5, 4), "ToneMapCurve.*poly.*iv>=0 && iv<4");
    EXPECT_DEATH(t.poly(0.5, -1), "iv>=0 && iv<4");
}

TEST(NorvaHermite, WeightsReproduceEndsAndSlopes)
{
    double w[4];
    hermite(0.8, 0.8, 1.2, w);
    EXPECT_EQ(w[0], 1.0);
    EXPECT_EQ(w[1], 0.0);
    hermite(1.2, 0.8, 1.2, w);
    EXPECT_EQ(w[0], 0.0);
    EXPECT_EQ(w[1], 1.0);
    // Halfway through an interval of width 2, both end values weigh 0.5. The slope weights are
    // 0.125 and -0.125 times the width, giving 0.25 and -0.25.
    hermite(1.0, 0.0, 2.0, w);
    EXPECT_EQ(w[0], 0.5);
    EXPECT_EQ(w[1], 0.5);
    EXPECT_EQ(w[2], 0.25);
    EXPECT_EQ(w[3], -0.25);
}

TEST(NorvaPfwl, Itu709AndP3)
{
    Pfwl itu(2.725, 0.097);
    // The break point is offset / (power - 1): 0.097 / 1.725 = 0.0562319 here, and 0.112 / 2 =
    // 0.056 for the second curve.
    EXPECT_TRUE(sixDigits(itu.breakPoint(), 0.0562319));
    EXPECT_TRUE(sixDigits(itu.slope(), 12.0080));
    EXPECT_EQ(itu.inverse(1.0), 1.0);
    EXPECT_TRUE(sixDigits(itu.value(0.5), 0.190532));
    // The toe: below the break point the curve is linear.
    EXPECT_EQ(itu.value(0.05), 0.05 / itu.slope());
    EXPECT_EQ(itu.inverse(0.001), itu.slope() * 0.001);
    // An input of 0.3 lies above the break point, so the round trip covers the power branch and
    // not the toe.
    EXPECT_NEAR(itu.inverse(itu.value(0.3)), 0.3, 1e-12);

    Pfwl p3(3.0, 0.112);
    EXPECT_TRUE(sixDigits(p3.breakPoint(), 0.056));
    EXPECT_TRUE(sixDigits(p3.slope(), 16.2396));
}

TEST(NorvaPfwl, DefaultAndIntegerForms)
{
    Pfwl identity;
    EXPECT_EQ(identity.power(), 1.0);
    EXPECT_EQ(identity.offset(), 0.0);
    // With power 1 the break point formula would divide by 0, so the default curve has to hold 1.0
    // without it.
    EXPECT_EQ(identity.breakPoint(), 1.0);
    EXPECT_EQ(identity.slope(), 1.0);
    EXPECT_EQ(identity.value(0.25), 0.25);

    Pfwl itu(2.725, 0.097);
    EXPECT_EQ(itu.inverse(65535, 65535), 65535);
    EXPECT_EQ(itu.inverse(0, 65535), 0);
    EXPECT_EQ(itu.value(65535, 65535), 65535);
    EXPECT_EQ(itu.inverse(100, 65535), static_cast<int>(std::floor(itu.inverse(100.0 / 65535.0) * 65535.0 + 0.5)));
    // A maximum of 0 is defined too.
    EXPECT_EQ(itu.inverse(0, 0), 0);
    // 1/0 scaled back by 0 is NaN, which converts to 0.
    EXPECT_EQ(itu.value(1, 0), 0);
}
