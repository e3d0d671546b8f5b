/*
 * Sends a stored command to the node when the button is clicked. setCommandMessage() stores it,
 * and a click runs slotClicked(), which emits it as nodeAction under the button's identifier.
 */
#include "gui/nodematrix/ZrNodeMatrixCommandButton.h"

#include <QDebug>

namespace Zr
{
ZrNodeMatrixCommandButton::ZrNodeMatrixCommandButton(const QString& identifier, QWidget* parent)
    : QPushButton(parent), ZrNodeMatrixNodeActionInterface(identifier)
{
    setProperty("kivouistyle", QStringLiteral("borderbutton"));
    connect(this, SIGNAL(clicked()), this, SLOT(slotClicked()));
}

ZrNodeMatrixCommandButton::~ZrNodeMatrixCommandButton()
{
    qDebug().noquote()
        << QStringLiteral("~ZrNodeMatrixCommandButton instance %1 parameter %2").arg(objectName(), identifier());
}

QObject* ZrNodeMatrixCommandButton::node() const
{
    return ZrNodeMatrixNodeActionInterface::node();
}

// There is no value to show; the command is set through setCommandMessage() alone.
void ZrNodeMatrixCommandButton::preset(const QVariant&) {}

QVariant ZrNodeMatrixCommandButton::currentSetting() const
{
    return m_commandMessage;
}

void ZrNodeMatrixCommandButton::setEditable(bool editable)
{
    // A disabled button cannot be clicked, so this also decides whether the user can send the
    // command.
    setEnabled(editable);
}

void ZrNodeMatrixCommandButton::setCommandMessage(const QVariant& message)
{
    m_commandMessage = message;
}

void ZrNodeMatrixCommandButton::setButtonText(const QString& text)
{
    setText(text);
}

void ZrNodeMatrixCommandButton::slotClicked()
{
    // The command goes out as text whatever type was stored: 5 becomes "5", and an unset message
    // an empty string.
    emit nodeAction(identifier(), QVariant(m_commandMessage.toString()), m_render);
}
} // namespace Zr
