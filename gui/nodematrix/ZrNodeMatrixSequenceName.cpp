/*
 * Builds sequence names from their parts: "/a", "b.", ".dpx", 4 digits and frames 1 to 100 give
 * "/a/b.####.dpx", or "/a/b.1-100####.dpx" as a full sequence.
 */
#include "gui/nodematrix/ZrNodeMatrixSequenceName.h"

#include "SequenceParser/ImageSequenceInfoInterface.h"

namespace Zr
{
QString sequenceName(const QString& directory, const QString& prefix, const QString& suffix, int digits, int first,
                     int last, bool fullSequence)
{
    const QString hashes(qMax(digits, 0), QLatin1Char('#'));
    if (!fullSequence)
        return QStringLiteral("%1/%2%3%4").arg(directory, prefix, hashes, suffix);
    // The frame numbers are not padded. Passing all strings to one arg() call keeps a "%1" inside
    // a directory name from being replaced.
    if (digits > 0)
        return QStringLiteral("%1/%2%3-%4%5%6")
            .arg(directory, prefix, QString::number(first), QString::number(last), hashes, suffix);
    // Without digits, range and suffix are left out.
    return QStringLiteral("%1/%2").arg(directory, prefix);
}

QString sequenceName(const ImageSequenceInfoInterface& info, bool fullSequence)
{
    if (!fullSequence)
        return QString::fromStdString(info.getFullPath("#"));
    return sequenceName(QString::fromStdString(info.getPath()), QString::fromStdString(info.getPrefix()),
                        QString::fromStdString(info.getSuffix()), info.getDigitsCount(), info.getFirstFrame(),
                        info.getLastFrame(), true);
}
} // namespace Zr
