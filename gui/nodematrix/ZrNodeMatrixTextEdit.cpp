/*
 * Sends the plain text of an editor to the node. Each textChanged runs slotEditingFinished, so a
 * message goes out while the user types, not only at the end.
 */
#include "gui/nodematrix/ZrNodeMatrixTextEdit.h"

#include <QDebug>

namespace Zr
{
ZrNodeMatrixTextEdit::ZrNodeMatrixTextEdit(const QString& parameterName, QWidget* parent)
    : QTextEdit(parent), ZrNodeMatrixParameterCommInterface(parameterName)
{
    connect(this, SIGNAL(textChanged()), this, SLOT(slotEditingFinished()));
}

ZrNodeMatrixTextEdit::~ZrNodeMatrixTextEdit()
{
    qDebug().noquote()
        << QStringLiteral("~ZrNodeMatrixTextEdit instance %1 parameter %2").arg(objectName(), parameterName());
}

QObject* ZrNodeMatrixTextEdit::node() const
{
    return ZrNodeMatrixParameterCommInterface::node();
}

QVariant ZrNodeMatrixTextEdit::currentSetting() const
{
    return QVariant(toPlainText());
}

void ZrNodeMatrixTextEdit::preset(const QVariant& value)
{
    const QString text = value.toString();
    // Empty input is ignored, so a preset cannot clear the text.
    if (text.isEmpty())
        return;
    // Emits textChanged, so a preset also sends the text.
    setPlainText(text);
}

void ZrNodeMatrixTextEdit::setEditable(bool editable)
{
    setReadOnly(!editable);
}

void ZrNodeMatrixTextEdit::sendMessage(bool render)
{
    m_render = render;
    slotEditingFinished();
}

void ZrNodeMatrixTextEdit::addNodeActionName(const QString&) {}

void ZrNodeMatrixTextEdit::display(const QVariant& value)
{
    // Blocks textChanged of this editor, so slotEditingFinished does not run and the node hears
    // nothing.
    const bool blocked = blockSignals(true);
    preset(value);
    blockSignals(blocked);
}

void ZrNodeMatrixTextEdit::slotEditingFinished()
{
    emit nodeMessage(parameterName(), QVariant(toPlainText()), m_render);
    // The flag from sendMessage() applies to one message.
    m_render = true;
}
} // namespace Zr
