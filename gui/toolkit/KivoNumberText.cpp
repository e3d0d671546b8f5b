#include "gui/toolkit/KivoNumberText.h"

#include <QLocale>

#include <cmath>

namespace KivoNumberText
{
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

bool readDouble(const QString& text, double bottom, double top, int decimals, double* value, bool* rounded)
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

bool readInteger(const QString& text, int bottom, int top, int* value)
{
    // A sign and digits only: no group separators, decimal points or exponents ("1 2", "0.5" and
    // "1e3" are no integers).
    const QString t = text.trimmed();
    const int digits = t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (t.size() == digits)
        return false;
    for (int i = digits; i < t.size(); ++i)
    {
        if (t.at(i) < QLatin1Char('0') || t.at(i) > QLatin1Char('9'))
            return false;
    }
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    if (!ok || v < bottom || v > top)
        return false;
    if (value)
        *value = static_cast<int>(v);
    return true;
}

QString shown(double value)
{
    // Zero of either sign is the same value to the user.
    if (value == 0.0)
        return QStringLiteral("0");
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString stored(double value)
{
    return QString::number(value, 'f', storedDecimals);
}

QString storedTriplet(double red, double green, double blue)
{
    return stored(red) + QLatin1Char(' ') + stored(green) + QLatin1Char(' ') + stored(blue);
}
} // namespace KivoNumberText
