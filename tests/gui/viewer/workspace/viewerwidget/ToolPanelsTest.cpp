// The viewer's tool panels driven through their buttons.

#include "gui/toolkit/KivoPushButton.h"
#include "gui/viewer/KivoView.h"
#include "gui/viewer/KivoViewer.h"
#include "gui/viewer/SfxHistogramDialog.h"
#include "gui/viewer/widget/ZrViewer.h"
#include "gui/viewer/widget/ZrViewerAnalyzePanel.h"
#include "gui/viewer/widget/ZrViewerCropPanel.h"
#include "gui/viewer/widget/ZrViewerMaskPanel.h"
#include "gui/viewer/widget/ZrViewerNavigatePanel.h"
#include "gui/viewer/widget/ZrViewerRgbPanel.h"
#include "gui/viewer/widget/ZrViewerStereoPanel.h"
#include "gui/viewer/widget/ZrViewerZoomPanel.h"

#include "tests/gui/viewer/workspace/support/WorkspaceTestEnvironment.h"

#include <QApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Fixture that owns a shown viewer and works it as a user would: tests click the buttons of a tool
// panel, then compare the panel's own label or state with what the view or the control reports.
// SetUp() builds the form with controls, and a test can call create() again for the other form.
struct ToolPanels : public ::testing::Test
{
    void create(bool withControls)
    {
        // The old viewer is destroyed before the new one is constructed. With reset(new ...)
        // alone, both would exist for a moment.
        viewer.reset();
        viewer.reset(new Zr::ZrViewer(workspacetest::window()));
        viewer->setParent(nullptr);
        viewer->create(withControls, true);
        viewer->resize(640, 480);
        viewer->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer.get()));
        // Lets pending events run so that the panels are laid out before a test clicks on them.
        QApplication::processEvents();
    }
    void SetUp() override { create(true); }
    // The reference belongs to the current viewer and is stale after another create(), so tests
    // fetch it anew on each use.
    KivoView& view() { return viewer->control()->view(); }
    static void click(KivoPushButton& button) { QTest::mouseClick(&button, Qt::LeftButton); }
    std::unique_ptr<Zr::ZrViewer> viewer;
};
} // namespace

TEST_F(ToolPanels, ZoomLabels)
{
    // Factors below 1 get three decimals, the others two; 1.0 itself falls in the second group.
    EXPECT_EQ(Zr::ZrViewerZoomPanel::zoomText(0.5f), "0.500");
    EXPECT_EQ(Zr::ZrViewerZoomPanel::zoomText(2.0f), "2.00");
    EXPECT_EQ(Zr::ZrViewerZoomPanel::zoomText(1.0f), "1.00");
    Zr::ZrViewerZoomPanel* zoom = viewer->zoomPanel();
    // The label at start is the one-decimal "1.0", not the "1.00" that zoomText() gives for the
    // same factor.
    EXPECT_EQ(zoom->value(), "1.0");
    viewer->control()->setZoom(0.25f, 0.5f, false);
    // The label shows the first of the two factors, 0.25, and not 0.5.
    EXPECT_EQ(zoom->value(), "0.250");
    click(zoom->getButtonZoomMatch());
    EXPECT_EQ(zoom->value(), "1.00");
    EXPECT_FLOAT_EQ(viewer->control()->getZoomX(), 1.0f);
    click(zoom->getButtonZoomIn());
    EXPECT_GT(viewer->control()->getZoomX(), 1.0f);
    click(zoom->getButtonZoomOut());
    // The first click answers the zoom in above; the second is needed to get below 1.
    click(zoom->getButtonZoomOut());
    EXPECT_LT(viewer->control()->getZoomX(), 1.0f);
    click(zoom->getButtonZoomFit());
    EXPECT_EQ(viewer->control()->zoomMode(), KivoViewer::ZoomFitWidth);
}

TEST_F(ToolPanels, RgbToggles)
{
    Zr::ZrViewerRgbPanel* rgb = viewer->rgbPanel();
    // State 0 means all channels are shown; 1, 2 and 3 stand for red, green or blue alone.
    EXPECT_EQ(rgb->channelState(), 0);
    click(rgb->getButtonRed());
    EXPECT_EQ(rgb->channelState(), 1);
    EXPECT_TRUE(view().redChannelEnabled());
    EXPECT_FALSE(view().greenChannelEnabled());
    // A second click on the active channel releases it and brings all three back.
    click(rgb->getButtonRed());
    EXPECT_EQ(rgb->channelState(), 0);
    EXPECT_TRUE(view().redChannelEnabled());
    EXPECT_TRUE(view().greenChannelEnabled());
    EXPECT_TRUE(view().blueChannelEnabled());
    click(rgb->getButtonRed());
    // Going from red to green needs no release in between: the new channel replaces the old one.
    click(rgb->getButtonGreen());
    EXPECT_EQ(rgb->channelState(), 2);
    EXPECT_FALSE(view().redChannelEnabled());
    EXPECT_TRUE(view().greenChannelEnabled());
    click(rgb->getButtonBlue());
    EXPECT_EQ(rgb->channelState(), 3);
    EXPECT_TRUE(view().blueChannelEnabled());
    EXPECT_FALSE(view().greenChannelEnabled());
    click(rgb->getButtonRing());
    EXPECT_EQ(rgb->channelState(), 0);
    EXPECT_TRUE(view().redChannelEnabled());
}

TEST_F(ToolPanels, FrameJumpLimits)
{
    Zr::ZrViewerNavigatePanel* nav = viewer->navigatePanel();
    QSignalSpy changed(nav, &Zr::ZrViewerNavigatePanel::onFrameJumpChanged);
    // The jump starts at 1 and doubles per click. Nine clicks reach 512 and the last two check
    // that it stays there.
    const long expected[] = {2, 4, 8, 16, 32, 64, 128, 256, 512, 512, 512};
    for (long e : expected)
    {
        click(nav->getButtonIncFrameJump());
        EXPECT_EQ(nav->frameJump(), e);
        EXPECT_EQ(nav->value(), QString::number(e));
    }
    // All eleven clicks emit the signal, also the two at the limit that leave the value at 512.
    EXPECT_EQ(changed.count(), 11);
    EXPECT_EQ(changed.last().at(0).value<long>(), 512);
    // Brings the jump from 512 back down to 8, so that the step signals below carry a value other
    // than 1 or the limit.
    while (nav->frameJump() > 8)
        click(nav->getButtonDecFrameJump());
    QSignalSpy forward(nav, &Zr::ZrViewerNavigatePanel::onForward);
    QSignalSpy backward(nav, &Zr::ZrViewerNavigatePanel::onBackward);
    click(nav->getButtonNextFrame());
    // Fatal on failure, because first() must not be called on an empty spy.
    ASSERT_EQ(forward.count(), 1);
    EXPECT_EQ(forward.first().at(0).value<long>(), 8);
    click(nav->getButtonPreviousFrame());
    ASSERT_EQ(backward.count(), 1);
    // The backward signal also carries a positive 8; the direction lies in which signal is
    // emitted.
    EXPECT_EQ(backward.first().at(0).value<long>(), 8);
    for (int i = 0; i < 5; ++i)
        click(nav->getButtonDecFrameJump());
    // Three clicks take 8 to 4, 2 and 1; the remaining two check that the jump does not fall below
    // 1.
    EXPECT_EQ(nav->frameJump(), 1);
}

TEST_F(ToolPanels, MaskCycling)
{
    Zr::ZrViewerMaskPanel* mask = viewer->maskPanel();
    EXPECT_EQ(mask->value(), "OFF");
    EXPECT_EQ(mask->maskIndex(), -1);
    const std::vector<ProjectorMaskListEntry> masks = view().geometry().getMaskList();
    // Names and count come from the geometry, so the test fits whatever list is loaded. An empty
    // one has to stop it here, since back() is called below.
    ASSERT_FALSE(masks.empty());
    for (size_t i = 0; i < masks.size(); ++i)
    {
        click(mask->getButtonCycle());
        // The label is the mask's name with its spaces removed, while the geometry is checked by
        // list index.
        EXPECT_EQ(mask->value(), QString::fromStdString(masks[i].name).remove(' '));
        EXPECT_EQ(view().geometry().activeMaskListIndex(), static_cast<int>(i));
    }
    EXPECT_EQ(mask->value(), QString::fromStdString(masks.back().name).remove(' '));
    EXPECT_FALSE(mask->value().contains(' '));
    // One click past the last mask leads to "OFF" and index -1, and the next starts again at 0.
    // With three masks the indices run -1, 0, 1, 2, -1, 0.
    click(mask->getButtonCycle());
    EXPECT_EQ(mask->value(), "OFF");
    EXPECT_EQ(view().geometry().activeMaskListIndex(), -1);
    click(mask->getButtonCycle());
    EXPECT_EQ(mask->maskIndex(), 0);

    EXPECT_TRUE(mask->soundTrackShown());
    click(mask->getButtonAudio());
    EXPECT_FALSE(mask->soundTrackShown());
}

TEST_F(ToolPanels, CropAspects)
{
    Zr::ZrViewerCropPanel* crop = viewer->cropPanel();
    EXPECT_EQ(crop->value(), "Free");
    EXPECT_EQ(Zr::ZrViewerCropPanel::aspects(), QStringList({"Free", "Keep", "1:1.85", "1:1.66", "1:1.33", "1:2.35"}));
    // The order seen when pressing next from "Free". The sixth press wraps from the last entry to
    // the first.
    const char* const names[] = {"Keep", "1:1.85", "1:1.66", "1:1.33", "1:2.35", "Free"};
    for (const char* name : names)
    {
        click(crop->nextButton());
        EXPECT_EQ(crop->value(), name);
    }
    EXPECT_DOUBLE_EQ(view().crop().aspect(), 0.0);
    // Going back from the first entry wraps to the last one.
    click(crop->previousButton());
    EXPECT_EQ(crop->value(), "1:2.35");
    // The overlay's ratio is the number after "1:"; "Free" is stored as 0.0.
    EXPECT_DOUBLE_EQ(view().crop().aspect(), 2.35);

    view().crop().setAspect(0.0);
    view().crop().setArea(QRect(QPoint(10, 20), QPoint(209, 119)), false);
    // Created after setArea(), so it counts only what the setAspect() calls cause.
    QSignalSpy changed(&view().crop(), &KivoViewSfxCrop::areaChanged);
    crop->setAspect("Keep");
    // "Keep" takes the ratio from the present rectangle. Corners are inclusive, so 10 to 209 is
    // 200 wide and 20 to 119 is 100 high, which gives 2.0.
    EXPECT_DOUBLE_EQ(view().crop().aspect(), 2.0);
    EXPECT_EQ(changed.count(), 1);
    // Text without a usable number is still shown by the panel, but the overlay keeps its ratio of
    // 2.0.
    crop->setAspect("1:abc");
    EXPECT_DOUBLE_EQ(view().crop().aspect(), 2.0);
    EXPECT_EQ(crop->value(), "1:abc");

    crop->reset();
    EXPECT_EQ(crop->value(), "Free");
    EXPECT_DOUBLE_EQ(view().crop().aspect(), 0.0);
    // the index is kept: the next press continues after "1:2.35"
    click(crop->nextButton());
    // Neither reset() nor setAspect() moved the index from the last entry, so this press wraps to
    // "Free". An index put back to the start would have given "Keep".
    EXPECT_EQ(crop->value(), "Free");
}

TEST_F(ToolPanels, HistogramButtonAfterTheDialogClosedItself)
{
    Zr::ZrViewerAnalyzePanel* analyze = viewer->analyzePanel();
    Kivo::Viewer::SfxHistogram& histogram = view().histogram();
    click(analyze->getButtonHistogram());
    EXPECT_TRUE(analyze->getButtonHistogram().selected());
    EXPECT_TRUE(histogram.enabled());
    histogram.dialog().reject();
    EXPECT_FALSE(histogram.enabled());
    // Closing the dialog turns the histogram off but leaves the button selected. The next click
    // therefore only deselects the button, and it takes one more to show the histogram again.
    EXPECT_TRUE(analyze->getButtonHistogram().selected());
    click(analyze->getButtonHistogram());
    EXPECT_FALSE(analyze->getButtonHistogram().selected());
    EXPECT_FALSE(histogram.enabled());
    click(analyze->getButtonHistogram());
    EXPECT_TRUE(histogram.enabled());
    click(analyze->getButtonHistogram());

    click(analyze->getButtonHorizontalProfile());
    EXPECT_TRUE(view().profiles().profileEnabled(Kivo::Viewer::SfxProfiles::Horizontal));
    click(analyze->getButtonVerticalProfile());
    EXPECT_TRUE(view().profiles().profileEnabled(Kivo::Viewer::SfxProfiles::Vertical));
    click(analyze->getButtonHorizontalProfile());
    click(analyze->getButtonVerticalProfile());
    EXPECT_FALSE(view().profiles().profileEnabled(Kivo::Viewer::SfxProfiles::Horizontal));
}

TEST_F(ToolPanels, StoredZebraComesBackWithoutControls)
{
    {
        // The inner block destroys the settings object, which writes its changes out, before
        // create() builds the viewer that reads them.
        QSettings settings;
        settings.setValue("Zebra Settings/Enabled", "1");
    }
    // Replaces the viewer made by SetUp(). The form without controls is needed because only there
    // does the zebra button sit in the analyze panel.
    create(false);
    Zr::ZrViewerAnalyzePanel* analyze = viewer->analyzePanel();
    EXPECT_TRUE(analyze->getButtonZebra().selected());
    EXPECT_TRUE(view().zebraEnabled());
    click(analyze->getButtonZebra());
    EXPECT_FALSE(view().zebraEnabled());
    // The click also stores the new state, which is why the viewer built next starts with zebra
    // off.
    EXPECT_EQ(QSettings().value("Zebra Settings/Enabled").toString(), "0");
    create(false);
    // The panel is fetched again, as the earlier pointer went with the previous viewer.
    EXPECT_FALSE(viewer->analyzePanel()->getButtonZebra().selected());
    EXPECT_FALSE(view().zebraEnabled());
    // Stored settings outlive the test, so the group is removed to keep it from affecting others.
    QSettings().remove("Zebra Settings");
}

TEST_F(ToolPanels, StereoButtons)
{
    Zr::ZrViewerStereoPanel* stereo = viewer->stereoPanel();
    EXPECT_EQ(view().getStereoOrientation(), KivoView::LeftRight);
    click(stereo->getButtonOrientation());
    EXPECT_EQ(view().getStereoOrientation(), KivoView::RightLeft);
    click(stereo->getButtonOrientation());
    EXPECT_EQ(view().getStereoOrientation(), KivoView::LeftRight);
    click(stereo->getButtonTest());
    EXPECT_TRUE(stereo->getButtonTest().selected());
    click(stereo->getButtonTest());
    EXPECT_FALSE(stereo->getButtonTest().selected());
}
