/*
 * Checks how a node base turns messages into a lookup table. Messages go in through receiveMsg,
 * which stores the value in a member and raises m_lutChanged. A later generateLut call reads the
 * members and fills the table held by m_generator. Tests compare that table, entry by entry, with
 * one computed separately by the reference helpers. The last test drives the generator directly,
 * without a node base around it.
 */
#include "plugins/sensorcurves/nodebases/Vexilv3NodeBase.h"
#include "tests/plugins/sensorcurves/support/Messages.h"
#include "tests/plugins/sensorcurves/support/ReferenceCurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using curvetest::msg;

namespace
{
const char* vexilNode = "ElementID(Vexilv3:log)";

Vexilv3NodeBase makeVexilBase()
{
    return Vexilv3NodeBase(ElementIdHashedString("Vexilv3", "log"));
}

// Returns the text of the ErrorValue thrown by generateLut, or an empty string when generation
// succeeds. An exception of another type is not caught here and fails the calling test.
std::string generateError(Vexilv3NodeBase& base)
{
    try
    {
        base.generateLut();
    }
    catch (const ErrorValue& e)
    {
        return e.getMsg();
    }
    return "";
}
} // namespace

TEST(Vexilv3NodeBase, StartsFromTheMessageDefaults)
{
    Vexilv3NodeBase base(ElementIdHashedString("Vexilv3", "log"));
    EXPECT_EQ(base.m_preset, "Norva");
    EXPECT_EQ(base.m_asa, 400.0);
    EXPECT_EQ(base.m_maxValue, 65535);
    EXPECT_TRUE(base.m_lutChanged);
    EXPECT_EQ(base.m_param.cutPoint, NorvaColorCore::gNorvaVexilparam.cutPoint);
    EXPECT_EQ(base.m_id.asText(), vexilNode);
}

// Sends each message twice with the same value. The first send must report dirty and raise the
// table flag. The second is still handled but changes nothing, so it must leave both alone and not
// force a needless rebuild.
TEST(Vexilv3NodeBase, EveryMessageSetsItsMemberOnceAndMarksTheTable)
{
    struct Case
    {
        const char* name;
        boost::any value;
        std::function<bool(const Vexilv3NodeBase&)> stored;
    };
    // Each value has to differ from the default of its member, otherwise the first send would not
    // be dirty. The C++ type matters as well: maxValue takes an int, preset a std::string and the
    // others a double.
    const Case cases[] = {
        {"preset", std::string("free"), [](const Vexilv3NodeBase& b) { return b.m_preset == "free"; }},
        {"nominalSpeed", 200.0, [](const Vexilv3NodeBase& b) { return b.m_param.nominalSpeed == 200.0; }},
        {"blackSignal", 0.01, [](const Vexilv3NodeBase& b) { return b.m_param.blackSignal == 0.01; }},
        {"midGraySignal", 0.02, [](const Vexilv3NodeBase& b) { return b.m_param.midGraySignal == 0.02; }},
        {"encodingOffset", 0.4, [](const Vexilv3NodeBase& b) { return b.m_param.encodingOffset == 0.4; }},
        {"encodingGain", 0.3, [](const Vexilv3NodeBase& b) { return b.m_param.encodingGain == 0.3; }},
        {"encodingBlack", 0.1, [](const Vexilv3NodeBase& b) { return b.m_param.encodingBlack == 0.1; }},
        {"cutPoint", 0.2, [](const Vexilv3NodeBase& b) { return b.m_param.cutPoint == 0.2; }},
        {"Asa", 800.0, [](const Vexilv3NodeBase& b) { return b.m_asa == 800.0; }},
        {"maxValue", 4095, [](const Vexilv3NodeBase& b) { return b.m_maxValue == 4095; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Vexilv3NodeBase base = makeVexilBase();
        // A new base starts with the flag raised, so it is cleared here to show that the message
        // raises it.
        base.m_lutChanged = false;
        Node::MsgReply first = base.receiveMsg(std::make_pair(std::string(c.name), c.value));
        EXPECT_EQ(first.type, Node::MsgHandled);
        EXPECT_TRUE(first.dirty);
        EXPECT_FALSE(first.internalConnectionsChanged || first.policyChanged);
        EXPECT_TRUE(base.m_lutChanged);
        EXPECT_TRUE(c.stored(base));
        base.m_lutChanged = false;
        Node::MsgReply second = base.receiveMsg(std::make_pair(std::string(c.name), c.value));
        EXPECT_EQ(second.type, Node::MsgHandled);
        EXPECT_FALSE(second.dirty);
        EXPECT_FALSE(second.isError());
        EXPECT_FALSE(base.m_lutChanged);
    }
}

// The stored type must match exactly, with no numeric conversion: the int 800 is refused for Asa
// although 800.0 is accepted. A refused message leaves both the member and the table flag as they
// were.
TEST(Vexilv3NodeBase, WrongValueTypesAreRefusedWithTheNodeInTheText)
{
    Vexilv3NodeBase base = makeVexilBase();
    base.m_lutChanged = false;
    Node::MsgReply r = base.receiveMsg(msg("Asa", 800));
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(), curvetest::invalidType(vexilNode, typeid(int), "Asa"));
    EXPECT_EQ(base.m_asa, 400.0);
    EXPECT_FALSE(base.m_lutChanged);

    const char* text = "R48";
    // Built by hand so that the boost::any really holds a const char* and not a std::string.
    r = base.receiveMsg(std::make_pair(std::string("preset"), boost::any(text)));
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(), curvetest::invalidType(vexilNode, typeid(const char*), "preset"));
    EXPECT_EQ(base.m_preset, "Norva");

    // An empty boost::any reports its type as void, which is why the expected text is built from
    // typeid(void).
    r = base.receiveMsg(std::make_pair(std::string("maxValue"), boost::any()));
    EXPECT_EQ(r.getMsg(), curvetest::invalidType(vexilNode, typeid(void), "maxValue"));
    r = base.receiveMsg(msg("maxValue", 4095.0));
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_FALSE(r.dirty);
}

// Names are case-sensitive, so "asa" and "Preset" are as unknown as "gamma". Unknown is a
// different answer from failed: it carries no text, which lets a caller tell a foreign name from a
// bad value.
TEST(Vexilv3NodeBase, NamesOutsideTheBaseAreNotItsOwn)
{
    Vexilv3NodeBase base = makeVexilBase();
    base.m_lutChanged = false;
    for (const char* name : {"gamma", "setNumCpuThreads", "setThreadingModel", "disable", "asa", "Preset"})
    {
        Node::MsgReply r = base.receiveMsg(msg(name, 1));
        EXPECT_EQ(r.type, Node::MsgUnknown) << name;
        EXPECT_EQ(r.getMsg(), "") << name;
        EXPECT_FALSE(r.dirty) << name;
    }
    EXPECT_FALSE(base.m_lutChanged);
}

// A preset name is stored without being checked, and only generateLut rejects it. After the
// failure m_lutChanged stays raised, so the table still counts as outdated, and a later valid
// preset generates normally on the same object.
TEST(Vexilv3NodeBase, UnknownPresetFailsAtGenerationAndRecovers)
{
    Vexilv3NodeBase base = makeVexilBase();
    Node::MsgReply r = base.receiveMsg(msg("preset", "R48"));
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_TRUE(r.dirty);
    EXPECT_EQ(generateError(base), "invalid preset R48");
    EXPECT_TRUE(base.m_lutChanged);
    base.receiveMsg(msg("preset", "free"));
    EXPECT_EQ(generateError(base), "");
    base.receiveMsg(msg("preset", "Norva"));
    EXPECT_EQ(generateError(base), "");
}

TEST(Vexilv3NodeBase, NorvaTableMatchesTheCurveEntryForEntry)
{
    Vexilv3NodeBase base = makeVexilBase();
    base.generateLut();
    ZRlut<unsigned short>* lut = base.m_generator.getLut();
    ASSERT_EQ(lut->getNoOfChan(), 1u);
    ASSERT_EQ(lut->getDepth(), 65536u);
    EXPECT_EQ(reference::entries(*lut), reference::vexilv3Table(reference::norva, 400.0, 65535));
    NorvaColorCore::Vexil curve(NorvaColorCore::gNorvaVexilparam, 400.0);
    // The last entry samples the curve at 65535 / 65535 = 1.0. Its value is scaled by 65535 and
    // rounded to nearest by adding 0.5 before the floor, giving 58774, or about 0.897 of full
    // scale.
    EXPECT_EQ(lut->getValue(0, 65535), static_cast<int>(std::floor(curve.maxValue() * 65535.0 + 0.5)));
    EXPECT_EQ(lut->getValue(0, 65535), 58774);
    EXPECT_EQ(lut->getValue(0, 0), 0);
    EXPECT_EQ(base.m_generator.asa(), 400);
    // With the preset "Norva" the node's own parameters are not used.
    base.receiveMsg(msg("encodingGain", 0.5));
    base.generateLut();
    EXPECT_EQ(reference::entries(*lut), reference::vexilv3Table(reference::norva, 400.0, 65535));
}

// The table keeps its 65536 entries whatever the maximum is. With 4095, entry 40000 is sampled at
// 40000 / 4095, about 9.77, so results above 4095 are expected there.
TEST(Vexilv3NodeBase, MaxValue4095SamplesBeyondOneAndClamps)
{
    Vexilv3NodeBase base = makeVexilBase();
    base.receiveMsg(msg("maxValue", 4095));
    base.receiveMsg(msg("Asa", 1600.0));
    base.generateLut();
    const ZRlut<unsigned short>& lut = *base.m_generator.getLut();
    EXPECT_EQ(reference::entries(lut), reference::vexilv3Table(reference::norva, 1600.0, 4095));
    // At ASA 1600 the soft clip holds 1.0 at 1.0: entry 4095 is full scale.
    EXPECT_EQ(lut.getValue(0, 4095), 4095);
    EXPECT_GT(lut.getValue(0, 40000), 4095);
    EXPECT_LE(lut.getValue(0, 65535), 65535);
}

TEST(Vexilv3NodeBase, FreeParametersAndSinglePrecisionAsa)
{
    Vexilv3NodeBase base = makeVexilBase();
    base.receiveMsg(msg("preset", "free"));
    base.receiveMsg(msg("midGraySignal", 0.02));
    base.receiveMsg(msg("Asa", 123.456789));
    base.generateLut();
    // Only midGraySignal is replaced, because the node's own parameters start out as the Norva set
    // and the free preset uses them as they stand.
    reference::Param p = reference::norva;
    p.midGraySignal = 0.02;
    EXPECT_EQ(reference::entries(*base.m_generator.getLut()), reference::vexilv3Table(p, 123.456789, 65535));
    // asa() reports a whole number, while the reference table above is computed from 123.456789.
    EXPECT_EQ(base.m_generator.asa(), 123);
}

// The integer form divides by the maximum value: below 1 the table is all zero instead.
TEST(Vexilv3NodeBase, MaxValueBelowOneGivesAnAllZeroTable)
{
    for (int maxValue : {0, -1, -65535})
    {
        Vexilv3NodeBase base = makeVexilBase();
        // Fills the table with curve values first, so the zeros checked below must have been
        // written by the second run and cannot be left over from construction.
        base.generateLut();
        base.receiveMsg(msg("maxValue", maxValue));
        base.generateLut();
        const std::vector<uint16_t> table = reference::entries(*base.m_generator.getLut());
        EXPECT_EQ(table, std::vector<uint16_t>(65536, 0)) << maxValue;
    }
}

// An ASA below 1 would leave the curve with an exposure gain of 0; it takes the nominal speed.
TEST(Vexilv3NodeBase, AsaBelowOneTabulatesTheNominalSpeed)
{
    Vexilv3NodeBase nominal = makeVexilBase();
    nominal.generateLut();
    // 0.5 is included because the limit is 1, not 0: a positive speed below 1 is replaced too.
    for (double asa : {0.0, 0.5, -3.0})
    {
        Vexilv3NodeBase base = makeVexilBase();
        base.receiveMsg(msg("Asa", asa));
        base.generateLut();
        EXPECT_EQ(reference::entries(*base.m_generator.getLut()), reference::entries(*nominal.m_generator.getLut()))
            << asa;
    }
}

// Generating before setParameter throws, yet the table already exists at full depth and can be
// read, with entry 100 at zero.
TEST(Vexilv3Generator, NeedsParametersFirst)
{
    Vexilv3Generator generator;
    try
    {
        generator.generateLut();
        FAIL() << "no exception";
    }
    catch (const ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg(), "internal error: No parameters supplied");
    }
    EXPECT_EQ(generator.getLut()->getDepth(), 65536u);
    EXPECT_EQ(generator.getLut()->getValue(0, 100), 0);
    generator.setParameter(NorvaColorCore::gNorvaVexilparam, 65535, 799.9f);
    // The fraction is cut off, not rounded: 799.9 reads back as 799. The value is available
    // straight after setParameter, without generating a table.
    EXPECT_EQ(generator.asa(), 799);
}
