/*
 * Declares a panel whose buttons are members and whose set of visible buttons is fixed by the flag
 * given to create.
 */
#ifndef GUI_VIEWER_WIDGET_ZRVIEWERANALYZEPANEL_H
#define GUI_VIEWER_WIDGET_ZRVIEWERANALYZEPANEL_H

#include "gui/toolkit/KivoPanel.h"
#include "gui/toolkit/KivoPushButton.h"

namespace Zr
{
class ZrViewer;

// Tool panel "IMAGE": histogram, line profiles and, without controls, zebra and its settings.
class ZrViewerAnalyzePanel : public KivoPanel
{
    Q_OBJECT

public:
    ZrViewerAnalyzePanel(KivoApplication& application, ZrViewer& viewer);

    // Call after the viewer's control exists, because a stored zebra state is applied right away.
    virtual void create(bool withControls);
    KivoPushButton& getButtonHistogram() { return m_histogram; }
    // The reference is valid even if create left the zebra button out of the panel.
    KivoPushButton& getButtonZebra() { return m_zebra; }
    KivoPushButton& getButtonHorizontalProfile() { return m_horizontalProfile; }
    KivoPushButton& getButtonVerticalProfile() { return m_verticalProfile; }
    KivoPushButton& getButtonZebraSettings() { return m_zebraSettings; }

public slots:
    void histogramPressed();
    void horizontalProfilerPressed();
    void verticalProfilerPressed();
    void zebraPressed();
    void zebraSettingsPressed();

private:
    ZrViewer& m_viewer;
    // As members the buttons are destroyed before the widget base deletes its children, so none is
    // deleted twice.
    KivoPushButton m_histogram;
    KivoPushButton m_horizontalProfile;
    KivoPushButton m_verticalProfile;
    KivoPushButton m_zebra;
    KivoPushButton m_zebraSettings;
};
} // namespace Zr

#endif
