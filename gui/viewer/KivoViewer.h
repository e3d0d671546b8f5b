/*
 * Declares the widget that puts scroll bars around a KivoView and answers questions about its zoom
 * and scroll position. Images pass straight through to the view, whose imageChanged signal comes
 * back to viewImageChanged(). Callers construct the viewer, check the result of create(), and may
 * then set images and zoom.
 */
#ifndef GUI_VIEWER_KIVOVIEWER_H
#define GUI_VIEWER_KIVOVIEWER_H

#include "foundation/ErrorValue.h"
#include "gui/toolkit/IsolateWidget.h"
#include "gui/viewer/KivoView.h"

#include <QGridLayout>
#include <QScrollBar>

#include <vector>

class KivoGPUMainWindow;
class QAbstractSlider;

namespace velora
{
class Gpu;
class Texture;
} // namespace velora

// The viewer control: the image view with two scroll bars; owns the zoom, its table steps and
// fitting, and turns the scroll bars into the content's scroll position in image pixels.
class KivoViewer : public Kivo::Application::IsolateWidget
{
    Q_OBJECT

public:
    // KivoZoom::fit() receives these as plain integers and compares them with 0, 1 and 2, so the
    // numbers must change in both places together.
    enum eZoomFit
    {
        ZoomFree = 0,
        ZoomFitHeight = 1,
        ZoomFitWidth = 2
    };

    KivoViewer(KivoGPUMainWindow& window, bool compactHistogram);
    ~KivoViewer() override;

    ErrorValue create();

    KivoGPUMainWindow& gpuWindow() { return m_window; }
    velora::Gpu& gpu();
    KivoView& view() { return m_view; }
    QAbstractSlider* hScrollbar();
    QAbstractSlider* vScrollbar();

    float getZoomX() const { return m_zoomX; }
    float getZoomY() const { return m_zoomY; }
    int getPosX();
    int getPosY();
    eZoomFit zoomMode() const { return m_zoomMode; }
    const std::vector<float>& zoomTable() const { return m_zoomTable; }

    void setZoom(float zoomX, float zoomY, bool center);
    void zoomIn();
    void zoomOut();
    void zoomMatch();
    void setZoomMode(eZoomFit mode);
    void zoomFit(bool keepAspect);
    void toggleZoomFit(bool keepAspect);
    float getNextSmallerZoom(float zoom);
    float getNextLargerZoom(float zoom);
    void recalculate();

    ErrorValue setImage(velora::Texture& texture);
    ErrorValue setStereoImage(velora::Texture& left, velora::Texture& right);
    velora::Texture& getImage();
    ErrorValue clear();

signals:
    // Carries the clamped factors, which can differ from those passed to setZoom().
    void zoomChanged(float fZoomX, float fZoomY);

public slots:
    void sliderPositionChanged();
    void viewImageChanged();
    void setDisplayRange(double minValue, double maxValue);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    KivoGPUMainWindow& m_window;
    // The view, layout and bars are members that also get Qt parents. As members they are
    // destroyed before the QWidget base and detach themselves, so the base does not delete them
    // again.
    KivoView m_view;
    QGridLayout m_layout;
    QScrollBar m_hScrollbar;
    QScrollBar m_vScrollbar;
    // A copy for zoomTable(); stepping and clamping read KivoZoom::table() directly.
    std::vector<float> m_zoomTable;
    eZoomFit m_zoomMode;
    float m_zoomX;
    float m_zoomY;
};

#endif
