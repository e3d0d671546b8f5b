/*
 * Declares a widget that is built in two steps: the constructor leaves the child pointers null and
 * create fills them in, so the accessors are of use only after that. Tool panels hold a reference
 * to this object and fetch the control through it at the moment a button is pressed. Image and
 * zebra calls go on to the control, navigation goes to the timeline's playhead.
 */
#ifndef GUI_VIEWER_WIDGET_ZRVIEWER_H
#define GUI_VIEWER_WIDGET_ZRVIEWER_H

#include "foundation/ErrorValue.h"
#include "gpu/src/Tuple.h"
#include "gui/toolkit/IsolateWidget.h"
#include "gui/toolkit/ZrNodeMatrixViewerInterface.h"

#include <QMetaObject>
#include <QPair>
#include <QRect>
#include <QString>
#include <QVariant>

class KivoViewer;
class NorvaTimelinePanel;
class QScrollArea;
class QSplitter;
class QVBoxLayout;
typedef Tuple4<int> Tuple4i;

namespace velora
{
class Texture;
}

namespace Kivo
{
namespace HalvaronLib
{
class HalvaronApplicationWindow;
}
} // namespace Kivo

namespace Zr
{
class ZrNodePort;
class ZrViewerZoomPanel;
class ZrViewerRgbPanel;
class ZrViewerAnalyzePanel;
class ZrViewerNavigatePanel;
class ZrViewerMaskPanel;
class ZrViewerCropPanel;
class ZrViewerStereoPanel;
class ZrViewerThisAndThatPanel;
class ZrResetPanel;

// The image viewer as the main window places it: the viewer control, a column of tool panels and
// the camera timeline. Follows the editor's previewed port and keeps a crop node's four values and
// the crop overlay equal in both directions.
class ZrViewer : public Kivo::Application::IsolateWidget, public ZrNodeMatrixViewerInterface
{
    Q_OBJECT

public:
    explicit ZrViewer(Kivo::HalvaronLib::HalvaronApplicationWindow& window);
    ~ZrViewer() override;

    // Throws the ErrorValue of the viewer control's creation.
    virtual void create(bool withControls, bool compact);
    // The port is handled as a plain pointer, and nodePort() returns null as long as none has been
    // set.
    void setNodePort(Zr::ZrNodePort* port) override;
    Zr::ZrNodePort* nodePort() override { return m_nodePort; }
    void updateZebraSettings() override;

    // Does nothing before create; the limits that go with it are loaded separately by
    // updateZebraSettings.
    void enableZebra(bool on);
    ErrorValue setImage(velora::Texture& texture);
    ErrorValue setStereoImage(velora::Texture& left, velora::Texture& right);

    Kivo::HalvaronLib::HalvaronApplicationWindow& window() { return m_window; }
    // Null before create, so callers have to test it, as the tool panels do.
    KivoViewer* control() { return m_control; }
    NorvaTimelinePanel* timelinePanel() { return m_timelinePanel; }
    ZrViewerZoomPanel* zoomPanel() { return m_zoomPanel; }
    ZrViewerRgbPanel* rgbPanel() { return m_rgbPanel; }
    ZrViewerAnalyzePanel* analyzePanel() { return m_analyzePanel; }
    ZrViewerNavigatePanel* navigatePanel() { return m_navigatePanel; }
    ZrViewerMaskPanel* maskPanel() { return m_maskPanel; }
    ZrViewerCropPanel* cropPanel() { return m_cropPanel; }
    ZrViewerStereoPanel* stereoPanel() { return m_stereoPanel; }
    // Null when create ran without controls; the same holds for thisAndThatPanel().
    ZrResetPanel* resetPanel() { return m_resetPanel; }
    ZrViewerThisAndThatPanel* thisAndThatPanel() { return m_thisAndThatPanel; }
    // Null in compact mode, where image and timeline do not share a splitter.
    QSplitter* bottomSplitter() { return m_bottomSplitter; }
    QSplitter* panelSplitter() { return m_panelSplitter; }
    QScrollArea* panelColumn() { return m_panelColumn; }
    // In compact mode the caller has to place this widget itself.
    QWidget* timelineHolder() { return m_timelineHolder; }
    int panelSpacing() const { return m_panelSpacing; }

signals:
    void sigNodeConnectionChanged(Zr::ZrNodePort* pNodePort);

public slots:
    void onCropAreaChanged(QRect rect);
    void onNavigateForward(long frames);
    void onNavigateBackward(long frames);
    void onNodeValueChanged(QPair<QString, QString> strTypeAndName, QString strParameter, QVariant varValue,
                            bool render);
    void onColorPicking(int x, int y, Tuple4i color);
    // Takes effect only when called before create.
    void setPanelSpacing(int spacing);

private:
    bool previewsCropNode() const;

    // Also serves as the parent widget passed to the base class, and must outlive this object.
    Kivo::HalvaronLib::HalvaronApplicationWindow& m_window;
    KivoViewer* m_control;
    ZrViewerZoomPanel* m_zoomPanel;
    ZrViewerRgbPanel* m_rgbPanel;
    ZrViewerAnalyzePanel* m_analyzePanel;
    ZrViewerNavigatePanel* m_navigatePanel;
    ZrViewerMaskPanel* m_maskPanel;
    ZrViewerCropPanel* m_cropPanel;
    ZrViewerStereoPanel* m_stereoPanel;
    ZrViewerThisAndThatPanel* m_thisAndThatPanel;
    ZrResetPanel* m_resetPanel;
    NorvaTimelinePanel* m_timelinePanel;
    QSplitter* m_bottomSplitter;
    QSplitter* m_panelSplitter;
    QScrollArea* m_panelColumn;
    QWidget* m_timelineHolder;
    // Pixels between the tool panels; zero, the initial value, selects the default of 3.
    int m_panelSpacing;
    Zr::ZrNodePort* m_nodePort;
    // Keeps the handle of one connection so that it can be cut without touching others. It starts
    // out invalid, and disconnecting an invalid handle is harmless in Qt.
    QMetaObject::Connection m_nodeValueConnection;
};
} // namespace Zr

#endif
