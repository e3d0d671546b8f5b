/*
 * Formats the time code, VFX, clip and sound sections of a KIVORAW header, together with the
 * packed date, key code and angle values they use. The sections with an HTML form pick a RowStyle
 * once and send their rows through row(), so the same calls serve plain text and HTML. Time codes
 * are formatted here for the sound report as well, always as plain text there. Numbers packed as
 * binary coded decimal are unpacked by bcdNumber(), on which both the key code and the date
 * conversion rest.
 */
#include "FileIo/Kivo/KivoClipSoundReports.h"

#include <cmath>
#include <iomanip>
#include <sstream>

#include "FileIo/Kivo/KivoHeaderCodes.h"
#include "foundation/FrameMetrics/TimeCodeConversion.h"
#include "foundation/StringUtil.h"

namespace Kivo
{
namespace
{
// The time base has this marker of its own for unset, while time code, frame count and user bits
// are tested with wordIsSet().
const U32 UNSET_TIME_BASE = 0x7FFFFFFF;

// Reads the byte at the given bit shift as two decimal digits: 0x24 gives 2 * 10 + 4 = 24. Nibbles
// above 9 are not rejected, so 0x1A gives 20.
int bcdNumber(U32 word, int shift)
{
    const unsigned byte = (word >> shift) & 0xFF;
    return (int)((byte >> 4) * 10 + (byte & 0x0F));
}

// The base is stored in thousandths: 24000 prints as "24" and 23976 as "23.976", because the
// default stream format drops trailing zeros.
std::string timeBaseText(const TC_Struct& tc)
{
    std::ostringstream s;
    s << tc.timeBase / 1000.0;
    return s.str();
}

// The three strings put around label and value. Plain text and HTML differ only in these, which
// keeps the row lists free of branches.
struct RowStyle
{
    std::string prefix;
    std::string middle;
    std::string suffix;
};

// The plain form has no separator, so labels used with this style carry their own padding.
RowStyle listingStyle(bool html)
{
    if (html)
        return {html_pre, html_middle, html_post};
    return {"", "", "\n"};
}

// The clip report's own cell texts (no blank after the middle).
RowStyle clipStyle(bool html)
{
    if (html)
        return {"<tr><td>", "</td><td align=\"center\">", "</td></tr>"};
    return {"", " : ", "\n"};
}

void row(std::ostringstream& s, const RowStyle& style, const char* label, const std::string& value)
{
    s << style.prefix << label << style.middle << value << style.suffix;
}

template <class Wgs84>
std::string wgs84Text(const Wgs84& record, const char* zeroLetter, const char* oneLetter)
{
    if (!wordIsSet(&record, sizeof(record)))
        return "--";
    const double angle = record.angle / 10000000.0;
    const char* letter = record.hemisphere == 0 ? zeroLetter : record.hemisphere == 1 ? oneLetter : "??";
    return asprintf("%2.8f ", angle) + "deg " + letter + " / " + decimalDegToGlobe(angle) + " " + letter;
}
} // namespace

std::string asText(const TC_Struct& tc, bool html)
{
    // A record that is unset as a whole collapses to one line. Past this point single words can
    // still be unset, so they are tested again one by one.
    if (!wordIsSet(&tc, sizeof(tc)))
        return "--\n";
    std::ostringstream s;
    const RowStyle style = listingStyle(html);
    const std::string emphasis = html ? "<font color=\"white\">" : "";
    const std::string emphasisEnd = html ? "</font>" : "";
    if (html)
        s << html_table_open << "Time Code</font></caption>" << html_head_listing << "<tbody>";
    row(s, style, " Time code ",
        wordIsSet(tc.timeCode) ? emphasis + TimeCodeConversion::timeCodeToString((int)tc.timeCode) + emphasisEnd
                               : std::string("--"));
    row(s, style, " Drop frame ", std::string(" ") + (tc.dropFrame ? "yes" : "no"));
    row(s, style, " Time base    ", " " + (tc.timeBase == UNSET_TIME_BASE ? std::string("--") : timeBaseText(tc)));
    row(s, style, " Frame count  ",
        wordIsSet(tc.frameCount) ? emphasis + asprintf("%u", tc.frameCount) + emphasisEnd : std::string("--"));
    row(s, style, " SMPTE 12M user bits ", wordIsSet(tc.userBits) ? keyCodeToString(tc.userBits) : "--");
    if (html)
        s << "</tbody>"
          << "</table>";
    return s.str();
}

// Tab-separated plain form. Unlike asText() it has no early exit for an unset record: the
// remaining lines follow even if the time code itself is unset.
std::string asSpecialText(const TC_Struct& tc)
{
    std::ostringstream s;
    if (wordIsSet(tc.timeCode))
        s << "Time code\t\t" << TimeCodeConversion::timeCodeToString((int)tc.timeCode) << "\n";
    else
        s << "--\n";
    s << "Drop frame \t\t" << (tc.dropFrame ? "yes" : "no") << "\n";
    s << "Frame count\t\t" << asText(tc.frameCount) << "\n";
    s << "Time base\t\t" << timeBaseText(tc) << "\n";
    s << "SMPTE 12M user bits\t";
    if (wordIsSet(tc.userBits))
        s << keyCodeToString(tc.userBits);
    else
        s << "--\n";
    return s.str();
}

std::string keyCodeToString(const U32& word)
{
    std::string text;
    // Runs from the top byte down, so the digits appear in the order of the hexadecimal notation:
    // 0x12345678 becomes "12345678".
    for (int shift = 24; shift >= 0; shift -= 8)
        text += asprintf("%d", bcdNumber(word, shift));
    return text;
}

std::string dateCodeToString(const U32& word)
{
    // The two top bytes hold the four year digits.
    const int year = bcdNumber(word, 24) * 100 + bcdNumber(word, 16);
    // Year, month and day from the top byte down, without padding: 0x20090317 gives 20 * 100 + 9 =
    // 2009 and prints "2009/3/17".
    return asprintf("%d/%d/%d", year, bcdNumber(word, 8), bcdNumber(word, 0));
}

std::string nibbleToString(const uint8_t& byte)
{
    static const char hex[] = "0123456789ABCDEF";
    // High nibble first, so 0xA7 gives "A7". The shift and the mask each leave 0 to 15, which
    // keeps both indexes inside the digit table.
    return std::string{hex[byte >> 4], hex[byte & 0x0F]};
}

// Cuts off the whole part and multiplies the rest by 60, twice: 48.2082 leaves 0.2082 * 60 =
// 12.492 minutes, then 0.492 * 60 = 29.52 seconds.
std::string decimalDegToGlobe(double degrees)
{
    const double whole = std::trunc(degrees);
    const double fraction = degrees - whole;
    const double minutes = 60.0 * fraction;
    const double wholeMinutes = std::trunc(minutes);
    const double seconds = 60.0 * (minutes - wholeMinutes);
    std::ostringstream s;
    // The two escaped bytes are the degree sign in UTF-8. Degrees and minutes are already
    // truncated, so precision 0 does not round them; only the seconds are rounded, to three
    // decimals.
    s << std::fixed << std::setprecision(0) << whole << "\xC2\xB0 " << wholeMinutes << "' " << std::setprecision(3)
      << seconds << "\" ";
    return s.str();
}

std::string asText(const WGS84_Latitude& latitude)
{
    // The letters are passed in the order of hemisphere codes 0 and 1, so south and west stand for
    // 0.
    return wgs84Text(latitude, "S", "N");
}

std::string asText(const WGS84_Longitude& longitude)
{
    return wgs84Text(longitude, "W", "E");
}

std::string asText(const VfxInformation& vfx, bool html)
{
    std::ostringstream s;
    const RowStyle style = listingStyle(html);
    if (html)
        s << html_table_open << "Vfx Information</font></caption>" << html_head_listing << "<tbody>";
    row(s, style, "GPS latitude ", asText(vfx.gpsLatitude));
    row(s, style, "GPS longitude", asText(vfx.gpsLongitude));
    row(s, style, "Camera X             ", camPosAsText(vfx.cameraX));
    row(s, style, "Camera Y             ", camPosAsText(vfx.cameraY));
    row(s, style, "Camera Z             ", camPosAsText(vfx.cameraZ));
    row(s, style, "Camera pan angle     ", camAngleAsText(vfx.panAngle));
    row(s, style, "Camera tilt angle    ", camAngleAsText(vfx.tiltAngle));
    row(s, style, "Camera roll angle    ", camAngleAsText(vfx.rollAngle));
    row(s, style, "Camera role          ", masterFlagAsText(vfx.cameraRole));
    row(s, style, "Camera channel info  ", channelInfoAsText(vfx.channelInfo));
    // The partner row appears only for channel codes 1 and 2; for other codes the ID is left out
    // of the listing.
    if (vfx.channelInfo == 1 || vfx.channelInfo == 2)
        row(s, style, "Camera partner ID   ", asprintf("%u", vfx.partnerId));
    if (html)
        s << "</tbody>"
          << "</table>";
    return s.str();
}

std::string asText(const ClipInformation& clip, bool html)
{
    std::ostringstream s;
    const RowStyle style = clipStyle(html);
    // Clip texts are typed in on the camera: escaped before they become HTML.
    auto text = [html](const char* field, int width)
    { return html ? textFieldAsHtml(field, width) : textFieldAsText(field, width); };
    if (html)
        s << html_table_open << "Clip Information</font></caption>" << html_head_listing << "<tbody>";
    row(s, style, "Reel name", text(clip.reelName, sizeof(clip.reelName)));
    row(s, style, "Scene name", text(clip.sceneName, sizeof(clip.sceneName)));
    row(s, style, "Take name", text(clip.takeName, sizeof(clip.takeName)));
    row(s, style, "Director", text(clip.director, sizeof(clip.director)));
    row(s, style, "Director of Photography", text(clip.directorOfPhotography, sizeof(clip.directorOfPhotography)));
    row(s, style, "Production name", text(clip.productionName, sizeof(clip.productionName)));
    row(s, style, "Company", text(clip.company, sizeof(clip.company)));
    row(s, style, "Circle take", circleTakeAsText(clip.circleTake));
    row(s, style, "Notes", text(clip.notes, sizeof(clip.notes)));
    if (html)
        s << "</tbody>"
          << "</table>";
    return s.str();
}

std::string asSpecialText(const ClipInformation& clip)
{
    // Reel, scene and take on one line, separated by tabs and without a line end, so the caller
    // decides what follows. The texts are not escaped for HTML.
    return textFieldAsText(clip.reelName, sizeof(clip.reelName)) + "\t" +
           textFieldAsText(clip.sceneName, sizeof(clip.sceneName)) + "\t" +
           textFieldAsText(clip.takeName, sizeof(clip.takeName));
}

std::string asText(const SoundInformation& sound)
{
    std::ostringstream s;
    // The time code listing spans several lines and ends with a line break of its own, so the one
    // added here leaves an empty line before the file name.
    s << "Sound TC         : " << asText(sound.soundTc, false) << "\n";
    s << "Sound file name  : " << textFieldAsText(sound.soundFileName, sizeof(sound.soundFileName)) << "\n";
    s << "Sound roll name  : " << textFieldAsText(sound.soundRollName, sizeof(sound.soundRollName)) << "\n";
    s << "Sound scene name : " << textFieldAsText(sound.soundSceneName, sizeof(sound.soundSceneName)) << "\n";
    s << "Sound take name  : " << textFieldAsText(sound.soundTakeName, sizeof(sound.soundTakeName)) << "\n";
    s << "Additional info  : " << textFieldAsText(sound.additionalInfo, sizeof(sound.additionalInfo)) << "\n";
    s << "Sound data offset: " << asText(sound.soundDataOffset) << " bytes"
      << "\n";
    s << "Sound data size  : " << asText(sound.soundDataSize) << " bytes"
      << "\n";
    return s.str();
}

std::string asTextComparison(const VfxInformation&, const VfxInformation&)
{
    return std::string();
}

std::string asTextComparison(const ClipInformation&, const ClipInformation&)
{
    return std::string();
}

std::string asTextComparison(const SoundInformation&, const SoundInformation&)
{
    return std::string();
}
} // namespace Kivo
