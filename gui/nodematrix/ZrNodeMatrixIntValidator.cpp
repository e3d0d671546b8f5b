#include "gui/nodematrix/ZrNodeMatrixIntValidator.h"

#include <QRegularExpression>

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
    // No group separators, decimal points or exponents: "1 2", "0.5" and "1e3" are no integers.
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    const QString t = text.trimmed();
    if (!integer.match(t).hasMatch())
        return false;
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    if (!ok || v < bottom || v > top)
        return false;
    if (value)
        *value = static_cast<int>(v);
    return true;
}
} // namespace Zr
