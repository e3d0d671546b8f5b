#ifndef GUI_NODEMATRIX_ZRNODEMATRIXLINEEDIT_H
#define GUI_NODEMATRIX_ZRNODEMATRIXLINEEDIT_H

#include <QLineEdit>

namespace Zr
{
// Line edit of a parameter panel.
class ZrNodeMatrixLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit ZrNodeMatrixLineEdit(QWidget* parent = nullptr);
    ~ZrNodeMatrixLineEdit() override;

    // Stores the absolute value.
    void setSliderStep(double step);
};
} // namespace Zr

#endif
