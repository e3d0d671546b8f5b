#ifndef GUI_NODEMATRIX_ZRNODEMATRIXINTVALIDATOR_H
#define GUI_NODEMATRIX_ZRNODEMATRIXINTVALIDATOR_H

#include <QIntValidator>

namespace Zr
{
// The integer validator of the panels' number fields. It drops no keystroke: a text is Acceptable
// when it is one integer of the range (a sign and digits, blanks around it allowed) and
// Intermediate otherwise, so that the field shows what was typed and refuses it as a whole.
class ZrNodeMatrixIntValidator : public QIntValidator
{
public:
    explicit ZrNodeMatrixIntValidator(QObject* parent);
    ZrNodeMatrixIntValidator(int bottom, int top, QObject* parent);

    QValidator::State validate(QString& input, int& position) const override;
    // Nothing is made of a text the field does not take ("1,000" is not 1000).
    void fixup(QString& input) const override;
};
} // namespace Zr

#endif
