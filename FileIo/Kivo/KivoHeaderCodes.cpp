/*
 * Translates header values to the texts shown in reports and parses such texts back into header
 * words. Coded fields go through small value and text tables, read by codeText in one direction
 * and textCode in the other; scaled numbers go through scaled and textAsThousandths. A word of all
 * one bits means unset and appears as "--", which the table parsers turn back into the unset word.
 * The wordIsSet and stringIsSet overloads apply the unset rule to other field types.
 */
#include "FileIo/Kivo/KivoHeaderCodes.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "foundation/StringUtil.h"

namespace Kivo
{
const std::string html_pre = "<tr><td>";
const std::string html_middle = "</td><td align=\"center\"> ";
const std::string html_post = "</td></tr>";
// The three font openers leave the tag open; font_end_html has to follow the text.
const std::string font_error_html = "<font color=\"red\">";
const std::string font_warning_html = "<font color=\"yellow\">";
const std::string font_ok_html = "<font color=\"green\">  OK   ";
const std::string font_end_html = "</font>";
// Leaves the caption and its font tag open for the title, so the user of this string must close
// both before adding rows.
const std::string html_table_open =
    "<table border=\"1\" cellpadding=\"1\" cellspacing=\"2\" align=\"center\"><caption><font color=\"white\">";
const char* const html_head_listing = "<thead><tr><th>Parameter</th><th>Value</th></tr></thead>";

namespace
{
const U32 UNSET = 0xFFFFFFFF;

bool firstFourBytesSet(const void* memory)
{
    // Copied as raw bits because an unset float is a NaN, which no floating-point comparison would
    // find equal.
    U32 word;
    std::memcpy(&word, memory, sizeof(word));
    return word != UNSET;
}

// Same length and equal after upper-casing in the current locale.
bool equalsNoCase(const std::string& a, const char* b)
{
    // Comparing lengths first keeps the loop within both strings. Nothing is trimmed, so "yes "
    // does not match "yes".
    const size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::toupper((unsigned char)a[i]) != std::toupper((unsigned char)b[i]))
            return false;
    return true;
}

// One table row. Rows are searched in order and the first match wins, in both directions.
struct Code
{
    U32 value;
    const char* text;
};

// The array is taken by reference so that its length is deduced; a new row needs no count changed
// elsewhere.
template <size_t N>
std::string codeText(const U32& value, const Code (&codes)[N], const char* other)
{
    // Tested ahead of the table, so an unset word is shown as "--" even where unknown codes read
    // "unknown".
    if (value == UNSET)
        return "--";
    for (const Code& c : codes)
        if (c.value == value)
            return c.text;
    return other;
}

// The inverse of codeText, ignoring case. Text that matches no row yields other, which the callers
// choose per field.
template <size_t N>
U32 textCode(const std::string& text, const Code (&codes)[N], U32 other)
{
    if (equalsNoCase(text, "--"))
        return UNSET;
    for (const Code& c : codes)
        if (equalsNoCase(text, c.text))
            return c.value;
    return other;
}

// 24000 with divisor 1000 and "%f" gives "24.000000". The float keeps 24 significant bits, so
// words above 16777216 may be rounded.
std::string scaled(const U32& value, float divisor, const char* format)
{
    if (value == UNSET)
        return "--";
    return asprintf(format, (double)((float)value / divisor));
}

// Reads the leading number of a text and drops a unit after the first space: "180.0 degrees"
// becomes 180000. Text without a number gives 0, not the unset word.
U32 textAsThousandths(const std::string& text)
{
    if (equalsNoCase(text, "--"))
        return UNSET;
    const std::string word = text.substr(0, text.find(' '));
    const double value = std::strtod(word.c_str(), nullptr);
    double r = std::round(value * 1000.0);
    // strtod accepts "inf" and "nan", and converting those to an integer would be undefined.
    if (!std::isfinite(r))
        return 0;
    // Stored as an unsigned word: negative results wrap.
    r = std::fmod(r, 4294967296.0);
    // fmod keeps the sign, so -1.5 arrives here as -1500 and becomes 4294965796, which fits the
    // word.
    if (r < 0)
        r += 4294967296.0;
    return (U32)r;
}

char printable(unsigned c)
{
    return (c >= 0x20 && c <= 0x7F) ? (char)c : '?';
}

const Code magicCodes[] = {{KIVO_MAGIC, "KIVO"}};
const Code byteOrderCodes[] = {{KIVO_LITTLEEND, "little endian"}, {KIVO_BIGEND, "big endian"}};
const Code dataTypeCodes[] = {{1, "12 bit"}, {2, "12 bit in 16 bit words LSB aligned"}};
const Code dataSpaceCodes[] = {{0, "linear"}, {1, "NORVA transport LUT"}};
const Code noYesCodes[] = {{0, "no"}, {1, "yes"}};
const Code colorSpaceCodes[] = {{0, "Rec709"},    {1, "DciP3"},     {2, "VexilWGam"},
                                {3, "LinNative"}, {4, "VexilFilm"}, {5, "VexilNative"}};
const Code flipCodes[] = {{0, "no"}, {1, "horizontally"}, {2, "vertically"}, {3, "horizontally and vertically"}};
const Code lutModeCodes[] = {{0, "KIVO_LOOK_LUT_NOLUT"}, {1, "KIVO_LOOK_LUT_MONO"}};
const Code camTypeCodes[] = {{1, "R52"}, {2, "NORVA"}};
const Code masterFlagCodes[] = {{0, "independent"}, {1, "master"}, {2, "slave"}};
const Code channelInfoCodes[] = {{0, "single"}, {1, "left eye"}, {2, "right eye"}, {3, "multi"}};
const Code focusUnitCodes[] = {{0, "feet"}, {1, "meters"}};

// Has a row for "unknown", so the text dataSpaceAsText gives for code 2 is parsed back to 2.
const Code dataSpaceParse[] = {{0, "linear"}, {1, "NORVA transport LUT"}, {2, "unknown"}};
// Accepts a long and a short spelling for codes 2 and 3; colorSpaceCodes writes the short ones.
const Code colorSpaceParse[] = {{0, "Rec709"},       {1, "DciP3"},     {2, "VexilWideGamut"}, {2, "VexilWGam"},
                                {3, "LinearNative"}, {3, "LinNative"}, {4, "VexilFilm"},      {5, "VexilNative"}};
} // namespace

// ---- unset tests

bool wordIsSet(const U32& word)
{
    return word != UNSET;
}

bool wordIsSet(const R32& word)
{
    return firstFourBytesSet(&word);
}

bool wordIsSet(const double& word)
{
    return firstFourBytesSet(&word);
}

bool wordIsSet(const long double& word)
{
    return firstFourBytesSet(&word);
}

bool wordIsSet(const unsigned char& byte)
{
    return byte != 0xFF;
}

// A record counts as set as soon as one byte differs from 0xFF; a byte count of 0 gives false.
bool wordIsSet(const void* record, size_t byteCount)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(record);
    for (size_t i = 0; i < byteCount; ++i)
        if (bytes[i] != 0xFF)
            return true;
    return false;
}

// Text fields count as unset when filled with zeros, with 0xFF or with a mix of both, unlike
// number fields, where zero is a value.
bool stringIsSet(const char* field, int width)
{
    for (int i = 0; i < width; ++i)
    {
        const unsigned char c = (unsigned char)field[i];
        if (c != 0x00 && c != 0xFF)
            return true;
    }
    return false;
}

std::string textFieldAsText(const char* field, int width)
{
    if (!stringIsSet(field, width))
        return "--";
    // strnlen stops at the width, so a field filled to its last byte is read without running into
    // the next one.
    return std::string(field, strnlen(field, (size_t)width));
}

std::string textFieldAsHtml(const char* field, int width)
{
    // Escaped because the field comes from the file and may hold characters that HTML treats as
    // markup.
    return htmlEscaped(textFieldAsText(field, width));
}

std::string htmlEscaped(const std::string& text)
{
    return as_strhtmlescape(text);
}

// ---- value to text

std::string magicNumberAstext(const U32& value)
{
    return codeText(value, magicCodes, "unknown");
}

std::string byteOrderAstext(const U32& value)
{
    return codeText(value, byteOrderCodes, "unknown");
}

std::string dataTypeAsText(const U32& value)
{
    // Codes without a row are shown like an unset field here, not as "unknown".
    return codeText(value, dataTypeCodes, "--");
}

std::string dataSpaceAsText(const U32& value)
{
    return codeText(value, dataSpaceCodes, "unknown");
}

std::string wbAppliedAsText(const U32& value)
{
    return codeText(value, noYesCodes, "unknown");
}

std::string highlightDesatFlagAsText(const U32& value)
{
    return codeText(value, noYesCodes, "unknown");
}

std::string colorSpaceAsText(const U32& value)
{
    return codeText(value, colorSpaceCodes, "unknown");
}

std::string flipAsText(const U32& value)
{
    return codeText(value, flipCodes, "unknown");
}

std::string lutModeAsText(const U32& value)
{
    return codeText(value, lutModeCodes, "Unknown");
}

std::string camTypeIdAsText(const U32& value)
{
    return codeText(value, camTypeCodes, "Unknown");
}

std::string masterFlagAsText(const U32& value)
{
    return codeText(value, masterFlagCodes, "unknown");
}

std::string channelInfoAsText(const U32& value)
{
    return codeText(value, channelInfoCodes, "unknown");
}

std::string circleTakeAsText(const U32& value)
{
    return codeText(value, noYesCodes, "--");
}

std::string filterAsText(const U32& value)
{
    return codeText(value, noYesCodes, "--");
}

std::string focusUnitAsString(const U32& value)
{
    return codeText(value, focusUnitCodes, "--");
}

std::string fpsAsText(const U32& value)
{
    return scaled(value, 1000.0f, "%f");
}

// 172800 is shown as 172.8 degrees, with six decimals.
std::string shutterAngleAsText(const U32& value)
{
    return scaled(value, 1000.0f, "%f degrees");
}

std::string exposureTimeAsText(const U32& value)
{
    return scaled(value, 1000.0f, "%f ms");
}

// Tenths of a degree, not thousandths as for the shutter: 905 gives "90.50 deg".
std::string camAngleAsText(const U32& value)
{
    return scaled(value, 10.0f, "%3.2f deg");
}

std::string camPosAsText(const U32& value)
{
    return scaled(value, 1000.0f, "%3.3f m");
}

std::string ND_FilterAsText(const R32& value)
{
    // Must precede the comparison with zero, since an unset value is a NaN and would be printed as
    // a density.
    if (!wordIsSet(value))
        return "--";
    if (value == 0.0f)
        return "no";
    return asprintf("yes: optical density = %2.3f", (double)value);
}

std::string apertureAsText(const R32& value)
{
    if (!wordIsSet(value))
        return "--";
    if (value == 0.0f)
        return "0";
    // Raises the square root of 2 to the stored value, so 4 is shown as 4.000000 and 6 as
    // 8.000000.
    return asprintf("%f", std::pow(1.4142135623730951, (double)value));
}

std::string cameraIdAsText(const U32& value)
{
    if (value == UNSET)
        return "--";
    std::string text;
    // Walks from the highest byte down: 0x41303031 gives "A001". Bytes outside the printable range
    // show as question marks.
    for (int shift = 24; shift >= 0; shift -= 8)
        text += printable((value >> shift) & 0xFF);
    return text;
}

std::string camIndexAsText(const U32& value)
{
    if (value == UNSET)
        return "--";
    // 65 to 90 are the ASCII codes of A to Z; 5 would be shown as 0x5.
    if (value >= 65 && value <= 90)
        return std::string(1, (char)value);
    return asprintf("%#x", value);
}

std::string asText(const U32& value)
{
    return value == UNSET ? std::string("--") : asprintf("%u", value);
}

std::string asText(const R32& value)
{
    return wordIsSet(value) ? asprintf("%f", (double)value) : std::string("--");
}

std::string asText(const SensorArea& area)
{
    // Only an area with all 16 bytes unset becomes "--"; otherwise a single unset member shows as
    // "--" inside the sentence.
    if (!wordIsSet(&area, sizeof(area)))
        return "--";
    return "top-left : (" + asText(area.left) + "," + asText(area.top) + ")" + " width = " + asText(area.width) +
           " pixels," + " height = " + asText(area.height) + " pixels ";
}

// ---- text to value

U32 textAsMagic(const std::string& text)
{
    return textCode(text, magicCodes, UNSET);
}

U32 textAsByteOrder(const std::string& text)
{
    return textCode(text, byteOrderCodes, UNSET);
}

U32 textAsDataType(const std::string& text)
{
    // Unmatched text gives 0, which has no row in the table and so is shown as "--" again.
    return textCode(text, dataTypeCodes, 0);
}

U32 textAsDataSpace(const std::string& text)
{
    return textCode(text, dataSpaceParse, 0);
}

U32 textAsWBApplied(const std::string& text)
{
    return textCode(text, noYesCodes, UNSET);
}

U32 textAsHighlightDesatFlag(const std::string& text)
{
    return textCode(text, noYesCodes, UNSET);
}

U32 textAsColorSpace(const std::string& text)
{
    // 6 is one past the last colour space code, so unmatched text is stored as a code that
    // colorSpaceAsText shows as "unknown".
    return textCode(text, colorSpaceParse, 6);
}

U32 textAsFlip(const std::string& text)
{
    return textCode(text, flipCodes, UNSET);
}

U32 textAsLutMode(const std::string& text)
{
    return textCode(text, lutModeCodes, UNSET);
}

U32 textAsCamTypeId(const std::string& text)
{
    return textCode(text, camTypeCodes, UNSET);
}

U32 textAsMasterFlag(const std::string& text)
{
    return textCode(text, masterFlagCodes, UNSET);
}

U32 textAsChannelInfo(const std::string& text)
{
    return textCode(text, channelInfoCodes, UNSET);
}

U32 textAsCircleTake(const std::string& text)
{
    return textCode(text, noYesCodes, UNSET);
}

U32 textAsFps(const std::string& text)
{
    return textAsThousandths(text);
}

U32 textAsShutterAngle(const std::string& text)
{
    return textAsThousandths(text);
}

U32 textAsExposureTime(const std::string& text)
{
    return textAsThousandths(text);
}

U32 textAsFocusUnit(const std::string& text)
{
    // Compared exactly, unlike the table parsers: "Feet" is not recognised and gives the unset
    // word.
    if (text == "feet")
        return 0;
    if (text == "meters")
        return 1;
    return UNSET;
}

U32 textAsCameraId(const std::string& text)
{
    if (text.empty() || text == "--" || text == "-")
        return UNSET;
    U32 value = 0;
    // The first character goes to the highest byte, matching cameraIdAsText. Short text is padded
    // with question marks, so "AB" becomes 0x41423F3F, and characters after the fourth are
    // ignored.
    for (size_t i = 0; i < 4; ++i)
        value = (value << 8) | (unsigned char)(i < text.size() ? printable((unsigned char)text[i]) : '?');
    return value;
}

U32 textAsCamIndex(const std::string& text)
{
    if (text.empty() || text == "--" || text == "-")
        return UNSET;
    // Only the first character counts: "B" and "Bcam" both give 66.
    return (unsigned char)printable((unsigned char)text[0]);
}

// ---- comparisons

bool compareR32(R32 a, R32 b, R32 tolerance)
{
    // Both bounds are excluded, so a tolerance of 0 never matches, and a NaN on either side gives
    // false.
    const R32 low = a - tolerance;
    const R32 high = a + tolerance;
    return b > low && b < high;
}

bool compareR32Rgb(const R32Rgb& a, const R32Rgb& b, R32 tolerance)
{
    // The tolerance applies to each channel by itself, not to a combined distance.
    return compareR32(a.red, b.red, tolerance) && compareR32(a.green, b.green, tolerance) &&
           compareR32(a.blue, b.blue, tolerance);
}
} // namespace Kivo
