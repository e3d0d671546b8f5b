/*
 * Turns three colour components into one text and back, without checking their range.
 */
#include "gui/nodematrix/ZrRgbTriplet.h"

#include "gui/toolkit/KivoNumberText.h"

#include <QRegularExpression>
#include <QStringList>

namespace Zr
{
QString formatRgbTriplet(double red, double green, double blue)
{
    return KivoNumberText::storedTriplet(red, green, blue);
}

bool parseRgbTriplet(const QString& text, double& red, double& green, double& blue)
{
    // A leading blank yields an empty extra part, so " 1 2 3" has four parts and is refused with
    // the outputs untouched.
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::KeepEmptyParts);
    if (parts.size() != 3)
        return false;
    red = parts[0].toDouble();
    green = parts[1].toDouble();
    blue = parts[2].toDouble();
    return true;
}
} // namespace Zr
