/*
 * Exercises the static helpers that turn timecodes packed as two decimal digits per byte into
 * separate fields, frame counts and texts, and back. Hours sit in the top byte and frames in the
 * lowest, so 0x01020304 reads as 01:02:03:04. The helpers hold no frame rate, so it is passed to
 * each conversion that needs one. The last test covers the print functions that write into a
 * caller's buffer and return the number of characters written, or 0 when they refuse.
 */
#include "foundation/FrameMetrics/TimeCodeConversion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

typedef TimeCodeConversion TCC;

TEST(PackedTimeCode, FieldsAndPacking)
{
    int h = -1, m = -1, s = -1, f = -1;
    TCC::timeCodeToFields(0x01020304, &h, &m, &s, &f);
    EXPECT_EQ(1, h);
    EXPECT_EQ(2, m);
    EXPECT_EQ(3, s);
    EXPECT_EQ(4, f);

    // groups above 9 count with their full value; the top group is unsigned
    TCC::timeCodeToFields(static_cast<int>(0xF2C30000u), &h, &m, &s, &f);
    // Each half byte counts as a full digit value: 0xF2 is 15 * 10 + 2 = 152 and 0xC3 is 12 * 10 +
    // 3 = 123.
    EXPECT_EQ(152, h);
    EXPECT_EQ(123, m);

    // The null stands in the seconds argument, yet the hours are not written either: the call
    // gives up as a whole instead of filling the remaining outputs.
    int untouched = -7;
    TCC::timeCodeToFields(0x01020304, &untouched, &m, nullptr, &f);
    EXPECT_EQ(-7, untouched);

    struct Case
    {
        int h, m, s, f;
        unsigned packed;
    };
    // Packing a field puts value / 10 times 16 plus value % 10 into its byte, so 100 becomes 0xA0.
    // For 2147483647 that is 214748364 * 16 + 7, which is 0xCCCCCCC7 in 32 bits; as hours only its
    // low byte 0xC7 remains after the shift.
    const Case cases[] = {
        {23, 59, 59, 29, 0x23595929u},
        {1, 2, 3, 4, 0x01020304u},
        {0, 0, 0, 0, 0u},
        {0, 0, 0, 100, 0x000000A0u},
        {0, 0, 0, 160, 0x00000100u}, // B(160) = 0x100 spills into the seconds byte
        {100, 0, 0, 0, 0xA0000000u},
        {160, 0, 0, 0, 0x00000000u}, // the excess of the hours byte falls off above bit 31
        // fields at the ends of the int range pack without overflowing on the way
        {0, 0, 0, 2147483647, 0xCCCCCCC7u},
        {2147483647, 0, 0, 0, 0xC7000000u},
        {0, 0, 0, -2147483647 - 1, 0x33333338u},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.h << " " << c.m << " " << c.s << " " << c.f);
        int packed = -1;
        TCC::fieldsToTimeCode(c.h, c.m, c.s, c.f, &packed);
        EXPECT_EQ(static_cast<int>(c.packed), packed);
    }
    // There is nothing to compare: the check is that a null output is accepted without a write.
    TCC::fieldsToTimeCode(1, 2, 3, 4, nullptr);
}

TEST(PackedTimeCode, FrameCounts)
{
    EXPECT_EQ(90000, TCC::timeCodeToFrameCount(0x01000000, 25));
    // 1:02:03 is 3723 seconds, times 25 is 93075, plus 4 frames is 93079.
    EXPECT_EQ(93079, TCC::timeCodeToFrameCount(0x01020304, 25));
    EXPECT_EQ(0x01000000, TCC::frameCountToTimeCode(90000, 25));
    EXPECT_EQ(0x01020304, TCC::frameCountToTimeCode(93079, 25));
    // Negative counts and rates that are zero or negative give 0, which also keeps the division by
    // the rate from being reached with zero. The result looks the same as a real 00:00:00:00.
    EXPECT_EQ(0, TCC::frameCountToTimeCode(-1, 25));
    EXPECT_EQ(0, TCC::frameCountToTimeCode(100, 0));
    EXPECT_EQ(0, TCC::frameCountToTimeCode(100, -25));
    // no wrap at 24 hours
    EXPECT_EQ(0x25000000, TCC::frameCountToTimeCode(25 * 3600 * 25, 25));
}

TEST(PackedTimeCode, TextForms)
{
    EXPECT_EQ("01:02:03:04", TCC::timeCodeToString(0x01020304));
    EXPECT_EQ("23:59:59:29", TCC::timeCodeToString(0x23595929));
    // The low byte 0x0A decodes to 0 * 10 + 10, so a digit above 9 still prints as a proper
    // decimal number.
    EXPECT_EQ("00:00:00:10", TCC::timeCodeToString(0x0000000A));

    EXPECT_EQ(0x01020304, TCC::stringToTimeCode("01:02:03:04"));
    // Digits are taken from fixed columns and the separators are not examined. Use isValidTC where
    // they matter.
    EXPECT_EQ(0x01020304, TCC::stringToTimeCode("01x02x03x04"));
    EXPECT_EQ(0, TCC::stringToTimeCode("01:02:03"));
    // The explicit length keeps the embedded null inside the string. The text is still treated as
    // ending there, so it counts as too short and gives 0.
    EXPECT_EQ(0, TCC::stringToTimeCode(std::string("01:02:03\0:04", 11)));

    std::string out;
    TCC::printFrameCountAsTimeCode(out, 90000, 25);
    EXPECT_EQ("01:00:00:00", out);
    TCC::printFrameCountAsTimeCode(out, 90000, 0);
    // A rate of zero is shown as question marks, while a negative count below prints as zero time.
    EXPECT_EQ("??:??:??:??", out);
    TCC::printFrameCountAsTimeCode(out, -5, 25);
    EXPECT_EQ("00:00:00:00", out);
}

// The text must be exactly eleven characters, with colons after hours and minutes, and a colon,
// semicolon or dot before the frames. Frames must stay below the rate, so 24 passes at 25 fps and
// 25 does not. A rate of zero or less makes any text invalid.
TEST(PackedTimeCode, ValidityOfTexts)
{
    struct Case
    {
        const char* text;
        int fps;
        bool valid;
    };
    const Case cases[] = {
        {"01:02:03:04", 25, true},  {"01:02:03;24", 25, true},  {"01:02:03.04", 25, true},  {"23:59:59:00", 25, true},
        {"01:02:03:25", 25, false}, {"24:00:00:00", 25, false}, {"00:60:00:00", 25, false}, {"00:00:60:00", 25, false},
        {"1:02:03:04", 25, false},  {"01-02-03-04", 25, false}, {"01:02:03,04", 25, false}, {"0a:02:03:04", 25, false},
        {"01:02:03:04", 0, false},  {"01:02:03:04", -1, false}, {"01:02:03:xx", 25, true},  {"01:02:03:04 ", 25, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.text << " @" << c.fps);
        EXPECT_EQ(c.valid, TCC::isValidTC(c.text, c.fps));
    }
}

TEST(PackedTimeCode, ImageNumberPrintForms)
{
    char buf[64];

    // Filling the buffer with x makes the terminator and any stray write visible, since nothing is
    // zero beforehand.
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(5, TCC::printImageNum(buf, 10, 42, 5));
    EXPECT_STREQ("00042", buf);
    std::memset(buf, 'x', sizeof buf);
    // Four bytes hold three digits and the terminator, so the highest digits are dropped and
    // 123456 prints as 456.
    EXPECT_EQ(3, TCC::printImageNum(buf, 4, 123456, 6));
    EXPECT_STREQ("456", buf);
    EXPECT_EQ(4, TCC::printImageNum(buf, 10, 123456, 4));
    EXPECT_STREQ("3456", buf);
    EXPECT_EQ(0, TCC::printImageNum(buf, 10, 7, 0));
    EXPECT_STREQ("", buf);
    // a misuse writes nothing before or beyond the buffer
    EXPECT_EQ(0, TCC::printImageNum(buf, 0, 7, 3));
    EXPECT_EQ(0, TCC::printImageNum(nullptr, 10, 7, 3));
    EXPECT_EQ(0, TCC::printImageNum(buf, 10, 7, -2));
    // The buffer still holds the empty string written by the zero-digit call above; the three
    // refused calls have not altered it.
    EXPECT_STREQ("", buf);

    std::memset(buf, 'x', sizeof buf);
    // Bytes run from highest to lowest, but the two digits within each are swapped: 0x12 prints as
    // -21.
    EXPECT_EQ(12, TCC::printImageNumHex(buf, 14, 0x12345678));
    EXPECT_STREQ("-21-43-65-87", buf);
    EXPECT_EQ(12, TCC::printImageNumHex(buf, 14, static_cast<int>(0xABCDEF01u)));
    EXPECT_STREQ("-BA-DC-FE-10", buf);
    std::memset(buf, 'x', sizeof buf);
    // Twelve characters and a terminator would fit in 13 bytes, but the function asks for 14 and
    // otherwise leaves the buffer untouched.
    EXPECT_EQ(0, TCC::printImageNumHex(buf, 13, 0x12345678));
    EXPECT_EQ('x', buf[0]);

    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(32, TCC::printImageNumBin(buf, 34, 5));
    EXPECT_EQ(std::string(29, '0') + "101", buf);
    EXPECT_EQ(32, TCC::printImageNumBin(buf, 34, -1));
    EXPECT_EQ(std::string(32, '1'), buf);
    // The highest bit is printed first, so the sign bit alone puts the 1 at the start.
    EXPECT_EQ(32, TCC::printImageNumBin(buf, 34, static_cast<int>(0x80000000u)));
    EXPECT_EQ('1', buf[0]);
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(0, TCC::printImageNumBin(buf, 33, 5));
    EXPECT_EQ('x', buf[0]);

    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(11, TCC::printImageNumTimeCode(buf, 14, 0x01020304));
    EXPECT_STREQ("01-02-03-04", buf);
    // A digit is printed as '0' plus its value, so 10 gives the character after 9, which is a
    // colon.
    EXPECT_EQ(11, TCC::printImageNumTimeCode(buf, 14, 0x0A000000));
    EXPECT_STREQ("0:-00-00-00", buf);
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(0, TCC::printImageNumTimeCode(buf, 13, 0x01020304));
    EXPECT_EQ('x', buf[0]);
}
