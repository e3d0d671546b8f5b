#include "FileIo/Kivo/KivoImageSectionReports.h"

#include <cstring>
#include <iomanip>
#include <sstream>
#include <strings.h>

#include "FileIo/Kivo/KivoCameraLensReports.h"
#include "FileIo/Kivo/KivoClipSoundReports.h"
#include "FileIo/Kivo/KivoHeaderCodes.h"
#include "foundation/StringUtil.h"

namespace Kivo
{
namespace
{
const char* const yellow_html = "<font color=\"yellow\">";

void tableHead(std::ostringstream& s, const char* title, bool sameObject)
{
    s << html_table_open << title << "</font></caption>"
      << "<thead><tr><th>Parameter</th><th>Value</th><th>" << (sameObject ? "Analysis" : "Change")
      << "</th></tr></thead>"
      << "<tbody>";
}

std::string ok()
{
    return html_middle + font_ok_html + font_end_html;
}

std::string warning(const char* message)
{
    return html_middle + font_warning_html + message + font_end_html;
}

std::string error(const char* message)
{
    return html_middle + font_error_html + message + font_end_html;
}

void analysisRow(std::ostringstream& s, const char* label, const std::string& value, const std::string& verdict)
{
    s << html_pre << label << html_middle << value << verdict << html_post;
}

void plainRow(std::ostringstream& s, const char* label, const std::string& value)
{
    s << html_pre << label << html_middle << value << html_post;
}

// A change row: a's value, and b's in yellow when it differs.
void changeRow(std::ostringstream& s, const char* label, const std::string& value, bool differs,
               const std::string& other, const char* close = "</font>")
{
    s << html_pre << label << html_middle << value;
    if (differs)
        s << html_middle << yellow_html << other << close;
    s << html_post;
}

std::string unsignedText(const U32& word)
{
    return asprintf("%u", word);
}

bool floatsDiffer(R32 a, R32 b)
{
    return !(a == b);
}

std::string lookFileText(const ImageContentInformation& c)
{
    return textFieldAsHtml(c.lookFile, sizeof(c.lookFile));
}

// Area row of the image data analysis (full or active image).
void areaRow(std::ostringstream& s, const char* label, const char* name, const SensorArea& area,
             const ImageDataInformation& d)
{
    s << html_pre << label << html_middle << asText(area);
    if (!wordIsSet(&area, sizeof(area)))
    {
        s << error((std::string(name) + " size is not specified. This field should be set.").c_str());
    }
    else if (area.width < d.imageWidth)
    {
        s << html_middle << font_error_html << name << " width is smaller than total image width" << font_end_html;
        if (area.height < d.imageHeight)
            s << font_error_html << ". " << name << " height is smaller than total image height" << font_end_html;
    }
    else if (area.height < d.imageHeight)
    {
        s << font_error_html << ". " << name << " height is smaller than total image height" << font_end_html;
    }
    else
    {
        s << ok();
    }
    s << html_post;
}

unsigned bitsPerPixel(U32 dataType)
{
    if (dataType == KIVO_IT_BAYER12BITPACKED)
        return 12;
    if (dataType == KIVO_IT_BAYER12BITIN16BITLSB || dataType == KIVO_IT_BAYER16BIT)
        return 16;
    return 0;
}
} // namespace

std::string asText(const RootInformation& root)
{
    std::ostringstream s;
    s << "Magic Number  : " << magicNumberAstext(root.magic) << "\n";
    s << "Byte order    : " << byteOrderAstext(root.byteOrder) << "\n";
    s << "Header size   : " << asText(root.headerSize) << " bytes"
      << "\n";
    s << "Header Version: " << asText(root.headerVersion) << "\n";
    return s.str();
}

std::string asText(const ImageDataInformation& d)
{
    std::ostringstream s;
    s << "Total Image width : " << asText(d.imageWidth) << " pixels"
      << "\n";
    s << "Total Image height: " << asText(d.imageHeight) << " pixels"
      << "\n";
    s << "Data type         : " << dataTypeAsText(d.dataType) << "\n";
    s << "Full image        : " << asText(d.fullImage) << "\n";
    s << "Active image      : " << asText(d.activeImage) << "\n";
    s << "Image data offset : " << asText(d.imageDataOffset) << " bytes"
      << "\n";
    s << "Image data size   : " << asText(d.imageDataSize) << " bytes"
      << "\n";
    return s.str();
}

std::string asText(const ImageContentInformation& c)
{
    std::ostringstream s;
    s << "Color Processing Version            : " << asText(c.colorProcessingVersion) << "\n";
    s << "White balance                       : " << asText(c.whiteBalance) << " K"
      << "\n";
    s << "White balance R factor              : " << asText(c.whiteBalanceFactorR) << "\n";
    s << "White balance G factor              : " << asText(c.whiteBalanceFactorG) << "\n";
    s << "White balance B factor              : " << asText(c.whiteBalanceFactorB) << "\n";
    s << "Green Tint factor                   : " << asText(c.greenTintFactor) << "\n";
    s << "White balance was applied in camera : " << wbAppliedAsText(c.whiteBalanceApplied) << "\n";
    s << "Exposure index                      : " << asText(c.exposureIndex) << " ASA"
      << "\n";
    s << "Black level                         : " << asText(c.blackLevel) << " code values"
      << "\n";
    s << "White level                         : " << asText(c.whiteLevel) << " code values"
      << "\n";
    s << "Highlight desaturation gain         : " << asText(c.highlightDesaturationGain) << "\n";
    s << "Highlight desaturation offset       : " << asText(c.highlightDesaturationOffset) << "\n";
    s << "Highlight desaturation              ? " << highlightDesatFlagAsText(c.highlightDesaturation) << "\n";
    s << "Target color rendering              : " << colorSpaceAsText(c.targetColorRendering) << "\n";
    s << "Look file                           : " << textFieldAsText(c.lookFile, sizeof(c.lookFile)) << "\n";
    s << "Sharpness                           : " << asText(c.sharpness) << "\n";
    s << "Pixel Aspect Ratio                  : " << asText(c.pixelAspectRatio) << "\n";
    s << "Image is flipped                    ? " << flipAsText(c.flip) << "\n";
    s << "Look LUT mode                       : " << lutModeAsText(c.lookLutMode) << "\n";
    s << "Look LUT offset                     : " << asText(c.lookLutOffset) << " bytes"
      << "\n";
    s << "Look LUT size                       : " << asText(c.lookLutSize) << " bytes"
      << "\n";
    s << "Look LUT CRC                        : " << asText(c.lookLutCrc) << "\n";
    return s.str();
}

std::string asText(const R32Rgb& rgb)
{
    if (!wordIsSet(&rgb, sizeof(rgb)))
        return "--";
    std::ostringstream s;
    s << (double)rgb.red << " / " << (double)rgb.green << " / " << (double)rgb.blue;
    return s.str();
}

std::string asText(const KivoFileHeaderV3& header, bool html)
{
    std::ostringstream s;
    s << asText(header.rootInformation) << "\n";
    s << asText(header.imageDataInformation) << "\n";
    s << asText(header.imageContentInformation) << "\n";
    s << asText(header.cameraDeviceInformation, false, html) << "\n";
    s << asText(header.lensDataInformation, false) << "\n";
    s << asText(header.vfxInformation, false) << "\n";
    s << asText(header.clipInformation, false) << "\n";
    s << asText(header.soundInformation) << "\n";
    return s.str();
}

std::string asTextComparison(const RootInformation& a, const RootInformation& b)
{
    const bool same = &a == &b;
    std::ostringstream s;
    tableHead(s, "Root Information", same);
    if (same)
    {
        analysisRow(s, "Byte Order", byteOrderAstext(a.byteOrder),
                    !wordIsSet(a.byteOrder)
                        ? error("Byte order is not specified. This field should be set and equal to KIVO_LITTLEEND")
                    : a.byteOrder == KIVO_BIGEND ? warning("Big endian byte order is not supported yet.")
                                                 : ok());
        analysisRow(s, "Magic number", magicNumberAstext(a.magic),
                    !wordIsSet(a.magic)
                        ? error("Magic number is not specified. This field should be set and equal to KIVO_MAGIC")
                    : a.magic == KIVO_MAGIC ? ok()
                                            : warning("Magic Number should be KIVO_MAGIC = 0x4F56494B."));
        analysisRow(s, "Header Size", asText(a.headerSize),
                    !wordIsSet(a.headerSize)
                        ? error("Header size is not specified. This field should be set and equal to 4096")
                    : a.headerSize == KIVO_HEADER_SIZE_V3 ? ok()
                                                          : warning("Header size should be 4096."));
        analysisRow(s, "Header Version", asText(a.headerVersion),
                    !wordIsSet(a.headerVersion)
                        ? error("Header version is not specified. This field should be set and equal to 3")
                    : a.headerVersion == 3 ? ok()
                                           : warning("Header version should be 3."));
    }
    s << "</tbody>"
      << "</table>";
    return s.str();
}

std::string asTextComparison(const ImageDataInformation& a, const ImageDataInformation& b)
{
    const bool same = &a == &b;
    std::ostringstream s;
    tableHead(s, "Image Data Information", same);
    if (!same)
    {
        plainRow(s, "Total Image width ", asText(a.imageWidth) + " pixels");
        plainRow(s, "Total Image height ", asText(a.imageHeight) + " pixels");
        plainRow(s, "Raw data type ", dataTypeAsText(a.dataType));
        plainRow(s, "Full image    ", asText(a.fullImage));
        plainRow(s, "Active image   ", asText(a.activeImage));
        plainRow(s, "Image data offset ", asText(a.imageDataOffset));
        plainRow(s, "Image data size  ", asText(a.imageDataSize));
        s << "</tbody>"
          << "</table>";
        return s.str();
    }

    analysisRow(s, "Total Image width ", asText(a.imageWidth) + " pixels",
                !wordIsSet(a.imageWidth) ? error("Image width is not specified. This field should be set (e.g 2880)")
                : a.imageWidth < 2880    ? error("Image width is less than 2880.")
                                         : ok());
    analysisRow(s, "Total Image height ", asText(a.imageHeight) + " pixels",
                !wordIsSet(a.imageHeight) ? error("Image height is not specified. This field should be set (e.g 1620)")
                : a.imageHeight < 1620    ? error("Image height is less than 1620.")
                                          : ok());
    const bool knownType = a.dataType == KIVO_IT_BAYER12BITPACKED || a.dataType == KIVO_IT_BAYER12BITIN16BITLSB ||
                           a.dataType == KIVO_IT_BAYER16BIT;
    analysisRow(s, "Raw data type ", dataTypeAsText(a.dataType),
                !wordIsSet(a.dataType)
                    ? error("Data type is not specified. This field should be set (e.g KIVO_IT_BAYER12BITPACKED)")
                : knownType ? ok()
                            : error("Data type is neither KIVO_IT_BAYER12BITPACKED, nor KIVO_IT_BAYER12BITIN16BITLSB, "
                                    "nor KIVO_IT_BAYER16BIT."));
    analysisRow(s, "Data space", dataSpaceAsText(a.dataSpace),
                !wordIsSet(a.dataSpace)
                    ? error("Data space is not specified. This field should be set (e.g KIVO_DS_LINEAR)")
                : (a.dataSpace == KIVO_DS_LINEAR || a.dataSpace == KIVO_DS_LOGNORVA_1)
                    ? ok()
                    : error("Data space is neither KIVO_DS_LINEAR, nor KIVO_DS_LOGNORVA_1."));
    areaRow(s, "Full image    ", "Full image", a.fullImage, a);
    areaRow(s, "Active image    ", "Active image", a.activeImage, a);
    analysisRow(s, "Image data offset ", asText(a.imageDataOffset),
                !wordIsSet(a.imageDataOffset) ? error("Image data offset is not specified. This field should be set.")
                : a.imageDataOffset < KIVO_HEADER_SIZE_V3
                    ? error("Image data offset is smaller than the 4096 bytes of header.")
                    : ok());
    analysisRow(s, "Image data size  ", asText(a.imageDataSize),
                !wordIsSet(a.imageDataSize) ? error("Image data size is not specified. This field should be set.")
                : a.imageDataSize == 0      ? error("Image data size is 0.")
                                            : ok());
    s << "</tbody>";

    // Unsigned 32-bit on purpose: the row shows what the header's own words add up to.
    const U32 bits = bitsPerPixel(a.dataType);
    const U32 expected = a.imageWidth * a.imageHeight * bits / 8 + KIVO_HEADER_SIZE_V3;
    const U32 sum = a.imageDataOffset + a.imageDataSize;
    if (sum != expected)
    {
        s << html_pre << html_middle << font_error_html << "File size " << a.imageWidth << " x " << a.imageHeight
          << " x " << bits << " bpp + 4096 = " << expected << " is not the same as image data offset "
          << a.imageDataOffset << " + image data size " << a.imageDataSize << " = " << sum << font_end_html
          << html_post;
    }
    s << "</table>";
    return s.str();
}

std::string asTextComparison(const ImageContentInformation& a, const ImageContentInformation& b, const char* title)
{
    const bool same = &a == &b;
    std::ostringstream s;
    s << std::fixed << std::setprecision(2);
    tableHead(s, "Image Content Information", same);
    if (same)
    {
        const U32 cpv = a.colorProcessingVersion;
        analysisRow(s, "Color Processing Version", asText(cpv),
                    (cpv == 1 || cpv == 3 || cpv == 4) ? ok()
                    : !wordIsSet(cpv) ? error("Color Processing Version is not specified. This field should be set "
                                              "and equal to 1, 3 or 4")
                                      : error("Color Processing Version should be 1, 3 or 4."));
        analysisRow(s, "Exposure index ", asText(a.exposureIndex) + " ASA ",
                    wordIsSet(a.exposureIndex) ? ok()
                                               : error("Exposure index is not specified. This field should be set."));
        analysisRow(s, "White balance", asText(a.whiteBalance) + "K",
                    wordIsSet(a.whiteBalance) ? ok()
                                              : error("White balance is not specified. This field should be set."));
        const std::string space = colorSpaceAsText(a.targetColorRendering);
        analysisRow(
            s, "Target color rendering", space,
            !wordIsSet(a.targetColorRendering) ? error("Target color space is not specified. This field should be set.")
            : (space == "--" || strcasecmp(space.c_str(), "unknown") == 0) ? error("Target color space is not known.")
                                                                           : ok());
        analysisRow(s, "Sharpness     ", asText(a.sharpness),
                    !wordIsSet(a.sharpness)
                        ? warning("Sharpness is not specified. This field would be better set between 100 and 300.")
                    : (a.sharpness >= 100 && a.sharpness <= 300) ? ok()
                                                                 : error("Sharpness should be between 100 and 300."));
        const R32 par = a.pixelAspectRatio;
        analysisRow(s, "Pixel Aspect Ratio  ", asText(par),
                    !wordIsSet(par)        ? error("Pixel Aspect Ratio is not specified. This field should be set.")
                    : (par < 1 || par > 2) ? warning("Pixel aspect ratio is usually between 1 and 2.")
                                           : ok());
        s << "</tbody>";
        if (title)
            s << html_pre << font_error_html << title << font_end_html;
        s << "</table>";
        return s.str();
    }

    changeRow(s, "Highlight Desaturation", highlightDesatFlagAsText(a.highlightDesaturation), false, "");
    changeRow(s, "Color Processing Version", asText(a.colorProcessingVersion),
              a.colorProcessingVersion != b.colorProcessingVersion, unsignedText(b.colorProcessingVersion));
    changeRow(s, " Exposure index ", asText(a.exposureIndex) + " ASA ", a.exposureIndex != b.exposureIndex,
              unsignedText(b.exposureIndex) + " ASA ");
    changeRow(s, "White balance", asText(a.whiteBalance) + "K", a.whiteBalance != b.whiteBalance,
              unsignedText(b.whiteBalance) + " K");

    s << html_pre << "Green Tint factor " << html_middle << asText(a.greenTintFactor);
    if (!compareR32(a.greenTintFactor, b.greenTintFactor, 0.0001f))
        s << html_middle << yellow_html << (double)b.greenTintFactor << "</font>";
    s << html_post;

    s << html_pre << "White balance R factor " << html_middle << asText(a.whiteBalanceFactorR);
    if (!compareR32(a.whiteBalanceFactorR, b.whiteBalanceFactorR, 0.0001f))
        s << html_middle << yellow_html << std::setprecision(6) << (double)b.whiteBalanceFactorR << "</font>";
    s << html_post;

    changeRow(s, "White balance G factor ", asText(a.whiteBalanceFactorG),
              !compareR32(a.whiteBalanceFactorG, b.whiteBalanceFactorG, 0.0001f), asText(b.whiteBalanceFactorG));
    changeRow(s, "White balance B factor ", asText(a.whiteBalanceFactorB),
              !compareR32(a.whiteBalanceFactorB, b.whiteBalanceFactorB, 0.0001f), asText(b.whiteBalanceFactorB));
    changeRow(s, "White balance was applied in camera ", wbAppliedAsText(a.whiteBalanceApplied), false, "");
    changeRow(s, "Black level ", asText(a.blackLevel) + (wordIsSet(a.blackLevel) ? " code values " : ""), false, "");
    changeRow(s, "White level ", asText(a.whiteLevel) + (wordIsSet(a.whiteLevel) ? " code values " : ""), false, "");
    changeRow(s, "Highlight desaturation gain ", asText(a.highlightDesaturationGain), false, "");
    changeRow(s, "Highlight desaturation offset ", asText(a.highlightDesaturationOffset), false, "");
    changeRow(s, "Target color rendering", colorSpaceAsText(a.targetColorRendering),
              a.targetColorRendering != b.targetColorRendering, colorSpaceAsText(b.targetColorRendering), " </font>");
    changeRow(s, "Sharpness     ", asText(a.sharpness), a.sharpness != b.sharpness, unsignedText(b.sharpness));
    changeRow(s, "Pixel Aspect Ratio  ", asText(a.pixelAspectRatio),
              floatsDiffer(a.pixelAspectRatio, b.pixelAspectRatio), asText(b.pixelAspectRatio));
    changeRow(s, "Image flipped ", flipAsText(a.flip), false, "");
    changeRow(s, "Look file  ", lookFileText(a), lookFileText(a) != lookFileText(b), lookFileText(b));
    changeRow(s, "Look LUT mode ", lutModeAsText(a.lookLutMode), a.lookLutMode != b.lookLutMode,
              lutModeAsText(b.lookLutMode));
    changeRow(s, "Look LUT offset ", asText(a.lookLutOffset) + " bytes", a.lookLutOffset != b.lookLutOffset,
              asText(b.lookLutOffset));
    changeRow(s, "Look LUT size  ", asText(a.lookLutSize) + " bytes", a.lookLutSize != b.lookLutSize,
              asText(b.lookLutSize));
    changeRow(s, "Look LUT CRC    ", asText(a.lookLutCrc), a.lookLutCrc != b.lookLutCrc, asText(b.lookLutCrc));
    changeRow(s, "Linear saturation  ", asText(a.linearSaturation),
              floatsDiffer(a.linearSaturation, b.linearSaturation), asText(b.linearSaturation));
    changeRow(s, "CDL Slope (r/g/b)", asText(a.cdlSlope), !compareR32Rgb(a.cdlSlope, b.cdlSlope, 0.0001f),
              asText(b.cdlSlope));
    changeRow(s, "CDL Offset  (r/g/b)", asText(a.cdlOffset), !compareR32Rgb(a.cdlOffset, b.cdlOffset, 0.0001f),
              asText(b.cdlOffset));
    changeRow(s, "CDL Power (r/g/b)", asText(a.cdlPower), !compareR32Rgb(a.cdlPower, b.cdlPower, 0.0001f),
              asText(b.cdlPower));
    changeRow(s, "PrinterLights (r/g/b)", asText(a.printerLights),
              !compareR32Rgb(a.printerLights, b.printerLights, 0.1f), asText(b.printerLights));
    s << "</tbody>"
      << "</table>";
    return s.str();
}

std::string asTextComparisonSpecialText(const ImageContentInformation& a, const ImageContentInformation& b)
{
    std::ostringstream s;
    s << std::fixed << std::setprecision(2);
    s << "Color Processing Version:\t" << asText(a.colorProcessingVersion);
    if (a.colorProcessingVersion != b.colorProcessingVersion)
        s << "\t" << asText(b.colorProcessingVersion);
    s << "\n";
    s << "WhiteBalance:\t" << asText(a.whiteBalance) << " K";
    if (a.whiteBalance != b.whiteBalance)
        s << "\t" << asText(b.whiteBalance) << " K";
    s << "\n";
    s << "Green Tint factor:\t" << asText(a.greenTintFactor);
    if (floatsDiffer(a.greenTintFactor, b.greenTintFactor))
        s << "\t" << (double)b.greenTintFactor;
    s << "\n";
    s << "Exposure index: \t" << asText(a.exposureIndex) << " ASA";
    if (a.exposureIndex != b.exposureIndex)
        s << "\t" << asText(b.exposureIndex) << " ASA";
    s << "\n";
    s << "Target color rendering:\t" << colorSpaceAsText(a.targetColorRendering);
    if (a.targetColorRendering != b.targetColorRendering)
        s << "\t" << colorSpaceAsText(b.targetColorRendering);
    s << "\n";
    s << "Sharpness:\t\t" << asText(a.sharpness);
    if (a.sharpness != b.sharpness)
        s << "\t" << unsignedText(b.sharpness);
    s << "\n";
    s << "Pixel Aspect Ratio:\t" << asText(a.pixelAspectRatio);
    if (floatsDiffer(a.pixelAspectRatio, b.pixelAspectRatio))
        s << "\t" << (double)b.pixelAspectRatio;
    return s.str();
}

std::string asTextComparisonSpecialText(const ImageDataInformation&, const ImageDataInformation&)
{
    return std::string();
}
} // namespace Kivo
