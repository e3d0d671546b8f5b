#ifndef GUI_VIEWER_WIDGET_ZRVIEWERTHISANDTHATPANEL_H
#define GUI_VIEWER_WIDGET_ZRVIEWERTHISANDTHATPANEL_H

#include "gui/toolkit/KivoPanel.h"

class KivoPushButton;

namespace Zr
{
class ZrViewer;

// Tool panel "View" without buttons of its own; the main window puts its buttons in.
class ZrViewerThisAndThatPanel : public KivoPanel
{
    Q_OBJECT

public:
    ZrViewerThisAndThatPanel(KivoApplication& application, ZrViewer& viewer);

    virtual void create();
    void addButton(KivoPushButton& button);

private:
    ZrViewer& m_viewer;
};
} // namespace Zr

#endif
