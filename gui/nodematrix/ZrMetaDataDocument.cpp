/*
 * Turns an image's file header into an HTML page with six linked sections, plus short special
 * texts for the clip, the time code and the changed values. header() and whiteBalanceText() fetch
 * the inputs from a metadata map, and build() assembles the page. Image content and image data are
 * shown as comparisons: the header's values against working copies that carry the white balance
 * gains and the raw-development settings. The header itself is not modified.
 */
#include "gui/nodematrix/ZrMetaDataDocument.h"

#include "FileIo/Kivo/KivoCameraLensReports.h"
#include "FileIo/Kivo/KivoClipSoundReports.h"
#include "FileIo/Kivo/KivoFileHeader.h"
#include "FileIo/Kivo/KivoHeaderCodes.h"
#include "FileIo/Kivo/KivoImageSectionReports.h"
#include "foundation/ErrorValue.h"
#include "foundation/MetaData/MetaDataMap.h"

#include <QRegularExpression>
#include <QStringList>

#include <boost/any.hpp>

#include <cmath>
#include <cstring>
#include <memory>

namespace Zr
{
namespace ZrMetaDataInspection
{
namespace
{
// The anchor names ClipInfo, CDI, LDI, ICI, IDI and VFX are link targets in the other sections'
// texts, so renaming one means changing it in all six. Each text needs its %1, which section()
// replaces.
const char* const ClipAnchor =
    "<a name=\"ClipInfo\"> <font color=\"white\">Clip Information</font></a> %1 <center><a href=\"#CDI\">Camera "
    "Device Information</a>|<a href=\"#ICI\"> Image Content Information </a>|<a href=\"#IDI\"> Image Data "
    "Information </a> |<a href=\"#LDI\"> Lens Data Information </a>|<a href=\"#VFX\">Vfx Information</a> </center>";
const char* const CameraAnchor =
    "<a name=\"CDI\"> <font color=\"white\">Camera Device Information</font></a> %1 <center><a href=\"#ICI\"> Image "
    "Content Information </a>|<a href=\"#ClipInfo\"> Clip Information </a>|<a href=\"#IDI\"> Image Data Information "
    "</a> |<a href=\"#LDI\"> Lens Data Information </a>|<a href=\"#VFX\"> Vfx Information</a> </center>";
const char* const LensAnchor =
    "<a name=\"LDI\"> <font color=\"white\">Lens Data Information</font></a> %1 <center><a href=\"#ICI\"> Image "
    "Content Information </a>|<a href=\"#ClipInfo\"> Clip Information </a>|<a href=\"#IDI\"> Image Data Information "
    "</a>|<a href=\"#CDI\">Camera Device Information</a>|<a href=\"#VFX\"> Vfx Information</a> </center>";
const char* const ContentAnchor =
    "<a name = \"ICI\"><font color=\"white\"></font></a> %1 <center><a href=\"#CDI\"> Camera Device Information "
    "</a>|<a href=\"#ClipInfo\"> Clip Information </a>|<a href=\"#IDI\"> Image Data Information </a>|<a "
    "href=\"#VFX\"> Vfx Information</a>|<a href=\"#LDI\"> Lens Data Information </a>                </center>";
const char* const DataAnchor =
    "<a name=\"IDI\"><font color=\"white\"></font></a> %1 <center><a href=\"#CDI\"> Camera Device Information "
    "</a>|<a href=\"#ClipInfo\"> Clip Information </a>|<a href=\"#ICI\"> Image Content Information </a>|<a "
    "href=\"#VFX\"> Vfx Information</a>|<a href=\"#LDI\"> Lens Data Information </a>            </center>";
const char* const VfxAnchor =
    "<a name=\"VFX\"><font color=\"white\"></font></a> %1 <center><a href=\"#IDI\"> ImageDataInformation </a>|<a "
    "href=\"#CDI\"> Camera Device Information </a>|<a href=\"#ClipInfo\"> Clip Information </a>|<a href=\"#ICI\"> "
    "Image Content Information </a>|<a href=\"#LDI\"> Lens Data Information </a>            </center>";

// The section text goes in literally: a "%2" in a header text must stay as it is.
QString section(const char* anchor, const std::string& text)
{
    // QString::arg() would treat a later "%2" as a place marker, so the first "%1" is found and
    // replaced by position.
    QString result = QString::fromLatin1(anchor);
    const int at = result.indexOf(QLatin1String("%1"));
    return result.replace(at, 2, QString::fromStdString(text));
}

// Looks up a setting and throws an ErrorValue naming the field when it is absent, so an incomplete
// map ends build() instead of showing default values.
QVariant required(const QMap<QString, QVariant>& settings, const char* name)
{
    const auto it = settings.constFind(QString::fromLatin1(name));
    if (it == settings.constEnd())
        throw ErrorValue("Field '%s' is missing in KivoRawSDK parameter widget", name);
    return it.value();
}

// The settings of the raw-development node that take effect in processing, on the working copies.
void applyRawDevelopment(const QMap<QString, QVariant>& settings, Kivo::ImageContentInformation& content,
                         Kivo::ImageDataInformation& data)
{
    // These seven fields are fetched before the mode is checked, so a missing one throws even when
    // the mode isn't Manual. The fields further down are required just when they are used.
    const QVariant mode = required(settings, "settingsMode");
    const QVariant temperature = required(settings, "correlatedColorTemperature");
    const QVariant iso = required(settings, "ISO");
    const QVariant colorSpace = required(settings, "colorSpace");
    const QVariant tint = required(settings, "gmtint");
    const QVariant anamorph = required(settings, "downscaleAnamorphFactor");
    const QVariant encoding = required(settings, "colorEncoding");
    // In any other mode the copies keep what they hold, and the comparison shows no
    // raw-development changes.
    if (mode.toString() != QLatin1String("Manual"))
        return;

    // The version arrives as a floating-point number and loses its fraction: 5.9 becomes 5.
    content.colorProcessingVersion =
        static_cast<Kivo::U32>(static_cast<int>(std::trunc(required(settings, "processingVersion").toDouble())));
    // Adding 0.5 before floor() rounds to the nearest whole number: 5600.5 becomes 5601.
    content.whiteBalance = static_cast<Kivo::U32>(static_cast<int>(std::floor(temperature.toDouble() + 0.5)));
    content.exposureIndex = static_cast<Kivo::U32>(iso.toInt());
    content.targetColorRendering = static_cast<Kivo::U32>(colorSpace.toInt());
    content.greenTintFactor = tint.toFloat();
    content.sharpness = static_cast<Kivo::U32>(required(settings, "downscaleSharpness").toInt());
    content.pixelAspectRatio = anamorph.toFloat();
    data.dataSpace = Kivo::textAsDataSpace(encoding.toString().toStdString());

    // Without the look, the header's look file, saturation, CDL and printer light values remain in
    // the copy.
    if (!required(settings, "applyLook").toBool())
        return;
    const QString look = lookName(required(settings, "cdlFile").toString());
    // With an empty name the header's look file stays, but the look values below are still taken
    // over.
    if (!look.isEmpty())
    {
        const QByteArray bytes = look.toLatin1();
        // Clearing the field first removes the tail of a longer name from the header.
        std::memset(content.lookFile, 0, sizeof(content.lookFile));
        // The copy is limited to the field's size, whatever the length of the name.
        std::memcpy(content.lookFile, bytes.constData(),
                    std::min(static_cast<size_t>(bytes.size()), sizeof(content.lookFile)));
    }
    // Any text other than "Custom" selects 0.
    content.lookLutMode = required(settings, "lutMode").toString() == QLatin1String("Custom") ? 1u : 0u;
    content.linearSaturation = required(settings, "saturationParameter").toFloat();
    content.cdlSlope.red = required(settings, "redSlope").toFloat();
    content.cdlSlope.green = required(settings, "greenSlope").toFloat();
    content.cdlSlope.blue = required(settings, "blueSlope").toFloat();
    content.cdlOffset.red = required(settings, "redOffset").toFloat();
    content.cdlOffset.green = required(settings, "greenOffset").toFloat();
    content.cdlOffset.blue = required(settings, "blueOffset").toFloat();
    content.cdlPower.red = required(settings, "redPower").toFloat();
    content.cdlPower.green = required(settings, "greenPower").toFloat();
    content.cdlPower.blue = required(settings, "bluePower").toFloat();
    content.printerLights.red = required(settings, "setPrinterPointsRed").toFloat();
    content.printerLights.green = required(settings, "setPrinterPointsGreen").toFloat();
    content.printerLights.blue = required(settings, "setPrinterPointsBlue").toFloat();
}
} // namespace

// Reduces a path to the bare look name: what follows the last slash, cut at the first dot and then
// to 32 characters. "/looks/day.v2.cdl" gives "day". Without a slash the search returns -1 and the
// name starts at 0; a file name that begins with a dot gives an empty result.
QString lookName(const QString& cdlFile)
{
    QString name = cdlFile.mid(cdlFile.lastIndexOf(QLatin1Char('/')) + 1);
    const int dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    return name.left(32);
}

// Returns the gains as text, or an empty string when the entry is absent or holds something other
// than a std::string. build() takes the empty string as no gains and keeps the header's factors.
QString whiteBalanceText(const MetaDataMap& metaData)
{
    if (metaData.count("WhiteBalanceGains") != 1)
        return QString();
    const boost::any value = metaData.get("WhiteBalanceGains").datum();
    // The pointer form of any_cast returns null for another type instead of throwing.
    if (const std::string* text = boost::any_cast<std::string>(&value))
        return QString::fromStdString(*text);
    return QString();
}

// Returns a borrowed pointer into the shared header. The local copy of the shared pointer ends
// with this call, so the header lives on just as long as another owner, such as the map's entry,
// holds it.
const Kivo::KivoFileHeaderV3* header(const MetaDataMap& metaData)
{
    const boost::any value = metaData.get("KivoFileHeaderV3").datum();
    try
    {
        // The stored type must match exactly; a shared pointer to a const header would fail the
        // cast too.
        return boost::any_cast<std::shared_ptr<Kivo::KivoFileHeaderV3>>(value).get();
    }
    catch (const boost::bad_any_cast& error)
    {
        // The cast failure is rethrown as ErrorValue, the error type that required() uses as well.
        throw ErrorValue("%s", error.what());
    }
}

// Writes the sections in the order clip, camera, lens, content, data and Vfx. Without gains and
// with a null rawDevelopment, both sides of the two comparisons hold the same values. An empty but
// non-null map throws, because its required fields are missing.
ZrMetaDataDocument build(const Kivo::KivoFileHeaderV3& header, const QString& whiteBalance,
                         const QMap<QString, QVariant>* rawDevelopment)
{
    ZrMetaDataDocument document;
    // The reference makes the appends below write straight into the returned document.
    QString& html = document.html;
    html = QStringLiteral("<html><head><style type=\"text/css\"> a:link { color:#bbc1ff;} a:visited { "
                          "color:#bbc1ff; } a:active { color:#bbc1ff; }</style></head> <body>");
    html += QStringLiteral("<h4 align=\"center\"><font color=\"yellow\"> KivoRaw V") +
            QString::number(header.rootInformation.headerVersion) + QStringLiteral(" Meta data inspection") +
            QStringLiteral(" </font> </h4>");

    html += section(ClipAnchor, Kivo::asText(header.clipInformation, true)) + QStringLiteral("<hr/>");
    document.clip = Kivo::asSpecialText(header.clipInformation);
    html += section(CameraAnchor, Kivo::asText(header.cameraDeviceInformation, true, true)) + QStringLiteral("<hr/>");
    html += section(LensAnchor, Kivo::asText(header.lensDataInformation, true)) + QStringLiteral("<hr/>");
    document.timeCode = Kivo::asSpecialText(header.cameraDeviceInformation.masterTc);

    // Edits go into these copies, so the original header values remain for the left side of the
    // comparisons.
    Kivo::ImageContentInformation content = header.imageContentInformation;
    Kivo::ImageDataInformation data = header.imageDataInformation;
    if (!whiteBalance.isEmpty())
    {
        // Gains missing from a short text keep the header's factors.
        const QStringList parts = whiteBalance.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // The order red, green, blue matches the order of the numbers in the text. With "1.5 1.0",
        // red and green are replaced and blue keeps the header's factor; a fourth number is
        // ignored.
        Kivo::R32* const factors[] = {&content.whiteBalanceFactorR, &content.whiteBalanceFactorG,
                                      &content.whiteBalanceFactorB};
        for (int i = 0; i < 3 && i < parts.size(); ++i)
            *factors[i] = parts.at(i).toFloat();
    }
    // The settings change other fields than the three factors above, so the gains survive this
    // step.
    if (rawDevelopment)
        applyRawDevelopment(*rawDevelopment, content, data);

    html += section(ContentAnchor, Kivo::asTextComparison(header.imageContentInformation, content, nullptr)) +
            QStringLiteral("<hr/>");
    // The special text repeats the comparison for separate use; the image data part is appended to
    // it below.
    document.comparison = Kivo::asTextComparisonSpecialText(header.imageContentInformation, content);
    html += section(DataAnchor, Kivo::asTextComparison(header.imageDataInformation, data)) + QStringLiteral("<hr/>");
    document.comparison += Kivo::asTextComparisonSpecialText(header.imageDataInformation, data);
    html += section(VfxAnchor, Kivo::asText(header.vfxInformation, true)) + QStringLiteral("<hr/>") +
            QStringLiteral("</body></html>");
    return document;
}
} // namespace ZrMetaDataInspection
} // namespace Zr
