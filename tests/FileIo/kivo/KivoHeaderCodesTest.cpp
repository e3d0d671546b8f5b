/*
 * Checks the conversions between raw header field values and their texts, in both directions. The
 * tests start with the rule that decides whether a field is set, since most text functions answer
 * two dashes for an unset one, and go on to text fields, coded values, floats and sensor areas.
 * The parsers are then tested alone and against the matching text functions. Tolerant float
 * comparison and the HTML fragments used for reports complete the set. The functions are called
 * directly and no file is involved.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "FileIo/Kivo/KivoHeaderCodes.h"
#include "tests/FileIo/kivo/KivoUnset.h"

using namespace Kivo;

namespace
{
using kivotest::UNSET;

// Copies the bit pattern instead of converting the number: a cast would give a large ordinary
// float, while the all-ones pattern is a NaN that stands for an unset field.
R32 unsetFloat()
{
    R32 f;
    std::memcpy(&f, &UNSET, 4);
    return f;
}
} // namespace

TEST(KivoHeaderCodes, UnsetTests)
{
    EXPECT_FALSE(wordIsSet(UNSET));
    // Zero is a value like others. Only the reserved pattern means that nothing was stored.
    EXPECT_TRUE(wordIsSet(U32(0)));
    EXPECT_FALSE(wordIsSet(unsetFloat()));
    // a NaN that is not the all-ones pattern is a set value
    EXPECT_TRUE(wordIsSet(std::numeric_limits<R32>::quiet_NaN()));
    double d = 0;
    // Four bytes of 0xFF are enough to make a double count as unset although its other bytes are
    // zero. The long double below behaves alike.
    std::memset(&d, 0xFF, 4);
    EXPECT_FALSE(wordIsSet(d));
    long double ld = 0;
    std::memset(&ld, 0xFF, 4);
    EXPECT_FALSE(wordIsSet(ld));
    EXPECT_FALSE(wordIsSet((unsigned char)0xFF));

    unsigned char rec[8];
    // A record is unset while all its bytes are 0xFF, and a length of 0 counts as unset too.
    // Changing just the last byte makes it set, so the scan has to reach the end.
    std::memset(rec, 0xFF, sizeof(rec));
    EXPECT_FALSE(wordIsSet(rec, sizeof(rec)));
    EXPECT_FALSE(wordIsSet(rec, 0));
    rec[7] = 0;
    EXPECT_TRUE(wordIsSet(rec, sizeof(rec)));

    // In a text field, zero bytes and 0xFF bytes both count as empty, in whatever mixture. One
    // space is enough to make the field set.
    char text[8] = {0, 0, '\xFF', 0, 0, '\xFF', 0, 0};
    EXPECT_FALSE(stringIsSet(text, 8));
    EXPECT_FALSE(stringIsSet(text, 0));
    text[5] = 0x20;
    EXPECT_TRUE(stringIsSet(text, 8));
}

TEST(KivoHeaderCodes, TextFields)
{
    char field[8] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'};
    EXPECT_EQ("ABCDEFGH", textFieldAsText(field, 8)); // never read past the field
    field[3] = 0;
    EXPECT_EQ("ABC", textFieldAsText(field, 8));
    // The A makes this field set, so the answer is not two dashes. The text still ends at the
    // first zero, which leaves an empty string.
    char leadingZero[8] = {0, 'A', 0, 0, 0, 0, 0, 0};
    EXPECT_EQ("", textFieldAsText(leadingZero, 8));
    char unset[8];
    std::memset(unset, 0xFF, 8);
    EXPECT_EQ("--", textFieldAsText(unset, 8));

    // The literal fills 11 of the 16 bytes and the rest are zero. Each special character is
    // escaped once; the ampersands produced by escaping are not escaped again.
    char html[16] = "<b>&\"x'</b>";
    EXPECT_EQ("&lt;b&gt;&amp;&quot;x&#39;&lt;/b&gt;", textFieldAsHtml(html, 16));
}

TEST(KivoHeaderCodes, CodedFieldTexts)
{
    // The pointer type also selects the overload of asText that takes a U32 when the table is
    // initialised.
    typedef std::string (*Codec)(const U32&);
    struct Case
    {
        // Values outside a code table differ by function: data type 4 gives two dashes, data space
        // 2 gives unknown in lower case, and LUT mode 2 gives it with a capital.
        Codec codec;
        // Scales differ too: rates, angles of the shutter and exposure times are in thousandths,
        // while a camera angle of 900 is 90.00 degrees. A camera ID holds one character per byte,
        // highest byte first, with a question mark for an unprintable one.
        U32 value;
        const char* text;
    } cases[] = {
        {magicNumberAstext, 0x4F56494B, "KIVO"},
        {magicNumberAstext, 1, "unknown"},
        {magicNumberAstext, UNSET, "--"},
        {byteOrderAstext, 0x78563412, "little endian"},
        {byteOrderAstext, 0x12345678, "big endian"},
        {byteOrderAstext, 0, "unknown"},
        {dataTypeAsText, 1, "12 bit"},
        {dataTypeAsText, 2, "12 bit in 16 bit words LSB aligned"},
        {dataTypeAsText, 4, "--"},
        {dataSpaceAsText, 0, "linear"},
        {dataSpaceAsText, 1, "NORVA transport LUT"},
        {dataSpaceAsText, 2, "unknown"},
        {wbAppliedAsText, 1, "yes"},
        {wbAppliedAsText, 5, "unknown"},
        {highlightDesatFlagAsText, 0, "no"},
        {colorSpaceAsText, 0, "Rec709"},
        {colorSpaceAsText, 2, "VexilWGam"},
        {colorSpaceAsText, 5, "VexilNative"},
        {colorSpaceAsText, 6, "unknown"},
        {flipAsText, 3, "horizontally and vertically"},
        {flipAsText, 4, "unknown"},
        {lutModeAsText, 1, "KIVO_LOOK_LUT_MONO"},
        {lutModeAsText, 2, "Unknown"},
        {camTypeIdAsText, 2, "NORVA"},
        {camTypeIdAsText, 3, "Unknown"},
        {masterFlagAsText, 2, "slave"},
        {channelInfoAsText, 1, "left eye"},
        {channelInfoAsText, 4, "unknown"},
        {circleTakeAsText, 1, "yes"},
        {circleTakeAsText, 2, "--"},
        {filterAsText, 0, "no"},
        {filterAsText, 9, "--"},
        {focusUnitAsString, 1, "meters"},
        {focusUnitAsString, 2, "--"},
        {fpsAsText, 23976, "23.976000"},
        {fpsAsText, UNSET, "--"},
        {shutterAngleAsText, 180000, "180.000000 degrees"},
        {exposureTimeAsText, 20000, "20.000000 ms"},
        {camAngleAsText, 900, "90.00 deg"},
        {camPosAsText, 1500, "1.500 m"},
        {cameraIdAsText, 0x41424344, "ABCD"},
        {cameraIdAsText, 0x41424309, "ABC?"},
        {camIndexAsText, 65, "A"},
        {camIndexAsText, 97, "0x61"},
        {camIndexAsText, 0, "0"},
        {camIndexAsText, UNSET, "--"},
        {asText, 42, "42"},
        {asText, UNSET, "--"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.codec(c.value)) << c.value;
}

// Aperture values are turned into f-numbers as 2 to the power of half the value: 5 gives 2 to the
// power 2.5, or 5.656854. Zero is an exception and prints 0, where the formula would give 1.
TEST(KivoHeaderCodes, FloatFieldTexts)
{
    EXPECT_EQ("no", ND_FilterAsText(0.0f));
    EXPECT_EQ("yes: optical density = 0.300", ND_FilterAsText(0.3f));
    EXPECT_EQ("--", ND_FilterAsText(unsetFloat()));
    EXPECT_EQ("0", apertureAsText(0.0f));
    EXPECT_EQ("2.000000", apertureAsText(2.0f));
    EXPECT_EQ("5.656854", apertureAsText(5.0f));
    EXPECT_EQ("--", apertureAsText(unsetFloat()));
    EXPECT_EQ("1.500000", asText(1.5f));
    EXPECT_EQ("--", asText(unsetFloat()));
}

TEST(KivoHeaderCodes, SensorAreaText)
{
    SensorArea a = {0, 0, 2880, 1620};
    EXPECT_EQ("top-left : (0,0) width = 2880 pixels, height = 1620 pixels ", asText(a));
    // Unset members are replaced one by one. The single pair of dashes for the whole area appears
    // when all four are unset, as in the next case.
    SensorArea onlyWidth = {UNSET, UNSET, 2880, UNSET};
    EXPECT_EQ("top-left : (--,--) width = 2880 pixels, height = -- pixels ", asText(onlyWidth));
    SensorArea unset = {UNSET, UNSET, UNSET, UNSET};
    EXPECT_EQ("--", asText(unset));
}

TEST(KivoHeaderCodes, TextToValue)
{
    // Parsers return a plain U32 and have no separate error result, so bad input can be seen only
    // in the value.
    typedef U32 (*Parser)(const std::string&);
    struct Case
    {
        Parser parser;
        // Most code names match without regard to case, but the focus unit does not: feet gives 0
        // and Feet gives the unset value. Numbers stop at the first foreign character, so a unit
        // may follow, while a leading space yields 0.
        const char* text;
        // The fallback depends on the parser: an unknown byte order is unset, an unknown data type
        // is 0, an unknown color space is 6. Minus one as a rate becomes -1000, which wraps to
        // 0xFFFFFC18. Short camera IDs are filled with question marks, 0x3F, and long ones cut to
        // four characters.
        U32 value;
    } cases[] = {
        {textAsMagic, "kivo", 0x4F56494B},
        {textAsMagic, "--", UNSET},
        {textAsByteOrder, "Big Endian", 0x12345678},
        {textAsByteOrder, "middle", UNSET},
        {textAsDataType, "12 BIT", 1},
        {textAsDataType, "16 bit", 0},
        {textAsDataType, "--", UNSET},
        {textAsDataSpace, "unknown", 2},
        {textAsDataSpace, "log", 0},
        {textAsWBApplied, "YES", 1},
        {textAsHighlightDesatFlag, "maybe", UNSET},
        {textAsColorSpace, "vexilwgam", 2},
        {textAsColorSpace, "VEXILWIDEGAMUT", 2},
        {textAsColorSpace, "LinearNative", 3},
        {textAsColorSpace, "--", UNSET},
        {textAsColorSpace, "sRGB", 6},
        {textAsFlip, "Horizontally", 1},
        {textAsLutMode, "kivo_look_lut_nolut", 0},
        {textAsCamTypeId, "norva", 2},
        {textAsMasterFlag, "Master", 1},
        {textAsChannelInfo, "right eye", 2},
        {textAsCircleTake, "No", 0},
        {textAsFps, "", 0},
        {textAsFps, "--", UNSET},
        {textAsFps, "29.97", 29970},
        {textAsFps, "23.976 fps", 23976},
        {textAsFps, " 25", 0},
        {textAsFps, "-1", 0xFFFFFC18},
        {textAsShutterAngle, "25.000000 degrees", 25000},
        {textAsExposureTime, "20.000000 ms", 20000},
        {textAsFocusUnit, "feet", 0},
        {textAsFocusUnit, "meters", 1},
        {textAsFocusUnit, "Feet", UNSET},
        {textAsFocusUnit, "", UNSET},
        {textAsCameraId, "ABCD", 0x41424344},
        {textAsCameraId, "A", 0x413F3F3F},
        {textAsCameraId, "AB", 0x41423F3F},
        {textAsCameraId, "ABCDE", 0x41424344},
        {textAsCameraId, "-", UNSET},
        {textAsCameraId, "", UNSET},
        {textAsCamIndex, "B", 66},
        {textAsCamIndex, "0x61", 48},
        {textAsCamIndex, "--", UNSET},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, c.parser(c.text)) << c.text;
}

TEST(KivoHeaderCodes, TextsParseBackToValues)
{
    // The values pass through decimal text and back, 29970 for instance as 29.970000. The parser
    // must return the same integer, so a product just below it may not be cut down by one.
    for (U32 v : {0u, 1u, 23976u, 29970u, 180000u, 4000000u})
    {
        EXPECT_EQ(v, textAsFps(fpsAsText(v)));
        EXPECT_EQ(v, textAsShutterAngle(shutterAngleAsText(v)));
        EXPECT_EQ(v, textAsExposureTime(exposureTimeAsText(v)));
    }
    // Codes 0 to 5 have names of their own and survive the round trip.
    for (U32 v = 0; v < 6; ++v)
        EXPECT_EQ(v, textAsColorSpace(colorSpaceAsText(v)));
    EXPECT_EQ(0x41424344u, textAsCameraId(cameraIdAsText(0x41424344)));
}

TEST(KivoHeaderCodes, Comparisons)
{
    // The limit itself counts as different: 1.0 and 1.5 are exactly 0.5 apart and fail. A NaN on
    // either side fails as well.
    EXPECT_FALSE(compareR32(1.0f, 1.5f, 0.5f));
    EXPECT_TRUE(compareR32(1.0f, 1.25f, 0.5f));
    EXPECT_FALSE(compareR32(std::numeric_limits<R32>::quiet_NaN(), 1.0f, 0.5f));
    EXPECT_FALSE(compareR32(1.0f, std::numeric_limits<R32>::quiet_NaN(), 0.5f));
    R32Rgb a = {1, 2, 3};
    R32Rgb b = {1, 2, 3.2f};
    // All three channels must agree. Blue differs by about 0.2, which is outside 0.1 but inside
    // 0.3.
    EXPECT_FALSE(compareR32Rgb(a, b, 0.1f));
    EXPECT_TRUE(compareR32Rgb(a, b, 0.3f));
}

// The reports are glued together from these fragments and compared as whole strings elsewhere, so
// each blank matters. The three font openers need font_end_html after them, and the green one
// already carries its OK text.
TEST(KivoHeaderCodes, BuildingBlocks)
{
    EXPECT_EQ("<tr><td>", html_pre);
    EXPECT_EQ("</td><td align=\"center\"> ", html_middle);
    EXPECT_EQ("</td></tr>", html_post);
    EXPECT_EQ("<font color=\"red\">", font_error_html);
    EXPECT_EQ("<font color=\"yellow\">", font_warning_html);
    EXPECT_EQ("<font color=\"green\">  OK   ", font_ok_html);
    EXPECT_EQ("</font>", font_end_html);
}
