#ifndef GUI_NODEMATRIX_ZRMETADATADOCUMENT_H
#define GUI_NODEMATRIX_ZRMETADATADOCUMENT_H

#include <QMap>
#include <QString>
#include <QVariant>

#include <string>

class MetaDataMap;

namespace Kivo
{
struct KivoFileHeaderV3;
}

namespace Zr
{
// The camera metadata of a viewed image as an HTML inspection document, with the three short
// texts for the excerpt widget and the secondary view.
struct ZrMetaDataDocument
{
    QString html;
    std::string timeCode;
    std::string comparison;
    std::string clip;
};

namespace ZrMetaDataInspection
{
// Builds the document from the header, the white-balance text delivered with the image (empty
// when none) and, for the raw-development node, its panel's current settings by control name
// (null for any other node). Throws ErrorValue naming a missing control.
ZrMetaDataDocument build(const Kivo::KivoFileHeaderV3& header, const QString& whiteBalance,
                         const QMap<QString, QVariant>* rawDevelopment);

// The white-balance text of the map: the one value under "WhiteBalanceGains", else empty.
QString whiteBalanceText(const MetaDataMap& metaData);

// The header of the map's "KivoFileHeaderV3" entry; null when the stored pointer is null.
// Throws ErrorValue with the conversion error when the entry is no header record.
const Kivo::KivoFileHeaderV3* header(const MetaDataMap& metaData);

// The part of a look-file path that names the look: after the last "/", before the first ".",
// at most 32 characters.
QString lookName(const QString& cdlFile);
} // namespace ZrMetaDataInspection
} // namespace Zr

#endif
