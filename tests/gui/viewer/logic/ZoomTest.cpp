/*
 * Checks the viewer's zoom arithmetic as plain numbers, with no widget or application. Zoom steps
 * and limits come from one fixed table. Fitting turns image and widget sizes into a zoom, and the
 * scroll layout turns a zoom back into bars, page sizes and ranges. The two meet in the case that
 * feeds the fitted zoom 0.49375 into the layout and gets one bar, not two.
 */
#include "gui/viewer/KivoZoom.h"

#include <gtest/gtest.h>

TEST(ZoomTable, HoldsTheTwentyEightFactorsLargestFirst)
{
    const std::vector<float> expected = {60,     50,   40,     30,    22,     18,   14,     12,   10,     8,
                                         7,      6,    5,      4,     3,      2,    1.5f,   1,    0.875f, 0.75f,
                                         0.675f, 0.5f, 0.375f, 0.25f, 0.225f, 0.2f, 0.175f, 0.15f};
    EXPECT_EQ(KivoZoom::table(), expected);
}

TEST(ZoomTable, StepsToTheNeighbouringEntries)
{
    struct Case
    {
        float zoom;
        float smaller;
        float larger;
    };
    // A zoom between entries steps to the nearest entry on either side. At the ends the step stays
    // put, and from outside the table both directions land on the nearest end, so 100 gives 60
    // even for the larger step.
    const Case cases[] = {{1.0f, 0.875f, 1.5f},   {0.7f, 0.675f, 0.75f}, {60.0f, 50.0f, 60.0f}, {0.15f, 0.15f, 0.175f},
                          {100.0f, 60.0f, 60.0f}, {0.01f, 0.15f, 0.15f}, {2.5f, 2.0f, 3.0f}};
    for (const Case& c : cases)
    {
        EXPECT_FLOAT_EQ(KivoZoom::nextSmaller(c.zoom), c.smaller) << c.zoom;
        EXPECT_FLOAT_EQ(KivoZoom::nextLarger(c.zoom), c.larger) << c.zoom;
    }
}

TEST(ZoomTable, ClampsToTheTableRange)
{
    EXPECT_FLOAT_EQ(KivoZoom::clamp(100.0f), 60.0f);
    EXPECT_FLOAT_EQ(KivoZoom::clamp(0.01f), 0.15f);
    EXPECT_FLOAT_EQ(KivoZoom::clamp(0.0f), 0.15f);
    EXPECT_FLOAT_EQ(KivoZoom::clamp(3.3f), 3.3f);
}

TEST(ZoomFit, FitsTheWidthAndLeavesRoomForTheScrollBar)
{
    KivoZoom::Fit f = KivoZoom::fit(2, true, 1920, 1080, 1920, 1080, 960, 600);
    ASSERT_TRUE(f.ok);
    EXPECT_FLOAT_EQ(f.zoomX, 0.5f);
    EXPECT_FLOAT_EQ(f.zoomY, 0.5f);

    // At zoom 0.5 the image is 540 high and no longer fits in 500, so 12 pixels of width go to the
    // vertical bar: (960 - 12) / 1920 = 0.49375.
    f = KivoZoom::fit(2, true, 1920, 1080, 1920, 1080, 960, 500);
    ASSERT_TRUE(f.ok);
    EXPECT_FLOAT_EQ(f.zoomX, 0.49375f);
    EXPECT_FLOAT_EQ(f.zoomY, 0.49375f);
}

TEST(ZoomFit, FitsTheHeightAndFreeAspect)
{
    KivoZoom::Fit f = KivoZoom::fit(1, true, 1920, 1080, 1920, 1080, 2000, 540);
    ASSERT_TRUE(f.ok);
    EXPECT_FLOAT_EQ(f.zoomY, 0.5f);
    EXPECT_FLOAT_EQ(f.zoomX, 0.5f);

    // Too wide for the widget at that zoom: the horizontal bar's room comes off the height.
    f = KivoZoom::fit(1, true, 1920, 1080, 1920, 1080, 900, 540);
    ASSERT_TRUE(f.ok);
    EXPECT_FLOAT_EQ(f.zoomY, 528.0f / 1080.0f);

    // With the aspect freed each axis is fitted alone: 400 / 100 = 4 across and 100 / 200 = 0.5
    // down, the height coming from the second size pair.
    f = KivoZoom::fit(2, false, 100, 100, 100, 200, 400, 100);
    ASSERT_TRUE(f.ok);
    EXPECT_FLOAT_EQ(f.zoomX, 4.0f);
    EXPECT_FLOAT_EQ(f.zoomY, 0.5f);
}

TEST(ZoomFit, DoesNothingWithoutImageInFreeModeOrEmptyWidget)
{
    // A 1 x 1 size counts as having no image.
    EXPECT_FALSE(KivoZoom::fit(2, true, 1, 1, 1, 1, 960, 600).ok);
    EXPECT_FALSE(KivoZoom::fit(0, true, 1920, 1080, 1920, 1080, 960, 600).ok);
    EXPECT_FALSE(KivoZoom::fit(2, true, 1920, 1080, 1920, 1080, 0, 600).ok);
    EXPECT_FALSE(KivoZoom::fit(1, true, 1920, 1080, 1920, 1080, 960, 0).ok);
}

TEST(ScrollLayout, ShowsTheBarsThatAreNeeded)
{
    // Everything fits.
    KivoZoom::ScrollLayout l = KivoZoom::scrollLayout(1920, 1080, 960, 600, 0.5f, 0.5f, 16, 16);
    EXPECT_FALSE(l.horizontal);
    EXPECT_FALSE(l.vertical);

    // Only taller: the vertical bar, and with its width taken the width still fits.
    l = KivoZoom::scrollLayout(1920, 1080, 960, 500, 0.49375f, 0.49375f, 12, 12);
    EXPECT_TRUE(l.vertical);
    EXPECT_FALSE(l.horizontal);
    // 500 / 0.49375 is about 1012.7 and is cut to 1012, which leaves a range of 68 image pixels.
    EXPECT_EQ(l.vPage, static_cast<int>(500 / 0.49375f));
    EXPECT_EQ(l.vMaximum, 1080 - l.vPage);

    // The vertical bar's width pushes the width over: both bars.
    l = KivoZoom::scrollLayout(1000, 1000, 1005, 900, 1.0f, 1.0f, 16, 16);
    EXPECT_TRUE(l.vertical);
    EXPECT_TRUE(l.horizontal);
    EXPECT_EQ(l.hPage, 989);
    EXPECT_EQ(l.hMaximum, 11);
    EXPECT_EQ(l.vPage, 884);
    EXPECT_EQ(l.vMaximum, 116);

    // The horizontal bar's height pushes the height over.
    l = KivoZoom::scrollLayout(2000, 595, 1000, 600, 1.0f, 1.0f, 16, 16);
    EXPECT_TRUE(l.horizontal);
    EXPECT_TRUE(l.vertical);

    // Zoom 4: page steps in image pixels.
    l = KivoZoom::scrollLayout(100, 100, 200, 200, 4.0f, 4.0f, 16, 16);
    EXPECT_EQ(l.hPage, 46);
    EXPECT_EQ(l.vPage, 46);

    // A zero zoom cannot be divided by, so the layout is marked invalid.
    EXPECT_FALSE(KivoZoom::scrollLayout(100, 100, 200, 200, 0.0f, 1.0f, 16, 16).valid);
}
