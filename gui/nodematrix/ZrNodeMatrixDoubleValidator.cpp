#include "gui/nodematrix/ZrNodeMatrixDoubleValidator.h"

#include <QDebug>

namespace Zr
{
// Numbers are typed and sent in the C locale, whatever the user's locale.
ZrNodeMatrixDoubleValidator::ZrNodeMatrixDoubleValidator(QObject* parent) : QDoubleValidator(parent)
{
    setLocale(QLocale::c());
}

ZrNodeMatrixDoubleValidator::ZrNodeMatrixDoubleValidator(double bottom, double top, int decimals, QObject* parent)
    : QDoubleValidator(bottom, top, decimals, parent)
{
    setLocale(QLocale::c());
}

ZrNodeMatrixDoubleValidator::~ZrNodeMatrixDoubleValidator()
{
    qDebug() << (QStringLiteral("~") + QString::fromLatin1(metaObject()->className()));
}

QValidator::State ZrNodeMatrixDoubleValidator::validate(QString& input, int& position) const
{
    // A comma is neither a decimal point nor a group separator here. A text that would be a number
    // with points in its place is never taken, so that "3,5" does not become 35.
    if (input.contains(QLatin1Char(',')))
    {
        QString withPoints = input;
        withPoints.replace(QLatin1Char(','), QLatin1Char('.'));
        int at = position;
        return validate(withPoints, at) == Invalid ? Invalid : Intermediate;
    }
    if (input.isEmpty() || input == QLatin1String("-") || input == QLatin1String("."))
        return Intermediate;
    // On the way to a range that excludes zero ("5" towards 15 in 10..20); no number counts as 0.
    const double b = bottom();
    const double t = top();
    const double v = input.toDouble();
    if (b < 0 && t < 0 && t < v && v < 0)
        return Intermediate;
    if (b >= 0 && t >= 0 && 0 <= v && v < b)
        return Intermediate;
    return QDoubleValidator::validate(input, position) == Acceptable ? Acceptable : Invalid;
}

} // namespace Zr
