#ifndef FILEIO_KIVO_KIVOHEADERCODES_H
#define FILEIO_KIVO_KIVOHEADERCODES_H

#include <cstddef>
#include <string>

#include "FileIo/Kivo/KivoFileHeader.h"

// Texts of the coded KIVORAW header fields and the values of those texts, the unset tests
// and the building blocks shared by the header reports. Stateless.
namespace Kivo
{
// ---- unset tests: true when the field is set (not all bits 1)
bool wordIsSet(const U32& word);
bool wordIsSet(const R32& word);
bool wordIsSet(const double& word);
bool wordIsSet(const long double& word);
bool wordIsSet(const unsigned char& byte);
bool wordIsSet(const void* record, size_t byteCount);
bool stringIsSet(const char* field, int width);

// Text of a text field of the given width: up to its first NUL, never past the field; "--" when unset.
std::string textFieldAsText(const char* field, int width);
// The same, escaped for an HTML report.
std::string textFieldAsHtml(const char* field, int width);
// Text with &, <, >, " and ' replaced by their HTML entities.
std::string htmlEscaped(const std::string& text);

// ---- value to text ("--" when unset unless said otherwise)
std::string magicNumberAstext(const U32& value);
std::string byteOrderAstext(const U32& value);
std::string dataTypeAsText(const U32& value);
std::string dataSpaceAsText(const U32& value);
std::string wbAppliedAsText(const U32& value);
std::string highlightDesatFlagAsText(const U32& value);
std::string colorSpaceAsText(const U32& value);
std::string flipAsText(const U32& value);
std::string lutModeAsText(const U32& value);
std::string camTypeIdAsText(const U32& value);
std::string masterFlagAsText(const U32& value);
std::string channelInfoAsText(const U32& value);
std::string circleTakeAsText(const U32& value);
std::string filterAsText(const U32& value);
std::string focusUnitAsString(const U32& value);

std::string fpsAsText(const U32& value);
std::string shutterAngleAsText(const U32& value);
std::string exposureTimeAsText(const U32& value);
std::string camAngleAsText(const U32& value);
std::string camPosAsText(const U32& value);

std::string ND_FilterAsText(const R32& value);
std::string apertureAsText(const R32& value);

std::string cameraIdAsText(const U32& value);
std::string camIndexAsText(const U32& value);

std::string asText(const U32& value);
std::string asText(const R32& value);
std::string asText(const SensorArea& area);

// ---- text to value (0xFFFFFFFF for "--" and unrecognised texts unless said otherwise)
U32 textAsMagic(const std::string& text);
U32 textAsByteOrder(const std::string& text);
U32 textAsDataType(const std::string& text);
U32 textAsDataSpace(const std::string& text);
U32 textAsWBApplied(const std::string& text);
U32 textAsHighlightDesatFlag(const std::string& text);
U32 textAsColorSpace(const std::string& text);
U32 textAsFlip(const std::string& text);
U32 textAsLutMode(const std::string& text);
U32 textAsCamTypeId(const std::string& text);
U32 textAsMasterFlag(const std::string& text);
U32 textAsChannelInfo(const std::string& text);
U32 textAsCircleTake(const std::string& text);
U32 textAsFps(const std::string& text);
U32 textAsShutterAngle(const std::string& text);
U32 textAsExposureTime(const std::string& text);
U32 textAsFocusUnit(const std::string& text);
U32 textAsCameraId(const std::string& text);
U32 textAsCamIndex(const std::string& text);

// ---- comparisons
// True when b lies strictly between a - tolerance and a + tolerance.
bool compareR32(R32 a, R32 b, R32 tolerance);
bool compareR32Rgb(const R32Rgb& a, const R32Rgb& b, R32 tolerance);

// ---- report building blocks
extern const std::string html_pre;
extern const std::string html_middle;
extern const std::string html_post;
extern const std::string font_error_html;
extern const std::string font_warning_html;
extern const std::string font_ok_html;
extern const std::string font_end_html;

// Opening of every HTML report table up to the caption text.
extern const std::string html_table_open;
// Head row of a two-column parameter listing.
extern const char* const html_head_listing;
} // namespace Kivo

#endif
