// The video curve's derived break points and the thresholds the gain-offset adaptive matrix
// derives from its gain and offset.

#include "plugins/tintops/adaptivematrix/AdaptiveColorMatrixGainOffsNodeBase.h"
#include "plugins/tintops/videocurve/VideoCurve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Checks numbers that two pieces of the plug-in derive from their parameters: the break points of
// the video curve and the two thresholds of an adaptive matrix. The curve is tested directly
// through its getters and both conversion directions. The thresholds are protected members, so a
// small subclass exposes them and passes messages to the node base, whose replies tell whether
// anything changed. The threshold test is one sequence, where each message builds on the gain and
// offset left by those before.
class Thresholds : public AdaptiveColorMatrixGainOffsNodeBase
{
public:
    Thresholds() : AdaptiveColorMatrixGainOffsNodeBase(ElementIdHashedString("ColorMatrixAdaptiveGainOffs", "t")) {}
    double low() const { return lowThreshold; }
    double high() const { return highThreshold; }
    Node::MsgReply send(const std::string& name, const boost::any& value)
    {
        return receiveMsg(std::make_pair(name, value));
    }
};
} // namespace

TEST(TintOpsVideoCurveTest, DerivedValuesOfTheDefaults)
{
    const VideoCurve curve;
    // The linear break point is (4.5 / (1.099 * 0.45)) ^ (1 / (0.45 - 1)), about 0.01805. Times
    // 4.5 it gives the video break point, 0.0812, and the offset is the gap between the power
    // curve and the line there.
    EXPECT_NEAR(curve.linearBreakPointValue(), 0.0180451061, 5e-11);
    EXPECT_NEAR(curve.linearOffsetValue(), 0.0992480837, 5e-11);
    EXPECT_NEAR(curve.videoBreakPointValue(), 0.0812029776, 5e-11);
    EXPECT_EQ(VideoCurve::getLinearBreakPoint(0.45, 4.5, 1.099), curve.linearBreakPointValue());
    EXPECT_EQ(VideoCurve::getLinearOffset(0.45, 4.5, 1.099), curve.linearOffsetValue());
    EXPECT_EQ(VideoCurve::getVideoBreakPoint(0.45, 4.5, 1.099), curve.videoBreakPointValue());

    // Both segments meet at the break point, and the two directions undo each other.
    const double l = curve.linearBreakPointValue();
    // The comparison is exact because the break point itself still belongs to the linear segment.
    EXPECT_EQ(curve.videoValue(l), l * 4.5);
    EXPECT_NEAR(1.099 * std::pow(l, 0.45) - curve.linearOffsetValue(), l * 4.5, 1e-15);
    // The first two samples lie below the break point of about 0.01805 and the others above it, so
    // both segments are inverted.
    for (double x : {0.001, 0.018, 0.2, 0.5, 0.9})
        EXPECT_NEAR(curve.linearValue(curve.videoValue(x)), x, 1e-12) << x;
    EXPECT_EQ(curve.value(0.5, true), curve.videoValue(0.5));
    EXPECT_EQ(curve.value(0.5, false), curve.linearValue(0.5));
    // White does not come out as exactly 1: it is 1.099 - 0.0992480837.
    EXPECT_NEAR(curve.videoValue(1.0), 0.99975191626, 1e-10);
}

TEST(TintOpsVideoCurveTest, ParametersAndTheDegenerateGamma)
{
    VideoCurveParameters p;
    p.gamma = 0.5;
    p.blackGain = 4.0;
    p.whiteGain = 1.1;
    VideoCurve curve(p);
    // Here 0.55 is white gain times gamma, 1.1 * 0.5, and the exponent is 1 / (0.5 - 1) = -2.
    EXPECT_DOUBLE_EQ(curve.linearBreakPointValue(), std::pow(4.0 / 0.55, -2.0));
    p.gamma = 1.0;
    p.whiteGain = 1.099;
    p.blackGain = 4.5;
    curve.setup(p);
    // With gamma 1 the exponent divides by zero, so the break point is infinite and the offset,
    // infinity minus infinity, is NaN. Every finite input then lies on the linear segment and the
    // NaN is never used: 0.5 * 4.5 = 2.25 and 0.9 / 4.5 = 0.2.
    EXPECT_TRUE(std::isinf(curve.linearBreakPointValue()));
    EXPECT_TRUE(std::isnan(curve.linearOffsetValue()));
    EXPECT_TRUE(std::isinf(curve.videoBreakPointValue()));
    EXPECT_EQ(curve.videoValue(0.5), 2.25);
    EXPECT_EQ(curve.linearValue(0.9), 0.2);
}

TEST(TintOpsGainOffsThresholdsTest, DerivedFromGainAndOffs)
{
    Thresholds t;
    // The thresholds are offs * k / gain and (offs + 4095) * k / gain, with k as below. The
    // defaults match gain 2 and offs 512: 256 * k and 2303.5 * k.
    EXPECT_DOUBLE_EQ(t.low(), 0.0039081580473521865);
    EXPECT_DOUBLE_EQ(t.high(), 0.035165789304983444);
    const double k = 256.0 / (4095.0 * 4095.0);
    EXPECT_DOUBLE_EQ(k, 1.526624237246948e-05);

    EXPECT_TRUE(t.send("setOffs", 1000.0).dirty);
    EXPECT_DOUBLE_EQ(t.low(), 1000.0 * k / 2.0);
    EXPECT_DOUBLE_EQ(t.high(), 5095.0 * k / 2.0);
    EXPECT_TRUE(t.send("setGain", -4.0).dirty);
    // A negative gain is accepted and turns the threshold negative.
    EXPECT_DOUBLE_EQ(t.low(), 1000.0 * k / -4.0);

    // Gain 0: every in-range pixel gets the matrix result; the high threshold keeps its value.
    const double high = t.high();
    EXPECT_TRUE(t.send("setGain", 0.0).dirty);
    EXPECT_EQ(t.low(), 1.0);
    EXPECT_EQ(t.high(), high);
    EXPECT_FALSE(t.send("setOffs", 1000.0).dirty);
    EXPECT_EQ(t.low(), 1.0);
    // A NaN gain leaves the node clean and the low threshold where it was.
    EXPECT_FALSE(t.send("setGain", std::nan("")).dirty);
    EXPECT_EQ(t.low(), 1.0);
}
