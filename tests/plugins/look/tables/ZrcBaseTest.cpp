/*
 * Drives a colour decision list node base directly, without a graph. Messages or plain member
 * writes set slope, offset, power and saturation, computeCDLLut turns the first three into a table
 * of 65536 entries per channel, and entry reads it back. A changed value reaches the table at the
 * next computeCDLLut, so the tests call that before they look at entries. Replies are checked for
 * type, text and the dirty flag, and lutDirty is followed beside them.
 */
#include "plugins/look/zrc/ColorDecisionListNodeBaseZRC.h"
#include "tests/plugins/sensorcurves/support/Messages.h"
#include "tests/support/PluginTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using curvetest::msg;

namespace
{
const std::string kZrcId = "ElementID(ColorDecisionListZRC:zrc)";

class ZrcBaseTest : public testing::Test
{
protected:
    unsigned short entry(int channel, unsigned long index) const { return base.cdlLut.getValue(channel, index); }
    Node::MsgReply send(const std::string& name, const std::string& text) { return base.receiveMsg(msg(name, text)); }

    testsupport::LogLines log;
    ColorDecisionListNodeBaseZRC base{ElementIdHashedString("ColorDecisionListZRC", "zrc")};
};
} // namespace

TEST_F(ZrcBaseTest, NewNodeIsTheIdentity)
{
    EXPECT_EQ(base.lutSize, 65536);
    EXPECT_EQ(base.lutRange, 65536u);
    EXPECT_TRUE(base.limitRanges);
    EXPECT_TRUE(base.invertPower);
    EXPECT_TRUE(base.lutDirty);
    base.computeCDLLut();
    // ASSERT rather than EXPECT: a wrong table stops at its first bad entry instead of reporting
    // up to 196608 of them.
    for (int c = 0; c < 3; ++c)
        for (unsigned long i = 0; i < 65536; ++i)
            ASSERT_EQ(entry(c, i), i);
    // A value equal to the one held is handled but not dirty.
    Node::MsgReply r = send("setRgbSlope", "1.0 1.0 1.0");
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_FALSE(r.dirty);
}

TEST_F(ZrcBaseTest, RangesAreLimitedInTheTableAndThePowerInverted)
{
    // A new node starts with lutDirty set, so it is cleared here to show that the message sets it
    // again.
    base.lutDirty = false;
    EXPECT_TRUE(send("setRgbSlope", "3 0.2 1").dirty);
    EXPECT_TRUE(base.lutDirty);
    // The members keep the values as sent; the limits apply while the table is computed. Slope 3
    // counts as 2 there and 0.2 as 0.5, so 16384 becomes 32768, and 32768 * 2 = 65536 is cut to
    // 65535.
    EXPECT_EQ(base.slope[0], 3.0);
    EXPECT_EQ(base.slope[1], 0.2);
    base.computeCDLLut();
    EXPECT_EQ(entry(0, 16384), 32768); // slope 2
    EXPECT_EQ(entry(0, 32768), 65535);
    EXPECT_EQ(entry(1, 65535), 32768); // slope 0.5

    send("setRgbSlope", "1 1 1");
    // Offsets are limited to -0.5..0.5 and the result is cut at 0: 32767 / 65535 - 0.5 is just
    // below 0. At full scale 0.5 * 65535 = 32767.5 is rounded up to 32768.
    send("setRgbOffset", "-0.5 0.7 -0.9");
    base.computeCDLLut();
    EXPECT_EQ(entry(0, 32767), 0);
    EXPECT_EQ(entry(0, 65535), 32768);
    EXPECT_EQ(entry(1, 0), 32768);     // offset 0.5
    EXPECT_EQ(entry(2, 65535), 32768); // offset -0.5

    send("setRgbOffset", "0 0 0");
    // With invertPower set, power p is applied as exponent 1/p. Entry 16384 is about 0.25:
    // exponent 1/2 gives about 0.5 or 32768, exponent 2 about 0.0625 or 4096.
    send("setRgbPower", "2 0.5 9");
    base.computeCDLLut();
    EXPECT_EQ(entry(0, 16384), 32768); // exponent 1/2
    EXPECT_EQ(entry(1, 16384), 4096);  // exponent 2
    EXPECT_EQ(entry(2, 16384), 32768); // 9 limited to 2, exponent 1/2
}

TEST_F(ZrcBaseTest, TripletTexts)
{
    // Text before the first number is skipped and numbers after the third are ignored.
    EXPECT_TRUE(send("setRgbPower", "abc 1  2 3 4").dirty);
    EXPECT_EQ(base.power[0], 1.0);
    EXPECT_EQ(base.power[1], 2.0);
    EXPECT_EQ(base.power[2], 3.0);
    EXPECT_TRUE(send("setRgbPower", "1.5x 2 3").dirty);
    EXPECT_EQ(base.power[0], 1.5);

    base.lutDirty = false;
    // A triplet that is too short is refused as a whole: neither the slope nor lutDirty changes.
    Node::MsgReply r = send("setRgbSlope", "1.2 0.8");
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(), kZrcId + ": cannot process message: Triplet '1.2 0.8' has fewer than three numbers");
    EXPECT_EQ(base.slope[0], 1.0);
    EXPECT_FALSE(base.lutDirty);

    r = base.receiveMsg(msg("setRgbSlope", 1.0));
    EXPECT_EQ(r.getMsg(), curvetest::invalidType(kZrcId, typeid(double), "setRgbSlope"));
    r = base.receiveMsg(msg("setRGBSlope", std::string("1 1 1")));
    EXPECT_EQ(r.type, Node::MsgUnknown);
    EXPECT_EQ(r.getMsg(), kZrcId + ": unknown message type 'setRGBSlope'");
}

TEST_F(ZrcBaseTest, OtherMessages)
{
    EXPECT_TRUE(base.receiveMsg(msg("globalOffset", 64)).dirty);
    EXPECT_EQ(base.globalOffset[2], 64);
    EXPECT_FALSE(base.receiveMsg(msg("globalOffset", 64)).dirty);

    // The value must have the exact type: an int is not converted to double, and the weight keeps
    // its default.
    Node::MsgReply r = base.receiveMsg(msg("redSaturation", 1));
    EXPECT_EQ(r.getMsg(), curvetest::invalidType(kZrcId, typeid(int), "redSaturation"));
    EXPECT_EQ(base.redSaturationWeight, 0.2126);
    EXPECT_TRUE(base.receiveMsg(msg("saturationParameter", 0.5)).dirty);
    // NaN compares unequal to everything, so a plain comparison with the held value would call
    // this a change.
    EXPECT_FALSE(base.receiveMsg(msg("saturationParameter", std::numeric_limits<double>::quiet_NaN())).dirty);

    base.lutDirty = false;
    EXPECT_TRUE(base.receiveMsg(msg("cdlFile", "a.cdl")).dirty);
    EXPECT_TRUE(base.cdlFilePending);
    EXPECT_TRUE(base.lutDirty);
    EXPECT_FALSE(base.receiveMsg(msg("cdlFile", "a.cdl")).dirty);

    EXPECT_TRUE(base.receiveMsg(msg("sourceMode", "Header")).dirty);
    EXPECT_TRUE(base.sourceModeChanged);
    // Mode names are case-sensitive, and a refused one leaves the earlier mode in place.
    r = base.receiveMsg(msg("sourceMode", "header"));
    EXPECT_EQ(r.getMsg(), kZrcId + ": cannot process message: Unknown source mode: 'header'");
    EXPECT_EQ(base.sourceMode, ColorDecisionListNodeBaseZRC::SourceHeader);

    EXPECT_FALSE(base.executeAction(msg("cdlFileName", 1)).isError());
    ErrorValue e = base.executeAction(msg("open", 1));
    EXPECT_EQ(e.getMsg(), kZrcId + ": cannot execute action: unknown action 'open'");
}

TEST_F(ZrcBaseTest, SaturationStep)
{
    // Saturation 0 pulls the channels to the luma, which for pure red is the red weight 0.2126.
    double r = 1, g = 0, b = 0;
    base.saturationParameter = 0;
    base.applySaturation(r, g, b);
    EXPECT_DOUBLE_EQ(g, 0.2126);
    EXPECT_DOUBLE_EQ(b, 0.2126);
    // The luma is 0.2126 + 0.5 * 0.7874 = 0.6063. Doubling the distance from it gives 0.6063 - 2 *
    // 0.1063 = 0.3937 for green and blue; red would reach 1.3937 and is cut to 1.
    r = 1, g = 0.5, b = 0.5;
    base.saturationParameter = 2;
    base.applySaturation(r, g, b);
    EXPECT_EQ(r, 1.0);
    EXPECT_NEAR(g, 0.3937, 1e-12);
    EXPECT_NEAR(b, 0.3937, 1e-12);
}

TEST_F(ZrcBaseTest, NonFiniteValuesAreNeutralAndTheWayBackKeepsValues)
{
    base.slope[1] = std::numeric_limits<double>::quiet_NaN();
    base.power[1] = std::numeric_limits<double>::infinity();
    base.computeCDLLut();
    for (unsigned long i : {0ul, 100ul, 40000ul, 65535ul})
        EXPECT_EQ(entry(1, i), i);
    // One line per bad parameter, not one per table entry.
    EXPECT_EQ(log.countContaining(kZrcId + ": green slope is not finite"), 1);
    EXPECT_EQ(log.countContaining(kZrcId + ": green power is not finite"), 1);

    base.slope[0] = 1.2;
    EXPECT_FALSE(base.restoreModeState(ColorDecisionListNodeBaseZRC::SourceNode));
    EXPECT_EQ(base.slope[0], 1.2);
}
