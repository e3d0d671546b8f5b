/*
 * Checks how a viewer chooses, steps and clamps its zoom and sets its scroll bars, using real
 * widgets and OpenGL textures. A test shows a viewer of a chosen size, in most cases gives it a
 * 1920 x 1080 image, changes the zoom or the window size, and reads the outcome from the viewer,
 * its bars or the painted pixels. The tests share the application and main window of the
 * environment registered at the end, which must exist before a viewer is made.
 */
#include "ViewerGlFixture.h"

#include <QAbstractSlider>
#include <QSignalSpy>

using namespace viewertest;

namespace
{
velora::Texture hdTexture()
{
    std::vector<uint16_t> samples(static_cast<size_t>(1920) * 1080 * 3, 20000);
    return makeTexture(1920, 1080, 3, samples);
}

// Pending events are processed before returning, so that posted layout work is done when a test
// reads the zoom or the bars.
void resizeTo(KivoViewer& viewer, int width, int height)
{
    viewer.resize(width, height);
    QApplication::processEvents();
}
} // namespace

TEST(ViewerZoom, StepsClampsAndSignals)
{
    ShownViewer shown(640, 480);
    KivoViewer& viewer = *shown.viewer;
    EXPECT_EQ(viewer.zoomMode(), KivoViewer::ZoomFitWidth);
    EXPECT_EQ(viewer.getZoomX(), 1.0f);
    QSignalSpy spy(&viewer, &KivoViewer::zoomChanged);

    viewer.zoomIn();
    EXPECT_FLOAT_EQ(viewer.getZoomX(), 1.5f);
    EXPECT_EQ(viewer.zoomMode(), KivoViewer::ZoomFree);
    viewer.setZoom(1.0f, 1.0f, false);
    viewer.zoomOut();
    EXPECT_FLOAT_EQ(viewer.getZoomX(), 0.875f);
    // A step goes to the neighbouring table entry, not by a fixed factor: 1.0 falls to 0.875, but
    // 0.7 falls to 0.675.
    viewer.setZoom(0.7f, 0.7f, false);
    viewer.zoomOut();
    EXPECT_FLOAT_EQ(viewer.getZoomX(), 0.675f);
    viewer.setZoom(60.0f, 60.0f, false);
    viewer.zoomIn();
    EXPECT_FLOAT_EQ(viewer.getZoomX(), 60.0f);
    viewer.setZoom(0.15f, 0.15f, false);
    viewer.zoomOut();
    EXPECT_FLOAT_EQ(viewer.getZoomX(), 0.15f);
    // Unequal zooms keep their ratio: x steps from 2.0 to 1.5, and y is scaled by the same 0.75.
    viewer.setZoom(2.0f, 1.0f, false);
    viewer.zoomOut();
    EXPECT_FLOAT_EQ(viewer.getZoomX(), 1.5f);
    EXPECT_FLOAT_EQ(viewer.getZoomY(), 0.75f);
    // Here each axis is clamped by itself, to 0.15 at the bottom and 60 at the top, so the ratio
    // is lost.
    viewer.setZoom(100.0f, 0.01f, false);
    EXPECT_FLOAT_EQ(viewer.getZoomX(), 60.0f);
    EXPECT_FLOAT_EQ(viewer.getZoomY(), 0.15f);
    ASSERT_GE(spy.count(), 1);
    EXPECT_FLOAT_EQ(spy.last()[0].toFloat(), 60.0f);
    EXPECT_FLOAT_EQ(spy.last()[1].toFloat(), 0.15f);
    EXPECT_FLOAT_EQ(viewer.getNextSmallerZoom(1.0f), 0.875f);
    EXPECT_FLOAT_EQ(viewer.getNextLargerZoom(1.0f), 1.5f);
    EXPECT_EQ(viewer.zoomTable().size(), 28u);
}

TEST(ViewerZoom, FitsOnResizeAndNewImages)
{
    ShownViewer shown(960, 600);
    KivoViewer& viewer = *shown.viewer;
    velora::Texture texture = hdTexture();
    ASSERT_FALSE(viewer.setImage(texture).isError());
    // 960 / 1920 = 0.5, and 1080 * 0.5 = 540 rows fit into 600, so neither bar is needed.
    EXPECT_FLOAT_EQ(viewer.getZoomX(), 0.5f);
    EXPECT_FLOAT_EQ(viewer.getZoomY(), 0.5f);
    EXPECT_TRUE(viewer.hScrollbar()->isHidden());
    EXPECT_TRUE(viewer.vScrollbar()->isHidden());
    EXPECT_EQ(viewer.getPosX(), 0);
    EXPECT_EQ(viewer.zoomMode(), KivoViewer::ZoomFitWidth);

    // Now 540 rows exceed 500, so the vertical bar appears and takes width from the image: 0.49375
    // * 1920 = 948, 12 pixels less than 960.
    resizeTo(viewer, 960, 500);
    EXPECT_FLOAT_EQ(viewer.getZoomX(), 0.49375f);
    EXPECT_FLOAT_EQ(viewer.getZoomY(), 0.49375f);
    EXPECT_FALSE(viewer.vScrollbar()->isHidden());
    EXPECT_EQ(viewer.zoomMode(), KivoViewer::ZoomFitWidth);

    // Fit to height.
    viewer.setZoomMode(KivoViewer::ZoomFitHeight);
    resizeTo(viewer, 2000, 540);
    EXPECT_FLOAT_EQ(viewer.getZoomY(), 0.5f);
    EXPECT_FLOAT_EQ(viewer.getZoomX(), 0.5f);
}

TEST(ViewerZoom, FreeModeResizeOnlyRecalculatesTheBars)
{
    ShownViewer shown(640, 480);
    KivoViewer& viewer = *shown.viewer;
    velora::Texture texture = hdTexture();
    ASSERT_FALSE(viewer.setImage(texture).isError());
    viewer.zoomMatch();
    EXPECT_EQ(viewer.zoomMode(), KivoViewer::ZoomFree);
    EXPECT_FALSE(viewer.hScrollbar()->isHidden());
    EXPECT_FALSE(viewer.vScrollbar()->isHidden());
    // Centred: half the range.
    EXPECT_EQ(viewer.getPosX(), viewer.hScrollbar()->maximum() / 2);
    const int page = viewer.hScrollbar()->pageStep();

    resizeTo(viewer, 800, 600);
    EXPECT_FLOAT_EQ(viewer.getZoomX(), 1.0f);
    EXPECT_GT(viewer.hScrollbar()->pageStep(), page);
    // At zoom 1 the bar counts image pixels, so maximum plus page is the image width.
    EXPECT_EQ(viewer.hScrollbar()->maximum(), 1920 - viewer.hScrollbar()->pageStep());
    EXPECT_EQ(shown.view().getContentXOffset(), 0.0f);

    viewer.toggleZoomFit(true);
    EXPECT_EQ(viewer.zoomMode(), KivoViewer::ZoomFitWidth);
    viewer.toggleZoomFit(true);
    EXPECT_EQ(viewer.zoomMode(), KivoViewer::ZoomFitHeight);
}

TEST(ViewerZoom, ZoomStepKeepsTheMiddleInPlace)
{
    ShownViewer shown(640, 480);
    KivoViewer& viewer = *shown.viewer;
    velora::Texture texture = hdTexture();
    ASSERT_FALSE(viewer.setImage(texture).isError());
    viewer.setZoom(2.0f, 2.0f, false);
    viewer.hScrollbar()->setSliderPosition(500);
    const int oldPage = viewer.hScrollbar()->pageStep();
    viewer.zoomIn();
    const int newPage = viewer.hScrollbar()->pageStep();
    // The middle stays put when the position grows by half of what the page loses. Pages of 320
    // and 200 would give 500 + 60 = 560, with the middle at 660 both times.
    EXPECT_EQ(viewer.getPosX(), 500 + (oldPage - newPage) / 2);
}

TEST(ViewerZoom, NoImageLeavesTheZoomAlone)
{
    ShownViewer shown(640, 480);
    KivoViewer& viewer = *shown.viewer;
    ASSERT_FALSE(viewer.clear().isError());
    const float zoom = viewer.getZoomX();
    viewer.setZoomMode(KivoViewer::ZoomFitWidth);
    viewer.zoomFit(true);
    EXPECT_EQ(viewer.getZoomX(), zoom);
    // Only the background is painted.
    shown.view().setBackgroundColor(0.0f, 0.0f, 1.0f);
    const std::vector<uint8_t> rows = readView(shown.view());
    // Bytes are in RGBA order, so index 2 is the blue of the top left pixel and index 0 its red.
    EXPECT_EQ(rows[2], 255);
    EXPECT_EQ(rows[0], 0);
}

VIEWER_GL_ENVIRONMENT();
