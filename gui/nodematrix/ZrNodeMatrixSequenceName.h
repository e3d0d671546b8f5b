#ifndef GUI_NODEMATRIX_ZRNODEMATRIXSEQUENCENAME_H
#define GUI_NODEMATRIX_ZRNODEMATRIXSEQUENCENAME_H

#include <QString>

class ImageSequenceInfoInterface;

namespace Zr
{
// Name of a picked image sequence as the sequence controls send it. Without fullSequence it is the
// path with one "#" per frame digit; with it the frame range is written in front of the digits.
QString sequenceName(const QString& directory, const QString& prefix, const QString& suffix, int digits, int first,
                     int last, bool fullSequence);
QString sequenceName(const ImageSequenceInfoInterface& info, bool fullSequence);
} // namespace Zr

#endif
