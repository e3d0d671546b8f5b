#ifndef GUI_NODEMATRIX_ZRRGBTRIPLET_H
#define GUI_NODEMATRIX_ZRRGBTRIPLET_H

#include <QString>

namespace Zr
{
// An RGB triplet as the colour controls send it: three numbers with six decimals, single blanks.
QString formatRgbTriplet(double red, double green, double blue);
// Splits at runs of white space keeping empty parts; true only for exactly three parts. A part
// that is no number reads as 0.
bool parseRgbTriplet(const QString& text, double& red, double& green, double& blue);
} // namespace Zr

#endif
