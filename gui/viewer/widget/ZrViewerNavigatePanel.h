/*
 * Interface of the frame navigation panel: button presses arrive at the public slots and leave as
 * signals carrying a frame count, so other objects can follow the panel without knowing its
 * buttons.
 */
#ifndef GUI_VIEWER_WIDGET_ZRVIEWERNAVIGATEPANEL_H
#define GUI_VIEWER_WIDGET_ZRVIEWERNAVIGATEPANEL_H

#include "gui/toolkit/KivoPanel.h"
#include "gui/toolkit/KivoPushButton.h"

namespace Zr
{
class ZrViewer;

// Tool panel "NAV": steps the timeline by the frame jump (1, 2, 4 ... 512).
class ZrViewerNavigatePanel : public KivoPanel
{
    Q_OBJECT

public:
    ZrViewerNavigatePanel(KivoApplication& application, ZrViewer& viewer);

    virtual void create();
    KivoPushButton& getButtonPreviousFrame() { return m_previousFrame; }
    KivoPushButton& getButtonNextFrame() { return m_nextFrame; }
    KivoPushButton& getButtonIncFrameJump() { return m_incFrameJump; }
    KivoPushButton& getButtonDecFrameJump() { return m_decFrameJump; }
    long frameJump() const { return m_frameJump; }

signals:
    // The count is the size of the step and is positive in both directions; the choice of signal
    // gives the direction.
    void onForward(long lFrames);
    void onBackward(long lFrames);
    void onFrameJumpChanged(long lFrames);

public slots:
    void onPreviousFramePressed();
    void onNextFramePressed();
    void onIncFrameJumpPressed();
    void onDecFrameJumpPressed();

private:
    // Call after each change of m_frameJump, or the shown value and the listeners fall behind.
    void jumpChanged();

    ZrViewer& m_viewer;
    // A power of two from 1 to 512.
    long m_frameJump;
    KivoPushButton m_previousFrame;
    KivoPushButton m_nextFrame;
    KivoPushButton m_decFrameJump;
    KivoPushButton m_incFrameJump;
};
} // namespace Zr

#endif
