/*
 * Keeps a number as text with four decimals and emits valueChanged() after setValue() and after
 * finished edits; text that is no number counts as 0.
 */
#include "gui/nodematrix/ZrDoubleLineEdit.h"

namespace Zr
{
ZrDoubleLineEdit::ZrDoubleLineEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, SIGNAL(editingFinished()), this, SLOT(editingFinishedProxy()));
}

void ZrDoubleLineEdit::setValue(double value)
{
    setText(QString::number(value, 'f', 4));
    // setText() doesn't emit editingFinished(), so the report is made here.
    editingFinishedProxy();
}

double ZrDoubleLineEdit::value() const
{
    return QString::number(text().toDouble(), 'f', 4).toDouble();
}

void ZrDoubleLineEdit::editingFinishedProxy()
{
    emit valueChanged(text().toDouble());
}
} // namespace Zr
