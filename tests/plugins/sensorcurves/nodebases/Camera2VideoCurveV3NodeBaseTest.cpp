/*
 * Drives the node base of the camera-to-video curve through messages and compares its generated
 * table, entry by entry, with an independently computed reference. Messages store values and mark
 * the table as changed, while the tests call generateLut themselves to build it. Bad values
 * surface at different points: a wrong type in the reply, an unknown preset when the table is
 * built. The last test uses the generator alone, which needs setParameter before generateLut.
 */
#include "plugins/sensorcurves/nodebases/Camera2VideoCurveV3NodeBase.h"
#include "tests/plugins/sensorcurves/support/Messages.h"
#include "tests/plugins/sensorcurves/support/ReferenceCurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using curvetest::msg;

namespace
{
// The two parts of the id come back in failure replies as "ElementID(Camera2VideoCurveV3:c)".
Camera2VideoCurveV3NodeBase makeBase()
{
    return Camera2VideoCurveV3NodeBase(ElementIdHashedString("Camera2VideoCurveV3", "c"));
}
} // namespace

TEST(Camera2VideoCurveV3NodeBase, DefaultsAndTheNorvaTable)
{
    Camera2VideoCurveV3NodeBase base = makeBase();
    EXPECT_EQ(base.m_preset, "Norva");
    EXPECT_EQ(base.m_asa, 400.0);
    EXPECT_EQ(base.m_knee, 1.0);
    EXPECT_EQ(base.m_shoulder, 2.0);
    EXPECT_EQ(base.m_maxValue, 65535);
    EXPECT_EQ(base.m_lutBitDepth, 16);
    // A new node starts out marked, as it has no table that fits its parameters yet.
    EXPECT_TRUE(base.m_lutChanged);
    base.generateLut();
    const ZRlut<unsigned short>& lut = *base.m_generator.getLut();
    ASSERT_EQ(lut.getDepth(), 65536u);
    EXPECT_EQ(reference::entries(lut), reference::camera2VideoTable(reference::norva, 400.0, 1.0, 2.0));
    EXPECT_EQ(lut.getValue(0, 65535), 65535);
    EXPECT_EQ(lut.getValue(0, 0), 0);
    // The camera's black (16 of 4095, between entries 256 and 257) lands on code 1024.
    EXPECT_LT(lut.getValue(0, 256), 1024);
    EXPECT_GT(lut.getValue(0, 257), 1024);
}

TEST(Camera2VideoCurveV3NodeBase, MaxValueAndBitDepthMarkTheTableButLeaveIt)
{
    Camera2VideoCurveV3NodeBase base = makeBase();
    base.generateLut();
    const std::vector<uint16_t> before = reference::entries(*base.m_generator.getLut());
    // Cleared by hand before each message, so that a set flag afterwards can come only from that
    // message.
    base.m_lutChanged = false;
    Node::MsgReply r = base.receiveMsg(msg("maxValue", 4095));
    EXPECT_TRUE(r.dirty);
    EXPECT_TRUE(base.m_lutChanged);
    base.m_lutChanged = false;
    r = base.receiveMsg(msg("lutBitDepth", 14));
    EXPECT_TRUE(r.dirty);
    EXPECT_TRUE(base.m_lutChanged);
    EXPECT_EQ(base.m_lutBitDepth, 14);
    base.generateLut();
    // Both messages ask for a rebuild, yet the rebuilt entries are identical: the new maximum
    // reaches the generator but does not scale this table.
    EXPECT_EQ(reference::entries(*base.m_generator.getLut()), before);
    EXPECT_EQ(base.m_generator.maxValue(), 4095);
}

TEST(Camera2VideoCurveV3NodeBase, FreeBlackStillReferencesTheCameraBlack)
{
    Camera2VideoCurveV3NodeBase base = makeBase();
    base.receiveMsg(msg("preset", "free"));
    base.receiveMsg(msg("blackSignal", 0.01));
    base.receiveMsg(msg("knee", 0.5));
    base.receiveMsg(msg("Asa", 800.0));
    base.generateLut();
    // Works on a copy, so the shared reference parameters keep the Norva black for the other
    // tests.
    reference::Param p = reference::norva;
    p.blackSignal = 0.01;
    EXPECT_EQ(reference::entries(*base.m_generator.getLut()), reference::camera2VideoTable(p, 800.0, 0.5, 2.0));
    // Code 1024 no longer marks the node's own black (0.01 lies at entry 655.35).
    EXPECT_GT(base.m_generator.getLut()->getValue(0, 655), 1100);
}

TEST(Camera2VideoCurveV3NodeBase, RepliesAndUnknownPreset)
{
    Camera2VideoCurveV3NodeBase base = makeBase();
    const char* node = "ElementID(Camera2VideoCurveV3:c)";
    // The bit depth is an int, and a double is refused even when its value is whole. There is no
    // conversion between number types.
    Node::MsgReply r = base.receiveMsg(msg("lutBitDepth", 16.0));
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(), curvetest::invalidType(node, typeid(double), "lutBitDepth"));
    r = base.receiveMsg(msg("roll", 1.0));
    EXPECT_EQ(r.type, Node::MsgUnknown);
    // The name is stored without a check and the reply even asks for a rebuild. The error comes as
    // an exception from generateLut.
    r = base.receiveMsg(msg("preset", "R52"));
    EXPECT_TRUE(r.dirty);
    try
    {
        base.generateLut();
        // FAIL is reached only if nothing was thrown; without it a missing exception would let the
        // test pass.
        FAIL() << "no exception";
    }
    catch (const ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg(), "invalid preset R52");
    }
}

// handlePresets overwrites the parameters, knee and shoulder included, from the named set, does
// nothing to them for "free", and returns an error for an unknown name where generateLut throws.
// Since it leaves m_lutChanged alone, a caller can't rely on that flag to learn of the loaded
// values.
TEST(Camera2VideoCurveV3NodeBase, HandlePresetsLoadsTheSetWithoutMarkingTheTable)
{
    Camera2VideoCurveV3NodeBase base = makeBase();
    base.receiveMsg(msg("encodingGain", 0.5));
    base.receiveMsg(msg("shoulder", 3.0));
    base.m_lutChanged = false;
    EXPECT_FALSE(base.handlePresets().isError());
    EXPECT_EQ(base.m_param.encodingGain, NorvaColorCore::gNorvaVexilparam.encodingGain);
    EXPECT_EQ(base.m_shoulder, 2.0);
    EXPECT_FALSE(base.m_lutChanged);

    base.receiveMsg(msg("preset", "free"));
    base.receiveMsg(msg("shoulder", 3.0));
    EXPECT_FALSE(base.handlePresets().isError());
    EXPECT_EQ(base.m_shoulder, 3.0);

    base.receiveMsg(msg("preset", "other"));
    ErrorValue err = base.handlePresets();
    EXPECT_TRUE(err.isError());
    EXPECT_EQ(err.getMsg(), "invalid preset 'other'");
    EXPECT_EQ(base.m_shoulder, 3.0);
}

TEST(Camera2VideoCurveV3Generator, NeedsBothCurves)
{
    Camera2VideoCurveV3Generator generator;
    EXPECT_EQ(generator.entries(), 65536);
    try
    {
        generator.generateLut();
        FAIL() << "no exception";
    }
    catch (const ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg(), "internal error: No parameters supplied");
    }
    // With 4096 entries the camera black, 16 of 4095, falls on entry 16 itself. The checks below
    // therefore take its neighbours 15 and 17, which must lie on either side of code 1024 however
    // entry 16 is rounded.
    generator.setParameter(NorvaColorCore::gNorvaVexilparam, 400.0, 1.0, 2.0, 65535, 4096);
    generator.generateLut();
    EXPECT_EQ(generator.getLut()->getDepth(), 4096u);
    EXPECT_EQ(generator.getLut()->getValue(0, 4095), 65535);
    EXPECT_LT(generator.getLut()->getValue(0, 15), 1024);
    EXPECT_GT(generator.getLut()->getValue(0, 17), 1024);
}
