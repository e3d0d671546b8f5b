#ifndef GUI_NODEMATRIX_ZRNODEMATRIXDOUBLEVALIDATOR_H
#define GUI_NODEMATRIX_ZRNODEMATRIXDOUBLEVALIDATOR_H

#include <QDoubleValidator>

namespace Zr
{
// A double validator that lets the user type towards a range that excludes zero (for example
// "5" on the way to "15" in [10, 20]) and turns the base's Intermediate into Invalid otherwise. A
// text holding a comma is never acceptable.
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
