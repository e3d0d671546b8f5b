/*
 * Places a block of frames on its bar, tells where it lies relative to the playhead, and paints
 * it. The bar's paintEvent calls drawSequence, which gets the pixel edges from the timeline's
 * aspect and then paints either directly or through a cached pixmap; canvas and content are drawn
 * in coordinates local to the block. Setters and mouse handlers call setDirty() so that the next
 * cached drawing starts afresh, while repaintTimeline() is what asks Qt for a paint. Construction
 * enters the object in its bar and destruction takes it out again, so the bar has to outlive it.
 */
#include "gui/viewer/timeline/Sequence.h"

#include "gui/viewer/timeline/Aspect.h"
#include "gui/viewer/timeline/Playhead.h"
#include "gui/viewer/timeline/SequenceBar.h"
#include "gui/viewer/timeline/Timeline.h"

#include <QFontMetrics>
#include <QMutexLocker>
#include <QPainter>
#include <QStringList>

#include <algorithm>

namespace Kivo
{
namespace Timeline
{
Sequence::Sequence(SequenceBar* bar)
    : QObject(nullptr), m_timeline(bar->timeline()), m_bar(bar), m_valid(false), m_selected(false), m_underMouse(false),
      m_dirty(false), m_playheadInside(false), m_lastPlayhead(-1), m_lastLeftEdge(0), m_startFrame(0), m_endFrame(0),
      m_positionOnTimeline(0), m_metaDataPosition(-1), m_timeCode(0), m_color1("#0A0A0A"), m_color2("#131313"),
      m_color3("#000000"), m_textColor("#FFFFFF"), m_fillColor("#666600")
{
    // The bar replaces the initial position 0 with the end of its last listed sequence.
    m_bar->addSequence(this);
}

Sequence::~Sequence()
{
    m_bar->removeSequence(this);
}

// The order of a and b does not matter: 149 and 100 give start 100 and end 149, both included. The
// position goes back to 0, replacing the one assigned by the bar on construction, so a caller that
// wants another place sets it after this call.
void Sequence::create(const QString& id, const QString& title, const QString& name, const QString& sequence, long a,
                      long b)
{
    m_id = id;
    m_title = title;
    m_name = name;
    m_sequence = sequence;
    m_startFrame = std::min(a, b);
    m_endFrame = std::max(a, b);
    m_positionOnTimeline = 0;
    m_valid = true;
    setDirty();
}

void Sequence::repaintTimeline()
{
    if (m_timeline)
        m_timeline->update();
    m_bar->update();
}

// Marks the drawing stale on a real change, but requests a repaint either way.
void Sequence::setSelected(bool selected)
{
    if (selected != m_selected)
        setDirty();
    m_selected = selected;
    repaintTimeline();
}

// Requests no paint; that is left to the caller, as in the bar's mouse handlers. Must not be
// called with m_dirtyLock held, because a default QMutex is not recursive and would deadlock.
void Sequence::setDirty()
{
    QMutexLocker lock(&m_dirtyLock);
    m_dirty = true;
    m_lastPlayhead = -1;
}

bool Sequence::dirty() const
{
    QMutexLocker lock(&m_dirtyLock);
    return m_dirty;
}

// Unlike create(), this does not order the two frames: the caller keeps start <= end, or
// getFrameCount() falls to 0 or below.
void Sequence::setStartFrame(long frame)
{
    m_startFrame = frame;
    setDirty();
}

void Sequence::setEndFrame(long frame)
{
    m_endFrame = frame;
    setDirty();
}

void Sequence::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    setDirty();
}

// The position is an offset within the sequence, 0 being its first frame, because timeCodeText()
// compares it with the playhead's offset.
void Sequence::setMetaData(long position, unsigned int timeCode)
{
    m_metaDataPosition = position;
    m_timeCode = timeCode;
    setDirty();
    repaintTimeline();
}

long Sequence::getPlayheadPositionOnTimeline() const
{
    return m_timeline->playhead()->position();
}

// Negative while the playhead stands before the sequence.
long Sequence::getPlayheadPositionOnSequence() const
{
    return getPlayheadPositionOnTimeline() - m_positionOnTimeline;
}

// The start and end numbers appear on hover, so the cached drawing is stale on entering and again
// on leaving.
void Sequence::onMouseEnter()
{
    m_underMouse = true;
    setDirty();
}

void Sequence::onMouseMove() {}

// A press toggles the selection. It goes through the bar, which deselects the others first and
// emits the signals.
void Sequence::onMousePress()
{
    if (!m_selected)
        m_bar->selectSequence(this);
    else
        m_bar->deselectSequence(this);
    setDirty();
}

void Sequence::onMouseLeave()
{
    m_underMouse = false;
    setDirty();
}

// Copies the id and the display state but not the bar and timeline pointers: the target stays
// listed where it was, and afterwards both objects compare equal.
Sequence& Sequence::operator=(const Sequence& other)
{
    // Without this test a self-assignment would lock the same non-recursive mutex twice, here and
    // in other.dirty(), and hang.
    if (this == &other)
        return *this;
    m_valid = other.m_valid;
    m_selected = other.m_selected;
    m_underMouse = other.m_underMouse;
    {
        QMutexLocker lock(&m_dirtyLock);
        m_dirty = other.dirty();
    }
    m_id = other.m_id;
    m_title = other.m_title;
    m_name = other.m_name;
    m_sequence = other.m_sequence;
    m_startFrame = other.m_startFrame;
    m_endFrame = other.m_endFrame;
    m_positionOnTimeline = other.m_positionOnTimeline;
    m_color1 = other.m_color1;
    m_color2 = other.m_color2;
    m_color3 = other.m_color3;
    m_textColor = other.m_textColor;
    m_fillColor = other.m_fillColor;
    return *this;
}

// Both ends count: position 10 with 5 frames covers playhead positions 10 to 14.
bool Sequence::playheadInside() const
{
    const long playhead = getPlayheadPositionOnTimeline();
    return m_positionOnTimeline <= playhead && playhead <= m_positionOnTimeline + getFrameCount() - 1;
}

// Edges lie half a frame outside the first and last frame, so neighbours meet without a gap:
// position 10 with 5 frames ends at 14.5, exactly where a sequence at position 15 begins.
int Sequence::leftEdge() const
{
    return m_timeline->aspect()->getHorizontalPosForFrame(static_cast<double>(m_positionOnTimeline) - 0.5);
}

int Sequence::rightEdge() const
{
    return m_timeline->aspect()->getHorizontalPosForFrame(static_cast<double>(m_positionOnTimeline + getFrameCount()) -
                                                          0.5);
}

// Each byte of the time code holds two digits that are printed as hexadecimal, so 0x01023344 reads
// 01:02:33:44. The value belongs to a single frame; with the playhead on another one, dashes are
// shown.
QString Sequence::timeCodeText() const
{
    if (getPlayheadPositionOnSequence() != m_metaDataPosition)
        return QStringLiteral("--:--:--:--");
    return QString("%1:%2:%3:%4")
        .arg((m_timeCode >> 24) & 0xFF, 2, 16, QChar('0'))
        .arg((m_timeCode >> 16) & 0xFF, 2, 16, QChar('0'))
        .arg((m_timeCode >> 8) & 0xFF, 2, 16, QChar('0'))
        .arg(m_timeCode & 0xFF, 2, 16, QChar('0'));
}

void Sequence::drawSequence(QPainter& painter, int width, int height)
{
    const int x0 = leftEdge();
    const int x1 = rightEdge();
    if (x1 < 0 || x0 >= width)
        return;
    const int w = x1 - x0;
    const bool inside = playheadInside();
    const long playhead = getPlayheadPositionOnTimeline();

    // A block at least as wide as the view is painted directly, since its pixmap would keep
    // growing with the zoom. The old cache is dropped to free its memory, and its 1 x 1 size no
    // longer matches when the block gets narrower again.
    if (w >= width)
    {
        m_cache = QPixmap(1, 1);
        {
            QMutexLocker lock(&m_dirtyLock);
            m_playheadInside = inside;
            m_lastPlayhead = playhead;
        }
        m_lastLeftEdge = x0;
        painter.save();
        painter.translate(x0, 0);
        drawSequenceCanvas(painter, w, height);
        drawSequenceContent(painter, w, height);
        painter.restore();
        return;
    }

    bool reuse;
    {
        QMutexLocker lock(&m_dirtyLock);
        // Playhead movement matters only inside the block, where the line and the frame number
        // follow it. The left edge is compared too, because the line is drawn relative to it.
        reuse = !m_dirty && inside == m_playheadInside && (playhead == m_lastPlayhead || !inside) &&
                m_cache.width() == w && m_cache.height() == height && x0 == m_lastLeftEdge;
        if (!reuse)
        {
            m_playheadInside = inside;
            m_lastPlayhead = playhead;
        }
    }
    if (!reuse && w > 0 && height > 0)
    {
        m_lastLeftEdge = x0;
        QPixmap pixmap(w, height);
        // A new pixmap has undefined contents, and the canvas box leaves the first and last row
        // uncovered.
        pixmap.fill(Qt::black);
        QPainter cachePainter(&pixmap);
        cachePainter.setRenderHint(QPainter::Antialiasing, false);
        cachePainter.setRenderHint(QPainter::TextAntialiasing, false);
        drawSequenceCanvas(cachePainter, w, height);
        drawSequenceContent(cachePainter, w, height);
        cachePainter.end();
        m_cache = pixmap;
        QMutexLocker lock(&m_dirtyLock);
        m_dirty = false;
    }
    painter.drawPixmap(x0, 0, m_cache);
}

void Sequence::drawSequenceCanvas(QPainter& painter, int width, int height)
{
    QColor fill = m_fillColor;
    if (!playheadInside())
        fill = fill.darker(200);
    // An outline of one pixel adds a row to the given height: for height 50 the box spans rows 1
    // to 48.
    drawGradientBox(painter, 0, 1, width, height - 3, fill);
}

void Sequence::drawSequenceContent(QPainter& painter, int width, int height)
{
    const bool inside = playheadInside();
    QColor fill = m_fillColor;
    QColor text = m_textColor;
    if (!inside)
    {
        fill = fill.darker(200);
        text = text.darker(200);
    }
    const QFont pixelFont = m_timeline->getPixelFont();
    const QFontMetrics pixelMetrics(pixelFont);
    const int lh = pixelMetrics.height();
    const int w = width;
    const int h = height;
    int infoHeight = 0;

    if (inside)
    {
        const int x0 = leftEdge();
        const long playhead = getPlayheadPositionOnTimeline();
        // Converts the playhead's view position to one local to the block.
        const int px = m_timeline->aspect()->getHorizontalPosForFrame(static_cast<double>(playhead)) - x0;
        painter.setPen(m_timeline->playhead()->lineColor());
        painter.drawLine(px, 0, px, h);
        infoHeight = 2 * lh - 1;
        drawGradientBox(painter, 0, 1, w, infoHeight, fill.lighter(135));
        painter.setFont(pixelFont);
        painter.setPen(text);
        painter.setBrush(text);
        // The number shown is the source frame: start 100, position 40 and playhead 45 give 105.
        const QString texts[2] = {QString::number(m_startFrame + (playhead - m_positionOnTimeline)), timeCodeText()};
        const Qt::Alignment vertical[2] = {Qt::AlignTop, Qt::AlignBottom};
        for (int i = 0; i < 2; ++i)
        {
            // Centres the text on the playhead line but keeps it within the block. With w = 100
            // and tw = 30, px = 50 gives left 36, px = 5 is held at 3, and px = 95 would run over
            // the edge, so the text is set flush right at 70.
            const int tw = std::min(pixelMetrics.horizontalAdvance(texts[i]), w - 1);
            const int s = std::max(px - tw / 2, 2);
            const int left = (s + tw - 1 < w - 1) ? s + 1 : w - tw;
            painter.drawText(QRect(left, 1, tw, 2 * lh - 1), Qt::AlignHCenter | vertical[i], texts[i]);
        }
    }

    if (inside || m_underMouse)
    {
        painter.setFont(pixelFont);
        painter.setPen(text);
        painter.setBrush(text);
        const QString start = QString::number(m_startFrame);
        const QString end = QString::number(m_endFrame);
        const int sw = std::min(pixelMetrics.horizontalAdvance(start), w - 2);
        const int ew = std::min(pixelMetrics.horizontalAdvance(end), w - 2);
        // Both numbers are left out unless they fit side by side: two of 24 pixels are drawn at w
        // = 60 (26 < 36) but not at w = 50 (26 < 26).
        if (sw + 2 < w - ew)
        {
            const int top = h - 2 - lh;
            const int bottom = h - 3;
            painter.drawText(QRect(QPoint(2, top), QPoint(2 + sw - 1, bottom)), Qt::AlignLeft | Qt::AlignVCenter,
                             start);
            painter.drawText(QRect(QPoint(w - 1 - ew, top), QPoint(w - 2, bottom)), Qt::AlignRight | Qt::AlignVCenter,
                             end);
        }
    }

    QFont titleFont = m_timeline->getTitleFont();
    const QFontMetrics titleMetrics(titleFont);
    // Empty parts are kept, so a blank line in the title still takes up its row.
    const QStringList lines = m_title.split('\n');
    int titleWidth = 0;
    for (const QString& line : lines)
        titleWidth = std::max(titleWidth, titleMetrics.horizontalAdvance(line));
    const int tw = std::min(titleWidth, w - 1);
    const int th = titleMetrics.height();
    const int n = m_title.count('\n');
    int x = (w - tw) / 2 + 1;
    if (x + tw > w)
        x = w - tw;
    x = std::max(x, 1);
    // Centres the lines vertically, below the info box if there is one: h = 50 with two lines of
    // 14 gives 9, and an info box of 19 moves that to 19.
    int top = (h - 3 - (n + 1) * th) / 2;
    if (inside)
        top = infoHeight + (h - 3 - infoHeight - (n + 1) * th) / 2;
    painter.setFont(titleFont);
    painter.setPen(text);
    painter.setBrush(text);
    for (int i = 0; i <= n; ++i)
        painter.drawText(QRect(x, top + i * th, tw, th), Qt::AlignHCenter | Qt::AlignVCenter, lines.value(i));
}

// Fills with one plain colour; the last two parameters are ignored.
void Sequence::drawGradientBox(QPainter& painter, int x, int y, int width, int height, const QColor& color, int, int)
{
    painter.setPen(QColor(30, 30, 30));
    painter.setBrush(QBrush(color, Qt::SolidPattern));
    painter.drawRect(x, y, width, height);
}
} // namespace Timeline
} // namespace Kivo
