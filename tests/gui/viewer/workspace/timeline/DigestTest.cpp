// The overview strip: hit zones, moving and resizing the view window, clicks beside it.

#include "gui/viewer/timeline/Timeline.h"

#include "tests/gui/viewer/workspace/support/WorkspaceTestEnvironment.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Kivo::Timeline;

namespace
{
// A shown timeline 400 pixels wide with 1000 frames at one frame per pixel: the strip shows the
// visible 400 frames as a window 160 pixels wide.
struct DigestFixture : public ::testing::Test
{
    // The widget has to be shown at its final width before the zoom is set, because the visible
    // frames are width times zoom. The two checks at the end guard the numbers used below: 1000
    // frames on 400 strip pixels make 2.5 frames per pixel.
    void SetUp() override
    {
        // Needs the shared application, so an environment must be registered somewhere in the test
        // program.
        timeline.reset(new Timeline(workspacetest::app()));
        timeline->create();
        timeline->setFixedWidth(400);
        timeline->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(timeline.get()));
        QApplication::processEvents();
        aspect().setFrameCount(1000);
        aspect().setViewZoom(1.0);
        ASSERT_EQ(digest().width(), 400);
        ASSERT_EQ(aspect().getViewFramesVisible(), 400);
    }
    Aspect& aspect() { return *timeline->aspect(); }
    Digest& digest() { return *timeline->digest(); }
    // Delivers the event straight to the strip before returning, at y 7 in the middle of its 14
    // pixels. Moves carry no pressed button even during a drag, so the strip has to remember by
    // itself that it is moving or resizing.
    void send(QEvent::Type type, int x, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint position(x, 7);
        const Qt::MouseButtons buttons =
            (type == QEvent::MouseButtonRelease || type == QEvent::MouseMove) ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, position, digest().mapToGlobal(position),
                          type == QEvent::MouseMove ? Qt::NoButton : button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&digest(), &event);
    }
    // Without a handle picture the edge zones have no extra width, so this falls back to 0.
    int halfHandle() { return digest().handlePixmap().isNull() ? 0 : digest().handlePixmap().width() / 2; }
    // Built anew for each test and destroyed with the fixture, while the application lives on.
    std::unique_ptr<Timeline> timeline;
};
} // namespace

TEST_F(DigestFixture, HandlesLoadFromTheResources)
{
    EXPECT_FALSE(digest().handlePixmap().isNull());
    EXPECT_EQ(digest().height(), 14);
}

TEST_F(DigestFixture, BorderZones)
{
    // Offset 100 is 100 / 2.5 = 40 pixels, and the window is 160 wide, so it ends at 200. Near the
    // edges the zones overlap: up to x 42 the left edge and the inside are both reported.
    aspect().setViewFrameOffset(100);
    // vx = 40, vr = 200
    const int hw = halfHandle();
    const struct
    {
        int x;
        int border;
    } cases[] = {{40 - hw, Digest::BorderLeft},
                 {41, Digest::BorderLeft | Digest::BorderInside},
                 {42, Digest::BorderLeft | Digest::BorderInside},
                 {43, Digest::BorderInside},
                 {120, Digest::BorderInside},
                 {199, Digest::BorderRight | Digest::BorderInside},
                 {200, Digest::BorderRight},
                 {200 + hw, Digest::BorderRight},
                 {300, Digest::BorderNone}};
    for (const auto& c : cases)
        EXPECT_EQ(digest().getBorder(c.x), c.border) << c.x;
    EXPECT_EQ(Digest::getCursorForBorder(Digest::BorderNone), Qt::ArrowCursor);
    // Where an edge overlaps the inside, the edge decides the cursor, just as it decides what a
    // press does.
    EXPECT_EQ(Digest::getCursorForBorder(Digest::BorderLeft | Digest::BorderInside), Qt::SizeHorCursor);
    EXPECT_EQ(Digest::getCursorForBorder(Digest::BorderInside), Qt::OpenHandCursor);
}

TEST_F(DigestFixture, PressOnTheLeftEdgeResizes)
{
    aspect().setViewFrameOffset(100);
    // The move comes first because it updates the border under the mouse, as currentBorder() shows
    // in other tests here.
    send(QEvent::MouseMove, 41);
    send(QEvent::MouseButtonPress, 41);
    EXPECT_TRUE(digest().resizing());
    EXPECT_FALSE(digest().moving());
    // the left edge keeps the window at 10 frames or more
    send(QEvent::MouseMove, 399);
    EXPECT_EQ(aspect().getViewFramesVisible(), 10);
    send(QEvent::MouseButtonRelease, 399);
    EXPECT_FALSE(digest().resizing());
    // The mouse must be given back at the end of a drag, or other widgets would get no mouse
    // events.
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(DigestFixture, MovingStopsAtTheEnd)
{
    send(QEvent::MouseMove, 80);
    send(QEvent::MouseButtonPress, 80);
    EXPECT_TRUE(digest().moving());
    EXPECT_EQ(digest().cursor().shape(), Qt::ClosedHandCursor);
    // 40 pixels to the right are 40 * 2.5 = 100 frames. The next move would go far past the end
    // and stops at 1000 - 400 = 600.
    send(QEvent::MouseMove, 120);
    EXPECT_EQ(aspect().getViewFrameOffset(), 100);
    send(QEvent::MouseMove, 2000);
    EXPECT_EQ(aspect().getViewFrameOffset(), 600);
    send(QEvent::MouseButtonRelease, 2000);
    EXPECT_FALSE(digest().moving());
}

TEST_F(DigestFixture, RightEdgeKeepsTenFrames)
{
    send(QEvent::MouseMove, 159);
    ASSERT_EQ(digest().currentBorder(), Digest::BorderRight | Digest::BorderInside);
    send(QEvent::MouseButtonPress, 159);
    EXPECT_TRUE(digest().resizing());
    // 99 pixels to the left take off 247.5 of the 400 frames and leave about 152, with one frame
    // allowed for rounding. Going on to 0 would leave only 2.5, so the minimum of 10 applies.
    send(QEvent::MouseMove, 60);
    EXPECT_NEAR(aspect().getViewFramesVisible(), 152, 1);
    send(QEvent::MouseMove, 0);
    EXPECT_EQ(aspect().getViewFramesVisible(), 10);
    send(QEvent::MouseButtonRelease, 0);
}

TEST_F(DigestFixture, ClickBesideTheWindowCentresIt)
{
    send(QEvent::MouseMove, 250);
    ASSERT_EQ(digest().currentBorder(), Digest::BorderNone);
    send(QEvent::MouseButtonPress, 250);
    EXPECT_FALSE(digest().moving());
    EXPECT_FALSE(digest().resizing());
    // frame 626 minus half the window
    EXPECT_EQ(aspect().getViewFrameOffset(), 426);
    send(QEvent::MouseButtonRelease, 250);

    aspect().setViewFrameOffset(0);
    send(QEvent::MouseMove, 390);
    send(QEvent::MouseButtonPress, 390);
    // The click is near frame 975, and half a window less would still be far too late a start. The
    // click stops at 599, one frame before the 600 that a drag can reach.
    EXPECT_EQ(aspect().getViewFrameOffset(), 599);
    send(QEvent::MouseButtonRelease, 390);
}

TEST_F(DigestFixture, NarrowStripIgnoresTheMouseAndDrawsNothing)
{
    digest().setFixedWidth(1);
    QApplication::processEvents();
    ASSERT_EQ(digest().width(), 1);
    // Starting from an offset other than 0 makes any change caused by the press visible.
    aspect().setViewFrameOffset(300);
    EXPECT_EQ(digest().getBorder(0), Digest::BorderNone);
    send(QEvent::MouseButtonPress, 0);
    EXPECT_EQ(aspect().getViewFrameOffset(), 300);
    send(QEvent::MouseButtonRelease, 0);
    // Grabbing runs the painting at this width, and only the image size is checked.
    const QImage image = digest().grab().toImage();
    EXPECT_EQ(image.width(), 1);
}

TEST_F(DigestFixture, DrawsThePlayheadMarkerAndTheWindow)
{
    aspect().setViewFrameOffset(500);
    // Frame 100 lies at 100 / 2.5 = 40 on the strip, well to the left of the window, so the two
    // drawings do not overlap.
    timeline->playhead()->setPosition(100, true, false);
    const QImage image = workspacetest::grabImage(digest());
    // the window from x 200 to 359 in the idle window colour over the background
    const QRgb inside = image.pixel(280, 7);
    EXPECT_NE(inside, qRgb(67, 65, 75));
    EXPECT_EQ(image.pixel(380, 7), qRgb(67, 65, 75));
    // the marker frame in the label colour around x 40
    bool label = false;
    // Searches the area left of the window for a single pixel in the label colour, so the marker's
    // exact shape and place may change without breaking this.
    for (int x = 0; x < 100 && !label; ++x)
        for (int y = 0; y < 14 && !label; ++y)
            label = image.pixel(x, y) == qRgb(0xAB, 0xAB, 0x00);
    EXPECT_TRUE(label);
}
