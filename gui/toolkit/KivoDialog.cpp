/*
 * Gives a frameless dialog what the system's frame would supply: moving with the left button and
 * resizing by a grip. A press stores the position and starts the drag, moves shift the window, and
 * the release ends it. The inner frame is stretched over the whole dialog at each resize.
 */
#include "gui/toolkit/KivoDialog.h"

#include <QFrame>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QSizeGrip>

KivoDialog::KivoDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags | Qt::FramelessWindowHint), m_frame(new QFrame(this)), m_sizeGrip(nullptr),
      m_pressPosition(0, 0), m_dragging(false)
{
    m_frame->setObjectName(QStringLiteral("KivoDialogFrame"));
    m_sizeGrip = new QSizeGrip(m_frame);
    m_sizeGrip->setFixedSize(m_sizeGrip->sizeHint());
    setResizeEnable(true);
}

void KivoDialog::setResizeEnable(bool enable)
{
    m_sizeGrip->setVisible(enable);
    if (!enable)
        setSizeGripEnabled(false);
}

void KivoDialog::setFrameWidth(int width)
{
    m_frame->setLineWidth(width);
}

int KivoDialog::frameWidth() const
{
    return m_frame->lineWidth();
}

void KivoDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        m_pressPosition = event->pos();
        m_dragging = true;
    }
    QWidget::mousePressEvent(event);
}

void KivoDialog::mouseMoveEvent(QMouseEvent* event)
{
    // The pressed point stays under the cursor: pressed at (10, 10) and now at (15, 12), a window
    // at (100, 50) goes to (105, 52).
    if (m_dragging)
        move(mapToParent(event->pos() - m_pressPosition));
}

void KivoDialog::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}

void KivoDialog::resizeEvent(QResizeEvent* event)
{
    m_frame->resize(event->size());
    const int line = m_frame->lineWidth();
    // Keeps the grip inside the frame's line.
    m_sizeGrip->move(m_frame->width() - m_sizeGrip->width() - line, m_frame->height() - m_sizeGrip->height() - line);
    QDialog::resizeEvent(event);
}
