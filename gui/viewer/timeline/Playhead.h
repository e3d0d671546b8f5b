/*
 * Declares the object that holds the timeline's current frame, its paging settings and its
 * colours, and draws them. One lock guards this state, and positionChanged reports moves to the
 * rest of the program.
 */
#ifndef GUI_VIEWER_TIMELINE_PLAYHEAD_H
#define GUI_VIEWER_TIMELINE_PLAYHEAD_H

#include <QColor>
#include <QObject>
#include <QRecursiveMutex>

class QPainter;

namespace Kivo
{
namespace Timeline
{
class Timeline;

// The current frame of the whole timeline (absolute), readable from any thread.
class Playhead : public QObject
{
    Q_OBJECT

public:
    explicit Playhead(Timeline* timeline);

    long position() const;
    // The frame is clamped to the timeline. Quiet suppresses the signal for this call only, and
    // force runs the update even when the frame is unchanged.
    void setPosition(long frame, bool quiet = false, bool force = false);
    void centerViewOnPlayhead();
    void pageView(bool forward);
    void enableLockToCenter(bool enable);
    void enablePaging(bool enable);
    bool lockedToCenter() const;
    bool isPaging() const;
    bool signalsDisabled() const;
    void disableSignals();
    void enableSignals(long previous);
    void setPagingOffset(long offset);
    long pagingOffset() const;

    void setLineColor(const QColor& color);
    void setTextColor(const QColor& color);
    void setBackgroundColor(const QColor& color);
    QColor lineColor() const;
    QColor textColor() const;
    QColor backgroundColor() const;
    int labelMinimumWidth() const { return m_labelMinimumWidth; }

    void drawLine(QPainter& painter, int width, int height);
    void drawPlayhead(QPainter& painter, int top, int width, int height);

signals:
    // Carries the clamped frame, which can differ from the one requested.
    void positionChanged(long frame);

private:
    Timeline* m_timeline;
    // Mutable so that const getters can lock it, and recursive because setPosition calls other
    // locking methods.
    mutable QRecursiveMutex m_lock;
    int m_labelMinimumWidth;
    long m_position;
    bool m_lockedToCenter;
    bool m_signalsEnabled;
    bool m_paging;
    // Margin in frames that paging keeps between the position and either edge of the view.
    long m_pagingOffset;
    QColor m_backgroundColor;
    QColor m_lineColor;
    QColor m_textColor;
};
} // namespace Timeline
} // namespace Kivo

#endif
