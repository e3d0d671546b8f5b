#ifndef GUI_VIEWER_WIDGET_ZRVIEWERRGBPANEL_H
#define GUI_VIEWER_WIDGET_ZRVIEWERRGBPANEL_H

#include "gui/toolkit/KivoPanel.h"
#include "gui/toolkit/KivoPushButton.h"

namespace Zr
{
class ZrViewer;

// Tool panel "RGB": all channels or one colour channel; the active colour pressed again shows all.
class ZrViewerRgbPanel : public KivoPanel
{
    Q_OBJECT

public:
    ZrViewerRgbPanel(KivoApplication& application, ZrViewer& viewer);

    virtual void create();
    KivoPushButton& getButtonRing() { return m_ring; }
    KivoPushButton& getButtonRed() { return m_red; }
    KivoPushButton& getButtonGreen() { return m_green; }
    KivoPushButton& getButtonBlue() { return m_blue; }
    // 0 all channels, 1 red, 2 green, 3 blue.
    int channelState() const { return m_state; }
    void updateButtonImages();

public slots:
    void onEnableAllChannels();
    void onRedPressed();
    void onGreenPressed();
    void onBluePressed();

private:
    void selectChannel(int state);

    ZrViewer& m_viewer;
    int m_state;
    KivoPushButton m_ring;
    KivoPushButton m_red;
    KivoPushButton m_green;
    KivoPushButton m_blue;
};
} // namespace Zr

#endif
