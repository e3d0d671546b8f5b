// The viewer widget: layouts of both create() forms, panel spacing, zebra settings, colour-pick
// tool tip and frame stepping by clicks and by the registered shortcuts.

#include <GL/glew.h>

#include "gpu/src/texture/Texture.h"
#include "gui/toolkit/KivoPushButton.h"
#include "gui/viewer/KivoView.h"
#include "gui/viewer/KivoViewer.h"
#include "gui/viewer/timeline/NorvaTimelinePanel.h"
#include "gui/viewer/widget/ZrResetPanel.h"
#include "gui/viewer/widget/ZrViewer.h"
#include "gui/viewer/widget/ZrViewerAnalyzePanel.h"
#include "gui/viewer/widget/ZrViewerCropPanel.h"
#include "gui/viewer/widget/ZrViewerMaskPanel.h"
#include "gui/viewer/widget/ZrViewerNavigatePanel.h"
#include "gui/viewer/widget/ZrViewerRgbPanel.h"
#include "gui/viewer/widget/ZrViewerStereoPanel.h"
#include "gui/viewer/widget/ZrViewerThisAndThatPanel.h"
#include "gui/viewer/widget/ZrViewerZoomPanel.h"

#include "tests/gui/viewer/workspace/support/WorkspaceTestEnvironment.h"

#include <QApplication>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Checks how the viewer widget is put together and how it reacts to settings, colour picks and
// frame steps. Tests build a viewer through makeViewer(), which sets the spacing, calls create()
// and shows the window, and then inspect the resulting splitters, panel column and timeline.
// Stepping goes from a button or shortcut through the navigate panel's jump size to the timeline's
// playhead. The stored zebra settings are shared by all viewers, so the test that changes them
// clears them before and after.
WORKSPACE_TEST_ENVIRONMENT();

namespace
{
// Returns a shown viewer owned by the caller alone, since its parent is removed. The spacing is
// handed over before create() builds the column; 0 means the setter is not called at all.
std::unique_ptr<Zr::ZrViewer> makeViewer(bool withControls, bool compact, int spacing = 0)
{
    std::unique_ptr<Zr::ZrViewer> viewer(new Zr::ZrViewer(workspacetest::window()));
    viewer->setParent(nullptr);
    if (spacing != 0)
        viewer->setPanelSpacing(spacing);
    viewer->create(withControls, compact);
    viewer->resize(640, 480);
    viewer->show();
    // EXPECT is used because GoogleTest's ASSERT macros work only in functions that return void.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(viewer.get()));
    QApplication::processEvents();
    return viewer;
}

// The layout belongs to the widget inside the scroll area, not to the scroll area. The cast gives
// null if it is another kind of layout.
QVBoxLayout* columnLayout(Zr::ZrViewer& viewer)
{
    return qobject_cast<QVBoxLayout*>(viewer.panelColumn()->widget()->layout());
}

// Lists the column's widgets from top to bottom. Items without a widget, such as the closing
// spacer, are skipped, so an index here is a panel's position and may differ from the layout's
// item count.
std::vector<QWidget*> columnWidgets(Zr::ZrViewer& viewer)
{
    std::vector<QWidget*> widgets;
    QVBoxLayout* layout = columnLayout(viewer);
    for (int i = 0; i < layout->count(); ++i)
        if (QWidget* w = layout->itemAt(i)->widget())
            widgets.push_back(w);
    return widgets;
}

// Removing the group drops all keys below it, so a viewer built afterwards falls back to its
// defaults. sync() writes the removal out at once.
void clearZebraSettings()
{
    QSettings settings;
    settings.remove("Zebra Settings");
    settings.sync();
}

// Makes a texture with every sample set to 1000. A GPU context is made current first because GL
// calls need one, and glFinish() lets the upload complete before the local buffer is freed.
velora::Texture makeTexture(int width, int height, int planes)
{
    workspacetest::window().gpuContextManager().useContext(nullptr);
    velora::Texture texture(workspacetest::window().gpu());
    ErrorValue e = texture.create(width, height, planes, GL_TEXTURE_RECTANGLE_ARB, GL_NEAREST, GL_NEAREST,
                                  GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
    EXPECT_FALSE(e.isError()) << e.getMsg();
    std::vector<uint16_t> samples(static_cast<size_t>(width) * height * planes, 1000);
    e = texture.downloadData(samples.data());
    EXPECT_FALSE(e.isError()) << e.getMsg();
    glFinish();
    return texture;
}
} // namespace

TEST(ViewerWidget, ConstructorBuildsNoChildren)
{
    Zr::ZrViewer viewer(workspacetest::window());
    // The children come from create(), not from the constructor, so the accessors return null
    // until then.
    EXPECT_EQ(viewer.control(), nullptr);
    EXPECT_EQ(viewer.timelinePanel(), nullptr);
    EXPECT_EQ(viewer.navigatePanel(), nullptr);
    EXPECT_EQ(viewer.nodePort(), nullptr);
    // The window given to the constructor becomes the parent; makeViewer() undoes this for the
    // other tests.
    EXPECT_EQ(viewer.parentWidget(), &workspacetest::window());
    EXPECT_EQ(viewer.styleSheet(), "QWidget {background-color: rgb(67, 65, 75);}");
    velora::Texture texture(workspacetest::window().gpu());
    // Without a control there is nothing to show an image in, and the call reports an error.
    EXPECT_TRUE(viewer.setImage(texture).isError());
    // no timeline panel: stepping does nothing
    viewer.onNavigateForward(3);
}

TEST(ViewerWidget, CompactLayoutWithControls)
{
    auto viewer = makeViewer(true, true);
    ASSERT_NE(viewer->control(), nullptr);
    ASSERT_NE(viewer->timelinePanel(), nullptr);
    EXPECT_EQ(viewer->bottomSplitter(), nullptr);
    const std::vector<QWidget*> panels = columnWidgets(*viewer);
    // Seven tool panels plus the two that only the form with controls has, one at each end of the
    // column.
    ASSERT_EQ(panels.size(), 9u);
    EXPECT_EQ(panels[0], viewer->thisAndThatPanel());
    EXPECT_EQ(panels[1], viewer->zoomPanel());
    EXPECT_EQ(panels[2], viewer->rgbPanel());
    EXPECT_EQ(panels[3], viewer->analyzePanel());
    EXPECT_EQ(panels[4], viewer->navigatePanel());
    EXPECT_EQ(panels[5], viewer->maskPanel());
    EXPECT_EQ(panels[6], viewer->cropPanel());
    EXPECT_EQ(panels[7], viewer->stereoPanel());
    EXPECT_EQ(panels[8], viewer->resetPanel());
    EXPECT_TRUE(viewer->zoomPanel()->isVisible());
    EXPECT_TRUE(viewer->navigatePanel()->isVisible());
    // Mask, crop and stereo panels are in the column from the start but stay hidden while no node
    // port is previewed.
    EXPECT_FALSE(viewer->maskPanel()->isVisible());
    EXPECT_FALSE(viewer->cropPanel()->isVisible());
    EXPECT_FALSE(viewer->stereoPanel()->isVisible());
    // The default, as makeViewer() was given no spacing.
    EXPECT_EQ(columnLayout(*viewer)->spacing(), 3);
    EXPECT_EQ(columnLayout(*viewer)->sizeConstraint(), QLayout::SetMinimumSize);
    // the column closes with an expanding spacer
    QLayoutItem* last = columnLayout(*viewer)->itemAt(columnLayout(*viewer)->count() - 1);
    // spacerItem() returns null for an item that holds a widget, so this must hold before the size
    // policy is read.
    ASSERT_NE(last->spacerItem(), nullptr);
    EXPECT_EQ(last->spacerItem()->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);

    QScrollArea* column = viewer->panelColumn();
    EXPECT_EQ(column->width(), 34);
    EXPECT_EQ(column->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(column->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QSplitter* splitter = viewer->panelSplitter();
    ASSERT_EQ(splitter->count(), 2);
    EXPECT_EQ(splitter->orientation(), Qt::Horizontal);
    // The image is on the left and the panel column on the right.
    EXPECT_EQ(splitter->widget(0), viewer->control());
    EXPECT_EQ(splitter->widget(1), column);
    // the compact timeline holder sits in no layout
    EXPECT_EQ(viewer->timelinePanel()->parentWidget(), viewer->timelineHolder());
    EXPECT_EQ(viewer->timelineHolder()->parentWidget(), viewer.get());
    // The index -1 is Qt's answer for a widget the layout does not manage. The holder is a child
    // of the viewer all the same.
    EXPECT_EQ(viewer->layout()->indexOf(viewer->timelineHolder()), -1);
    // with controls the analyze panel has neither zebra button
    EXPECT_EQ(viewer->analyzePanel()->getButtonZebra().parentWidget(), nullptr);
    EXPECT_TRUE(viewer->fullscreenAction()->shortcuts().contains(QKeySequence(Qt::Key_F10)));
    EXPECT_EQ(viewer->fullscreenAction()->text(), "Fullscreen Viewer with Controls");

    // the main window's buttons go into View and Reset
    KivoPushButton look;
    // The button is a local declared after the viewer, so it is destroyed first and leaves its
    // parent by itself. In the other order the panel would try to delete an object on the stack.
    viewer->thisAndThatPanel()->addButton(look);
    EXPECT_EQ(look.parentWidget(), viewer->thisAndThatPanel());
}

TEST(ViewerWidget, SplitLayoutWithoutControls)
{
    auto viewer = makeViewer(false, false);
    EXPECT_EQ(viewer->thisAndThatPanel(), nullptr);
    EXPECT_EQ(viewer->resetPanel(), nullptr);
    const std::vector<QWidget*> panels = columnWidgets(*viewer);
    // The first and last panels of the other form are missing, so zoom moves up to index 0 and
    // stereo to index 6.
    ASSERT_EQ(panels.size(), 7u);
    EXPECT_EQ(panels[0], viewer->zoomPanel());
    EXPECT_EQ(panels[6], viewer->stereoPanel());
    QSplitter* bottom = viewer->bottomSplitter();
    // In this form the timeline holder does sit in a splitter, below the image.
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(bottom->orientation(), Qt::Vertical);
    ASSERT_EQ(bottom->count(), 2);
    EXPECT_EQ(bottom->widget(0), viewer->control());
    EXPECT_EQ(bottom->widget(1), viewer->timelineHolder());
    EXPECT_EQ(viewer->timelinePanel()->parentWidget(), viewer->timelineHolder());
    EXPECT_TRUE(viewer->timelinePanel()->isVisible());
    // Both origins are mapped to the viewer because the two widgets have different parents; a
    // greater y means further down.
    EXPECT_GT(viewer->timelinePanel()->mapTo(viewer.get(), QPoint(0, 0)).y(),
              viewer->control()->mapTo(viewer.get(), QPoint(0, 0)).y());
    ASSERT_EQ(viewer->panelSplitter()->count(), 2);
    // The splitters are nested: the vertical one with image and timeline takes the left place of
    // the horizontal one, beside the panel column.
    EXPECT_EQ(viewer->panelSplitter()->widget(0), bottom);
    EXPECT_EQ(viewer->panelSplitter()->widget(1), viewer->panelColumn());
    EXPECT_EQ(viewer->analyzePanel()->getButtonZebra().parentWidget(), viewer->analyzePanel());
}

TEST(ViewerWidget, PanelSpacing)
{
    const struct
    {
        int set;
        // The spacing expected in the layout: 15 is used as it is, 0 leaves the setter uncalled
        // and gives the default 3, and -4 is passed on but also ends up as 3.
        int spacing;
    } cases[] = {{15, 15}, {0, 3}, {-4, 3}};
    for (const auto& c : cases)
    {
        auto viewer = makeViewer(true, true, c.set);
        EXPECT_EQ(columnLayout(*viewer)->spacing(), c.spacing) << c.set;
        // The getter returns the number that was set, so -4 is still reported although the layout
        // uses 3.
        EXPECT_EQ(viewer->panelSpacing(), c.set);
    }
}

TEST(ViewerWidget, ZebraSettings)
{
    // Settings left by an earlier run would hide the defaults checked next: both limits on, at
    // 65535 and 0.
    clearZebraSettings();
    auto viewer = makeViewer(true, true);
    KivoView& view = viewer->control()->view();
    EXPECT_TRUE(view.zebraUpperLimitEnabled());
    EXPECT_EQ(view.zebraUpperLimit(), 65535);
    EXPECT_TRUE(view.zebraLowerLimitEnabled());
    EXPECT_EQ(view.zebraLowerLimit(), 0);
    {
        // Numbers and strings are mixed on purpose of coverage: 60000 and "1200" must both be read
        // as integers, 0 and "1" both as switches. The block ends before the update so the changes
        // are written out.
        QSettings settings;
        settings.beginGroup("Zebra Settings");
        settings.setValue("Upper Limit", 60000);
        settings.setValue("Upper Limit Enabled", 0);
        settings.setValue("Lower Limit", "1200");
        settings.setValue("Lower Limit Enabled", "1");
    }
    viewer->updateZebraSettings();
    EXPECT_FALSE(view.zebraUpperLimitEnabled());
    EXPECT_EQ(view.zebraUpperLimit(), 60000);
    EXPECT_TRUE(view.zebraLowerLimitEnabled());
    EXPECT_EQ(view.zebraLowerLimit(), 1200);
    viewer->enableZebra(true);
    EXPECT_TRUE(view.zebraEnabled());
    viewer->enableZebra(false);
    // Leaves no limits behind for viewers built by later tests.
    clearZebraSettings();
}

TEST(ViewerWidget, ColourPickToolTip)
{
    auto viewer = makeViewer(true, true);
    velora::Texture image = makeTexture(1920, 1080, 3);
    ASSERT_FALSE(viewer->setImage(image).isError());
    // The slot is called directly, so no mouse position or pixel read is involved and the colour
    // is exactly the one given.
    viewer->onColorPicking(100, 50, Tuple4i(12, 345, 65535, 0));
    EXPECT_TRUE(QToolTip::isVisible());
    // Each colour value is padded to five characters, so 12 gets three leading spaces and 65535
    // none. The fourth component is not shown; the second line gives width, height and planes.
    EXPECT_EQ(QToolTip::text(), "xy(100 50) rgb(   12   345 65535)\nimage 1920 x 1080 x 3");
    // The tool tip is shared by the whole application and would otherwise stay up for later tests.
    QToolTip::hideText();
    // The texture is declared after the viewer and so is destroyed first; the control is cleared
    // while the texture still exists.
    viewer->control()->clear();
}

TEST(ViewerWidget, FrameSteppingByClicks)
{
    auto viewer = makeViewer(true, true);
    Kivo::Timeline::Playhead* head = viewer->timelinePanel()->timeline()->playhead();
    // Gives the timeline enough frames for the steps below, which stay between 0 and 6.
    viewer->timelinePanel()->timeline()->aspect()->setFrameCount(100);
    Zr::ZrViewerNavigatePanel* nav = viewer->navigatePanel();
    head->setPosition(2, true, false);
    QTest::mouseClick(&nav->getButtonIncFrameJump(), Qt::LeftButton);
    QTest::mouseClick(&nav->getButtonIncFrameJump(), Qt::LeftButton);
    // Two clicks double the jump from 1 to 2 and then to 4.
    EXPECT_EQ(nav->frameJump(), 4);
    EXPECT_EQ(nav->value(), "4");
    QTest::mouseClick(&nav->getButtonNextFrame(), Qt::LeftButton);
    // One step forward adds the jump: 2 + 4 = 6.
    EXPECT_EQ(head->position(), 6);
    head->setPosition(2, true, false);
    QTest::mouseClick(&nav->getButtonPreviousFrame(), Qt::LeftButton);
    // A step back from 2 by 4 would land on -2; the playhead stops at the first frame, 0.
    EXPECT_EQ(head->position(), 0);
    QTest::mouseClick(&nav->getButtonDecFrameJump(), Qt::LeftButton);
    EXPECT_EQ(nav->frameJump(), 2);
}

TEST(ViewerWidget, FrameSteppingByShortcuts)
{
    auto viewer = makeViewer(true, true);
    // Qt delivers a shortcut only when its window is active, so the viewer is activated before any
    // key is sent.
    viewer->activateWindow();
    QApplication::setActiveWindow(viewer.get());
    Kivo::Timeline::Playhead* head = viewer->timelinePanel()->timeline()->playhead();
    viewer->timelinePanel()->timeline()->aspect()->setFrameCount(100);
    Zr::ZrViewerNavigatePanel* nav = viewer->navigatePanel();
    head->setPosition(10, true, false);
    QTest::keyClick(viewer.get(), Qt::Key_Right);
    // The jump is still 1, so the right arrow moves from 10 to 11.
    EXPECT_EQ(head->position(), 11);
    // Ctrl with the up or down arrow changes the jump size and leaves the playhead where it is:
    // the next step starts from 11.
    QTest::keyClick(viewer.get(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(nav->frameJump(), 2);
    QTest::keyClick(viewer.get(), Qt::Key_Right);
    // With the jump at 2 the same key now moves 11 to 13, and the left arrow takes it back to 11.
    EXPECT_EQ(head->position(), 13);
    QTest::keyClick(viewer.get(), Qt::Key_Left);
    EXPECT_EQ(head->position(), 11);
    QTest::keyClick(viewer.get(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(nav->frameJump(), 1);
    QTest::keyClick(viewer.get(), Qt::Key_Left);
    // With the jump back at 1 the last step is 11 - 1 = 10, the position the test started from.
    EXPECT_EQ(head->position(), 10);
}
