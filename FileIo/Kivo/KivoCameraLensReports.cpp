/*
 * Renders the camera and lens sections of a KIVORAW header, either as a listing in plain text or
 * HTML, or as an HTML table that judges how plausible the values are. The listings push label and
 * value pairs through a local row lambda, while the tables are opened by analysisHead(), filled by
 * fieldRow() and closed by the caller. Header words may be unset, so values are tested with
 * wordIsSet() before they are decoded or used in a calculation. The comparison functions choose
 * their mode by address: passing the same object twice asks for the analysis.
 */
#include "FileIo/Kivo/KivoCameraLensReports.h"

#include <cmath>
#include <iomanip>
#include <sstream>

#include "FileIo/Kivo/KivoClipSoundReports.h"
#include "FileIo/Kivo/KivoHeaderChecks.h"
#include "FileIo/Kivo/KivoHeaderCodes.h"
#include "foundation/FrameMetrics/TimeCodeConversion.h"
#include "foundation/StringUtil.h"

namespace Kivo
{
namespace
{

// Leaves the table and its tbody open, so each caller has to write both closing tags. The title
// completes a caption that html_table_open has begun, which is why the closing font and caption
// tags follow it here.
void analysisHead(std::ostringstream& s, const char* title, bool sameObject)
{
    s << html_table_open << title << "</font></caption>"
      << "<thead><tr><th>Parameter</th><th>Value</th><th>" << (sameObject ? "Analysis" : "Change")
      << "</th></tr></thead>"
      << "<tbody>";
}

// Selects the font of the third cell in fieldRow(). OK drops the message, so a row can pass its
// message unconditionally.
enum Verdict
{
    OK,
    WARNING,
    ERROR
};

// Value and message go into the HTML as they are. Text that was typed in by a user must therefore
// be escaped by the caller, as the lens model row does with textFieldAsHtml().
void fieldRow(std::ostringstream& s, const char* label, const std::string& value, Verdict verdict,
              const char* message = "")
{
    s << html_pre << label << html_middle << value << html_middle;
    if (verdict == OK)
        s << font_ok_html;
    else
        s << (verdict == WARNING ? font_warning_html : font_error_html) << message;
    s << font_end_html << html_post;
}

// For fields where being present is the whole test: a set word is OK whatever its value, and an
// unset one gets the verdict the caller names.
Verdict setOr(const U32& word, Verdict unset)
{
    return wordIsSet(word) ? OK : unset;
}

// The unset test comes first, because an unset word would otherwise fall through to "?", which is
// meant for set values other than 0 and 1.
std::string yesNoUnset(const U32& word)
{
    if (!wordIsSet(word))
        return "--";
    if (word == 0)
        return "no";
    if (word == 1)
        return "yes";
    return "?";
}

std::string dateText(const U32& word)
{
    return wordIsSet(word) ? dateCodeToString(word) : std::string("--");
}

std::string timeText(const U32& word)
{
    return wordIsSet(word) ? TimeCodeConversion::timeCodeToString((int)word) : std::string("--");
}

// N is deduced from the array, so key code and UMID fields of different lengths share this code.
// Each word is followed by a blank, and an unset word keeps its place as "-- ", so the position of
// the others stays readable.
template <size_t N>
std::string keyCodesText(const U32 (&words)[N])
{
    std::string text;
    for (const U32& w : words)
        text += wordIsSet(w) ? keyCodeToString(w) + " " : std::string("-- ");
    return text;
}

std::string apertureText(const U32& aperture)
{
    return wordIsSet(aperture) ? apertureAsText((R32)aperture) : std::string("--");
}

std::string ndFilterText(const U32& ndFilter)
{
    return wordIsSet(ndFilter) ? ND_FilterAsText((R32)ndFilter) : std::string("--");
}

// Adds a warning row only for a rate that is set and not an exact SMPTE rate. The header counts in
// thousandths of a frame per second, so 24000 is tested as 24.0. The fixed format with six digits
// stays active on the stream for whatever is written to it afterwards.
void frameRateCheck(std::ostringstream& s, const U32& fps, const char* what)
{
    if (!wordIsSet(fps))
        return;
    const double rate = fps / 1000.0;
    if (isExactSMPTE_FrameRate(rate))
        return;
    s << html_pre << html_middle << font_warning_html << what << std::fixed << std::setprecision(6) << rate
      << " in non-SMPTE." << font_end_html << html_post;
}
} // namespace

// Builds both output forms from one list of rows. In plain text the middle is empty, so the
// padding inside the labels is what lines the values up; keep it when a label changes. Each time
// code is a listing of its own, which in HTML becomes a table nested in the value cell.
std::string asText(const CameraDeviceInformation& c, bool showAllTimeCodes, bool html)
{
    std::ostringstream s;
    const std::string prefix = html ? html_pre : "";
    const std::string middle = html ? html_middle : "";
    const std::string suffix = html ? html_post : "\n";
    // The blank parameter is the gap before the value; the recorder type row passes two blanks
    // instead of the usual one.
    auto row = [&](const char* label, const std::string& value, const char* blank = " ")
    { s << prefix << label << middle << blank << value << suffix; };
    // Names typed on the camera or recorder: escaped before they become HTML.
    auto text = [html](const char* field, int width)
    { return html ? textFieldAsHtml(field, width) : textFieldAsText(field, width); };

    if (html)
        s << html_table_open << "Camera Device Information</font></caption>" << html_head_listing << "<tbody>";
    row(" Camera type                        ", text(c.cameraType, sizeof(c.cameraType)));
    row(" Camera type ID                     ", camTypeIdAsText(c.cameraTypeId));
    row(" Camera revision           ", asText(c.cameraRevision));
    row(" Camera serial number      ", asText(c.cameraSerialNumber));
    row(" Camera ID                 ", cameraIdAsText(c.cameraId));
    row(" Camera index              ", camIndexAsText(c.cameraIndex));
    row(" Firmware version          ", asText(c.firmwareVersion));
    row(" Image creation date       ", dateText(c.imageCreationDate));
    row(" Image creation time       ", timeText(c.imageCreationTime));
    row(" User defined date         ", dateText(c.userDefinedDate));
    row(" User defined time         ", timeText(c.userDefinedTime));
    row(" Exposure time             ", exposureTimeAsText(c.exposureTime));
    row(" Shutter angle             ", shutterAngleAsText(c.shutterAngle));
    row(" Speed ramp duration       ", asText(c.speedRampDuration) + " frames");
    row(" Speed ramp start frame   ", yesNoUnset(c.speedRampStart));
    row(" Speed ramp end frame     ", yesNoUnset(c.speedRampEnd));
    row(" Mirror shutter on        ", (c.flags & 1) ? "yes" : "no");
    row("Vari frame             ? ", (c.flags & 2) ? "yes" : "no");
    // Bits 0 and 1 are the two flags printed above, and the remaining 30 bits are reserved. If
    // those are all ones they count as unset: 0xFFFFFFFF >> 2 is 0x3FFFFFFF and prints "--", while
    // flags of 6 leave 1 and print "1".
    const U32 reservedFlags = c.flags >> 2;
    row("Reserved flags         : ", reservedFlags == 0x3FFFFFFF ? "--" : asprintf("%d", (int)reservedFlags));
    row("Exposure flags         : ", wordIsSet(c.exposureFraction)
                                         ? asprintf("%f %% of frame duration", (double)(c.exposureFraction * 100))
                                         : std::string("--"));
    row("Subsecond frame count  : ", asText(c.subsecondFrameCount));
    row(" Sensor FPS                ", fpsAsText(c.sensorFps));
    row(" Project FPS               ", fpsAsText(c.projectFps));
    row(" Master TC                 ", asText(c.masterTc, html));
    // The master time code is listed in any case; this switch adds the other time codes and frame
    // counters, each of which can be a whole listing.
    if (showAllTimeCodes)
    {
        row(" Ext LTC                            ", asText(c.extLtc, html));
        row(" Ext VITC                           ", asText(c.extVitc, html));
        row(" Free run TC at Time of Day         ", asText(c.freeRunTcTimeOfDay, html));
        row(" Free run TC at user defined point  ", asText(c.freeRunTcUserPoint, html));
        row(" Media frame counter                ", asText(c.mediaFrameCounter, html));
        row(" Take frame counter                 ", asText(c.takeFrameCounter, html));
        row(" User defined frame counter         ", asText(c.userFrameCounter, html));
    }
    row(" Digital keycode    ", keyCodesText(c.digitalKeycode));
    row(" SMPTE UMID    ", keyCodesText(c.smpteUmid));
    row(" Recorder type                          ", text(c.recorderType, sizeof(c.recorderType)), "  ");
    row(" Storage media serial number:          ", asText(c.storageMediaSerialNumber));
    if (html)
        s << "</tbody>"
          << "</table>";
    return s.str();
}

std::string asTextComparison(const CameraDeviceInformation& a, const CameraDeviceInformation& b)
{
    // Compares addresses, not contents: an equal copy does not get the analysis rows. The checks
    // further down read a alone and run in both modes.
    const bool same = &a == &b;
    std::ostringstream s;
    analysisHead(s, "Camera Device Information", same);
    if (same)
    {
        const bool typeKnown = a.cameraTypeId == KIVO_CAM_TYPE_R52 || a.cameraTypeId == KIVO_CAM_TYPE_NORVA;
        // An unset type and an unknown type are both errors; only the message tells them apart.
        fieldRow(s, "Camera Type ID", camTypeIdAsText(a.cameraTypeId),
                 !wordIsSet(a.cameraTypeId) ? ERROR
                 : typeKnown                ? OK
                                            : ERROR,
                 !wordIsSet(a.cameraTypeId)
                     ? "Camera type ID is not specified. Expected KIVO_CAM_TYPE_R52 or KIVO_CAM_TYPE_NORVA"
                     : "Camera type ID is set but is neither KIVO_CAM_TYPE_R52, nor KIVO_CAM_TYPE_NORVA.");
        fieldRow(s, "Exposure time", exposureTimeAsText(a.exposureTime), setOr(a.exposureTime, WARNING),
                 "Exposure time is not specified.");
        fieldRow(s, "Shutter angle", shutterAngleAsText(a.shutterAngle), setOr(a.shutterAngle, WARNING),
                 "Shutter angle is not specified.");
        fieldRow(s, "Sensor FPS", fpsAsText(a.sensorFps), setOr(a.sensorFps, WARNING), "Sensor FPS is not specified.");
        fieldRow(s, "Project FPS", fpsAsText(a.projectFps), setOr(a.projectFps, WARNING),
                 "Project FPS is not specified.");
        // A time code is a record of several words, so it is tested as a whole through the pointer
        // and size form of wordIsSet().
        fieldRow(s, "Master Time Code", asText(a.masterTc, true),
                 wordIsSet(&a.masterTc, sizeof(a.masterTc)) ? OK : ERROR, "Master Time Code is not set.");
    }
    s << "</tbody>";

    // The angle can be computed only if all three values are real; one unset word would produce a
    // meaningless difference.
    if (wordIsSet(a.exposureTime) && wordIsSet(a.shutterAngle) && wordIsSet(a.sensorFps))
    {
        // Single precision, as the camera computes it.
        const float rate = (float)a.sensorFps / 1000.0f * 360.0f;
        // Exposure time is in microseconds, angle and frame rate in thousandths. With 20833 us at
        // 24000 the rate is 24 * 360 = 8640 degrees per second, and 0.020833 * 8640 gives about
        // 179.997 degrees. Against a stated 180000, which is 180 degrees, the difference of about
        // 0.003 is reported as an error.
        const float computed = (float)a.exposureTime / 1000000.0f * rate;
        const float stated = (float)a.shutterAngle / 1000.0f;
        const float difference = std::fabs(computed - stated);
        // Neighbouring floats near 180 lie about 0.000015 apart, so at such angles this limit lets
        // only identical values pass. Differences up to 0.001 degrees are shown as warnings,
        // larger ones as errors.
        if (difference > 1e-12)
        {
            s << html_pre << (difference > 0.001f ? font_error_html : font_warning_html)
              << "Shutter Angle calculated from Sensor FPS and Exposure Time =  " << std::fixed << std::setprecision(6)
              << computed << " degrees is not the same as the Shutter Angle in the header = " << stated << " degrees."
              << font_end_html << html_post;
        }
    }
    // These rows come after the closing tbody tag but must stay ahead of the closing table tag.
    frameRateCheck(s, a.sensorFps, "Sensor FPS =  ");
    frameRateCheck(s, a.projectFps, "Project FPS =  ");
    s << "</table>";
    return s.str();
}

// Uses its own cell strings because the plain form separates label and value with " : ", where the
// camera listing relies on padded labels alone.
std::string asText(const LensDataInformation& lens, bool html)
{
    std::ostringstream s;
    const std::string prefix = html ? "<tr><td>" : "";
    const std::string middle = html ? "</td><td align=\"center\">" : " : ";
    const std::string suffix = html ? "</td></tr>" : "\n";
    auto row = [&](const char* label, const std::string& value) { s << prefix << label << middle << value << suffix; };

    if (html)
        s << html_table_open << "Lens Data Information</font></caption>" << html_head_listing << "<tbody>";
    // The unit is appended only to a distance that is set, so an unset one reads "--" and not "--"
    // with a unit behind it.
    row("Focus distance       ", wordIsSet(lens.focusDistance)
                                     ? asprintf("%u", lens.focusDistance) + " " + focusUnitAsString(lens.focusUnit)
                                     : std::string("--"));
    row("Focal length         ", asText(lens.focalLength) + " mm");
    row("Lens model           ", html ? textFieldAsHtml(lens.lensModel, sizeof(lens.lensModel))
                                      : textFieldAsText(lens.lensModel, sizeof(lens.lensModel)));
    row("Lens serial number   ", asText(lens.lensSerialNumber));
    row("Aperture             ", apertureText(lens.aperture));
    row("ND Filter used       ", ndFilterText(lens.ndFilter));
    row("UV Filter used       ", filterAsText(lens.uvFilter));
    row("IR Filter used       ", filterAsText(lens.irFilter));
    row("IR Black Filter used ", filterAsText(lens.irBlackFilter));
    if (html)
        s << "</tbody>"
          << "</table>";
    return s.str();
}

// With two different objects the result is just the "Change" heading over an empty body, since
// every row depends on the same-object test.
std::string asTextComparison(const LensDataInformation& a, const LensDataInformation& b)
{
    const bool same = &a == &b;
    std::ostringstream s;
    analysisHead(s, "Lens Data Information", same);
    if (same)
    {
        // Three outcomes: unset is a warning, 0 and 1 are accepted, and any other value is an
        // error because it names no known unit.
        fieldRow(s, "Focus Unit", focusUnitAsString(a.focusUnit),
                 !wordIsSet(a.focusUnit)                  ? WARNING
                 : (a.focusUnit == 0 || a.focusUnit == 1) ? OK
                                                          : ERROR,
                 !wordIsSet(a.focusUnit) ? "Focus unit is not specified."
                                         : "Focus unit should be 0 (feet) or 1 (meter).");
        fieldRow(s, "Focus Distance", asprintf("%u", a.focusDistance), setOr(a.focusDistance, WARNING),
                 "Focus distance is not specified.");
        fieldRow(s, "Focal Length", asText(a.focalLength) + " mm", setOr(a.focalLength, WARNING),
                 "Focal length is not specified.");
        fieldRow(s, "Lens Serial Number", asText(a.lensSerialNumber), setOr(a.lensSerialNumber, WARNING),
                 "Lens Serial Number is not specified.");
        fieldRow(s, "Aperture", apertureText(a.aperture), setOr(a.aperture, WARNING), "Aperture is not specified.");
        const bool ndSet = wordIsSet(a.ndFilter);
        // The unset test has to precede the limit, so that a missing value is not judged as a
        // density. A filter density of 0.3 costs about one stop, hence 3.9 / 0.3 = 13 stops; only
        // values above 3.9 are errors.
        fieldRow(s, "ND Filter", ndFilterText(a.ndFilter),
                 !ndSet                   ? WARNING
                 : (R32)a.ndFilter > 3.9f ? ERROR
                                          : OK,
                 !ndSet ? "ND Filter usage is not specified."
                        : "ND Filter is bigger than 3.9 which means more than 13 f-stop Reduction. This value is "
                          "probably erroneous.");
        fieldRow(s, "UV Filter", filterAsText(a.uvFilter), setOr(a.uvFilter, WARNING),
                 "UV Filter usage is not specified.");
        fieldRow(s, "IR Filter", filterAsText(a.irFilter), setOr(a.irFilter, WARNING),
                 "IR Filter usage is not specified.");
        fieldRow(s, "IR Black Filter", filterAsText(a.irBlackFilter), setOr(a.irBlackFilter, WARNING),
                 "IR Black Filter usage is not specified.");
        // A character field needs stringIsSet() with its size in place of the word test, and its
        // text is escaped because fieldRow() does not do so.
        fieldRow(s, "Lens Model", textFieldAsHtml(a.lensModel, sizeof(a.lensModel)),
                 stringIsSet(a.lensModel, sizeof(a.lensModel)) ? OK : WARNING, "Lens model is not specified.");
    }
    s << "</tbody>"
      << "</table>";
    return s.str();
}
} // namespace Kivo
