#ifndef GUI_VIEWER_TIMELINE_TIMESCALE_H
#define GUI_VIEWER_TIMELINE_TIMESCALE_H

#include <QColor>
#include <QMutex>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <vector>

class QFontMetrics;

namespace Kivo
{
namespace Timeline
{
class Aspect;
class Timeline;

// The frame scale with in and out points; a left drag moves the playhead.
class Timescale : public QWidget
{
    Q_OBJECT

public:
    explicit Timescale(Timeline* timeline);
    ~Timescale() override;

    void create();
    long getIn(bool relative = false) const;
    long getOut(bool relative = false) const;
    void setIn(long frame);
    void setOut(long frame);
    void setTextColor(const QColor& color);
    void setBackgroundColor(const QColor& color);
    void setLineColor(const QColor& color);
    QColor textColor() const { return m_textColor; }
    QColor backgroundColor() const { return m_backgroundColor; }
    QColor lineColor() const { return m_lineColor; }
    QColor rangeColor() const { return m_rangeColor; }
    QColor markerOutlineColor() const { return m_markerOutlineColor; }
    void setPlayheadMovingEnabled(bool enabled);
    bool playheadMovingEnabled() const;
    bool dragging() const { return m_dragging; }

    bool eventFilter(QObject* watched, QEvent* event) override;

    struct Tick
    {
        int x;
        bool major;
    };
    struct Label
    {
        int left;
        QString text;
    };
    // Where the scale of the given width puts its ticks and which labels it draws; a label that
    // would overlap the previous one is left out.
    static void layoutTicks(const Aspect& aspect, int width, const QFontMetrics& metrics, std::vector<Tick>& ticks,
                            std::vector<Label>& labels);

signals:
    void mousePressed();
    void mouseReleased();

public slots:
    void setDirty();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void drawScale();
    void endDrag();

    Timeline* m_timeline;
    mutable QMutex m_lock;
    long m_in;
    long m_out;
    QColor m_markerOutlineColor;
    QColor m_rangeColor;
    QColor m_backgroundColor;
    QColor m_lineColor;
    QColor m_textColor;
    QPixmap m_cache;
    bool m_dirty;
    bool m_playheadMovingEnabled;
    bool m_dragging;
};
} // namespace Timeline
} // namespace Kivo

#endif
