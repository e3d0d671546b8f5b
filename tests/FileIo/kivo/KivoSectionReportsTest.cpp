/*
 * Compares the reports written for each section of a version 3 header, in plain text and as HTML
 * tables. Nearly all tests start from a reset header, in which everything after the root is unset,
 * and fill in the fields they are about. The comparison functions have two modes: given the same
 * object twice they judge its values in an analysis column, and given two objects they list
 * changes, even when both are equal. Expected strings are matched to the last blank, so a change
 * of layout in the reports shows up here.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "FileIo/Kivo/KivoCameraLensReports.h"
#include "FileIo/Kivo/KivoClipSoundReports.h"
#include "FileIo/Kivo/KivoHeaderChecks.h"
#include "FileIo/Kivo/KivoHeaderCodes.h"
#include "tests/FileIo/kivo/KivoUnset.h"
#include "FileIo/Kivo/KivoImageSectionReports.h"

using namespace Kivo;

namespace
{
using kivotest::UNSET;

// Gives a header with valid root fields and all other bytes 0xFF, so a field that a test does not
// touch should be reported as unset.
KivoFileHeaderV3 resetHeader()
{
    KivoFileHeaderV3 h;
    reset(h);
    return h;
}

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The end of an analysis row whose value was accepted: closing the value cell, opening the next
// one and the green mark. It is a character pointer, so a std::string has to stand on one side
// when it is joined to a literal.
const char* const OK_CELL = "</td><td align=\"center\"> <font color=\"green\">  OK   </font>";

// The record is not initialised by its declaration, so all five fields are assigned. The time base
// is in thousandths of a frame per second, which makes 25000 print as 25.
TC_Struct sampleTc()
{
    TC_Struct tc;
    tc.timeCode = 0x10203004;
    tc.frameCount = 7;
    tc.timeBase = 25000;
    tc.dropFrame = 0;
    tc.userBits = 0x00000102;
    return tc;
}
} // namespace

// ---- time codes, key codes, dates, positions

TEST(KivoTimeCodeReport, PlainText)
{
    // Each byte of the user bits gives one digit as long as its upper half is zero, so 0x00000102
    // is shown as 0012.
    EXPECT_EQ(" Time code 10:20:30:04\n"
              " Drop frame  no\n"
              " Time base     25\n"
              " Frame count  7\n"
              " SMPTE 12M user bits 0012\n",
              asText(sampleTc(), false));
}

TEST(KivoTimeCodeReport, Html)
{
    // In the table form the time code and the frame count carry their own white font, while the
    // other three values stand bare.
    EXPECT_EQ("<table border=\"1\" cellpadding=\"1\" cellspacing=\"2\" align=\"center\"><caption><font "
              "color=\"white\">Time Code</font></caption><thead><tr><th>Parameter</th><th>Value</th></tr></thead>"
              "<tbody>"
              "<tr><td> Time code </td><td align=\"center\"> <font color=\"white\">10:20:30:04</font></td></tr>"
              "<tr><td> Drop frame </td><td align=\"center\">  no</td></tr>"
              "<tr><td> Time base    </td><td align=\"center\">  25</td></tr>"
              "<tr><td> Frame count  </td><td align=\"center\"> <font color=\"white\">7</font></td></tr>"
              "<tr><td> SMPTE 12M user bits </td><td align=\"center\"> 0012</td></tr>"
              "</tbody></table>",
              asText(sampleTc(), true));
}

TEST(KivoTimeCodeReport, UnsetRecordAndFields)
{
    TC_Struct tc;
    std::memset(&tc, 0xFF, sizeof(tc));
    // A record that is unset throughout shrinks to one line, and asking for HTML makes no
    // difference.
    EXPECT_EQ("--\n", asText(tc, false));
    EXPECT_EQ("--\n", asText(tc, true));
    // The special text does not shorten the record. It reads the single drop frame bit as yes and
    // the 31 bits of the time base as 2147483647, which divided by 1000 prints as 2.14748e+06.
    EXPECT_EQ("--\nDrop frame \t\tyes\nFrame count\t\t--\nTime base\t\t2.14748e+06\nSMPTE 12M user bits\t--\n",
              asSpecialText(tc));

    tc = sampleTc();
    // The time base has 31 bits, so its unset value is 0x7FFFFFFF and not the 32-bit pattern. The
    // normal listing recognises it and prints dashes.
    tc.timeBase = 0x7FFFFFFF;
    tc.timeCode = UNSET;
    EXPECT_EQ(" Time code --\n Drop frame  no\n Time base     --\n Frame count  7\n SMPTE 12M user bits 0012\n",
              asText(tc, false));
}

TEST(KivoTimeCodeReport, SpecialTextAndDropFrame)
{
    EXPECT_EQ("Time code\t\t10:20:30:04\nDrop frame \t\tno\nFrame count\t\t7\nTime base\t\t25\n"
              "SMPTE 12M user bits\t0012",
              asSpecialText(sampleTc()));
    TC_Struct tc = sampleTc();
    // Shows how the third word of the record is divided: the top bit is the drop frame flag and
    // the other 31 bits are the time base, here 0x6978 or 27000.
    const U32 word = 0x80006978;
    std::memcpy(reinterpret_cast<char*>(&tc) + 8, &word, 4);
    EXPECT_EQ(1u, tc.dropFrame);
    EXPECT_EQ(27000u, tc.timeBase);
    EXPECT_TRUE(contains(asText(tc, false), " Drop frame  yes\n Time base     27\n"));
    tc.timeBase = 23976;
    EXPECT_TRUE(contains(asSpecialText(tc), "Time base\t\t23.976\n"));
}

TEST(KivoSmallTexts, KeyDateAndAngles)
{
    EXPECT_EQ("12345678", keyCodeToString(0x12345678));
    // A byte with an empty upper half contributes one digit and not two, which makes the result
    // shorter than eight digits.
    EXPECT_EQ("1234", keyCodeToString(0x01020304));
    EXPECT_EQ("2009/12/15", dateCodeToString(0x20091215));
    // Month and day lose their leading zero.
    EXPECT_EQ("2010/1/5", dateCodeToString(0x20100105));
    // Just the length is checked: one byte gives two characters.
    EXPECT_EQ(2u, nibbleToString(0xA5).size());
    // 0.1316 degrees are 7.896 minutes, and 0.896 minutes are 53.76 seconds. The two escaped bytes
    // are the degree sign in UTF-8.
    EXPECT_EQ("48\xC2\xB0 7' 53.760\" ", decimalDegToGlobe(48.1316));

    // Positions are stored in units of a ten-millionth of a degree, so 481316000 is 48.1316.
    // Hemisphere 1 is north here.
    WGS84_Latitude lat = {1, 481316000};
    EXPECT_EQ("48.13160000 deg N / 48\xC2\xB0 7' 53.760\"  N", asText(lat));
    WGS84_Longitude lon = {0, 115000000};
    EXPECT_EQ("11.50000000 deg W / 11\xC2\xB0 30' 0.000\"  W", asText(lon));
    // A hemisphere code that is not known keeps the number and replaces the letter with two
    // question marks.
    lon.hemisphere = 7;
    EXPECT_TRUE(contains(asText(lon), "deg ?? / "));
    std::memset(&lat, 0xFF, sizeof(lat));
    EXPECT_EQ("--", asText(lat));
}

// ---- VFX, clip, sound

TEST(KivoVfxReport, PartnerRowOnlyWithPartner)
{
    KivoFileHeaderV3 h = resetHeader();
    VfxInformation& v = h.vfxInformation;
    v.cameraX = 1500;
    v.panAngle = 900;
    v.cameraRole = 1;
    v.channelInfo = 0;
    // The partner is set from the start, yet its row is missing from the first report because
    // channel info 0 means a single camera.
    v.partnerId = 12;
    const std::string single = asText(v, false);
    EXPECT_EQ("GPS latitude --\n"
              "GPS longitude--\n"
              "Camera X             1.500 m\n"
              "Camera Y             --\n"
              "Camera Z             --\n"
              "Camera pan angle     90.00 deg\n"
              "Camera tilt angle    --\n"
              "Camera roll angle    --\n"
              "Camera role          master\n"
              "Camera channel info  single\n",
              single);
    // With the right eye selected the same partner ID appears, directly after the channel row.
    v.channelInfo = 2;
    EXPECT_TRUE(contains(asText(v, false), "Camera channel info  right eye\nCamera partner ID   12\n"));
    const std::string html = asText(v, true);
    EXPECT_EQ(0u, html.find("<table border=\"1\" cellpadding=\"1\" cellspacing=\"2\" align=\"center\"><caption><font "
                            "color=\"white\">Vfx Information</font></caption>"));
    // Including the end of the table in the search proves that the partner row is the last one.
    EXPECT_TRUE(contains(html, "<tr><td>Camera partner ID   </td><td align=\"center\"> 12</td></tr></tbody></table>"));
}

TEST(KivoClipReport, PlainHtmlAndSpecialText)
{
    KivoFileHeaderV3 h = resetHeader();
    ClipInformation& c = h.clipInformation;
    // Fills all eight bytes, so the field has no room for a terminating zero and the reader of the
    // text must stop at the field's length.
    std::memcpy(c.reelName, "REEL0001", 8); // no terminating zero: the scene name must not show
    // The copy ends with a zero byte and the bytes behind it stay 0xFF. The text stops at the
    // zero, so the leftovers do not appear.
    std::strcpy(c.sceneName, "S12");
    std::strcpy(c.takeName, "T3");
    // Contains markup characters on purpose: the plain listing repeats them unchanged, and the
    // table has to escape them.
    std::strcpy(c.director, "A <b>Director</b> & co");
    c.circleTake = 1;
    EXPECT_EQ("Reel name : REEL0001\n"
              "Scene name : S12\n"
              "Take name : T3\n"
              "Director : A <b>Director</b> & co\n"
              "Director of Photography : --\n"
              "Production name : --\n"
              "Company : --\n"
              "Circle take : yes\n"
              "Notes : --\n",
              asText(c, false));
    const std::string html = asText(c, true);
    EXPECT_TRUE(contains(html, "<tr><td>Director</td><td align=\"center\">A &lt;b&gt;Director&lt;/b&gt; &amp; "
                               "co</td></tr>"));
    // The report uses no bold tags of its own, so finding one would mean that the director's text
    // got through unescaped.
    EXPECT_FALSE(contains(html, "<b>"));
    EXPECT_TRUE(contains(html, "<tr><td>Reel name</td><td align=\"center\">REEL0001</td></tr>"));
    // The short form is reel, scene and take, separated by tabs.
    EXPECT_EQ("REEL0001\tS12\tT3", asSpecialText(c));
    // These three sections have no analysis: comparing one with itself gives an empty string and
    // not a table.
    EXPECT_EQ("", asTextComparison(c, c));
    EXPECT_EQ("", asTextComparison(h.vfxInformation, h.vfxInformation));
    EXPECT_EQ("", asTextComparison(h.soundInformation, h.soundInformation));
}

TEST(KivoSoundReport, ResetSection)
{
    KivoFileHeaderV3 h = resetHeader();
    // The empty line after the first row arises because the text of an unset time code already
    // ends in a line break.
    EXPECT_EQ("Sound TC         : --\n\n"
              "Sound file name  : --\n"
              "Sound roll name  : --\n"
              "Sound scene name : --\n"
              "Sound take name  : --\n"
              "Additional info  : --\n"
              "Sound data offset: -- bytes\n"
              "Sound data size  : -- bytes\n",
              asText(h.soundInformation));
}

// ---- camera device and lens

TEST(KivoCameraReport, ResetSectionPlain)
{
    KivoFileHeaderV3 h = resetHeader();
    // A reset section has all flag bits at one, so mirror shutter and vari frame read yes although
    // nothing was stored. The reserved flags and the exposure flags are recognised as unset.
    EXPECT_EQ(" Camera type                         --\n"
              " Camera type ID                      --\n"
              " Camera revision            --\n"
              " Camera serial number       --\n"
              " Camera ID                  --\n"
              " Camera index               --\n"
              " Firmware version           --\n"
              " Image creation date        --\n"
              " Image creation time        --\n"
              " User defined date          --\n"
              " User defined time          --\n"
              " Exposure time              --\n"
              " Shutter angle              --\n"
              " Speed ramp duration        -- frames\n"
              " Speed ramp start frame    --\n"
              " Speed ramp end frame      --\n"
              " Mirror shutter on         yes\n"
              "Vari frame             ?  yes\n"
              "Reserved flags         :  --\n"
              "Exposure flags         :  --\n"
              "Subsecond frame count  :  --\n"
              " Sensor FPS                 --\n"
              " Project FPS                --\n"
              " Master TC                  --\n\n"
              " Digital keycode     -- -- -- -- \n"
              " SMPTE UMID     -- -- -- -- -- -- -- -- \n"
              " Recorder type                            --\n"
              " Storage media serial number:           --\n",
              asText(h.cameraDeviceInformation, false, false));
    // The second argument adds the rows from the external time code to the user defined frame
    // counter, and the third one switches to HTML.
    const std::string all = asText(h.cameraDeviceInformation, true, false);
    EXPECT_TRUE(contains(all, " Master TC                  --\n\n Ext LTC                             --\n\n"));
    EXPECT_TRUE(contains(all, " User defined frame counter          --\n\n Digital keycode"));
}

TEST(KivoCameraReport, Values)
{
    KivoFileHeaderV3 h = resetHeader();
    CameraDeviceInformation& c = h.cameraDeviceInformation;
    c.cameraRevision = 7;
    // The ramp fields are coded: 0 reads no, while 2 is not a known code and gives a question
    // mark.
    c.speedRampStart = 2;
    c.speedRampEnd = 0;
    // Sets the lowest bit alone. Mirror shutter stays on, vari frame goes off, and the reserved
    // part becomes a real 0 in place of dashes.
    c.flags = 0x1; // mirror shutter, reserved flags 0
    // The fraction is shown as a share of the frame duration, so 0.5 becomes 50 percent.
    c.exposureFraction = 0.5f;
    // Date and time are coded with one decimal digit per hex digit, which is why they can be read
    // directly in the constants.
    c.imageCreationDate = 0x20091215;
    c.imageCreationTime = 0x12345600;
    // Fills the second of four key code words. The others keep their dashes, so the position in
    // the row can be checked.
    c.digitalKeycode[1] = 0x01020304;
    std::memset(c.cameraType, 0, sizeof(c.cameraType));
    // The first byte is zero and the second is not, so the field counts as set but its text is
    // empty. The row therefore ends in blanks and not in dashes.
    c.cameraType[1] = 'A';
    std::strcpy(c.recorderType, "S<two>");
    const std::string plain = asText(c, false, false);
    EXPECT_TRUE(contains(plain, " Camera type                         \n"));
    EXPECT_TRUE(contains(plain, " Camera revision            7\n"));
    EXPECT_TRUE(contains(plain, " Speed ramp start frame    ?\n"));
    EXPECT_TRUE(contains(plain, " Speed ramp end frame      no\n"));
    EXPECT_TRUE(contains(plain, " Mirror shutter on         yes\nVari frame             ?  no\n"));
    EXPECT_TRUE(contains(plain, "Reserved flags         :  0\n"));
    EXPECT_TRUE(contains(plain, "Exposure flags         :  50.000000 % of frame duration\n"));
    EXPECT_TRUE(contains(plain, " Image creation date        2009/12/15\n Image creation time        12:34:56:00\n"));
    EXPECT_TRUE(contains(plain, " Digital keycode     -- 1234 -- -- \n"));
    EXPECT_TRUE(contains(plain, " Recorder type                            S<two>\n"));

    const std::string html = asText(c, false, true);
    EXPECT_TRUE(contains(html, "<tr><td> Camera revision           </td><td align=\"center\">  7</td></tr>"));
    EXPECT_TRUE(contains(html, "</td><td align=\"center\">   S&lt;two&gt;</td></tr>"));
    EXPECT_TRUE(contains(html, "Camera Device Information</font></caption>"));
}

TEST(KivoCameraAnalysis, RowsAndCrossChecks)
{
    KivoFileHeaderV3 h = resetHeader();
    CameraDeviceInformation& c = h.cameraDeviceInformation;
    // Passing the same object twice asks for the analysis. A missing camera type ID and a missing
    // master time code are red, a missing exposure time is yellow.
    std::string unset = asTextComparison(c, c);
    EXPECT_TRUE(contains(unset, "<th>Analysis</th>"));
    EXPECT_TRUE(contains(unset, "<tr><td>Camera Type ID</td><td align=\"center\"> --</td><td align=\"center\"> "
                                "<font color=\"red\">Camera type ID is not specified. Expected KIVO_CAM_TYPE_R52 or "
                                "KIVO_CAM_TYPE_NORVA</font></td></tr>"));
    EXPECT_TRUE(contains(unset, "<font color=\"yellow\">Exposure time is not specified.</font>"));
    EXPECT_TRUE(contains(unset, "<tr><td>Master Time Code</td><td align=\"center\"> --\n</td><td align=\"center\"> "
                                "<font color=\"red\">Master Time Code is not set.</font></td></tr>"));

    // A consistent set: 25 frames per second times 0.020 seconds times 360 degrees is 180 degrees,
    // just what the shutter angle says. So neither cross check adds a row.
    c.cameraTypeId = 2;
    c.sensorFps = 25000;
    c.projectFps = 25000;
    c.exposureTime = 20000;
    c.shutterAngle = 180000;
    std::string good = asTextComparison(c, c);
    EXPECT_TRUE(contains(good, std::string("<tr><td>Camera Type ID</td><td align=\"center\"> NORVA") + OK_CELL));
    EXPECT_TRUE(contains(good, "</tbody></table>"));
    EXPECT_FALSE(contains(good, "Shutter Angle calculated"));
    EXPECT_FALSE(contains(good, "non-SMPTE"));

    // Breaks two cross checks at once. At 26 frames per second the angle works out as 187.2
    // degrees against 172.8 in the header, and 26 is not a standard rate. The odd last digits in
    // the expected text come from single precision.
    c.shutterAngle = 172800;
    c.sensorFps = 26000;
    c.cameraTypeId = 9;
    std::string bad = asTextComparison(c, c);
    EXPECT_TRUE(contains(bad, "Camera type ID is set but is neither KIVO_CAM_TYPE_R52, nor KIVO_CAM_TYPE_NORVA."));
    EXPECT_TRUE(contains(bad, "</tbody><tr><td><font color=\"red\">Shutter Angle calculated from Sensor FPS and "
                              "Exposure Time =  187.199997 degrees is not the same as the Shutter Angle in the header "
                              "= 172.800003 degrees.</font></td></tr>"));
    EXPECT_TRUE(contains(bad, "<tr><td></td><td align=\"center\"> <font color=\"yellow\">Sensor FPS =  26.000000 in "
                              "non-SMPTE.</font></td></tr></table>"));

    // An equal copy at another address is enough to switch from analysis to changes. The body of
    // the table stays empty since nothing differs, but the cross check rows still follow it.
    KivoFileHeaderV3 other = h;
    std::string change = asTextComparison(c, other.cameraDeviceInformation);
    EXPECT_EQ(0u, change.find("<table border=\"1\" cellpadding=\"1\" cellspacing=\"2\" align=\"center\"><caption><font "
                              "color=\"white\">Camera Device Information</font></caption><thead><tr><th>Parameter</"
                              "th><th>Value</th><th>Change</th></tr></thead><tbody></tbody><tr><td>"));
}

TEST(KivoLensReport, ListingAndAnalysis)
{
    KivoFileHeaderV3 h = resetHeader();
    LensDataInformation& l = h.lensDataInformation;
    // The stored distance is printed as it is and the unit only selects the word behind it:
    // changing the unit to 0 below gives 1500 feet.
    l.focusDistance = 1500;
    l.focusUnit = 1;
    l.focalLength = 35;
    // This goes through the same power of two as in the other listings: 2 to the power 4 / 2 is 4,
    // so the raw and the printed value happen to agree.
    l.aperture = 4;
    l.ndFilter = 0;
    l.uvFilter = 1;
    std::strcpy(l.lensModel, "Prime&35");
    EXPECT_EQ("Focus distance        : 1500 meters\n"
              "Focal length          : 35 mm\n"
              "Lens model            : Prime&35\n"
              "Lens serial number    : --\n"
              "Aperture              : 4.000000\n"
              "ND Filter used        : no\n"
              "UV Filter used        : yes\n"
              "IR Filter used        : --\n"
              "IR Black Filter used  : --\n",
              asText(l, false));
    l.focusUnit = 0;
    EXPECT_TRUE(contains(asText(l, false), "Focus distance        : 1500 feet\n"));
    EXPECT_TRUE(
        contains(asText(l, true), "<tr><td>Lens model           </td><td align=\"center\">Prime&amp;35</td></tr>"));

    // Crosses the limit of 3.9. A density of 3.9 passes a fraction of 10 to the power -3.9 of the
    // light, which is close to 13 halvings.
    l.ndFilter = 4;
    std::string analysis = asTextComparison(l, l);
    EXPECT_TRUE(contains(analysis, "<font color=\"red\">ND Filter is bigger than 3.9 which means more than 13 f-stop "
                                   "Reduction. This value is probably erroneous.</font>"));
    EXPECT_TRUE(contains(analysis, "Lens Model</td><td align=\"center\"> Prime&amp;35"));
    EXPECT_TRUE(contains(analysis, "<font color=\"yellow\">Lens Serial Number is not specified.</font>"));
    l.ndFilter = 3;
    EXPECT_TRUE(contains(asTextComparison(l, l), std::string("<tr><td>ND Filter</td><td align=\"center\"> yes: optical "
                                                             "density = 3.000") +
                                                     OK_CELL));
    // The comparison prints the raw number for an unset distance, where the plain listing would
    // show dashes.
    l.focusDistance = UNSET;
    EXPECT_TRUE(contains(asTextComparison(l, l), "<tr><td>Focus Distance</td><td align=\"center\"> 4294967295"));
    // For the lens section an equal copy gives a table with headings and no rows at all, unlike
    // image data, which repeats some rows without a change.
    LensDataInformation other = l;
    EXPECT_EQ("<table border=\"1\" cellpadding=\"1\" cellspacing=\"2\" align=\"center\"><caption><font "
              "color=\"white\">Lens Data Information</font></caption><thead><tr><th>Parameter</th><th>Value</"
              "th><th>Change</th></tr></thead><tbody></tbody></table>",
              asTextComparison(l, other));
}

// ---- root, image data, image content

TEST(KivoImageSections, ResetListings)
{
    KivoFileHeaderV3 h = resetHeader();
    // The root is the part that reset fills in, so it shows real values while the sections below
    // show dashes.
    EXPECT_EQ("Magic Number  : KIVO\nByte order    : little endian\nHeader size   : 4096 bytes\nHeader Version: 3\n",
              asText(h.rootInformation));
    EXPECT_EQ("Total Image width : -- pixels\n"
              "Total Image height: -- pixels\n"
              "Data type         : --\n"
              "Full image        : --\n"
              "Active image      : --\n"
              "Image data offset : -- bytes\n"
              "Image data size   : -- bytes\n",
              asText(h.imageDataInformation));
    // Units such as K or ASA are printed even behind dashes.
    EXPECT_EQ("Color Processing Version            : --\n"
              "White balance                       : -- K\n"
              "White balance R factor              : --\n"
              "White balance G factor              : --\n"
              "White balance B factor              : --\n"
              "Green Tint factor                   : --\n"
              "White balance was applied in camera : --\n"
              "Exposure index                      : -- ASA\n"
              "Black level                         : -- code values\n"
              "White level                         : -- code values\n"
              "Highlight desaturation gain         : --\n"
              "Highlight desaturation offset       : --\n"
              "Highlight desaturation              ? --\n"
              "Target color rendering              : --\n"
              "Look file                           : --\n"
              "Sharpness                           : --\n"
              "Pixel Aspect Ratio                  : --\n"
              "Image is flipped                    ? --\n"
              "Look LUT mode                       : --\n"
              "Look LUT offset                     : -- bytes\n"
              "Look LUT size                       : -- bytes\n"
              "Look LUT CRC                        : --\n",
              asText(h.imageContentInformation));
}

TEST(KivoImageSections, RgbTripleAndWholeHeader)
{
    // The components are written in the shortest stream form, 1 and not 1.000000. A triple of
    // unset floats collapses into one pair of dashes.
    R32Rgb rgb = {1, 0.5f, 2};
    EXPECT_EQ("1 / 0.5 / 2", asText(rgb));
    std::memset(&rgb, 0xFF, sizeof(rgb));
    EXPECT_EQ("--", asText(rgb));

    KivoFileHeaderV3 h = resetHeader();
    // The sections follow in order, each closed by an empty line.
    const std::string plain = asText(h, false);
    EXPECT_EQ(0u, plain.find("Magic Number  : KIVO\n"));
    EXPECT_TRUE(contains(plain, "Header Version: 3\n\nTotal Image width : -- pixels\n"));
    EXPECT_TRUE(contains(plain, "Sound data size  : -- bytes\n\n"));
    // With HTML requested the camera section becomes a table, but lens and clip remain plain
    // listings, so a caller gets a mixture of both.
    const std::string html = asText(h, true);
    EXPECT_TRUE(contains(html, "Camera Device Information</font></caption>"));
    EXPECT_FALSE(contains(html, "Lens Data Information</font></caption>"));
    EXPECT_TRUE(contains(html, "Focus distance        : --\n"));
    EXPECT_TRUE(contains(html, "Reel name : --\n"));
}

TEST(KivoImageSections, RootTable)
{
    KivoFileHeaderV3 h = resetHeader();
    RootInformation& r = h.rootInformation;
    // A reset root passes all four tests, and the whole table is compared to fix the order of
    // rows: byte order, magic, size, version.
    EXPECT_EQ("<table border=\"1\" cellpadding=\"1\" cellspacing=\"2\" align=\"center\"><caption><font "
              "color=\"white\">Root Information</font></caption><thead><tr><th>Parameter</th><th>Value</"
              "th><th>Analysis</th></tr></thead><tbody>"
              "<tr><td>Byte Order</td><td align=\"center\"> little endian" +
                  std::string(OK_CELL) +
                  "</td></tr>"
                  "<tr><td>Magic number</td><td align=\"center\"> KIVO" +
                  OK_CELL +
                  "</td></tr>"
                  "<tr><td>Header Size</td><td align=\"center\"> 4096" +
                  OK_CELL +
                  "</td></tr>"
                  "<tr><td>Header Version</td><td align=\"center\"> 3" +
                  OK_CELL + "</td></tr></tbody></table>",
              asTextComparison(r, r));
    // A big-endian mark and a wrong magic are warnings in yellow, while a missing version is an
    // error in red. All of them appear together, unlike checkKivoFile, which stops at the first
    // problem.
    r.byteOrder = KIVO_BIGEND;
    r.headerVersion = UNSET;
    r.magic = 1;
    const std::string bad = asTextComparison(r, r);
    EXPECT_TRUE(contains(bad, "<font color=\"yellow\">Big endian byte order is not supported yet.</font>"));
    EXPECT_TRUE(contains(bad, "<font color=\"yellow\">Magic Number should be KIVO_MAGIC = 0x4F56494B.</font>"));
    EXPECT_TRUE(contains(bad, "<font color=\"red\">Header version is not specified. This field should be set and "
                              "equal to 3</font>"));
    // The copy carries the same wrong values, but the change table does not judge them and stays
    // empty.
    RootInformation other = r;
    EXPECT_EQ("<table border=\"1\" cellpadding=\"1\" cellspacing=\"2\" align=\"center\"><caption><font "
              "color=\"white\">Root Information</font></caption><thead><tr><th>Parameter</th><th>Value</"
              "th><th>Change</th></tr></thead><tbody></tbody></table>",
              asTextComparison(r, other));
}

TEST(KivoImageSections, ImageDataTable)
{
    KivoFileHeaderV3 h = resetHeader();
    ImageDataInformation& d = h.imageDataInformation;
    // A consistent section: 2880 x 1620 pixels at 12 bits are 6998400 bytes, and with the offset
    // of 4096 the file has 7002496.
    d.imageWidth = 2880;
    d.imageHeight = 1620;
    d.dataType = 1;
    d.dataSpace = 1;
    d.fullImage = {0, 0, 2880, 1620};
    d.activeImage = {0, 0, 2880, 1620};
    d.imageDataOffset = 4096;
    d.imageDataSize = 6998400;
    std::string good = asTextComparison(d, d);
    size_t oks = 0;
    // Counts the green marks by restarting the search one character after each hit. Eight are
    // expected, one for each field set above.
    for (size_t p = good.find("  OK   "); p != std::string::npos; p = good.find("  OK   ", p + 1))
        ++oks;
    EXPECT_EQ(8u, oks);
    EXPECT_FALSE(contains(good, "File size"));
    EXPECT_TRUE(contains(good, "<tr><td>Full image    </td><td align=\"center\"> top-left : (0,0) width = 2880 pixels, "
                               "height = 1620 pixels " +
                                   std::string(OK_CELL) + "</td></tr>"));

    // One byte less is enough to trigger the size check. Both sides of the sum are printed:
    // 7002496 from the geometry and 7002495 from offset plus data size.
    d.imageDataSize = 6998399;
    EXPECT_TRUE(
        contains(asTextComparison(d, d),
                 "</tbody><tr><td></td><td align=\"center\"> <font color=\"red\">File size 2880 x 1620 x 12 bpp "
                 "+ 4096 = 7002496 is not the same as image data offset 4096 + image data size 6998399 = "
                 "7002495</font></td></tr></table>"));

    d.imageDataSize = 6998400;
    // One pixel below the limit of 2880. The full image is still 2880 wide, so just its height
    // draws a complaint below.
    d.imageWidth = 2879;
    d.fullImage.height = 1000;
    // Both sides of the active area are now too small, and the two messages share one cell, joined
    // by a full stop.
    d.activeImage.width = 2000;
    d.activeImage.height = 1000;
    // An unknown type has 0 bits per pixel. The computed file size therefore shrinks to the offset
    // of 4096 and the size check fails as well.
    d.dataType = 3;
    std::string bad = asTextComparison(d, d);
    EXPECT_TRUE(contains(bad, "<font color=\"red\">Image width is less than 2880.</font>"));
    EXPECT_TRUE(contains(bad, "Data type is neither KIVO_IT_BAYER12BITPACKED, nor KIVO_IT_BAYER12BITIN16BITLSB, nor "
                              "KIVO_IT_BAYER16BIT."));
    EXPECT_TRUE(contains(bad, "height = 1000 pixels <font color=\"red\">. Full image height is smaller than total "
                              "image height</font></td></tr>"));
    EXPECT_TRUE(contains(bad, "<tr><td>Active image    </td><td align=\"center\"> top-left : (0,0) width = 2000 "
                              "pixels, height = 1000 pixels </td><td align=\"center\"> <font color=\"red\">Active "
                              "image width is smaller than total image width</font><font color=\"red\">. Active image "
                              "height is smaller than total image height</font></td></tr>"));
    EXPECT_TRUE(contains(bad, "File size 2879 x 1620 x 0 bpp + 4096 = 4096 is not the same"));

    // In a change table the active image row is printed although both sides are equal, while an
    // unchanged data space is left out and the size check is not made.
    ImageDataInformation other = d;
    const std::string change = asTextComparison(d, other);
    EXPECT_TRUE(contains(change, "<th>Change</th>"));
    EXPECT_TRUE(contains(change, "<tr><td>Active image   </td><td align=\"center\"> top-left"));
    EXPECT_FALSE(contains(change, "Data space"));
    EXPECT_FALSE(contains(change, "File size"));
    // The special text has nothing to say about equal sections and returns an empty string.
    EXPECT_EQ("", asTextComparisonSpecialText(d, other));
}

TEST(KivoImageSections, ImageContentAnalysis)
{
    KivoFileHeaderV3 h = resetHeader();
    ImageContentInformation& c = h.imageContentInformation;
    c.colorProcessingVersion = 3;
    c.exposureIndex = 800;
    c.whiteBalance = 5600;
    // 6 is the first code after the known color spaces 0 to 5. It prints as unknown and is marked
    // red.
    c.targetColorRendering = 6;
    // The lower end of the accepted range, which is 100 to 300 with both limits included.
    c.sharpness = 100;
    c.pixelAspectRatio = 0.5f;
    // The third argument goes into a red row after the table body and is inserted as given, angle
    // brackets included, so a caller has to escape it beforehand. With a null pointer the row is
    // left out.
    std::string a = asTextComparison(c, c, "Look <title>");
    EXPECT_TRUE(contains(a, std::string("<tr><td>Exposure index </td><td align=\"center\"> 800 ASA ") + OK_CELL));
    EXPECT_TRUE(contains(a, std::string("<tr><td>White balance</td><td align=\"center\"> 5600K") + OK_CELL));
    EXPECT_TRUE(contains(a, "<tr><td>Target color rendering</td><td align=\"center\"> unknown</td><td "
                            "align=\"center\"> <font color=\"red\">Target color space is not known.</font></td></tr>"));
    EXPECT_TRUE(contains(a, std::string("<tr><td>Sharpness     </td><td align=\"center\"> 100") + OK_CELL));
    EXPECT_TRUE(contains(a, "<font color=\"yellow\">Pixel aspect ratio is usually between 1 and 2.</font>"));
    EXPECT_TRUE(contains(a, "</tbody><tr><td><font color=\"red\">Look <title></font></table>"));

    // The nearest values outside either limit, so a range test that is off by one would be caught.
    for (U32 s : {99u, 301u})
    {
        c.sharpness = s;
        EXPECT_TRUE(contains(asTextComparison(c, c, nullptr), "Sharpness should be between 100 and 300."));
    }
    c.sharpness = 300;
    EXPECT_FALSE(contains(asTextComparison(c, c, nullptr), "Sharpness should"));
    // An unset sharpness gets a message of its own in yellow, and is not treated as a number far
    // above 300.
    c.sharpness = UNSET;
    EXPECT_TRUE(contains(asTextComparison(c, c, nullptr), "<font color=\"yellow\">Sharpness is not specified. This "
                                                          "field would be better set between 100 and 300.</font>"));
    // Writes the unset pattern into the float byte by byte, because an assignment would convert a
    // number.
    std::memset(&c.pixelAspectRatio, 0xFF, 4);
    EXPECT_TRUE(contains(asTextComparison(c, c, nullptr),
                         "<font color=\"red\">Pixel Aspect Ratio is not specified. This field should be set.</font>"));
    EXPECT_TRUE(contains(asTextComparison(c, c, nullptr), "</tbody></table>"));
}

TEST(KivoImageSections, ImageContentChanges)
{
    KivoFileHeaderV3 ha = resetHeader();
    ImageContentInformation& a = ha.imageContentInformation;
    // Equal starting values for both headers. The fields not assigned here remain unset on both
    // sides.
    a.greenTintFactor = 1.0f;
    a.whiteBalanceFactorR = 1.0f;
    a.printerLights = {25, 25, 25};
    a.sharpness = 150;
    a.targetColorRendering = 0;
    std::strcpy(a.lookFile, "day.look");
    KivoFileHeaderV3 hb = ha;
    ImageContentInformation& b = hb.imageContentInformation;

    // Differences of 0.00005 in the tint and 0.05 in the printer light are within tolerance. Their
    // rows appear with the first value and without a change cell.
    b.greenTintFactor = 1.00005f;
    b.printerLights.green = 25.05f;
    // The title belongs to the analysis and is dropped when two objects are compared.
    std::string change = asTextComparison(a, b, "ignored");
    EXPECT_TRUE(contains(change, "<th>Change</th>"));
    EXPECT_TRUE(contains(change, "<tr><td>Green Tint factor </td><td align=\"center\"> 1.000000</td></tr>"));
    EXPECT_TRUE(contains(change, "<tr><td>PrinterLights (r/g/b)</td><td align=\"center\"> 25 / 25 / 25</td></tr>"));
    EXPECT_FALSE(contains(change, "ignored"));

    // Now the changes exceed the tolerances. The new tint is written with two decimals although
    // the old one has six, whereas the white balance factor uses six for both.
    b.greenTintFactor = 1.5f;
    b.whiteBalanceFactorR = 1.25f;
    b.printerLights.green = 25.2f;
    // A value that disappears is a change too, and the new cell shows the raw number 4294967295
    // and not dashes.
    b.sharpness = UNSET;
    b.targetColorRendering = 1;
    // The new file name is escaped in the change cell like any other text taken from the header.
    std::strcpy(b.lookFile, "n<ght>");
    change = asTextComparison(a, b, nullptr);
    EXPECT_TRUE(contains(change, "<tr><td>Green Tint factor </td><td align=\"center\"> 1.000000</td><td "
                                 "align=\"center\"> <font color=\"yellow\">1.50</font></td></tr>"));
    EXPECT_TRUE(contains(change, "<td align=\"center\"> <font color=\"yellow\">1.250000</font></td></tr>"));
    EXPECT_TRUE(contains(change, "<tr><td>Sharpness     </td><td align=\"center\"> 150</td><td align=\"center\"> "
                                 "<font color=\"yellow\">4294967295</font></td></tr>"));
    EXPECT_TRUE(contains(change, "<tr><td>Target color rendering</td><td align=\"center\"> Rec709</td><td "
                                 "align=\"center\"> <font color=\"yellow\">DciP3 </font></td></tr>"));
    EXPECT_TRUE(contains(change, "<font color=\"yellow\">n&lt;ght&gt;</font>"));
    EXPECT_TRUE(contains(change, "<td align=\"center\"> <font color=\"yellow\">25 / 25.2 / 25</font></td></tr>"));
    // Unset on both sides: the row is printed with dashes and without a change.
    EXPECT_TRUE(contains(change, "<tr><td>Black level </td><td align=\"center\"> --</td></tr>"));

    // The plain form puts old and new value behind each other, separated by tabs. The pixel aspect
    // ratio is unset on both sides and still gets a second column: the pattern is a NaN, which
    // does not compare equal even to itself. Its text with the minus sign is the way glibc prints
    // a NaN whose sign bit is set.
    EXPECT_EQ("Color Processing Version:\t--\n"
              "WhiteBalance:\t-- K\n"
              "Green Tint factor:\t1.000000\t1.50\n"
              "Exposure index: \t-- ASA\n"
              "Target color rendering:\tRec709\tDciP3\n"
              "Sharpness:\t\t150\t4294967295\n"
              "Pixel Aspect Ratio:\t--\t-nan",
              asTextComparisonSpecialText(a, b));
}
