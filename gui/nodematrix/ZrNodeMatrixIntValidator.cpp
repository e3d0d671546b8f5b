#include "gui/nodematrix/ZrNodeMatrixIntValidator.h"


namespace Zr
{
ZrNodeMatrixIntValidator::ZrNodeMatrixIntValidator(QObject* parent) : QIntValidator(parent)
{
    setLocale(QLocale::c());
}

ZrNodeMatrixIntValidator::ZrNodeMatrixIntValidator(int bottom, int top, QObject* parent)
    : QIntValidator(bottom, top, parent)
{
    setLocale(QLocale::c());
}

QValidator::State ZrNodeMatrixIntValidator::validate(QString& input, int&) const
{
    return read(input, bottom(), top(), nullptr) ? Acceptable : Intermediate;
}

void ZrNodeMatrixIntValidator::fixup(QString&) const {}

bool ZrNodeMatrixIntValidator::read(const QString& text, int bottom, int top, int* value)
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
} // namespace Zr
