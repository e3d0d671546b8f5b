/*
 * Draws the strip for the whole timeline and turns mouse input on it into scroll and zoom calls on
 * the shared Aspect. Hover moves store which part of the window lies under the pointer, a press
 * turns that into moving or resizing, and further moves compute the new view from the values saved
 * at the press. View changes come back through a signal as repaints.
 */
#include "gui/viewer/timeline/Digest.h"

#include "gui/viewer/timeline/Aspect.h"
#include "gui/viewer/timeline/Playhead.h"
#include "gui/viewer/timeline/Timeline.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Kivo
{
namespace Timeline
{
Digest::Digest(Timeline* timeline)
    : QWidget(timeline), m_timeline(timeline), m_pressX(0), m_pressOffset(0), m_pressVisible(0), m_moving(false),
      m_resizing(false), m_backgroundColor(67, 65, 75), m_color2("#ABABAB"), m_color3("#ABABAB"),
      m_labelColor("#ABAB00"), m_currentBorder(BorderNone)
{
    // Hover moves must arrive without a pressed button, because mousePressEvent acts on the border
    // that the last move stored in m_currentBorder.
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
    connect(timeline->aspect(), &Aspect::signalViewChanged, this, &Digest::slotUpdateDigest);
    connect(timeline->playhead(), &Playhead::positionChanged, this, QOverload<>::of(&QWidget::update));
}

ErrorValue Digest::create()
{
    setAcceptDrops(false);
    setFixedHeight(14);
    ErrorValue error;
    if (!m_handle.load(":/scrollbar_handle_horizontal"))
        error.setError("Handle pixmap ':/scrollbar_handle_horizontal' not found.");
    if (!m_handleHover.load(":/scrollbar_handle_horizontal_hover") && !error.isError())
        error.setError("Handle pixmap ':/scrollbar_handle_horizontal_hover' not found.");
    return error.propagate("Error creating Timeline Digest.");
}

// View changes during a drag request no repaint here; mouseReleaseEvent clears the flags and then
// updates.
void Digest::slotUpdateDigest()
{
    if (!m_moving && !m_resizing)
        update();
}

bool Digest::usable() const
{
    return width() >= 2 && height() >= 1 && m_timeline->aspect()->getFrameCount() >= 1;
}

// Pixels per frame over the whole strip. Callers check usable() first, since the frame count is
// the divisor.
double Digest::scale() const
{
    return static_cast<double>(width()) / static_cast<double>(m_timeline->aspect()->getFrameCount());
}

// Returns a bit mask because the zones overlap. With 500 pixels for 1000 frames, offset 200 and
// 400 visible frames, the window spans 100 to 299; x = 101 then yields BorderLeft | BorderInside.
int Digest::getBorder(int x) const
{
    if (!usable())
        return BorderNone;
    const Aspect* aspect = m_timeline->aspect();
    const double s = scale();
    const int vx = Aspect::toInt(aspect->getViewFrameOffset() * s);
    const int vr = vx + Aspect::toInt(std::ceil(aspect->getViewFramesVisible() * s));
    const int hw = m_handle.isNull() ? 0 : m_handle.width() / 2;
    int border = BorderNone;
    if (vx - hw <= x && x <= vx + 2)
        border |= BorderLeft;
    if (vr - 2 <= x && x <= vr + hw)
        border |= BorderRight;
    if (vx <= x && x < vr)
        border |= BorderInside;
    return border;
}

Qt::CursorShape Digest::getCursorForBorder(int border)
{
    if (border == BorderNone)
        return Qt::ArrowCursor;
    // Edge bits win over the inside bit, which can be set along with them.
    if (border & (BorderLeft | BorderRight))
        return Qt::SizeHorCursor;
    if (border & BorderInside)
        return Qt::OpenHandCursor;
    return Qt::ArrowCursor;
}

void Digest::paintEvent(QPaintEvent*)
{
    if (!usable())
        return;
    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(m_timeline->getPixelFont());
    painter.setPen(m_backgroundColor);
    painter.setBrush(m_backgroundColor);
    painter.drawRect(0, 0, w - 1, h - 1);

    const Aspect* aspect = m_timeline->aspect();
    const double s = scale();
    const QFontMetrics metrics(painter.font());
    const QString label = QStringLiteral("PLAYHEAD");
    const int px = Aspect::toInt(std::ceil(m_timeline->playhead()->position() * s));
    const int tw = metrics.horizontalAdvance(label);
    const int lh = metrics.height();
    const int left = px - (tw + 4) / 2;
    const int top = (h - (lh - 1)) / 2;
    painter.setPen(m_labelColor);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(QPoint(left, top), QPoint(left + tw + 1, top + lh - 3)).adjusted(0, 0, -1, -1));
    painter.drawText(QRect(QPoint(left, top), QPoint(left + tw + 3, top + lh - 2)), Qt::AlignCenter, label);

    const bool active = m_moving || m_resizing;
    const QPixmap& handle = active ? m_handleHover : m_handle;
    QColor window = active ? QColor(190, 189, 211) : QColor(100, 100, 110);
    window.setAlpha(210);
    // Without the handles the window is left out, but background and playhead label are already
    // drawn.
    if (m_handle.isNull() || handle.isNull())
        return;
    const int vx = Aspect::toInt(std::ceil(aspect->getViewFrameOffset() * s));
    const int vw = Aspect::toInt(std::ceil(aspect->getViewFramesVisible() * s));
    const int hh = handle.height();
    const int pw = handle.width();
    const int y = (h - hh) / 2;
    // The pixmap is split in two: its left half sits at the window's left edge, its right half
    // begins after the right edge.
    painter.drawPixmap(vx - pw / 2, y, handle, 0, 0, pw / 2, hh);
    painter.drawPixmap(vx + vw, y, handle, pw / 2, 0, pw / 2, hh);
    painter.fillRect(QRect(QPoint(vx, y + 1), QPoint(vx + vw - 1, y + hh - 1)), window);
}

void Digest::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (!usable())
        return;
    Aspect* aspect = m_timeline->aspect();
    const long frameCount = aspect->getFrameCount();
    if (m_currentBorder == BorderNone)
    {
        // A click outside the window centres the view on that frame. With 501 pixels, 1000 frames
        // and 200 visible, x = 300 is frame 600 and the offset becomes 500.
        const long visible = aspect->getViewFramesVisible();
        const long frame = Aspect::toLong(std::floor(event->x() / (static_cast<double>(width() - 1) / frameCount)));
        long offset = frame - visible / 2;
        offset = std::min(offset, frameCount - visible - 1);
        offset = std::max(offset, 0L);
        aspect->setViewFrameOffset(offset);
        return;
    }
    if (m_currentBorder & (BorderLeft | BorderRight))
        m_resizing = true;
    else if (m_currentBorder & BorderInside)
        m_moving = true;
    // Moves are measured against these press values, so rounding does not add up over a drag.
    m_pressX = event->x();
    m_pressOffset = aspect->getViewFrameOffset();
    m_pressVisible = aspect->getViewFramesVisible();
    if (m_currentBorder == BorderInside)
        setCursor(Qt::ClosedHandCursor);
    grabMouse(QCursor(getCursorForBorder(m_currentBorder)));
    update();
}

void Digest::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (!usable())
        return;
    Aspect* aspect = m_timeline->aspect();
    const long frameCount = aspect->getFrameCount();
    const int x = std::max(0, std::min(event->x(), width() - 1));
    // usable() guarantees two pixels, so width() - 1 cannot be zero. Adding 0.5 before floor
    // rounds to the nearest frame.
    long d = Aspect::toLong(std::floor((x - m_pressX) / (static_cast<double>(width() - 1) / frameCount) + 0.5));
    if (m_moving)
    {
        long offset = m_pressOffset + d;
        offset = std::min(offset, frameCount - aspect->getViewFramesVisible());
        aspect->setViewFrameOffset(std::max(offset, 0L));
    }
    else if (m_resizing && !(m_currentBorder & BorderLeft))
    {
        // At least 10 frames stay visible: from 50 visible frames, a drag of -60 is cut to -40.
        d = std::max(d, 10 - m_pressVisible);
        aspect->setViewZoom(static_cast<double>(m_pressVisible + d) / width());
    }
    else if (m_resizing)
    {
        d = std::min(d, m_pressVisible - 10);
        // Dragging the left edge keeps the right end in place: offset 100 with 200 frames and d =
        // 50 gives offset 150 with 150 frames. The zoom goes first, since the offset limit uses
        // the new visible count.
        aspect->setViewZoom(static_cast<double>(m_pressVisible - d) / width());
        long offset = m_pressOffset + d;
        offset = std::min(offset, frameCount - aspect->getViewFramesVisible() - 1);
        aspect->setViewFrameOffset(std::max(offset, 0L));
    }
    else
    {
        m_currentBorder = getBorder(event->x());
        setCursor(getCursorForBorder(m_currentBorder));
    }
}

void Digest::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    m_moving = false;
    m_resizing = false;
    // A click that just re-centred the view did not take the grab.
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    m_currentBorder = getBorder(event->x());
    setCursor(getCursorForBorder(m_currentBorder));
    update();
}
} // namespace Timeline
} // namespace Kivo
