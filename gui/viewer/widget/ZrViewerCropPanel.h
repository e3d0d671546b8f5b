/*
 * Declares a panel that remembers its place in a fixed list of aspect names and applies the chosen
 * one to the viewer's crop overlay.
 */
#ifndef GUI_VIEWER_WIDGET_ZRVIEWERCROPPANEL_H
#define GUI_VIEWER_WIDGET_ZRVIEWERCROPPANEL_H

#include "gui/toolkit/KivoPanel.h"
#include "gui/toolkit/KivoPushButton.h"

#include <QStringList>

namespace Zr
{
class ZrViewer;

// Tool panel "CROP": steps the crop overlay through its aspects.
class ZrViewerCropPanel : public KivoPanel
{
    Q_OBJECT

public:
    ZrViewerCropPanel(KivoApplication& application, ZrViewer& viewer);

    virtual void create();
    // Static, so the names can be read without a panel.
    static QStringList aspects();
    void setAspect(const QString& name);
    void reset();
    // Stays within the list, since both step handlers wrap it around.
    int aspectIndex() const { return m_aspectIndex; }
    KivoPushButton& previousButton() { return m_previous; }
    KivoPushButton& nextButton() { return m_next; }

public slots:
    void onPreviousAspectPressed();
    void onNextAspectPressed();

private:
    ZrViewer& m_viewer;
    int m_aspectIndex;
    KivoPushButton m_previous;
    KivoPushButton m_next;
};
} // namespace Zr

#endif
