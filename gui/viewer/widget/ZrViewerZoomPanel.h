#ifndef GUI_VIEWER_WIDGET_ZRVIEWERZOOMPANEL_H
#define GUI_VIEWER_WIDGET_ZRVIEWERZOOMPANEL_H

#include "gui/toolkit/KivoPanel.h"
#include "gui/toolkit/KivoPushButton.h"

namespace Zr
{
class ZrViewer;

// Tool panel "ZOOM": zoom in, out, fit and 1:1; shows the horizontal zoom factor.
class ZrViewerZoomPanel : public KivoPanel
{
    Q_OBJECT

public:
    ZrViewerZoomPanel(KivoApplication& application, ZrViewer& viewer);

    virtual void create();
    KivoPushButton& getButtonZoomIn() { return m_zoomIn; }
    KivoPushButton& getButtonZoomOut() { return m_zoomOut; }
    KivoPushButton& getButtonZoomFit() { return m_zoomFit; }
    KivoPushButton& getButtonZoomMatch() { return m_zoomMatch; }
    // The factor as the panel shows it: two decimals from 1 on, three below.
    static QString zoomText(float zoom);

public slots:
    void onZoomInPressed();
    void onZoomOutPressed();
    void onZoomFitPressed();
    void onZoomMatchPressed();
    void zoomChanged(float fZoomX, float fZoomY);

private:
    ZrViewer& m_viewer;
    KivoPushButton m_zoomIn;
    KivoPushButton m_zoomOut;
    KivoPushButton m_zoomFit;
    KivoPushButton m_zoomMatch;
};
} // namespace Zr

#endif
