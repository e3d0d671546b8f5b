/*
 * Exercises the state behind a colour decision list node without a graph or an image. Messages
 * write slope, offset, power and saturation fields and mark the tables dirty; computeCDLLut then
 * turns slope, offset and power into a table of 65536 entries per channel, which the tests read
 * back entry by entry. Source mode changes and file loads are only flagged by their messages. The
 * tests read and write the object's fields directly, both to set up a state and to see which flags
 * a message touched.
 */
#include "plugins/look/cdl/ColorDecisionListNodeBase.h"
#include "tests/plugins/sensorcurves/support/Messages.h"
#include "tests/support/PluginTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using curvetest::msg;

namespace
{
const std::string kId = "ElementID(ColorDecisionList:cdl)";

// Each test gets a fresh object with default parameters. build changes the red channel alone,
// which leaves green and blue as a control.
class CdlBaseTest : public testing::Test
{
protected:
    unsigned short entry(int channel, unsigned long index) const { return base.m_cdlLut.getValue(channel, index); }
    // Sets one channel's slope, offset and power and rebuilds the tables.
    void build(double slope, double offset, double power)
    {
        // All three red values are set on every call, so nothing from an earlier case carries over
        // into the next table.
        base.m_slope[0] = slope;
        base.m_offset[0] = offset;
        base.m_power[0] = power;
        base.computeCDLLut();
    }

    // Declared before base, so it is constructed first and destroyed last.
    testsupport::LogLines log;
    ColorDecisionListNodeBase base{ElementIdHashedString("ColorDecisionList", "cdl")};
};
} // namespace

TEST_F(CdlBaseTest, DefaultsGiveTheIdentityOnEveryChannel)
{
    EXPECT_EQ(base.m_cdlLut.getNoOfChan(), 3u);
    EXPECT_EQ(base.m_cdlLut.getDepth(), 65536u);
    // The flag starts out true, so the tables count as stale before the first build.
    EXPECT_TRUE(base.m_lutDirty);
    base.computeCDLLut();
    for (int c = 0; c < 3; ++c)
        for (unsigned long i = 0; i < 65536; ++i)
            ASSERT_EQ(entry(c, i), i) << c;
}

TEST_F(CdlBaseTest, WorkedEntries)
{
    struct Case
    {
        double slope, offset, power;
        unsigned long index;
        unsigned short value;
    };
    // Codes are scaled by 65535, and results are limited to 0..65535. Slope 2 takes 32768 to
    // 65536, stored as 65535. Offset -0.1 subtracts 6553.5 codes: 6554 leaves about 0.5 and is
    // stored as 0, 6555 leaves about 1.5 and is stored as 1. Power 2.2 takes 32768 to about
    // 14263.4, stored as 14263. Power 0 gives 1.0 for any base, even 0, so entry 0 is white as
    // well.
    const Case cases[] = {
        {2.0, 0.0, 1.0, 16384, 32768}, {2.0, 0.0, 1.0, 32768, 65535}, {2.0, 0.0, 1.0, 65535, 65535},
        {2.0, 0.0, 1.0, 32767, 65534}, {1.0, -0.1, 1.0, 0, 0},        {1.0, -0.1, 1.0, 6554, 0},
        {1.0, -0.1, 1.0, 6555, 1},     {1.0, 0.0, 2.2, 32768, 14263}, {1.0, 0.0, 2.2, 65535, 65535},
        {1.0, 0.0, 0.0, 0, 65535},     {1.0, 0.0, 0.0, 40000, 65535},
    };
    for (const Case& c : cases)
    {
        build(c.slope, c.offset, c.power);
        EXPECT_EQ(entry(0, c.index), c.value) << c.slope << " " << c.offset << " " << c.power << " @" << c.index;
        EXPECT_EQ(entry(1, c.index), c.index) << "green keeps its identity";
    }
}

TEST_F(CdlBaseTest, NegativePowersAreLimitedTo16Bits)
{
    // With power -1 the result is 1/x: code 1 gives 65535 times full scale and is cut to 65535,
    // while code 65535 is exactly 1.0 and needs no limiting.
    build(1.0, 0.0, -1.0);
    EXPECT_EQ(entry(0, 0), 65535); // infinity at 0
    EXPECT_EQ(entry(0, 1), 65535);
    EXPECT_EQ(entry(0, 65535), 65535);
}

TEST_F(CdlBaseTest, NonFiniteValuesAreNeutralForTheTableWithAWarning)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Slope, offset and power are each replaced by their neutral value, 1, 0 and 1, so red falls
    // back to the identity. Each replaced value logs its own warning, and the total of three rules
    // out further ones.
    build(nan, inf, -inf);
    for (unsigned long i : {0ul, 1ul, 32768ul, 65535ul})
        EXPECT_EQ(entry(0, i), i);
    EXPECT_EQ(log.countContaining(kId + ": red slope is not finite"), 1);
    EXPECT_EQ(log.countContaining(kId + ": red offset is not finite"), 1);
    EXPECT_EQ(log.countContaining(kId + ": red power is not finite"), 1);
    EXPECT_EQ(log.countContaining("WAR: "), 3);
}

// Each channel moves to luma + s * (channel - luma), with luma built from the default weights
// 0.2126, 0.7152 and 0.0722. The step works although m_applySaturation is still false, so checking
// that flag is up to the caller.
TEST_F(CdlBaseTest, SaturationStep)
{
    double r = 1, g = 0, b = 0;
    base.m_saturationParameter = 0.0;
    // Pure red has luma 0.2126, and with s = 0 all three channels collapse onto it.
    base.applySaturation(r, g, b);
    EXPECT_DOUBLE_EQ(r, 0.2126);
    EXPECT_DOUBLE_EQ(g, 0.2126);
    EXPECT_DOUBLE_EQ(b, 0.2126);

    r = 1, g = 0, b = 0;
    base.m_saturationParameter = 2.0;
    // With s = 2, red becomes 0.2126 + 2 * 0.7874 = 1.7874 and is limited to 1, while green and
    // blue become -0.2126 and are limited to 0.
    base.applySaturation(r, g, b);
    EXPECT_EQ(r, 1.0);
    EXPECT_EQ(g, 0.0);
    EXPECT_EQ(b, 0.0);

    r = 0.25, g = 0.5, b = 0.75;
    base.m_saturationParameter = 1.0;
    // With s = 1 the values must come back exactly, hence EXPECT_EQ instead of a comparison with
    // tolerance.
    base.applySaturation(r, g, b);
    EXPECT_EQ(r, 0.25);
    EXPECT_EQ(g, 0.5);
    EXPECT_EQ(b, 0.75);
}

TEST_F(CdlBaseTest, ParameterMessages)
{
    base.m_lutDirty = false;
    // 1.0 is already the slope in effect, so the message is handled without marking anything
    // dirty. This keeps a repeated message from causing a table rebuild.
    Node::MsgReply r = base.receiveMsg(msg("redSlope", 1.0));
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_FALSE(r.dirty);
    EXPECT_FALSE(base.m_lutDirty);

    struct Case
    {
        const char* name;
        double* field;
    };
    // Pairs each message name with the field it must write, so a name wired to the wrong channel
    // shows up in the field comparison.
    const Case cases[] = {{"redSlope", &base.m_slope[0]},
                          {"greenSlope", &base.m_slope[1]},
                          {"blueSlope", &base.m_slope[2]},
                          {"redOffset", &base.m_offset[0]},
                          {"greenOffset", &base.m_offset[1]},
                          {"blueOffset", &base.m_offset[2]},
                          {"redPower", &base.m_power[0]},
                          {"greenPower", &base.m_power[1]},
                          {"bluePower", &base.m_power[2]},
                          {"redSaturation", &base.m_saturationWeight[0]},
                          {"greenSaturation", &base.m_saturationWeight[1]},
                          {"blueSaturation", &base.m_saturationWeight[2]},
                          {"saturationParameter", &base.m_saturationParameter}};
    for (const Case& c : cases)
    {
        base.m_lutDirty = false;
        // 0.625 differs from every default in the list, so the message is a real change, and it is
        // exact in binary, so the field can be compared with EXPECT_EQ.
        r = base.receiveMsg(msg(c.name, 0.625));
        EXPECT_EQ(r.type, Node::MsgHandled) << c.name;
        EXPECT_TRUE(r.dirty) << c.name;
        EXPECT_TRUE(base.m_lutDirty) << c.name;
        EXPECT_EQ(*c.field, 0.625) << c.name;
        // NaN compares unequal to everything, so a plain "has it changed" test would store it. It
        // must leave both the field and the dirty reply alone.
        r = base.receiveMsg(msg(c.name, std::numeric_limits<double>::quiet_NaN()));
        EXPECT_FALSE(r.dirty) << c.name;
        EXPECT_EQ(*c.field, 0.625) << c.name;
    }

    // An int is not converted to double: the value's type has to match, and a refused message
    // leaves the earlier 0.625 in place.
    r = base.receiveMsg(msg("redSlope", 3));
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(), curvetest::invalidType(kId, typeid(int), "redSlope"));
    EXPECT_EQ(base.m_slope[0], 0.625);

    EXPECT_TRUE(base.receiveMsg(msg("applySaturation", true)).dirty);
    EXPECT_TRUE(base.m_applySaturation);
    EXPECT_FALSE(base.receiveMsg(msg("applySaturation", true)).dirty);

    EXPECT_TRUE(base.receiveMsg(msg("globalOffset", 5)).dirty);
    EXPECT_FALSE(base.receiveMsg(msg("globalOffset", 5)).dirty);
    // Channel 1 is altered behind the message's back. Sending 5 again must then count as a change,
    // which a comparison with channel 0 alone would miss.
    base.m_globalOffset[1] = 7;
    EXPECT_TRUE(base.receiveMsg(msg("globalOffset", 5)).dirty);
    EXPECT_TRUE(base.receiveMsg(msg("globalOffset", 0)).dirty);
    EXPECT_EQ(base.m_globalOffset[0] + base.m_globalOffset[1] + base.m_globalOffset[2], 0);

    // The message stores the name and marks the load as pending; no file called look.cdl has to
    // exist.
    r = base.receiveMsg(msg("cdlFile", "look.cdl"));
    EXPECT_TRUE(r.dirty);
    EXPECT_TRUE(base.m_cdlFileLoadPending);
    EXPECT_EQ(base.m_cdlFile, "look.cdl");

    r = base.receiveMsg(msg("setGain", 1.0));
    EXPECT_EQ(r.type, Node::MsgUnknown);
    EXPECT_EQ(r.getMsg(), kId + ": unknown message type 'setGain'");
}

TEST_F(CdlBaseTest, SourceModeMessages)
{
    base.m_lutDirty = false;
    Node::MsgReply r = base.receiveMsg(msg("sourceMode", "Node"));
    EXPECT_FALSE(r.dirty);
    // Switching the mode asks for reprocessing and sets m_sourceModeChanged, but leaves m_lutDirty
    // alone because no table parameter has changed yet.
    r = base.receiveMsg(msg("sourceMode", "Header"));
    EXPECT_TRUE(r.dirty);
    EXPECT_TRUE(base.m_sourceModeChanged);
    EXPECT_EQ(base.m_sourceMode, ColorDecisionListNodeBase::SourceHeader);
    EXPECT_FALSE(base.m_lutDirty);

    // Mode names are case-sensitive, and an unknown one leaves the current mode in effect.
    r = base.receiveMsg(msg("sourceMode", "node"));
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(), kId + ": cannot process message: Unknown source mode: 'node'");
    EXPECT_EQ(base.m_sourceMode, ColorDecisionListNodeBase::SourceHeader);
    r = base.receiveMsg(msg("sourceMode", 1));
    EXPECT_EQ(r.getMsg(), curvetest::invalidType(kId, typeid(int), "sourceMode"));
}

TEST_F(CdlBaseTest, SavedValuesAndTheWayBackWithoutThem)
{
    base.m_slope[0] = 1.5;
    base.m_offset[1] = -0.25;
    base.m_power[2] = 0.75;
    // Nothing saved: the values in effect stay (zeros would whiten the image).
    EXPECT_FALSE(base.restoreModeState(ColorDecisionListNodeBase::SourceNode));
    EXPECT_EQ(base.m_slope[0], 1.5);
    EXPECT_EQ(base.m_offset[1], -0.25);
    EXPECT_EQ(base.m_power[2], 0.75);

    // The saved values are a copy: the 9s written afterwards do not reach it, so restoring brings
    // back 1.5, -0.25 and 0.75.
    base.saveModeState(ColorDecisionListNodeBase::SourceNode);
    base.m_slope[0] = 9;
    base.m_offset[1] = 9;
    base.m_power[2] = 9;
    EXPECT_TRUE(base.restoreModeState(ColorDecisionListNodeBase::SourceNode));
    EXPECT_EQ(base.m_slope[0], 1.5);
    EXPECT_EQ(base.m_offset[1], -0.25);
    EXPECT_EQ(base.m_power[2], 0.75);
}

TEST_F(CdlBaseTest, Actions)
{
    // The action accepts an int here, so its value's type is not checked; its effect is to set the
    // pending flag.
    ErrorValue e = base.executeAction(msg("cdlFileName", 42));
    EXPECT_FALSE(e.isError());
    EXPECT_TRUE(base.m_cdlFileLoadPending);
    e = base.executeAction(msg("load", std::string("x")));
    EXPECT_TRUE(e.isError());
    EXPECT_EQ(e.getMsg(), kId + ": cannot execute action: unknown action 'load'");
}

TEST_F(CdlBaseTest, LoadingACdlFileOnlyWritesItsNotice)
{
    testing::internal::CaptureStdout();
    base.m_slope[0] = 1.25;
    base.loadCDLFile();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), " Loading CDL file not yet implemented ... ");
    EXPECT_EQ(base.m_slope[0], 1.25);
}
