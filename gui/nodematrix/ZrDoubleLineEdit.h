#ifndef GUI_NODEMATRIX_ZRDOUBLELINEEDIT_H
#define GUI_NODEMATRIX_ZRDOUBLELINEEDIT_H

#include <QLineEdit>

namespace Zr
{
// Line edit holding one number written with four decimals.
class ZrDoubleLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit ZrDoubleLineEdit(QWidget* parent = nullptr);

signals:
    void valueChanged(double val);

public slots:
    // Every call reports the value, changed or not.
    void setValue(double value);
    double value() const;

protected slots:
    virtual void editingFinishedProxy();
};
} // namespace Zr

#endif
