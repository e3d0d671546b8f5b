#ifndef GUI_NODEMATRIX_ZRNODEMATRIXVALUETEXT_H
#define GUI_NODEMATRIX_ZRNODEMATRIXVALUETEXT_H

#include <QString>
#include <QVariant>

namespace Zr
{
// Texts of the viewer value panels.
namespace valueText
{
// "invalid data." and/or " data is null. ".
QString invalidOrNull(const QVariant& value);
// One "%d : %f , %f\n" line per pair, or the conversion error.
QString pairLines(const QVariant& value);
QString number(double value);
QString unsupported(const QVariant& value);
// The meta-type name the panels report.
QString typeName(const QVariant& value);
} // namespace valueText
} // namespace Zr

#endif
