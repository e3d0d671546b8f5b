/*
 * Picks icons from the program's resources by the kind of entry: folders by whether they can be
 * read, files by whether their suffix is in the image list. What is neither falls back to Qt's own
 * icons.
 */
#include "gui/toolkit/KivoFileIconProvider.h"

#include <QFileInfo>
#include <QIcon>

KivoFileIconProvider::KivoFileIconProvider()
    : m_imageSuffixes({QStringLiteral("tif"), QStringLiteral("dpx"), QStringLiteral("cin"), QStringLiteral("jpg"),
                       QStringLiteral("kvo")})
{
}

QIcon KivoFileIconProvider::icon(QFileIconProvider::IconType type) const
{
    if (type == QFileIconProvider::Folder)
        return QIcon(QStringLiteral(":/seqbrowser48_folder_green"));
    return QFileIconProvider::icon(type);
}

QIcon KivoFileIconProvider::icon(const QFileInfo& info) const
{
    if (info.isDir())
        return QIcon(info.isReadable() ? QStringLiteral(":/seqbrowser17_folder_green")
                                       : QStringLiteral(":/seqbrowser17_folder_red"));
    // Only the part after the last dot counts, in upper or lower case: shot.0001.DPX is an image.
    if (info.isFile())
        return QIcon(m_imageSuffixes.contains(info.suffix(), Qt::CaseInsensitive)
                         ? QStringLiteral(":/seqbrowser17_image")
                         : QStringLiteral(":/seqbrowser17_non_image"));
    return QFileIconProvider::icon(info);
}
