/*
 * Judges the text of an integer field against bottom() and top() through
 * KivoNumberText::readInteger, and leaves a refused text untouched.
 */
#include "gui/nodematrix/ZrNodeMatrixIntValidator.h"

#include "gui/toolkit/KivoNumberText.h"

namespace Zr
{
ZrNodeMatrixIntValidator::ZrNodeMatrixIntValidator(QObject* parent) : QIntValidator(parent)
{
    // The C locale keeps the base's own number handling independent of the system's language.
    setLocale(QLocale::c());
}

ZrNodeMatrixIntValidator::ZrNodeMatrixIntValidator(int bottom, int top, QObject* parent)
    : QIntValidator(bottom, top, parent)
{
    setLocale(QLocale::c());
}

QValidator::State ZrNodeMatrixIntValidator::validate(QString& input, int&) const
{
    return KivoNumberText::readInteger(input, bottom(), top(), nullptr) ? Acceptable : Intermediate;
}

void ZrNodeMatrixIntValidator::fixup(QString&) const {}
} // namespace Zr
