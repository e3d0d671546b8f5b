/*
 * Tests the gamma curve node base, whose colour space picks the power and offset of the curve and
 * whose maximum scales the table. As with the camera-to-video node, messages only store values and
 * set the changed flag, and the table is filled by an explicit generateLut call. Results are
 * compared with reference tables built from the expected power and offset.
 */
#include "plugins/sensorcurves/nodebases/GammaCurveV3NodeBase.h"
#include "tests/plugins/sensorcurves/support/Messages.h"
#include "tests/plugins/sensorcurves/support/ReferenceCurves.h"

#include <gtest/gtest.h>

#include <string>

using curvetest::msg;

namespace
{
GammaCurveV3NodeBase makeGammaBase()
{
    return GammaCurveV3NodeBase(ElementIdHashedString("GammaCurveV3", "g"));
}
} // namespace

TEST(GammaCurveV3NodeBase, DefaultsAndTheItu709Table)
{
    GammaCurveV3NodeBase base = makeGammaBase();
    EXPECT_EQ(base.m_colorSpace, "ITU709");
    EXPECT_EQ(base.m_maxValue, 65535);
    // These two values count only for the colour space "free". The ITU709 table below is built
    // with 2.725 and 0.097 although both members are 1.0.
    EXPECT_EQ(base.m_power, 1.0);
    EXPECT_EQ(base.m_offset, 1.0);
    EXPECT_TRUE(base.m_lutChanged);
    EXPECT_EQ(base.m_generator.getLut()->getValue(0, 65535), 0); // nothing generated yet
    base.generateLut();
    const ZRlut<unsigned short>& lut = *base.m_generator.getLut();
    EXPECT_EQ(lut.getValue(0, 0), 0);
    EXPECT_EQ(lut.getValue(0, 65535), 65535);
    EXPECT_EQ(reference::entries(lut), reference::gammaTable(2.725, 0.097, 65535));
}

TEST(GammaCurveV3NodeBase, P3DiffersFromItu709)
{
    GammaCurveV3NodeBase base = makeGammaBase();
    base.generateLut();
    // Kept as a vector of its own, so the ITU709 values are still there to compare after the
    // second build.
    const std::vector<uint16_t> itu = reference::entries(*base.m_generator.getLut());
    Node::MsgReply r = base.receiveMsg(msg("colorSpace", "P3"));
    EXPECT_TRUE(r.dirty);
    base.generateLut();
    const std::vector<uint16_t> p3 = reference::entries(*base.m_generator.getLut());
    EXPECT_NE(p3, itu);
    EXPECT_EQ(p3, reference::gammaTable(3.0, 0.112, 65535));
    EXPECT_EQ(p3.front(), 0);
    EXPECT_EQ(p3.back(), 65535);
}

TEST(GammaCurveV3NodeBase, FreePowerAndOffsetAndASmallerScale)
{
    GammaCurveV3NodeBase base = makeGammaBase();
    base.receiveMsg(msg("colorSpace", "free"));
    base.receiveMsg(msg("power", 2.4));
    base.receiveMsg(msg("offset", 0.055));
    // The maximum scales input and output alike: entry 4095 stands for 1.0 and gives 4095, while
    // entry 8000 stands for about 1.95 and lies above it.
    base.receiveMsg(msg("maxValue", 4095));
    base.generateLut();
    const std::vector<uint16_t> table = reference::entries(*base.m_generator.getLut());
    EXPECT_EQ(table, reference::gammaTable(2.4, 0.055, 4095));
    // Entries above the maximum continue the curve beyond 1.0.
    EXPECT_EQ(table[4095], 4095);
    EXPECT_GT(table[8000], 4095);
}

// Names are case-sensitive, but the handler doesn't check them. The message counts as handled and
// dirty, and the wrong name shows up only when generateLut throws.
TEST(GammaCurveV3NodeBase, ColourSpaceIsCheckedWhenTheTableIsBuilt)
{
    GammaCurveV3NodeBase base = makeGammaBase();
    Node::MsgReply r = base.receiveMsg(msg("colorSpace", "itu709"));
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_TRUE(r.dirty);
    try
    {
        base.generateLut();
        FAIL() << "no exception";
    }
    catch (const ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg(), "invalid colour space itu709");
    }
}

TEST(GammaCurveV3NodeBase, RepliesForEqualWrongAndForeignMessages)
{
    GammaCurveV3NodeBase base = makeGammaBase();
    // The flag starts as true, so it has to be cleared before the test can show that an equal
    // value, a wrong type and a foreign message all leave it alone.
    base.m_lutChanged = false;
    Node::MsgReply r = base.receiveMsg(msg("colorSpace", "ITU709"));
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_FALSE(r.dirty);
    EXPECT_FALSE(base.m_lutChanged);
    // The int 2 is refused because power is a double; the sender has to pass 2.0.
    r = base.receiveMsg(msg("power", 2));
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(), curvetest::invalidType("ElementID(GammaCurveV3:g)", typeid(int), "power"));
    r = base.receiveMsg(msg("setThreadingGroupId", "default"));
    EXPECT_EQ(r.type, Node::MsgUnknown);
    EXPECT_EQ(r.getMsg(), "");
    EXPECT_FALSE(base.m_lutChanged);
}

TEST(GammaCurveV3Generator, UnknownColourSpaceLeavesNoCurve)
{
    GammaCurveV3Generator generator;
    generator.setParameter("ITU709", 65535);
    EXPECT_NE(generator.curve(), nullptr);
    // An unknown name raises no error here but drops the ITU709 curve set before, so generateLut
    // can't go on with the old one and reports missing parameters.
    generator.setParameter("Rec2020", 65535);
    EXPECT_EQ(generator.curve(), nullptr);
    try
    {
        generator.generateLut();
        FAIL() << "no exception";
    }
    catch (const ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg(), "internal error: No parameters supplied");
    }
}
