// Timeline arithmetic: extent, zoom, view offset and frame/pixel conversions; transport rules.

#include "gui/viewer/timeline/Aspect.h"
#include "gui/viewer/timeline/NorvaTimelineTransport.h"

#include "tests/gui/viewer/workspace/support/WorkspaceTestEnvironment.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

WORKSPACE_TEST_ENVIRONMENT();

using Kivo::Timeline::Aspect;

TEST(TimelineAspect, StartsWithThousandFittedFrames)
{
    Aspect aspect(nullptr);
    EXPECT_EQ(aspect.getStartFrame(), 0);
    EXPECT_EQ(aspect.getFrameCount(), 1000);
    EXPECT_EQ(aspect.getViewWidth(), 1);
    EXPECT_EQ(aspect.getViewFrameOffset(), 0);
    EXPECT_TRUE(aspect.zoomFitted());
    // The fitted flag is already set, yet the zoom is still 1.0 and not the 1000 frames that the
    // single pixel would need. The fit is worked out only once a width or frame count is set.
    EXPECT_DOUBLE_EQ(aspect.getFramesPerPixel(), 1.0);
}

TEST(TimelineAspect, FrameCountNeverBelowOne)
{
    const struct
    {
        long value;
        long stored;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {-7, 1}, {250, 250}};
    for (const auto& c : cases)
    {
        Aspect aspect(nullptr);
        aspect.setFrameCount(c.value);
        EXPECT_EQ(aspect.getFrameCount(), c.stored) << c.value;
    }
    Aspect aspect(nullptr);
    aspect.setFrameCount(10);
    aspect.increaseFrameCount(5);
    EXPECT_EQ(aspect.getFrameCount(), 15);
    // The increase may be negative, and the sum goes through the same lower limit: 15 - 20 = -5 is
    // stored as 1.
    aspect.increaseFrameCount(-20);
    EXPECT_EQ(aspect.getFrameCount(), 1);
}

TEST(TimelineAspect, FittedZoomMapsFramesToPixels)
{
    Aspect aspect(nullptr);
    aspect.setViewWidth(100);
    aspect.setFrameCount(1000);
    EXPECT_DOUBLE_EQ(aspect.getFramesPerPixel(), 10.0);
    EXPECT_DOUBLE_EQ(aspect.getViewZoom(), 10.0);
    EXPECT_EQ(aspect.getViewFramesVisible(), 1000);
    EXPECT_EQ(aspect.getHorizontalPosForFrame(0), 1);
    // Positions count from 1 and are cut to whole pixels: 999 / 10 + 1 = 100.9 gives 100. While
    // the zoom is fitted, frames past the end also stop at the view width.
    EXPECT_EQ(aspect.getHorizontalPosForFrame(999), 100);
    EXPECT_EQ(aspect.getHorizontalPosForFrame(100000), 100);
    EXPECT_EQ(aspect.getFrameForHorizontalPos(0), 0);
    // The way back does not subtract that 1, so the two conversions are not exact inverses: pixel
    // 50 is frame 500, but frame 500 is at position 51.
    EXPECT_EQ(aspect.getFrameForHorizontalPos(50), 500);

    // The start frame shifts both directions: frame 100 now sits at position 1 and pixel 50 means
    // 100 + 500.
    aspect.setStartFrame(100);
    EXPECT_EQ(aspect.getFrameForHorizontalPos(50), 600);
    EXPECT_EQ(aspect.getHorizontalPosForFrame(100), 1);
}

TEST(TimelineAspect, ZoomCannotShowMoreThanTheWholeTimeline)
{
    Aspect aspect(nullptr);
    aspect.setViewWidth(100);
    aspect.setFrameCount(1000);
    QSignalSpy changed(&aspect, &Aspect::signalViewChanged);
    // 50 frames per pixel over 100 pixels would show 5000 frames, so the zoom is held at 1000 /
    // 100 = 10. The value equals the fitted one, but the view no longer counts as fitted.
    aspect.setViewZoom(50.0);
    EXPECT_FALSE(aspect.zoomFitted());
    EXPECT_DOUBLE_EQ(aspect.getFramesPerPixel(), 10.0);
    EXPECT_GE(changed.count(), 1);

    aspect.setViewZoom(0.5);
    EXPECT_DOUBLE_EQ(aspect.getFramesPerPixel(), 0.5);
    // 0.5 frames per pixel over 100 pixels shows 50 frames, and frame 999 then lies at 999 / 0.5 +
    // 1 = 1999.
    EXPECT_EQ(aspect.getViewFramesVisible(), 50);
    // not fitted: positions beyond the view are not capped
    EXPECT_EQ(aspect.getHorizontalPosForFrame(999), 1999);

    aspect.zoomFit();
    EXPECT_TRUE(aspect.zoomFitted());
    EXPECT_DOUBLE_EQ(aspect.getFramesPerPixel(), 10.0);
}

TEST(TimelineAspect, ViewOffsetIsClampedToTheTimeline)
{
    Aspect aspect(nullptr);
    aspect.setViewWidth(100);
    aspect.setFrameCount(1000);
    aspect.setViewZoom(1.0);
    QSignalSpy changed(&aspect, &Aspect::signalViewChanged);
    const struct
    {
        long value;
        // With 100 of 1000 frames visible, the last valid offset is 900.
        long stored;
    } cases[] = {{-5, 0}, {0, 0}, {400, 400}, {900, 900}, {901, 900}, {5000, 900}};
    for (const auto& c : cases)
    {
        aspect.setViewFrameOffset(c.value);
        EXPECT_EQ(aspect.getViewFrameOffset(), c.stored) << c.value;
    }
    // One signal for each of the six calls, even where the stored offset stays the same, as with
    // -5 and 0.
    EXPECT_EQ(changed.count(), 6);
    aspect.setViewFrameOffset(400);
    EXPECT_EQ(aspect.getFrameForHorizontalPos(10), 410);
    EXPECT_EQ(aspect.getHorizontalPosForFrame(410), 11);

    // a view wider than the timeline: the lower bound wins
    Aspect wide(nullptr);
    wide.setViewWidth(100);
    wide.setFrameCount(10);
    wide.setViewFrameOffset(3);
    EXPECT_EQ(wide.getViewFrameOffset(), 0);
}

TEST(TimelineAspect, CollapsedTimelineKeepsOnePixel)
{
    Aspect aspect(nullptr);
    aspect.setFrameCount(500);
    aspect.setViewWidth(0);
    EXPECT_EQ(aspect.getViewWidth(), 1);
    // The width is raised to 1, so the fit is 500 / 1. Without that minimum it would divide by
    // zero.
    EXPECT_DOUBLE_EQ(aspect.getFramesPerPixel(), 500.0);
    EXPECT_EQ(aspect.getHorizontalPosForFrame(250), 1);

    // Leaves the fitted mode, so the negative width below also has to hold with a zoom set by
    // hand. Frames per pixel is a divisor in the conversions and must stay finite and above zero.
    aspect.setViewZoom(2.0);
    aspect.setViewWidth(-3);
    EXPECT_EQ(aspect.getViewWidth(), 1);
    EXPECT_TRUE(std::isfinite(aspect.getFramesPerPixel()));
    EXPECT_GT(aspect.getFramesPerPixel(), 0.0);
}

TEST(TimelineAspect, PixelConversionsNeverOverflow)
{
    // Casting a double that is out of range or not a number to an integer is undefined in C++, so
    // these helpers limit infinities to the ends of int and turn NaN into 0. Ordinary values are
    // cut towards zero, so -3.5 becomes -3.
    EXPECT_EQ(Aspect::toInt(INFINITY), INT_MAX);
    EXPECT_EQ(Aspect::toInt(-INFINITY), INT_MIN);
    EXPECT_EQ(Aspect::toInt(NAN), 0);
    EXPECT_EQ(Aspect::toInt(12.9), 12);
    EXPECT_EQ(Aspect::toLong(NAN), 0);
    EXPECT_EQ(Aspect::toLong(-3.5), -3);
}

TEST(TimelineAspect, TimeForFrame)
{
    // 29 frames at 24 per second are one second and 5 frames, and 5 * 1000 / 24 = 208.3 is cut to
    // 208 milliseconds.
    EXPECT_EQ(Aspect::getTimeForFrame(29, 24), QTime(0, 0, 1, 208));
    EXPECT_EQ(Aspect::getTimeForFrame(0, 24), QTime(0, 0, 0, 0));
    EXPECT_EQ(Aspect::getTimeForFrame(24 * 3661 + 12, 24), QTime(1, 1, 1, 500));
    // fps 25.5: whole seconds by 25, milliseconds by 25.5
    EXPECT_EQ(Aspect::getTimeForFrame(26, 25.5), QTime(0, 0, 1, 39));
}

TEST(TimelineTransport, ModeTable)
{
    const struct
    {
        int mode;
        const char* parameter;
        int inputMode;
    } cases[] = {{0, "Record", 1}, {1, "LiveView", 2}, {2, "Playback", 2}, {3, "Playback", 0}, {4, "Stop", 3}};
    // Neither column identifies a mode by itself: 2 and 3 share Playback, and 1 and 2 share input
    // mode 2. Outside the table the answers are a null pointer and -1.
    for (const auto& c : cases)
    {
        EXPECT_STREQ(NorvaTimelineTransport::modeParameter(c.mode), c.parameter);
        EXPECT_EQ(NorvaTimelineTransport::inputManagerMode(c.mode), c.inputMode);
    }
    EXPECT_EQ(NorvaTimelineTransport::modeParameter(5), nullptr);
    EXPECT_EQ(NorvaTimelineTransport::inputManagerMode(-1), -1);
}

TEST(TimelineTransport, GotoTargetKeepsInsideInAndOut)
{
    const struct
    {
        long frame, in, out;
        bool ignore;
        long target;
    } cases[] = {{25, 10, 20, false, 10}, {5, 10, 20, false, 10},  {10, 10, 20, false, 10}, {15, 10, 20, false, 15},
                 {20, 10, 20, false, 20}, {21, 10, 20, false, 10}, {25, 10, 20, true, 25},  {5, 10, 20, true, 5},
                 {25, -1, 20, false, 25}, {25, 10, -1, false, 25}};
    for (const auto& c : cases)
        EXPECT_EQ(NorvaTimelineTransport::gotoTarget(c.frame, c.in, c.out, c.ignore), c.target)
            << c.frame << " " << c.in << " " << c.out << " " << c.ignore;
}

TEST(TimelineTransport, InputFrameNeverNegative)
{
    // With the flag set, 10 is subtracted and the result must lie from 0 to 19. Frame 29 gives 19,
    // while 30 would give 20 and falls back to 0. With the flag off the frame is passed on as it
    // is.
    EXPECT_EQ(NorvaTimelineTransport::inputFrame(15, true, 10, 20), 5);
    EXPECT_EQ(NorvaTimelineTransport::inputFrame(5, true, 10, 20), 0);
    EXPECT_EQ(NorvaTimelineTransport::inputFrame(29, true, 10, 20), 19);
    EXPECT_EQ(NorvaTimelineTransport::inputFrame(30, true, 10, 20), 0);
    EXPECT_EQ(NorvaTimelineTransport::inputFrame(30, false, 10, 20), 30);
}

TEST(TimelineTransport, FrameRateWait)
{
    const struct
    {
        const char* text;
        // Text that is not a number reads as 0, which the wait below takes as no limit.
        // Surrounding spaces do no harm.
        double fps;
    } rates[] = {{"OFF", 0.0}, {"0", 0.0}, {"abc", 0.0}, {"", 0.0}, {"25", 25.0}, {"0.5", 0.5}, {" 24 ", 24.0}};
    for (const auto& r : rates)
        EXPECT_DOUBLE_EQ(NorvaTimelineTransport::frameRate(r.text), r.fps) << r.text;

    EXPECT_EQ(NorvaTimelineTransport::frameRateWait(0.0, 0), 0);
    EXPECT_EQ(NorvaTimelineTransport::frameRateWait(25.0, 0), 40);
    // The second argument comes off the frame period: 1000 / 25 - 15 = 25. Once it exceeds the
    // period the result is negative, as with 40 - 60 = -20, so callers must expect that.
    EXPECT_EQ(NorvaTimelineTransport::frameRateWait(25.0, 15), 25);
    EXPECT_EQ(NorvaTimelineTransport::frameRateWait(25.0, 60), -20);
    // below one frame per second the wait is one second
    EXPECT_EQ(NorvaTimelineTransport::frameRateWait(0.5, 0), 1000);
    EXPECT_EQ(NorvaTimelineTransport::frameRateWait(30.0, 0), 33);
}
