#ifndef GUI_VIEWER_WIDGET_ZRRESETPANEL_H
#define GUI_VIEWER_WIDGET_ZRRESETPANEL_H

#include "gui/toolkit/KivoPanel.h"

class KivoPushButton;

namespace Zr
{
class ZrViewer;

// Tool panel "Reset" without buttons of its own; the main window puts its buttons in.
class ZrResetPanel : public KivoPanel
{
    Q_OBJECT

public:
    ZrResetPanel(KivoApplication& application, ZrViewer& viewer);

    virtual void create();
    void addButton(KivoPushButton& button);

private:
    ZrViewer& m_viewer;
};
} // namespace Zr

#endif
