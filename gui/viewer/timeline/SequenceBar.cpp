/*
 * Lays sequences end to end in a row, finds them by frame, id or neighbour, and turns mouse and
 * drag events into hover, selection and drop signals. Mouse moves determine the sequence under the
 * mouse, and a later press acts on that stored pointer. An application-wide event filter,
 * installed by create(), ends the hover once the mouse is outside the bar. Painting and hit
 * testing both convert between pixels and frames through the timeline's aspect, so they agree on
 * where a sequence lies.
 */
#include "gui/viewer/timeline/SequenceBar.h"

#include "gui/viewer/timeline/Aspect.h"
#include "gui/viewer/timeline/Playhead.h"
#include "gui/viewer/timeline/Sequence.h"
#include "gui/viewer/timeline/Timeline.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace Kivo
{
namespace Timeline
{
SequenceBar::SequenceBar(Timeline* timeline)
    : QWidget(timeline), m_timeline(timeline), m_backgroundColor("#0A0A0A"), m_color2("#131313"), m_color3("#000000"),
      m_color4("#000000"), m_sequenceUnderMouse(nullptr), m_dragHover(false)
{
    setMinimumHeight(50);
    // Moves have to arrive without a pressed button, or there would be no hover and presses would
    // find no target.
    setMouseTracking(true);
    // paintEvent covers the whole area itself, so Qt need not erase it first.
    setAttribute(Qt::WA_NoSystemBackground);
}

// Sequences still listed are not deleted here. Their destructors call back into the bar, so they
// have to be gone before it is.
SequenceBar::~SequenceBar()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void SequenceBar::create()
{
    setAcceptDrops(true);
    qApp->installEventFilter(this);
}

// One past the last frame: position 10 with 5 frames gives 15, the place of the next sequence.
long SequenceBar::sequenceEnd(Sequence* sequence) const
{
    return sequence->getPositionOnTimeline() + sequence->getFrameCount();
}

// Appends without looking for duplicates, and leaves the aspect's frame count as it is.
void SequenceBar::addSequence(Sequence* sequence)
{
    if (!sequence)
        return;
    sequence->setPositionOnTimeline(m_sequences.empty() ? 0 : sequenceEnd(m_sequences.back()));
    m_sequences.push_back(sequence);
    update();
}

// The remaining sequences keep their positions, so removing one from the middle leaves a gap. The
// frame count follows the last listed sequence: with 0 to 9 and 10 to 14, removing the second
// leaves 10. Also called from the sequence's destructor, when its id can still be read.
void SequenceBar::removeSequence(Sequence* sequence)
{
    if (!sequence)
        return;
    // the sequence itself first: a destroyed sequence must never stay listed behind an equal id
    auto it = std::find(m_sequences.begin(), m_sequences.end(), sequence);
    if (it == m_sequences.end())
        it = std::find_if(m_sequences.begin(), m_sequences.end(),
                          [sequence](Sequence* s) { return s->id() == sequence->id(); });
    if (it != m_sequences.end())
    {
        // Otherwise the next mouse event would call into a sequence that may already be destroyed.
        if (*it == m_sequenceUnderMouse)
            m_sequenceUnderMouse = nullptr;
        m_sequences.erase(it);
    }
    m_timeline->aspect()->setFrameCount(m_sequences.empty() ? 0 : sequenceEnd(m_sequences.back()));
    update();
}

// Frames below 0 count as 0, so a point left of the start finds a sequence placed there. The upper
// limit is one past the last frame: with sequences ending at 14 and a frame count of 15, frame 20
// becomes 15 and the result is null. Gaps give null as well.
Sequence* SequenceBar::getSequence(long frame)
{
    frame = std::max(0L, std::min(frame, m_timeline->aspect()->getFrameCount()));
    for (Sequence* s : m_sequences)
        if (s->getPositionOnTimeline() <= frame && frame <= s->getPositionOnTimeline() + s->getFrameCount() - 1)
            return s;
    return nullptr;
}

Sequence* SequenceBar::getSequence(const QString& id)
{
    for (Sequence* s : m_sequences)
        if (s->id() == id)
            return s;
    return nullptr;
}

Sequence* SequenceBar::getFirstSequence()
{
    return m_sequences.empty() ? nullptr : m_sequences.front();
}

Sequence* SequenceBar::getLastSequence()
{
    return m_sequences.empty() ? nullptr : m_sequences.back();
}

// Finds the place in the list by position, not by pointer, so a copy of a listed sequence works
// too. If several share a position, the first one listed counts. Null for the first sequence and
// for one that is not found.
Sequence* SequenceBar::getPreviousSequence(Sequence* sequence)
{
    if (!sequence)
        return nullptr;
    for (size_t i = 0; i < m_sequences.size(); ++i)
        if (m_sequences[i]->getPositionOnTimeline() == sequence->getPositionOnTimeline())
            return i > 0 ? m_sequences[i - 1] : nullptr;
    return nullptr;
}

Sequence* SequenceBar::getNextSequence(Sequence* sequence)
{
    if (!sequence)
        return nullptr;
    for (size_t i = 0; i < m_sequences.size(); ++i)
        if (m_sequences[i]->getPositionOnTimeline() == sequence->getPositionOnTimeline())
            return i + 1 < m_sequences.size() ? m_sequences[i + 1] : nullptr;
    return nullptr;
}

bool SequenceBar::sequenceSelectable(Sequence*)
{
    return true;
}

// Deselecting first keeps at most one sequence selected, and listeners get the deselected signals
// before the selected one. The sequence must not be null.
void SequenceBar::selectSequence(Sequence* sequence)
{
    deselectAllSequences();
    sequence->setSelected(true);
    emit sigSequenceSelected(*sequence);
}

void SequenceBar::deselectSequence(Sequence* sequence)
{
    sequence->setSelected(false);
    emit sigSequenceDeselected(*sequence);
}

void SequenceBar::deselectAllSequences()
{
    // A slot may add or remove sequences while the signals go out, which would invalidate
    // iteration over the member itself. The copy does not keep objects alive, so a slot must not
    // delete a sequence that the loop has yet to visit.
    const std::vector<Sequence*> sequences = m_sequences;
    for (Sequence* s : sequences)
        if (s->selected())
            deselectSequence(s);
}

// Deletes with plain delete, so the listed sequences must have been created with new. As the list
// is already empty, each destructor's removeSequence finds nothing and sets the frame count to 0.
void SequenceBar::clear()
{
    // each destructor calls removeSequence, so delete from a copy
    const std::vector<Sequence*> sequences = m_sequences;
    m_sequences.clear();
    m_sequenceUnderMouse = nullptr;
    for (Sequence* s : sequences)
        delete s;
    m_sequences.clear();
}

// Moves outside the bar do not reach mouseMoveEvent, so the end of a hover is detected here. The
// base result is returned, which lets the event pass on to its receiver.
bool SequenceBar::eventFilter(QObject* watched, QEvent* event)
{
    if (m_sequenceUnderMouse && event->type() == QEvent::MouseMove && parentWidget())
    {
        const QMouseEvent* mouse = static_cast<QMouseEvent*>(event);
        // frameGeometry() is in the parent's coordinates, so the point has to be mapped there as
        // well.
        const QPoint position = parentWidget()->mapFromGlobal(mouse->globalPos());
        if (!frameGeometry().contains(position))
        {
            m_sequenceUnderMouse->onMouseLeave();
            m_sequenceUnderMouse = nullptr;
            m_timeline->update();
            update();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SequenceBar::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    Sequence* sequence = getSequence(m_timeline->aspect()->getFrameForHorizontalPos(event->x()));
    if (sequence)
    {
        if (sequence != m_sequenceUnderMouse)
        {
            // The old sequence is left before the new one is entered, so at most one has its hover
            // flag set.
            if (m_sequenceUnderMouse)
                m_sequenceUnderMouse->onMouseLeave();
            m_sequenceUnderMouse = sequence;
            sequence->onMouseEnter();
        }
        if (sequence->valid())
            sequence->onMouseMove();
    }
    else
    {
        // Nothing was or is hovered, so no repaint is needed.
        if (!m_sequenceUnderMouse)
            return;
        m_sequenceUnderMouse->onMouseLeave();
        m_sequenceUnderMouse = nullptr;
    }
    m_timeline->update();
    update();
}

void SequenceBar::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (m_sequenceUnderMouse)
        m_sequenceUnderMouse->onMousePress();
}

void SequenceBar::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt sends move and drop events only for a drag that was accepted on entering.
    event->accept();
    m_dragHover = true;
    m_timeline->update();
    update();
}

void SequenceBar::dragMoveEvent(QDragMoveEvent* event)
{
    if (!m_dragHover)
        return;
    event->accept();
    m_dragPosition = event->pos();
    m_timeline->update();
    update();
}

void SequenceBar::dragLeaveEvent(QDragLeaveEvent* event)
{
    m_dragHover = false;
    event->accept();
    m_timeline->update();
    update();
}

void SequenceBar::dropEvent(QDropEvent* event)
{
    m_dragHover = false;
    event->accept();
    emit sigSequenceDropped(event);
    m_timeline->update();
    update();
}

void SequenceBar::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    if (w < 1 || h < 1)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    const QColor background = m_dragHover ? m_backgroundColor.lighter(200) : m_backgroundColor;
    painter.setPen(background);
    painter.setBrush(background);
    // The outline adds one pixel each way, so w - 1 and h - 1 fill the widget exactly.
    painter.drawRect(0, 0, w - 1, h - 1);
    // Drawn before the sequences, which cover it; the one holding the playhead draws its own piece
    // of the line.
    m_timeline->playhead()->drawLine(painter, w, h);

    if (m_dragHover)
        painter.setOpacity(0.5);
    for (Sequence* s : m_sequences)
        s->drawSequence(painter, w, h);
    painter.setOpacity(1.0);

    if (!m_dragHover)
        return;
    Aspect* aspect = m_timeline->aspect();
    Sequence* s = getSequence(aspect->getFrameForHorizontalPos(m_dragPosition.x()));
    if (!s)
        return;
    const long frame = aspect->getFrameForHorizontalPos(m_dragPosition.x());
    int x;
    // The marker shows the nearer end as the drop place: at position 10 with 5 frames, half is 2,
    // so frames 10 and 11 mark the left end and 12 to 14 the right.
    if (frame < s->getPositionOnTimeline() + s->getFrameCount() / 2)
        x = aspect->getHorizontalPosForFrame(static_cast<double>(s->getPositionOnTimeline()) - 0.5);
    else
        x = aspect->getHorizontalPosForFrame(static_cast<double>(s->getPositionOnTimeline() + s->getFrameCount()));
    // Keeps the centre of the marker, ten pixels wide, inside the bar; at x = 0 its left half is
    // cut off.
    x = std::max(0, std::min(x, w - 1));
    painter.fillRect(QRect(QPoint(x - 5, 1), QPoint(x + 4, h - 2)), QColor(255, 255, 255));
}
} // namespace Timeline
} // namespace Kivo
