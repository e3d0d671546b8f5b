/*
 * Forwards the box's mouse events to the dialog's own handlers as copies, so the dialog's drag
 * also works from the box.
 */
#include "gui/toolkit/KivoDialogGroupBox.h"

#include "gui/toolkit/KivoDialog.h"

#include <QMouseEvent>

namespace
{
QMouseEvent copyOf(const QMouseEvent* event)
{
    // The position stays in the box's coordinates; the drag uses only the difference between move
    // and press, so the box's offset cancels out.
    return QMouseEvent(event->type(), event->localPos(), event->button(), event->buttons(), event->modifiers());
}
} // namespace

KivoDialogGroupBox::KivoDialogGroupBox(KivoDialog* dialog) : QGroupBox(dialog), m_dialog(dialog) {}

void KivoDialogGroupBox::mousePressEvent(QMouseEvent* event)
{
    if (!m_dialog)
        return;
    QMouseEvent copy = copyOf(event);
    m_dialog->mousePressEvent(&copy);
}

void KivoDialogGroupBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dialog)
        return;
    QMouseEvent copy = copyOf(event);
    m_dialog->mouseReleaseEvent(&copy);
}

void KivoDialogGroupBox::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dialog)
        return;
    QMouseEvent copy = copyOf(event);
    m_dialog->mouseMoveEvent(&copy);
}
