#ifndef GUI_NODEMATRIX_ZRNODEMATRIXDOUBLEVALIDATOR_H
#define GUI_NODEMATRIX_ZRNODEMATRIXDOUBLEVALIDATOR_H

#include <QDoubleValidator>

namespace Zr
{
// The double validator of the panels' number fields. It drops no keystroke: a text is Acceptable
// when it is one finite number of the range with no more decimals (before an exponent) than the
// validator's, and Intermediate otherwise, so that the field shows what was typed and refuses it
// as a whole (or, with more decimals, rounds it). A text holding a comma is never acceptable.
class ZrNodeMatrixDoubleValidator : public QDoubleValidator
{
public:
    explicit ZrNodeMatrixDoubleValidator(QObject* parent);
    ZrNodeMatrixDoubleValidator(double bottom, double top, int decimals, QObject* parent);
    ~ZrNodeMatrixDoubleValidator() override;

    QValidator::State validate(QString& input, int& position) const override;
    void fixup(QString& input) const override;

    // The number a field with this range and decimals stores for a typed text, rounded to the
    // decimals; false when it takes none. rounded tells whether the text had more decimals.
    static bool read(const QString& text, double bottom, double top, int decimals, double* value,
                     bool* rounded = nullptr);
};
} // namespace Zr

#endif
