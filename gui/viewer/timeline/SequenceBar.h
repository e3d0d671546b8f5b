/*
 * Declares the widget that keeps sequences in a row, tracks the one under the mouse and reports
 * selection and drops by signal. Sequences enter and leave the list through their own constructor
 * and destructor, so callers normally just create and delete them. Call create() once after
 * construction, since drops and the detection of the mouse leaving depend on it.
 */
#ifndef GUI_VIEWER_TIMELINE_SEQUENCEBAR_H
#define GUI_VIEWER_TIMELINE_SEQUENCEBAR_H

#include <QColor>
#include <QPoint>
#include <QWidget>

#include <vector>

class QDropEvent;

namespace Kivo
{
namespace Timeline
{
class Sequence;
class Timeline;

// A horizontal row of sequences on the timeline. It lists its sequences but does not own them:
// only clear() deletes them.
class SequenceBar : public QWidget
{
    Q_OBJECT

public:
    explicit SequenceBar(Timeline* timeline);
    ~SequenceBar() override;

    void create();
    void addSequence(Sequence* sequence);
    void removeSequence(Sequence* sequence);
    Sequence* getSequence(long frame);
    Sequence* getSequence(const QString& id);
    Sequence* getFirstSequence();
    Sequence* getLastSequence();
    Sequence* getPreviousSequence(Sequence* sequence);
    Sequence* getNextSequence(Sequence* sequence);
    // Null when nothing is hovered. The pointer is reset when that sequence is removed, so fetch
    // it anew rather than keep it.
    Sequence* getSequenceUnderMouse() { return m_sequenceUnderMouse; }
    Timeline* timeline() { return m_timeline; }
    bool sequenceSelectable(Sequence* sequence);
    virtual void selectSequence(Sequence* sequence);
    virtual void deselectSequence(Sequence* sequence);
    void clear();
    // Refers to the live list, so creating or deleting a sequence while iterating over it
    // invalidates the iteration.
    const std::vector<Sequence*>& sequences() const { return m_sequences; }
    bool dragHover() const { return m_dragHover; }
    QColor backgroundColor() const { return m_backgroundColor; }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void sigSequenceSelected(Sequence& sequence);
    void sigSequenceDeselected(Sequence& sequence);
    // The event exists only while it is being handled, so slots need a direct connection and must
    // not keep the pointer.
    void sigSequenceDropped(const QDropEvent* event);
    void sigSequenceMoved(const QDropEvent* event);

public slots:
    void deselectAllSequences();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    long sequenceEnd(Sequence* sequence) const;

    Timeline* m_timeline;
    QColor m_backgroundColor;
    QColor m_color2;
    QColor m_color3;
    QColor m_color4;
    // In the order of insertion; the last entry determines where the next sequence starts.
    std::vector<Sequence*> m_sequences;
    Sequence* m_sequenceUnderMouse;
    bool m_dragHover;
    // Last position of a drag over the bar, used for the marker while m_dragHover is set.
    QPoint m_dragPosition;
};
} // namespace Timeline
} // namespace Kivo

#endif
