/*
 * Checks TimeCode, a time of day that carries its frame rate type and a valid flag. Input as
 * fields, frame count or text is folded into the range of one day at the given rate, and asText
 * shows the result, or dashes when the value is invalid. Passing FR_NONE to a setter keeps the
 * rate already held, while a constructor given FR_NONE has no rate to work with. Comparison and
 * arithmetic work on linear frame numbers, with the rate and the flag deciding whether a result
 * counts as valid.
 */
#include "foundation/FrameMetrics/TimeCode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

TEST(TimeCode, NormalisationAndWrapAtEachRate)
{
    struct Case
    {
        int h, m, s, f;
        TimeCode::frameRateType type;
        const char* want;
    };
    // Overflow and underflow move up from frames to hours, and whole days drop out. At 30 fps, -31
    // frames is two seconds back plus 29 frames, giving 23:59:58.29. For hours, 49 leaves 1 and
    // -25 becomes 23. Two days of frames plus 3 leave just frame 3.
    const Case cases[] = {
        {1, 2, 3, 4, TimeCode::FR_25, "01:02:03.04"},     {0, 0, 0, 30, TimeCode::FR_24, "00:00:01.06"},
        {23, 59, 59, 24, TimeCode::FR_24, "00:00:00.00"}, {0, 0, 0, -1, TimeCode::FR_24, "23:59:59.23"},
        {0, 0, 0, 25, TimeCode::FR_25, "00:00:01.00"},    {23, 59, 59, 25, TimeCode::FR_25, "00:00:00.00"},
        {0, 0, 0, -1, TimeCode::FR_25, "23:59:59.24"},    {0, 0, 0, 30, TimeCode::FR_30, "00:00:01.00"},
        {23, 59, 59, 30, TimeCode::FR_30, "00:00:00.00"}, {0, 0, 0, -1, TimeCode::FR_30, "23:59:59.29"},
        {0, 0, 0, -31, TimeCode::FR_30, "23:59:58.29"},   {0, 0, 61, 0, TimeCode::FR_24, "00:01:01.00"},
        {0, 0, -1, 0, TimeCode::FR_24, "23:59:59.00"},    {0, 61, 0, 0, TimeCode::FR_24, "01:01:00.00"},
        {0, -1, 0, 0, TimeCode::FR_24, "23:59:00.00"},    {49, 0, 0, 0, TimeCode::FR_24, "01:00:00.00"},
        {-25, 0, 0, 0, TimeCode::FR_24, "23:00:00.00"},   {0, 0, 0, 2 * 24 * 86400 + 3, TimeCode::FR_24, "00:00:00.03"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.h << ":" << c.m << ":" << c.s << "." << c.f << " type " << c.type);
        const TimeCode tc(c.h, c.m, c.s, c.f, c.type);
        EXPECT_TRUE(tc.isValid());
        EXPECT_EQ(c.want, tc.asText());
        EXPECT_EQ(c.type, tc.getFrameRate());
    }
    // 3723 seconds at 25 fps plus 4 frames.
    EXPECT_EQ(93079, TimeCode(1, 2, 3, 4, TimeCode::FR_25).linearFrames());
}

TEST(TimeCode, WithoutFrameRateFramesFoldIntoSeconds)
{
    // F is -1: frames 5 move 5 seconds back
    const TimeCode tc(0, 0, 0, 5, TimeCode::FR_NONE);
    // The value is invalid, so asText hides the fields, but the getters still return what the
    // folding produced: 5 / -1 is -5 seconds with remainder 0, which wraps to 23:59:55.
    EXPECT_FALSE(tc.isValid());
    EXPECT_EQ("--:--:--.--", tc.asText());
    EXPECT_EQ(23, tc.getHours());
    EXPECT_EQ(59, tc.getMinutes());
    EXPECT_EQ(55, tc.getSeconds());
    EXPECT_EQ(0, tc.getFrames());

    // Built from the type alone, nothing had to be converted, so the zero value counts as valid
    // even without a rate.
    const TimeCode zero(TimeCode::FR_NONE);
    EXPECT_TRUE(zero.isValid());
    EXPECT_EQ("00:00:00.00", zero.asText());
    EXPECT_EQ(-1, zero.getFPSValue());
    // The two rate getters disagree on purpose of use here: the integer form reports -1 for no
    // rate, the float form falls back to 24.
    EXPECT_EQ(24.0f, zero.getFrameRateAsFloat());

    const TimeCode def;
    EXPECT_TRUE(def == zero);

    EXPECT_FALSE(TimeCode(100, TimeCode::FR_NONE).isValid());
    EXPECT_FALSE(TimeCode("01:02:03:04", TimeCode::FR_NONE).isValid());
}

TEST(TimeCode, FromFrameCount)
{
    struct Case
    {
        int count;
        TimeCode::frameRateType type;
        const char* want;
    };
    // Counts outside one day wrap in both directions: 24 * 86400 + 5 is one day and 5 frames at 24
    // fps, and -25 * 60 is one minute before midnight at 25 fps.
    const Case cases[] = {
        {-1, TimeCode::FR_24, "23:59:59.23"},       {24 * 86400 + 5, TimeCode::FR_24, "00:00:00.05"},
        {93079, TimeCode::FR_25, "01:02:03.04"},    {30 * 3600 - 1, TimeCode::FR_30, "00:59:59.29"},
        {-25 * 60, TimeCode::FR_25, "23:59:00.00"}, {0, TimeCode::FR_30, "00:00:00.00"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.count);
        const TimeCode tc(c.count, c.type);
        EXPECT_TRUE(tc.isValid());
        EXPECT_EQ(c.want, tc.asText());
    }

    // type 0 keeps the current type
    TimeCode tc(TimeCode::FR_25);
    // 26 frames at the retained 25 fps are one second and one frame.
    EXPECT_TRUE(tc.setFromFrameCount(26, TimeCode::FR_NONE));
    EXPECT_EQ(TimeCode::FR_25, tc.getFrameRate());
    EXPECT_EQ("00:00:01.01", tc.asText());
}

TEST(TimeCode, ParsingTheListedForms)
{
    struct Case
    {
        const char* text;
        const char* want;
        bool valid;
    };
    // Fields are filled from the right, so 5 is five frames and 02:03.04 has no hours. Unseparated
    // digits are taken in pairs from the right: 10203 is 1, 02, 03. The result is then normalised,
    // so 1234 is 12 seconds and 34 frames, and at 30 fps that becomes 13.04. A text without digits
    // reads as zero and is valid.
    const Case cases[] = {
        {"01:02:03:04", "01:02:03.04", true},
        {"01:02:03.04", "01:02:03.04", true},
        {"01:02:03,04", "01:02:03.04", true},
        {"01:02:03;04", "01:02:03.04", true},
        {"1:2:3:4", "01:02:03.04", true},
        {"01020304", "01:02:03.04", true},
        {"1234", "00:00:13.04", true},
        {"02:03.04", "00:02:03.04", true},
        {"5", "00:00:00.05", true},
        {"", "00:00:00.00", true},
        {"10203", "00:01:02.03", true},
        {"abc", "00:00:00.00", true},
        {"01:02:03:04:05", "--:--:--.--", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        TimeCode tc(TimeCode::FR_30);
        EXPECT_EQ(c.valid, tc.setFromString(c.text, TimeCode::FR_30));
        EXPECT_EQ(c.want, tc.asText());
        // The constructor cannot return a result, so the valid flag is the way to learn that its
        // text was refused.
        EXPECT_EQ(c.valid, TimeCode(c.text, TimeCode::FR_30).isValid());
    }

    // a fifth field is ignored but marks the value invalid
    TimeCode tc(TimeCode::FR_30);
    EXPECT_FALSE(tc.setFromString("1:02:03:04:05", TimeCode::FR_30));
    // The first four fields are stored despite the failure, so the previous value is lost and the
    // flag must be checked before the fields are used.
    EXPECT_EQ(1, tc.getHours());
    EXPECT_EQ(2, tc.getMinutes());
    EXPECT_EQ(3, tc.getSeconds());
    EXPECT_EQ(4, tc.getFrames());
    EXPECT_FALSE(tc.isValid());

    // a following valid text makes it valid again
    EXPECT_TRUE(tc.setFromString("00:00:01:00", TimeCode::FR_NONE));
    // FR_NONE in the call left the rate at 30.
    EXPECT_EQ(TimeCode::FR_30, tc.getFrameRate());
}

TEST(TimeCode, ComparisonUsesFrameNumbers)
{
    const TimeCode a(0, 0, 1, 0, TimeCode::FR_24);
    const TimeCode b(0, 0, 1, 0, TimeCode::FR_25);
    // Both read one second, but that is frame 24 at one rate and frame 25 at the other, so the
    // first is smaller.
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(a <= b);
    EXPECT_FALSE(a > b);
    EXPECT_FALSE(a >= b);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a != b);

    TimeCode c(0, 0, 1, 0, TimeCode::FR_24);
    EXPECT_TRUE(a == c);
    c.setValid(false);
    // Clearing the flag breaks equality although the frame numbers match, while <= and >= still
    // hold. Do not infer equality from those two.
    EXPECT_FALSE(a == c);
    EXPECT_FALSE(a < c);
    EXPECT_TRUE(a <= c);
    EXPECT_TRUE(a >= c);
}

TEST(TimeCode, Arithmetic)
{
    const TimeCode t24(0, 0, 1, 0, TimeCode::FR_24);
    const TimeCode t25(0, 0, 1, 0, TimeCode::FR_25);

    // The sum takes the rate of the left operand, and unequal rates make it invalid.
    const TimeCode mixed = t24 + t25;
    EXPECT_EQ(TimeCode::FR_24, mixed.getFrameRate());
    EXPECT_FALSE(mixed.isValid());

    const TimeCode sum = t25 + t25;
    EXPECT_TRUE(sum.isValid());
    EXPECT_EQ("00:00:02.00", sum.asText());

    TimeCode invalid = t25;
    invalid.setValid(false);
    // A sum is valid only if its operands are, here shown with the rates equal.
    EXPECT_FALSE((t25 + invalid).isValid());

    const TimeCode hour(1, 0, 0, 0, TimeCode::FR_24);
    const TimeCode diff = hour - t24;
    EXPECT_TRUE(diff.isValid());
    EXPECT_EQ("00:59:59.00", diff.asText());
    // Going below zero wraps to the previous day, so a difference is a time of day and not a
    // signed duration.
    EXPECT_EQ("23:59:59.00", (TimeCode(0, 0, 0, 0, TimeCode::FR_24) - t24).asText());
    // b's own valid flag is not looked at in a difference
    TimeCode invalid24 = t24;
    invalid24.setValid(false);
    EXPECT_TRUE((hour - invalid24).isValid());
    // A difference does still need matching rates.
    EXPECT_FALSE((hour - t25).isValid());

    // Negation counts back from midnight: 24 frames before the end of the day is 23:59:59.00. The
    // operand's valid flag is not carried over.
    const TimeCode negated = -TimeCode(0, 0, 1, 0, TimeCode::FR_24);
    EXPECT_EQ("23:59:59.00", negated.asText());
    EXPECT_TRUE((-invalid24).isValid());

    EXPECT_EQ("00:00:00.00", (TimeCode(23, 59, 59, 23, TimeCode::FR_24) + 1).asText());
    EXPECT_EQ("23:59:59.23", (TimeCode(0, 0, 0, 0, TimeCode::FR_24) - 1).asText());
    // One second at 25 fps plus 30 frames is 55 frames, which is two seconds and 5 frames.
    EXPECT_EQ("00:00:02.05", (t25 + 30).asText());
    EXPECT_TRUE((t25 + 30).isValid());
    // the sum of frames near the int limit wraps within the day instead of overflowing
    EXPECT_TRUE((TimeCode(23, 59, 59, 24, TimeCode::FR_25) + 2147483647).isValid());
}

// Changing the rate keeps the fields and folds only the frames again: 29 frames at 25 fps become
// one second and 4 frames. The value is not converted to the same running time.
TEST(TimeCode, SetFrameRateMovesFramesIntoSeconds)
{
    TimeCode tc(0, 0, 0, 29, TimeCode::FR_30);
    EXPECT_TRUE(tc.setFrameRate(TimeCode::FR_25));
    EXPECT_EQ("00:00:01.04", tc.asText());
    EXPECT_EQ(TimeCode::FR_25, tc.getFrameRate());

    TimeCode keep(0, 0, 0, 29, TimeCode::FR_30);
    // FR_NONE is ignored here, so a rate cannot be removed again this way.
    keep.setFrameRate(TimeCode::FR_NONE);
    EXPECT_EQ(TimeCode::FR_30, keep.getFrameRate());
    EXPECT_EQ("00:00:00.29", keep.asText());

    TimeCode set(TimeCode::FR_24);
    // The retained rate of 24 is used for folding, so 26 frames give one second and 2 frames.
    set.setTimeCode(0, 0, 0, 26, TimeCode::FR_NONE);
    EXPECT_EQ("00:00:01.02", set.asText());
}

TEST(TimeCode, FrameRateConversions)
{
    struct Case
    {
        float rate;
        TimeCode::frameRateType type;
        const char* error;
    };
    // Fractional rates go to the next supported whole rate, so 23.976 counts as 24 and 24.5 as 25.
    // An empty message in a row stands for success.
    const Case cases[] = {
        {23.976f, TimeCode::FR_24, ""},
        {24.0f, TimeCode::FR_24, ""},
        {24.5f, TimeCode::FR_25, ""},
        {25.0f, TimeCode::FR_25, ""},
        {29.97f, TimeCode::FR_30, ""},
        {30.0f, TimeCode::FR_30, ""},
        {50.0f, TimeCode::FR_NONE, "The frame rate value 50 is not supported."},
        {0.0f, TimeCode::FR_NONE, "The frame rate value 0 is not supported."},
        {-24.0f, TimeCode::FR_NONE, "The frame rate value -24 is not supported."},
        {std::nanf(""), TimeCode::FR_NONE, "The frame rate value nan is not supported."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rate);
        // Starting from FR_30 shows that a refused rate overwrites the output with FR_NONE instead
        // of leaving the old type in place.
        TimeCode::frameRateType type = TimeCode::FR_30;
        const ErrorValue ev = TimeCode::frRate2frType(c.rate, type);
        EXPECT_EQ(c.type, type);
        EXPECT_EQ(*c.error != '\0', ev.isError());
        EXPECT_EQ(c.error, ev.getMsg());
    }

    float rate = 0.0f;
    EXPECT_FALSE(TimeCode::frType2frRate(rate, TimeCode::FR_25).isError());
    EXPECT_EQ(25.0f, rate);
    // On failure the output is still written, with 24 in place of the 25 from the call before, so
    // the returned error is the only sign that the type was not supported.
    const ErrorValue ev = TimeCode::frType2frRate(rate, TimeCode::FR_NONE);
    EXPECT_TRUE(ev.isError());
    EXPECT_EQ("The frame rate type is not supported.", ev.getMsg());
    EXPECT_EQ(24.0f, rate);

    EXPECT_EQ(30, TimeCode(TimeCode::FR_30).getFPSValue());
    EXPECT_EQ(30.0f, TimeCode(TimeCode::FR_30).getFrameRateAsFloat());
}

// Types outside the named ones count F as -1 like type 0, but only type 0 means "no rate given".
TEST(TimeCode, TypeOutsideTheNamedOnes)
{
    const TimeCode::frameRateType odd = static_cast<TimeCode::frameRateType>(7);
    // With F as -1, five frames fold to -5 seconds; added to the one second that is -4, which
    // wraps to 23:59:56. Unlike FR_NONE, the result is still valid.
    const TimeCode tc(0, 0, 1, 5, odd);
    EXPECT_TRUE(tc.isValid());
    EXPECT_EQ(odd, tc.getFrameRate());
    EXPECT_EQ(-1, tc.getFPSValue());
    EXPECT_EQ(24.0f, tc.getFrameRateAsFloat());
    EXPECT_EQ("23:59:56.00", tc.asText());

    // Starting at zero makes the fallback value of 24 visible as a write by the failing call.
    float rate = 0.0f;
    EXPECT_EQ("The frame rate type is not supported.", TimeCode::frType2frRate(rate, odd).getMsg());
    EXPECT_EQ(24.0f, rate);
}

TEST(TimeCode, StreamOutput)
{
    std::ostringstream os;
    // Fields given with FR_NONE stream as dashes even when they are zero, unlike the valid zero
    // value built from the type alone.
    os << TimeCode(10, 20, 30, 4, TimeCode::FR_25) << " " << TimeCode(0, 0, 0, 0, TimeCode::FR_NONE);
    EXPECT_EQ("10:20:30.04 --:--:--.--", os.str());
}
