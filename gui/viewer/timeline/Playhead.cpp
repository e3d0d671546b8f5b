/*
 * Keeps the timeline's current frame, scrolls the view to follow it and paints it as a line with a
 * labelled box. Moves go through setPosition, which clamps the frame to the Aspect's range, emits
 * positionChanged, pages the view and asks the timeline to update. Methods call one another while
 * holding m_lock, which works only because that mutex is recursive. To have several moves reported
 * once, a caller brackets them with disableSignals and enableSignals.
 */
#include "gui/viewer/timeline/Playhead.h"

#include "gui/viewer/timeline/Aspect.h"
#include "gui/viewer/timeline/Timeline.h"

#include <QFontMetrics>
#include <QMutexLocker>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace Kivo
{
namespace Timeline
{
// The QObject gets no parent, so Qt does not delete it along with the timeline. The timeline
// pointer is only stored here; it must be valid by the first move or paint.
Playhead::Playhead(Timeline* timeline)
    : QObject(nullptr), m_timeline(timeline), m_labelMinimumWidth(90), m_position(0), m_lockedToCenter(false),
      m_signalsEnabled(true), m_paging(false), m_pagingOffset(0), m_backgroundColor("#212123"), m_lineColor("#505050"),
      m_textColor("#C2BE15")
{
}

long Playhead::position() const
{
    QMutexLocker lock(&m_lock);
    return m_position;
}

void Playhead::setPosition(long frame, bool quiet, bool force)
{
    QMutexLocker lock(&m_lock);
    // The comparison uses the frame before clamping, so asking again for a frame past the end runs
    // the whole update each time.
    if (frame == m_position && !force)
        return;
    const long old = m_position;
    Aspect* aspect = m_timeline->aspect();
    const long first = aspect->getStartFrame();
    const long last = first + aspect->getFrameCount() - 1;
    // With start 0 and 100 frames, 150 becomes 99. An empty range makes last smaller than first,
    // and the outer max then yields first.
    m_position = std::max(first, std::min(frame, last));
    // Directly connected slots run here with the lock held; on this thread they can still call
    // position().
    if (!quiet && m_signalsEnabled)
        emit positionChanged(m_position);
    centerViewOnPlayhead();
    // The direction comes from the requested frame, not the clamped one; a forced call with an
    // unchanged frame pages as a backward move.
    pageView(old < frame);
    m_timeline->update();
}

void Playhead::centerViewOnPlayhead()
{
    // locking to the centre is stored only; the view is not moved
    QMutexLocker lock(&m_lock);
}

void Playhead::pageView(bool forward)
{
    QMutexLocker lock(&m_lock);
    if (!m_paging)
        return;
    Aspect* aspect = m_timeline->aspect();
    const long offset = aspect->getViewFrameOffset();
    const long visible = aspect->getViewFramesVisible();
    // The view stays put while the position keeps the paging margin from both edges: offset 0, 100
    // visible frames and margin 10 leave 10 to 89 free.
    if (m_position >= offset + m_pagingOffset && m_position <= offset + visible - m_pagingOffset - 1)
        return;
    // Forward puts the position one margin from the left edge: 95 with margin 10 gives offset 85.
    // Backward puts it one margin from the right edge: 205 with 100 visible gives 116, so it sits
    // at 89 in the view.
    long newOffset = forward ? m_position - m_pagingOffset : m_position + m_pagingOffset + 1 - visible;
    newOffset = std::min(newOffset, aspect->getFrameCount() - 1 - visible);
    // This comes last so that a timeline shorter than the view ends at offset 0 rather than a
    // negative one.
    newOffset = std::max(newOffset, 0L);
    aspect->setViewFrameOffset(newOffset);
}

void Playhead::enableLockToCenter(bool enable)
{
    QMutexLocker lock(&m_lock);
    // Centre lock and paging exclude each other. The other setter is called with false, which does
    // not call back, so the pair cannot recurse endlessly.
    if (enable)
        enablePaging(false);
    m_lockedToCenter = enable;
    centerViewOnPlayhead();
}

void Playhead::enablePaging(bool enable)
{
    QMutexLocker lock(&m_lock);
    if (enable)
        enableLockToCenter(false);
    m_paging = enable;
}

bool Playhead::lockedToCenter() const
{
    QMutexLocker lock(&m_lock);
    return m_lockedToCenter;
}

bool Playhead::isPaging() const
{
    QMutexLocker lock(&m_lock);
    return m_paging;
}

bool Playhead::signalsDisabled() const
{
    QMutexLocker lock(&m_lock);
    return !m_signalsEnabled;
}

void Playhead::disableSignals()
{
    // Only the signal is held back; the position, paging and updates carry on. The flag does not
    // count, so one enableSignals ends any number of disables.
    QMutexLocker lock(&m_lock);
    m_signalsEnabled = false;
}

// The caller passes the position it read before disableSignals; if it has changed, the final
// position is emitted once.
void Playhead::enableSignals(long previous)
{
    QMutexLocker lock(&m_lock);
    m_signalsEnabled = true;
    // Force is needed because the frame equals m_position and setPosition would otherwise return
    // early. The flag is already set, so the signal goes out.
    if (m_position != previous)
        setPosition(m_position, false, true);
}

void Playhead::setPagingOffset(long offset)
{
    QMutexLocker lock(&m_lock);
    m_pagingOffset = offset;
}

long Playhead::pagingOffset() const
{
    QMutexLocker lock(&m_lock);
    return m_pagingOffset;
}

void Playhead::setLineColor(const QColor& color)
{
    QMutexLocker lock(&m_lock);
    m_lineColor = color;
}

void Playhead::setTextColor(const QColor& color)
{
    QMutexLocker lock(&m_lock);
    m_textColor = color;
}

void Playhead::setBackgroundColor(const QColor& color)
{
    QMutexLocker lock(&m_lock);
    m_backgroundColor = color;
}

QColor Playhead::lineColor() const
{
    QMutexLocker lock(&m_lock);
    return m_lineColor;
}

QColor Playhead::textColor() const
{
    QMutexLocker lock(&m_lock);
    return m_textColor;
}

QColor Playhead::backgroundColor() const
{
    QMutexLocker lock(&m_lock);
    return m_backgroundColor;
}

void Playhead::drawLine(QPainter& painter, int width, int height)
{
    Q_UNUSED(width);
    QMutexLocker lock(&m_lock);
    Aspect* aspect = m_timeline->aspect();
    if (aspect->getFrameCount() < 1)
        return;
    const int x = aspect->getHorizontalPosForFrame(static_cast<double>(m_position));
    painter.setPen(m_lineColor);
    painter.setBrush(m_lineColor);
    painter.drawLine(x, 0, x, height);
}

void Playhead::drawPlayhead(QPainter& painter, int top, int width, int height)
{
    QMutexLocker lock(&m_lock);
    Aspect* aspect = m_timeline->aspect();
    if (aspect->getFrameCount() < 1)
        return;
    painter.setFont(m_timeline->getPixelFont());
    const QFontMetrics metrics(painter.font());
    const QString label = QString::number(m_position);
    const int x = aspect->getHorizontalPosForFrame(static_cast<double>(m_position));
    const int e = std::max(m_labelMinimumWidth, metrics.horizontalAdvance(label));
    // The box is centred on the playhead and then pushed back inside the widget. With width 800
    // and e 90, x 400 gives 353, x 20 gives 0, and x 790 gives 743, which would end at 836 and so
    // becomes 705.
    int g = x - e / 2 - 2;
    if (g < 1)
        g = 0;
    if (width < g + e + 3)
        g = width - e - 5;
    QColor box = m_backgroundColor;
    // A playhead scrolled out of sight keeps its box at the nearer edge, drawn partly transparent.
    if (x > width || x < 0)
        box.setAlpha(150);

    painter.setPen(m_lineColor);
    painter.setBrush(box);
    // outline and fill cover the corners inclusively
    painter.drawRect(QRect(QPoint(g, top), QPoint(g + e + 3, top + height - 2)).adjusted(0, 0, -1, -1));

    painter.setPen(m_textColor);
    painter.setBrush(m_textColor);
    const QRect textRect(QPoint(g + 3, top + 1), QPoint(g + e + 2, top + height - 1));
    painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop, label);
    // The time code is fixed at 24 frames per second; its last part is the frame within the
    // second, so position 50 ends in "02".
    const QString timeCode = QString("%1:%2")
                                 .arg(Aspect::getTimeForFrame(m_position, 24).toString("HH:mm:ss"))
                                 .arg(m_position % 24, 2, 10, QChar('0'));
    painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignBottom, timeCode);

    painter.setPen(m_lineColor);
    painter.setBrush(box);
    QPolygon pointer;
    pointer << QPoint(x, 0) << QPoint(x - top, top) << QPoint(x + top, top);
    painter.drawPolygon(pointer);
    // Painted over the triangle's base in the box colour so that pointer and box look like one
    // shape; it must follow the polygon.
    painter.setPen(box);
    painter.drawLine(x - top + 1, top, x + top - 1, top);
}
} // namespace Timeline
} // namespace Kivo
