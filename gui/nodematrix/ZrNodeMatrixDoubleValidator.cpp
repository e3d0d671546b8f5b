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
    // with points in its place is kept as typed but never taken, so that the field refuses it as a
    // whole instead of dropping the comma ("3,5" would become 35).
    if (input.contains(QLatin1Char(',')))
    {
        QString withPoints = input;
        withPoints.replace(QLatin1Char(','), QLatin1Char('.'));
        int at = position;
        return validate(withPoints, at) == Invalid ? Invalid : Intermediate;
    }
    if (input.isEmpty() || input == QLatin1String("-") || input == QLatin1String("."))
        return Intermediate;
    const double b = bottom();
    const double t = top();
    const double v = input.toDouble(); // not a number counts as 0
    if (b < 0 && t < 0 && t < v && v < 0)
        return Intermediate;
    if (b >= 0 && t >= 0 && 0 <= v && v < b)
        return Intermediate;
    return QDoubleValidator::validate(input, position) == Acceptable ? Acceptable : Invalid;
}
} // namespace Zr
