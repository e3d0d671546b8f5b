#include "gui/nodematrix/ZrNodeMatrixDoubleValidator.h"

#include <QDebug>

#include <cmath>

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

void ZrNodeMatrixDoubleValidator::fixup(QString&) const {}

namespace
{
// The typed number rounded half away from zero to the given decimals, on its digits as typed, so
// that 0.1234565 becomes 0.123457 whatever the nearest double of the text is.
double roundedToDecimals(const QString& sign, const QString& whole, const QString& fraction, qlonglong exponent,
                         int decimals)
{
    const QString digits = whole + fraction;
    // Digits before the point, and those kept up to the last decimal.
    const qlonglong point = qlonglong(whole.size()) + exponent;
    const qlonglong kept = point + decimals;
    if (kept < 0)
        return QString(sign + QStringLiteral("0")).toDouble();
    QString rounded = digits.left(int(kept));
    if (kept < digits.size() && digits.at(int(kept)) >= QLatin1Char('5'))
    {
        int i = rounded.size() - 1;
        for (; i >= 0 && rounded.at(i) == QLatin1Char('9'); --i)
            rounded[i] = QLatin1Char('0');
        if (i >= 0)
            rounded[i] = QChar(rounded.at(i).unicode() + 1);
        else
            rounded.prepend(QLatin1Char('1'));
    }
    if (rounded.isEmpty())
        rounded = QStringLiteral("0");
    return QString(sign + rounded + QStringLiteral("e-") + QString::number(decimals)).toDouble();
}
} // namespace

bool ZrNodeMatrixDoubleValidator::read(const QString& text, double bottom, double top, int decimals, double* value,
                                       bool* rounded)
{
    // A sign, digits with one point among or before them, and an exponent of its own digits. A
    // comma is neither a decimal point nor a group separator here ("3,5" is not 35 nor 3.5), and a
    // blank parts two numbers.
    const QString t = text.trimmed();
    int at = 0;
    const auto digitsFrom = [&t, &at]()
    {
        const int from = at;
        while (at < t.size() && t.at(at) >= QLatin1Char('0') && t.at(at) <= QLatin1Char('9'))
            ++at;
        return t.mid(from, at - from);
    };
    QString sign;
    if (at < t.size() && (t.at(at) == QLatin1Char('+') || t.at(at) == QLatin1Char('-')))
        sign = t.at(at++);
    const QString whole = digitsFrom();
    QString fraction;
    if (at < t.size() && t.at(at) == QLatin1Char('.'))
    {
        ++at;
        fraction = digitsFrom();
    }
    if (whole.isEmpty() && fraction.isEmpty())
        return false;
    QString exponentDigits;
    if (at < t.size() && (t.at(at) == QLatin1Char('e') || t.at(at) == QLatin1Char('E')))
    {
        ++at;
        const int from = at;
        if (at < t.size() && (t.at(at) == QLatin1Char('+') || t.at(at) == QLatin1Char('-')))
            ++at;
        if (digitsFrom().isEmpty())
            return false;
        exponentDigits = t.mid(from, at - from);
    }
    if (at != t.size())
        return false;
    bool ok = false;
    double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    // More places after the point than the field keeps are rounded, not cut.
    const qlonglong exponent = exponentDigits.toLongLong();
    const bool beyond = decimals >= 0 && qlonglong(fraction.size()) - exponent > decimals;
    if (beyond)
        v = roundedToDecimals(sign, whole, fraction, exponent, decimals);
    if (!(v >= bottom && v <= top))
        return false;
    if (value)
        *value = v;
    if (rounded)
        *rounded = beyond;
    return true;
}
} // namespace Zr
