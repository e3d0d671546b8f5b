/*
 * Interface of the stereo panel, whose buttons are members and so live exactly as long as the
 * panel.
 */
#ifndef GUI_VIEWER_WIDGET_ZRVIEWERSTEREOPANEL_H
#define GUI_VIEWER_WIDGET_ZRVIEWERSTEREOPANEL_H

#include "gui/toolkit/KivoPanel.h"
#include "gui/toolkit/KivoPushButton.h"

namespace Zr
{
class ZrViewer;

// Tool panel "STEREO": eye order and the stereo test display.
class ZrViewerStereoPanel : public KivoPanel
{
    Q_OBJECT

public:
    ZrViewerStereoPanel(KivoApplication& application, ZrViewer& viewer);

    virtual void create();
    // Returns the member itself, so don't keep the reference beyond the panel's life.
    KivoPushButton& getButtonOrientation() { return m_orientation; }
    KivoPushButton& getButtonTest() { return m_test; }

public slots:
    // Does nothing while the viewer has no control.
    void orientationPressed();
    void testPressed();

private:
    ZrViewer& m_viewer;
    KivoPushButton m_orientation;
    KivoPushButton m_test;
};
} // namespace Zr

#endif
