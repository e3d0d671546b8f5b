/*
 * Draws the frame ruler with its in and out markers and lets the user drag the playhead along it.
 * Ticks, labels and markers go into a cached pixmap, which paintEvent renews when setDirty() was
 * called or the size has changed; the playhead is painted on top, so moving it does not cost a new
 * layout. A left press starts a drag with the mouse grabbed, moves set the playhead through the
 * aspect, and a release or a message box ends it.
 */
#include "gui/viewer/timeline/Timescale.h"

#include "gui/viewer/timeline/Aspect.h"
#include "gui/viewer/timeline/Playhead.h"
#include "gui/viewer/timeline/Timeline.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QPainter>
#include <QPointF>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace Kivo
{
namespace Timeline
{
Timescale::Timescale(Timeline* timeline)
    : QWidget(timeline), m_timeline(timeline), m_in(-1), m_out(-1), m_markerOutlineColor("#212123"),
      m_rangeColor("#5555FF"), m_backgroundColor("#43414C"), m_lineColor("#ABABAB"), m_textColor("#ABABAB"),
      m_dirty(false), m_playheadMovingEnabled(true), m_dragging(false)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
    // Installed on the application, as the message boxes to be noticed are not children of this
    // widget.
    qApp->installEventFilter(this);
}

Timescale::~Timescale()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void Timescale::create()
{
    setAcceptDrops(false);
    setFixedHeight(24);
    // Scale and labels depend on the view, so a change there makes the cached drawing stale.
    connect(m_timeline->aspect(), &Aspect::signalViewChanged, this, &Timescale::setDirty);
}

// Returns -1 for no in point. A relative value counts from the aspect's start frame: with start
// 100, 130 gives 30, while 90 would give -10 and is reported as -1 too.
long Timescale::getIn(bool relative) const
{
    long in = m_in;
    if (relative)
        in -= m_timeline->aspect()->getStartFrame();
    return in < 0 ? -1 : in;
}

long Timescale::getOut(bool relative) const
{
    long out = m_out;
    if (relative)
        out -= m_timeline->aspect()->getStartFrame();
    return out < 0 ? -1 : out;
}

// Accepts values in whatever order; a range is drawn only if in lies before out.
void Timescale::setIn(long frame)
{
    m_in = frame;
    setDirty();
}

void Timescale::setOut(long frame)
{
    m_out = frame;
    setDirty();
}

void Timescale::setTextColor(const QColor& color)
{
    m_textColor = color;
    setDirty();
}

void Timescale::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    setDirty();
}

void Timescale::setLineColor(const QColor& color)
{
    m_lineColor = color;
    setDirty();
}

// The lock covers this flag alone. Switching it off during a drag stops the playhead, but the drag
// itself lasts until the release.
void Timescale::setPlayheadMovingEnabled(bool enabled)
{
    QMutexLocker lock(&m_lock);
    m_playheadMovingEnabled = enabled;
}

bool Timescale::playheadMovingEnabled() const
{
    QMutexLocker lock(&m_lock);
    return m_playheadMovingEnabled;
}

void Timescale::setDirty()
{
    m_dirty = true;
    m_timeline->update();
    update();
}

void Timescale::drawScale()
{
    m_dirty = false;
    const int w = width();
    const int h = height();
    m_cache = QPixmap(w, h);
    m_cache.fill(Qt::black);
    QPainter painter(&m_cache);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(m_timeline->getPixelFont());
    const QFontMetrics metrics(painter.font());
    Aspect* aspect = m_timeline->aspect();

    painter.setPen(m_backgroundColor);
    painter.setBrush(m_backgroundColor);
    painter.drawRect(0, 0, w - 1, h - 1);

    const long in = getIn();
    const long out = getOut();
    // Computed even for -1; the results are used only after the checks for in and out being at
    // least 0.
    const int xIn = aspect->getHorizontalPosForFrame(static_cast<double>(in));
    const int xOut = aspect->getHorizontalPosForFrame(static_cast<double>(out));
    if (in >= 0 && out >= 0 && in < out)
    {
        // The range ends one pixel before the out position: 40 and 90 fill columns 40 to 89.
        painter.fillRect(QRect(QPoint(xIn, 0), QPoint(xOut - 1, 4)), m_rangeColor);
    }

    std::vector<Tick> ticks;
    std::vector<Label> labels;
    layoutTicks(*aspect, w, metrics, ticks, labels);
    painter.setPen(m_lineColor);
    painter.setBrush(m_lineColor);
    for (const Tick& tick : ticks)
        painter.drawLine(tick.x, 0, tick.x, tick.major ? 6 : 3);
    painter.setPen(m_textColor);
    painter.setBrush(m_textColor);
    for (const Label& label : labels)
    {
        const int tw = metrics.horizontalAdvance(label.text);
        painter.drawText(QRect(QPoint(label.left, 7), QPoint(label.left + tw - 1, h - 1)),
                         Qt::AlignHCenter | Qt::AlignTop, label.text);
    }

    painter.setPen(m_markerOutlineColor);
    painter.setBrush(m_rangeColor);
    if (in >= 0)
    {
        QPolygonF marker;
        // The in marker extends to the left of its frame and the out marker to the right, so
        // neither covers the range between them.
        marker << QPointF(xIn, 0) << QPointF(xIn - 9, 0) << QPointF(xIn - 9, 2.5) << QPointF(xIn - 6, 2.5)
               << QPointF(xIn - 3, 5) << QPointF(xIn, 5);
        painter.drawPolygon(marker);
    }
    if (out >= 0)
    {
        QPolygonF marker;
        marker << QPointF(xOut, 0) << QPointF(xOut + 9, 0) << QPointF(xOut + 9, 2.5) << QPointF(xOut + 6, 2.5)
               << QPointF(xOut + 3, 5) << QPointF(xOut, 5);
        painter.drawPolygon(marker);
    }
}

// Produces positions only and paints nothing. Each tick stands for one frame while frames are at
// least 2 pixels wide; below that, ticks stay 2 pixels apart and skip frames. At 0.1 frames per
// pixel the step is 10 pixels, at 4 it is 2 pixels or 8 frames.
void Timescale::layoutTicks(const Aspect& aspect, int width, const QFontMetrics& metrics, std::vector<Tick>& ticks,
                            std::vector<Label>& labels)
{
    ticks.clear();
    labels.clear();
    const double step = std::max(1.0 / aspect.getFramesPerPixel(), 2.0);
    // Rounded up so that the ticks reach the right edge: width 801 with step 10 gives 81, and the
    // last x, 810, is limited to 801.
    const long n = Aspect::toLong(std::ceil(width / step));
    const long first = aspect.getStartFrame() + aspect.getViewFrameOffset();
    double x = aspect.getHorizontalPosForFrame(static_cast<double>(first));
    // Starting at -1 lets the first label sit at 0.
    long lastLabelEnd = -1;
    for (long i = 0; i <= n; ++i)
    {
        x = std::min(x, static_cast<double>(width));
        // Every twentieth tick and the last one are long and may carry a label.
        if (i % 20 == 0 || i >= n)
        {
            ticks.push_back({std::min(Aspect::toInt(x), width - 1), true});
            // Converting a rounded pixel back may yield a frame before the first visible one, so
            // that one is the lower limit.
            const long frame = std::max(aspect.getFrameForHorizontalPos(Aspect::toInt(x)), first);
            const QString label = QString::number(frame);
            const int tw = metrics.horizontalAdvance(label);
            int left = Aspect::toInt(std::floor(x - tw / 2.0));
            // Moves a centred label back inside: at x = 800, width 800 and tw = 20, left goes from
            // 790 to 780. The limit of 0 comes last, so a label wider than the ruler starts at its
            // left end.
            left = std::min(left, width - tw);
            left = std::max(left, 0);
            // A label that would touch or overlap the previous one is dropped, though its tick
            // stays. One 20 pixels wide at 0 sets the end to 20, so the next has to start at 21 or
            // later.
            if (left > lastLabelEnd)
            {
                labels.push_back({left, label});
                lastLabelEnd = left + tw;
            }
        }
        else
            ticks.push_back({Aspect::toInt(x), false});
        x += step;
    }
}

void Timescale::paintEvent(QPaintEvent*)
{
    if (width() < 1 || height() < 1)
        return;
    // The size test also covers the first paint, when the cache is still a null pixmap.
    if (m_dirty || m_cache.size() != size())
        drawScale();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.drawPixmap(0, 0, m_cache);
    m_timeline->playhead()->drawPlayhead(painter, 6, width(), height() - 6);
}

void Timescale::mousePressEvent(QMouseEvent* event)
{
    if (playheadMovingEnabled() && event->button() == Qt::LeftButton)
    {
        m_dragging = true;
        // With the mouse grabbed, moves and the release arrive here even when the pointer is
        // outside the ruler.
        grabMouse();
        // Emitted before the playhead moves, so directly connected slots still see its old
        // position.
        emit mousePressed();
        m_timeline->playhead()->setPosition(m_timeline->aspect()->getFrameForHorizontalPos(event->x()), false, false);
    }
    QWidget::mousePressEvent(event);
}

void Timescale::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging && playheadMovingEnabled())
        m_timeline->playhead()->setPosition(m_timeline->aspect()->getFrameForHorizontalPos(event->x()), false, false);
    QWidget::mouseMoveEvent(event);
}

// Used by both ways of ending a drag. It emits nothing itself; mouseReleased comes from
// mouseReleaseEvent.
void Timescale::endDrag()
{
    m_dragging = false;
    releaseMouse();
}

void Timescale::mouseReleaseEvent(QMouseEvent* event)
{
    // After a message box has ended the drag the flag is already clear, so a late release neither
    // frees the mouse again nor emits the signal.
    if (m_dragging)
    {
        endDrag();
        emit mouseReleased();
    }
    QWidget::mouseReleaseEvent(event);
}

bool Timescale::eventFilter(QObject* watched, QEvent* event)
{
    // a message box that pops up during a drag would otherwise leave the mouse grabbed
    if (m_dragging && event->type() == QEvent::ActivationChange && qobject_cast<QMessageBox*>(watched))
        endDrag();
    return QWidget::eventFilter(watched, event);
}
} // namespace Timeline
} // namespace Kivo
