#ifndef GUI_NODEMATRIX_ZRNODEMATRIXDOUBLEVALIDATOR_H
#define GUI_NODEMATRIX_ZRNODEMATRIXDOUBLEVALIDATOR_H

#include <QDoubleValidator>

namespace Zr
{
// The double validator of the panels' number fields, in the C locale. A text on the way to its
// range (empty, a lone sign or point, a number between zero and a range that excludes zero) is
// Intermediate; otherwise what the base accepts is Acceptable and anything else Invalid. A text
// holding a comma is never acceptable. The fields do not judge keystrokes by it: they keep what is
// typed and ask it when the value is stored.
class ZrNodeMatrixDoubleValidator : public QDoubleValidator
{
public:
    explicit ZrNodeMatrixDoubleValidator(QObject* parent);
    ZrNodeMatrixDoubleValidator(double bottom, double top, int decimals, QObject* parent);
    ~ZrNodeMatrixDoubleValidator() override;

    QValidator::State validate(QString& input, int& position) const override;
};
} // namespace Zr

#endif
