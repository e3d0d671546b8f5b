/*
 * Computes the tables of the first-generation curves on their node bases, with no graph or image
 * involved. The helpers set parameters, call generateLut and copy the 65536 entries out, and the
 * tests compare single entries with worked values or whole tables with each other. Members are
 * mostly written directly, which skips the checks made on messages, so a bad preset or level is
 * met when the table is generated. The Q-Lut tests also call the text parser and the generator on
 * their own.
 */
#include "plugins/sensorcurves/nodebases/Camera2VideoCurveNodeBase.h"
#include "plugins/sensorcurves/nodebases/QLutNodeBase.h"
#include "plugins/sensorcurves/nodebases/ToneMapCurveNodeBase.h"
#include "plugins/sensorcurves/nodebases/VexilNodeBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace
{
const ElementIdHashedString kId("Curve", "t");

// Generates the table for the current parameters and returns a copy, so that tables made one after
// another from the same base can be compared.
template <class Base>
std::vector<unsigned short> table(Base& base)
{
    base.generateLut();
    const unsigned short* v = base.m_generator.getLut()->getValue(0);
    return std::vector<unsigned short>(v, v + 65536);
}

// Takes points and levels as text, so parsing is covered too. is16to12 selects the direction; dump
// is passed by reference because generateLut reports through it whether the text asked for a dump.
std::vector<unsigned short> qlut(bool is16to12, const std::string& points, const std::string& levels = "")
{
    QLutNodeBase base(kId, is16to12);
    base.m_quantizationPoints = points;
    base.m_quantizationLevels = levels;
    bool dump = false;
    base.generateLut(dump);
    const unsigned short* v = base.m_generator.getLut()->getValue(0);
    return std::vector<unsigned short>(v, v + 65536);
}

const std::string kDefaultPoints = "1023,2047,4095,8191,16383,32767,65535";
} // namespace

TEST(QLutTables, DefaultSixteenToTwelve)
{
    // Codes up to 1023 map one to one; after that each segment doubles its step and yields 512
    // codes. Code 2047 gives 1024 + 1023 / 2 = 1535, and the last segment, with step 64, starts at
    // 3584 and ends at 3584 + 32767 / 64 = 4095.
    const std::vector<unsigned short> t = qlut(true, kDefaultPoints);
    const std::map<int, int> expected = {{0, 0},       {1023, 1023}, {1024, 1024}, {1025, 1024},  {1026, 1025},
                                         {2047, 1535}, {2048, 1536}, {4095, 2047}, {32768, 3584}, {65535, 4095}};
    for (const auto& e : expected)
        EXPECT_EQ(t[e.first], e.second) << e.first;
}

TEST(QLutTables, DefaultTwelveToSixteen)
{
    // Each listed code returns the middle of the 16-bit range it stands for, rounded down. Code
    // 3584 covers 32768..32831 and gives 32768 + 31 = 32799; code 1536 covers 2048..2051 and gives
    // 2049.
    const std::vector<unsigned short> t = qlut(false, kDefaultPoints);
    const std::map<int, int> expected = {{0, 0},       {1023, 1023}, {1024, 1024},  {1025, 1026},
                                         {1535, 2046}, {1536, 2049}, {3584, 32799}, {4095, 65503}};
    for (const auto& e : expected)
        EXPECT_EQ(t[e.first], e.second) << e.first;
    // Indexes beyond 12 bits have no source code and stay 0.
    for (int i = 4096; i < 65536; ++i)
        ASSERT_EQ(t[i], 0) << i;
}

TEST(QLutTables, TranslateTokens)
{
    bool dump = true;
    // Empty pieces are skipped. dump starts out true here to show that each call sets it anew
    // instead of leaving the caller's value.
    EXPECT_EQ(QLutNodeBase::translate("1023,,2047,", dump), (std::vector<int>{1023, 2047}));
    EXPECT_FALSE(dump);
    EXPECT_EQ(QLutNodeBase::translate("dump,4095", dump), std::vector<int>{4095});
    EXPECT_TRUE(dump);
    // A leading blank is accepted, while the table of errors below shows a trailing one refused.
    EXPECT_EQ(QLutNodeBase::translate(" 7", dump), std::vector<int>{7});
    EXPECT_EQ(QLutNodeBase::translate("0", dump), std::vector<int>{0});
    // Each message quotes the whole text first and then the offending piece. A number too long for
    // an integer type counts as out of bounds, not as something that is no integer.
    const std::map<std::string, std::string> errors = {
        {"12a", "invalid Q-Lut parameter string '1,12a' ('12a' is not an integer)"},
        {"7 ", "invalid Q-Lut parameter string '1,7 ' ('7 ' is not an integer)"},
        {"65536", "invalid Q-Lut parameter string '1,65536' ('65536' out of bounds)"},
        {"-1", "invalid Q-Lut parameter string '1,-1' ('-1' out of bounds)"},
        {"99999999999999999999999", "invalid Q-Lut parameter string '1,99999999999999999999999' "
                                    "('99999999999999999999999' out of bounds)"},
    };
    for (const auto& e : errors)
    {
        try
        {
            QLutNodeBase::translate("1," + e.first, dump);
            ADD_FAILURE() << e.first;
        }
        catch (const ErrorValue& err)
        {
            EXPECT_EQ(err.getMsg(), e.second);
        }
    }
}

TEST(QLutTables, LevelOfZeroIsRefusedNotDividedBy)
{
    bool dump = false;
    // Levels have their own parser because 0 is a valid point but not a valid level.
    EXPECT_EQ(QLutNodeBase::translateLevels("1,2", dump), (std::vector<int>{1, 2}));
    try
    {
        qlut(true, kDefaultPoints, "1,0,4");
        ADD_FAILURE() << "no error";
    }
    catch (const ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg(), "invalid Q-Lut parameter string '1,0,4' ('0' out of bounds)");
    }
    // The generator itself never divides by a zero step either.
    QLutGenerator g;
    // Setting the parameters directly bypasses the text check, so the zero reaches the generator.
    // Entry 2047 then gets 1024, the first code of its segment.
    g.setParameter({1023, 2047}, {1, 0}, true);
    g.generateLut();
    EXPECT_EQ(g.getLut()->getValue(0)[2047], 1024);
}

TEST(QLutTables, LevelBeyondItsSegmentAndFallingPoints)
{
    // Step 2048 is larger than the 1024 codes of its segment: 1023 / 2048 is 0, so the segment
    // stays at 1024, and 1024 / 2048 adds no codes, so the next segment starts at 1024 too.
    const std::vector<unsigned short> t = qlut(true, "1023,2047,4095", "1,2048");
    EXPECT_EQ(t[1024], 1024);
    EXPECT_EQ(t[2047], 1024);
    EXPECT_EQ(t[2048], 1024);
    // A falling point at the end has no segment after it, so the table does not change.
    EXPECT_EQ(qlut(true, kDefaultPoints + ",100"), qlut(true, kDefaultPoints));
    // A falling point: its segment writes nothing but its (negative) code count still moves the base,
    // and the next segment starts after it: 1024 - 261 + 999 * 386 / 1547.
    EXPECT_EQ(qlut(true, "1023,500,2047")[1500], 1012);
}

TEST(FirstGenerationTables, VexilPresetsAndScale)
{
    VexilNodeBase base(kId);
    const std::vector<unsigned short> norva = table(base);
    NorvaColorCoreV1::Vexil curve(NorvaColorCoreV1::gNorvaVexilparam, 400.0);
    EXPECT_EQ(norva[65535], static_cast<unsigned short>(curve.value(1.0) * 65535.0));
    const float step = 1.0f / 65535.0f;
    // The position is computed in float and then widened, as the expected value must follow the
    // table's own rounding; the final cast truncates, so a tiny difference could move the entry by
    // one.
    EXPECT_EQ(norva[1000], static_cast<unsigned short>(curve.value(static_cast<double>(1000.0f * step)) * 65535.0));

    base.m_preset = "R48";
    const std::vector<unsigned short> r48 = table(base);
    base.m_preset = "R52";
    EXPECT_EQ(table(base), r48);
    base.m_asa = 800.0;
    base.m_preset = "R48";
    EXPECT_EQ(table(base)[65535], 65535);

    base.m_preset = "Norva";
    base.m_asa = 400.0;
    // The maximum scales the output: full scale becomes curve.value(1.0) * 1023 instead of *
    // 65535.
    base.m_maxValue = 1023;
    EXPECT_EQ(table(base)[65535], static_cast<unsigned short>(curve.value(1.0) * 1023.0));

    // boost::any("R48") holds a const char pointer, not a std::string, so the message fails and
    // the preset stays.
    Node::MsgReply r = base.receiveMsg(std::make_pair(std::string("preset"), boost::any("R48")));
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(base.m_preset, "Norva");
    r = base.receiveMsg(std::make_pair(std::string("Asa"), boost::any(400.0)));
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_FALSE(r.dirty);
    // Written directly, the unknown name is noticed by generateLut, which throws.
    base.m_preset = "nope";
    try
    {
        base.generateLut();
        ADD_FAILURE();
    }
    catch (const ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg(), "invalid preset nope");
    }
}

TEST(FirstGenerationTables, ToneMapCurveEntriesAreClamped)
{
    ToneMapCurveNodeBase base(kId);
    const std::vector<unsigned short> norva = table(base);
    EXPECT_EQ(norva[65535], 65535);
    // These presets, unlike those of Vexil, make no difference to the table.
    for (const char* preset : {"R48", "R52", "free"})
    {
        base.m_preset = preset;
        EXPECT_EQ(table(base), norva) << preset;
    }
    base.m_maxValue = 4095;
    EXPECT_EQ(table(base)[65535], 4095);
    // Beyond the 16-bit range the entry is clamped instead of wrapping.
    base.m_maxValue = 70000;
    // Wrapped to 16 bits, 70000 would become 4464. Checking that entries never fall finds a wrap
    // anywhere in the table, not just at its end.
    const std::vector<unsigned short> big = table(base);
    EXPECT_EQ(big[65535], 65535);
    for (int i = 1; i < 65536; ++i)
        ASSERT_GE(big[i], big[i - 1]) << i;
}

TEST(FirstGenerationTables, CameraToVideoBlackAndWhite)
{
    Camera2VideoCurveNodeBase base(kId);
    const std::vector<unsigned short> norva = table(base);
    EXPECT_EQ(norva[65535], 65535);
    // The black level of the curve, a fraction of full scale, is turned into the table index
    // nearest to it; the entry there must lie within 8 of 1024.
    const int black = static_cast<int>(std::lround(NorvaColorCoreV1::gNorvaVexilparam.blackSignal * 65535.0));
    EXPECT_NEAR(norva[black], 1024, 8);
    base.m_preset = "R48";
    const std::vector<unsigned short> r48 = table(base);
    base.m_preset = "R52";
    EXPECT_EQ(table(base), r48);
    base.m_preset = "Norva";
    // Gamma has no effect on the table while the preset is Norva.
    base.m_gamma = 2.0;
    EXPECT_EQ(table(base), norva);
    Node::MsgReply r = base.receiveMsg(std::make_pair(std::string("shoulder"), boost::any(1.0)));
    EXPECT_EQ(r.type, Node::MsgUnknown);
    base.m_preset = "x";
    // handlePresets returns the error instead of throwing it.
    EXPECT_EQ(base.handlePresets().getMsg(), "invalid preset 'x'");
}
