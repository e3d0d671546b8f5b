/*
 * Declares a panel that holds the mask position and the audio flag itself and pushes them to the
 * overlay when a button is pressed.
 */
#ifndef GUI_VIEWER_WIDGET_ZRVIEWERMASKPANEL_H
#define GUI_VIEWER_WIDGET_ZRVIEWERMASKPANEL_H

#include "gui/toolkit/KivoPanel.h"
#include "gui/toolkit/KivoPushButton.h"

namespace Zr
{
class ZrViewer;

// Tool panel "MASK": cycles the film-geometry overlay's projector masks and toggles its sound track.
class ZrViewerMaskPanel : public KivoPanel
{
    Q_OBJECT

public:
    ZrViewerMaskPanel(KivoApplication& application, ZrViewer& viewer);

    virtual void create();
    KivoPushButton& getButtonCycle() { return m_cycle; }
    KivoPushButton& getButtonAudio() { return m_audio; }
    // Index into the view's mask list, or -1 while no mask is active.
    int maskIndex() const { return m_maskIndex; }
    bool soundTrackShown() const { return m_showAudio; }

public slots:
    void onCyclePressed();
    void onAudioPressed();

private:
    ZrViewer& m_viewer;
    int m_maskIndex;
    // Starts as true, so the first press hides the track.
    bool m_showAudio;
    KivoPushButton m_cycle;
    KivoPushButton m_audio;
};
} // namespace Zr

#endif
