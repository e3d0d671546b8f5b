#ifndef GUI_VIEWER_TIMELINE_ASPECT_H
#define GUI_VIEWER_TIMELINE_ASPECT_H

#include <QObject>
#include <QTime>

namespace Kivo
{
namespace Timeline
{
class Timeline;

// Extent and view of a timeline: which frames exist, which of them are visible and how frames map
// to horizontal pixels. Every widget of the timeline converts through it.
class Aspect : public QObject
{
    Q_OBJECT

public:
    explicit Aspect(Timeline* timeline);

    long getStartFrame() const { return m_startFrame; }
    long getFrameCount() const { return m_frameCount; }
    int getViewWidth() const { return m_viewWidth; }
    long getViewFrameOffset() const { return m_viewFrameOffset; }
    bool zoomFitted() const { return m_zoomFitted; }
    double getFramesPerPixel() const { return m_framesPerPixel; }
    double getViewZoom() const { return m_framesPerPixel; }

    long getViewFramesVisible() const;
    long getFrameForHorizontalPos(int x) const;
    int getHorizontalPosForFrame(double frame) const;
    static QTime getTimeForFrame(long frame, double fps);

    void setViewFrameOffset(long offset);
    void setViewZoom(double framesPerPixel);
    void zoomFit();
    void setFrameCount(long count);
    void increaseFrameCount(long count);
    void setStartFrame(long frame);
    void setViewWidth(int width);

    // A double as pixel or frame number: NaN gives 0, values beyond the int range the nearest bound.
    static int toInt(double value);
    static long toLong(double value);

signals:
    void signalViewChanged();

private:
    void repaint();

    Timeline* m_timeline;
    long m_startFrame;
    long m_viewFrameOffset;
    long m_frameCount;
    double m_framesPerPixel;
    bool m_zoomFitted;
    int m_viewWidth;
};
} // namespace Timeline
} // namespace Kivo

#endif
