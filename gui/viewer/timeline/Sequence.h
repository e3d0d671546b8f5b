/*
 * Declares a block of frames that registers itself with a bar, keeps its source range apart from
 * its place on the timeline, and caches its own drawing. The bar sets the position and forwards
 * paint and mouse events; the block reaches the aspect, playhead and fonts through the timeline
 * pointer taken from that bar. The drawing steps are virtual, so a subclass can replace the canvas
 * or the content alone and keep the caching in drawSequence.
 */
#ifndef GUI_VIEWER_TIMELINE_SEQUENCE_H
#define GUI_VIEWER_TIMELINE_SEQUENCE_H

#include <QColor>
#include <QMutex>
#include <QObject>
#include <QPixmap>
#include <QString>

#include <cstdint>

class QPainter;

namespace Kivo
{
namespace Timeline
{
class SequenceBar;
class Timeline;

// One block of frames on a sequence bar: range, place on the timeline, texts, colours, selection
// and hover state, drawn through a cached pixmap.
class Sequence : public QObject
{
    Q_OBJECT

public:
    // The bar must not be null, as its timeline is read at once.
    explicit Sequence(SequenceBar* bar);
    ~Sequence() override;

    virtual void create(const QString& id, const QString& title, const QString& name, const QString& sequence, long a,
                        long b);
    virtual bool valid() const { return m_valid; }
    virtual bool selected() const { return m_selected; }
    virtual void setSelected(bool selected);
    virtual void setDirty();
    virtual long startFrame() const { return m_startFrame; }
    virtual void setStartFrame(long frame);
    virtual long endFrame() const { return m_endFrame; }
    virtual void setEndFrame(long frame);
    // Both ends are included: 100 to 149 makes 50 frames, and a sequence before create() counts as
    // one frame because both ends are 0.
    virtual long getFrameCount() const { return m_endFrame - m_startFrame + 1; }
    // Sets no dirty flag and requests no paint.
    virtual void setPositionOnTimeline(long position) { m_positionOnTimeline = position; }
    virtual long getPositionOnTimeline() const { return m_positionOnTimeline; }
    virtual void drawSequence(QPainter& painter, int width, int height);
    virtual void onMouseEnter();
    virtual void onMouseMove();
    virtual void onMousePress();
    virtual void onMouseLeave();
    // This and drawSequenceContent get a painter whose origin is the block's top left corner, and
    // the block's own width, not the view's. They may paint on the cache or on the screen, so they
    // must not rely on view coordinates.
    virtual void drawSequenceCanvas(QPainter& painter, int width, int height);
    virtual void drawSequenceContent(QPainter& painter, int width, int height);
    virtual void drawGradientBox(QPainter& painter, int x, int y, int width, int height, const QColor& color, int a = 0,
                                 int b = 0);

    const QString& id() const { return m_id; }
    const QString& title() const { return m_title; }
    const QString& name() const { return m_name; }
    const QString& sequence() const { return m_sequence; }
    void setTitle(const QString& title);
    void setMetaData(long position, unsigned int timeCode);
    long metaDataPosition() const { return m_metaDataPosition; }
    uint32_t timeCode() const { return m_timeCode; }
    bool underMouse() const { return m_underMouse; }
    bool dirty() const;
    // The cached drawing; a 1 x 1 pixmap after a direct drawing.
    const QPixmap& cache() const { return m_cache; }
    QColor textColor() const { return m_textColor; }
    QColor fillColor() const { return m_fillColor; }
    void setTextColor(const QColor& color) { m_textColor = color; }
    void setFillColor(const QColor& color) { m_fillColor = color; }

    // For a sequence at position 40, offset 5 is timeline frame 45, and the next method turns 45
    // back into 5. Neither checks that the frame lies within the sequence.
    long getAbsoluteFramePosOnTimeline(long frame) const { return frame + m_positionOnTimeline; }
    long getRelativeFramePosOnSequence(long frame) const { return frame - m_positionOnTimeline; }
    long getPlayheadPositionOnTimeline() const;
    long getPlayheadPositionOnSequence() const;
    // The time-code text shown for the playhead's frame.
    QString timeCodeText() const;

    // Identity is the id alone; range, position and texts play no part.
    bool operator==(const Sequence& other) const { return m_id == other.m_id; }
    bool operator!=(const Sequence& other) const { return m_id != other.m_id; }
    Sequence& operator=(const Sequence& other);

private:
    bool playheadInside() const;
    int leftEdge() const;
    int rightEdge() const;
    void repaintTimeline();

    Timeline* m_timeline;
    SequenceBar* m_bar;
    bool m_valid;
    bool m_selected;
    bool m_underMouse;
    // Guards m_dirty, m_playheadInside and m_lastPlayhead; mutable so that the const dirty() can
    // lock it.
    mutable QMutex m_dirtyLock;
    QPixmap m_cache;
    bool m_dirty;
    // This and the next two fields record the state of the last drawing, which drawSequence
    // compares with the current one to decide whether the cache can be used again.
    bool m_playheadInside;
    long m_lastPlayhead;
    int m_lastLeftEdge;
    QString m_id;
    QString m_title;
    QString m_name;
    QString m_sequence;
    long m_startFrame;
    long m_endFrame;
    long m_positionOnTimeline;
    // Offset within the sequence of the frame that m_timeCode belongs to; -1 until setMetaData()
    // is called.
    long m_metaDataPosition;
    uint32_t m_timeCode;
    QColor m_color1;
    QColor m_color2;
    QColor m_color3;
    QColor m_textColor;
    QColor m_fillColor;
};
} // namespace Timeline
} // namespace Kivo

#endif
