#ifndef GUI_NODEMATRIX_ZRNODEMATRIXZOOMPANEL_H
#define GUI_NODEMATRIX_ZRNODEMATRIXZOOMPANEL_H

#include "gui/toolkit/KivoPanel.h"

class KivoApplication;
class KivoPushButton;

namespace Zr
{
class ZrNodeMatrixEditor;

// Tool panel "ZOOM" with four buttons that zoom the editor's view.
class ZrNodeMatrixZoomPanel : public KivoPanel
{
    Q_OBJECT

public:
    ZrNodeMatrixZoomPanel(KivoApplication& application, ZrNodeMatrixEditor& editor);
    ~ZrNodeMatrixZoomPanel() override;

    KivoPushButton* zoomInButton() const { return m_zoomIn; }
    KivoPushButton* zoomOutButton() const { return m_zoomOut; }
    KivoPushButton* zoom100Button() const { return m_zoom100; }
    KivoPushButton* zoomOverButton() const { return m_zoomOver; }
    // Centres the editor's view on the scene's centre node, or on the origin.
    void centerView();

public slots:
    void slotExecuteZoomIn();
    void slotExecuteZoomOut();
    void slotExecuteZoom100();
    void slotExecuteZoomOver();

private:
    ZrNodeMatrixEditor& m_editor;
    KivoPushButton* m_zoomIn = nullptr;
    KivoPushButton* m_zoomOut = nullptr;
    KivoPushButton* m_zoom100 = nullptr;
    KivoPushButton* m_zoomOver = nullptr;
};
} // namespace Zr

#endif
