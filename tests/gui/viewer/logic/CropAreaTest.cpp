/*
 * Checks the geometry of a crop rectangle without a window: hit testing, cursors, dragging, and
 * keeping the rectangle inside the image. Small helpers build a crop area on an image of a given
 * size and run a whole drag, and the tests compare the resulting rectangles pixel by pixel. A crop
 * area remembers its rectangle between drags, so a second drag on the same object continues from
 * the first result.
 */
#include "gui/viewer/KivoCropArea.h"

#include <gtest/gtest.h>

namespace
{
// Takes inclusive edges, unlike the QRect constructor with four numbers, which takes a width and
// height: 0 to 639 is 640 pixels wide.
QRect coords(int l, int t, int r, int b)
{
    QRect rect;
    rect.setCoords(l, t, r, b);
    return rect;
}

// The area is stored unchecked, so a test can begin with a rectangle that doesn't fit the image,
// such as 10 x 10 on a 1 x 1 image.
KivoCropArea areaOn(int W, int H, const QRect& area, double aspect = 0.0)
{
    KivoCropArea crop;
    crop.setImageSize(W, H);
    crop.setAreaUnchecked(area);
    crop.setAspect(aspect);
    return crop;
}

// A drag from the start position by (dx, dy) in the given mode.
QRect drag(KivoCropArea& crop, int mode, int dx, int dy, bool alt = false)
{
    // The mode and the Alt state are set before the drag starts. The start point needn't touch the
    // area, because the expected results depend only on the offset from it.
    crop.setDragMode(mode);
    crop.setAltHeld(alt);
    const QPoint start(500, 500);
    crop.startDrag(start);
    const QRect result = crop.dragTo(start + QPoint(dx, dy));
    crop.endDrag();
    return result;
}
} // namespace

TEST(CropArea, StartsAt640By480WithFreeAspect)
{
    KivoCropArea crop;
    EXPECT_EQ(crop.area(), coords(0, 0, 639, 479));
    EXPECT_EQ(crop.aspect(), 0.0);
    EXPECT_EQ(crop.dragMode(), KivoCropArea::BorderNone);
    // A negative aspect is stored as 0, the value for a free aspect.
    crop.setAspect(-1.0);
    EXPECT_EQ(crop.aspect(), 0.0);
    crop.setAspect(1.5);
    EXPECT_EQ(crop.aspect(), 1.5);
}

TEST(CropArea, HitToleranceFollowsTheZoom)
{
    // Area 100..199 x 100..199.
    KivoCropArea crop = areaOn(1000, 1000, coords(100, 100, 199, 199));
    struct Case
    {
        double zoom;
        int tolerance;
    };
    // The tolerance is 10 screen pixels turned into whole image pixels: 10 / 4 = 2.5 is cut to 2,
    // and 10 / 0.25 gives 40.
    for (const Case& c : {Case{1.0, 10}, Case{4.0, 2}, Case{0.25, 40}})
    {
        EXPECT_EQ(crop.getBorder(QPoint(100 - c.tolerance, 150), c.zoom, c.zoom), KivoCropArea::BorderLeft) << c.zoom;
        // One pixel further out must miss. At zoom 1, x = 90 still hits the left edge at 100 and x
        // = 89 doesn't.
        EXPECT_EQ(crop.getBorder(QPoint(100 - c.tolerance - 1, 150), c.zoom, c.zoom), KivoCropArea::BorderNone)
            << c.zoom;
        // The tolerance reaches inwards as well. Even at 40 the point (150, 140) is 50 or more
        // from the left, right and bottom edges, so only the top is hit.
        EXPECT_EQ(crop.getBorder(QPoint(150, 100 + c.tolerance), c.zoom, c.zoom), KivoCropArea::BorderTop) << c.zoom;
    }
    // The right and bottom edges are tested one pixel outside the area.
    EXPECT_EQ(crop.getBorder(QPoint(200, 150), 4.0, 4.0), KivoCropArea::BorderRight);
    EXPECT_EQ(crop.getBorder(QPoint(150, 200), 4.0, 4.0), KivoCropArea::BorderBottom);
    EXPECT_EQ(crop.getBorder(QPoint(150, 150), 4.0, 4.0), KivoCropArea::BorderInside);
    EXPECT_EQ(crop.getBorder(QPoint(101, 101), 4.0, 4.0), KivoCropArea::BorderTop | KivoCropArea::BorderLeft);
    // The right and bottom edges count as 200, so 199 is one pixel away and within the tolerance
    // of 2.
    EXPECT_EQ(crop.getBorder(QPoint(199, 199), 4.0, 4.0), KivoCropArea::BorderBottom | KivoCropArea::BorderRight);
    EXPECT_EQ(crop.getBorder(QPoint(500, 500), 4.0, 4.0), KivoCropArea::BorderNone);
    // A very narrow area has both opposite edges.
    KivoCropArea narrow = areaOn(1000, 1000, coords(100, 100, 102, 199));
    // The area is 3 pixels wide, so x = 101 is within 10 of both sides, while y = 150 is too far
    // from the top and bottom.
    EXPECT_EQ(narrow.getBorder(QPoint(101, 150), 1.0, 1.0), KivoCropArea::BorderLeft | KivoCropArea::BorderRight);
}

TEST(CropArea, CursorForEachBorder)
{
    using C = KivoCropArea;
    EXPECT_EQ(C::cursorForBorder(C::BorderNone), C::CursorArrow);
    EXPECT_EQ(C::cursorForBorder(C::BorderInside), C::CursorOpenHand);
    EXPECT_EQ(C::cursorForBorder(C::BorderLeft), C::CursorHorizontal);
    EXPECT_EQ(C::cursorForBorder(C::BorderRight), C::CursorHorizontal);
    EXPECT_EQ(C::cursorForBorder(C::BorderTop), C::CursorVertical);
    EXPECT_EQ(C::cursorForBorder(C::BorderBottom), C::CursorVertical);
    // Opposite corners share a cursor: top left and bottom right lie on the falling diagonal, the
    // other two on the rising one.
    EXPECT_EQ(C::cursorForBorder(C::BorderTop | C::BorderLeft), C::CursorFallingDiagonal);
    EXPECT_EQ(C::cursorForBorder(C::BorderBottom | C::BorderRight), C::CursorFallingDiagonal);
    EXPECT_EQ(C::cursorForBorder(C::BorderTop | C::BorderRight), C::CursorRisingDiagonal);
    EXPECT_EQ(C::cursorForBorder(C::BorderBottom | C::BorderLeft), C::CursorRisingDiagonal);
    // Both opposite edges at once give no direction to resize in, so the plain arrow is shown.
    EXPECT_EQ(C::cursorForBorder(C::BorderLeft | C::BorderRight), C::CursorArrow);
}

TEST(CropArea, DragTableWithAndWithoutAlt)
{
    using C = KivoCropArea;
    const QRect start = coords(400, 300, 599, 499); // 200 x 200 in a 1920 x 1080 image
    struct Case
    {
        int mode;
        bool alt;
        QRect expected;
    };
    const int dx = 10, dy = 20;
    // Alt moves the opposite edge by the same amount the other way. Dragging the left edge by 10
    // takes it from 400 to 410, and with Alt the right edge also goes from 599 to 589. An edge
    // ignores movement along its own direction, and the inside mode shifts the area without
    // changing its size.
    const Case cases[] = {
        {C::BorderInside, false, coords(410, 320, 609, 519)},
        {C::BorderLeft, false, coords(410, 300, 599, 499)},
        {C::BorderLeft, true, coords(410, 300, 589, 499)},
        {C::BorderRight, false, coords(400, 300, 609, 499)},
        {C::BorderRight, true, coords(390, 300, 609, 499)},
        {C::BorderTop, false, coords(400, 320, 599, 499)},
        {C::BorderTop, true, coords(400, 320, 599, 479)},
        {C::BorderBottom, false, coords(400, 300, 599, 519)},
        {C::BorderBottom, true, coords(400, 280, 599, 519)},
        {C::BorderTop | C::BorderLeft, false, coords(410, 320, 599, 499)},
        {C::BorderTop | C::BorderLeft, true, coords(410, 320, 589, 479)},
        {C::BorderTop | C::BorderRight, false, coords(400, 320, 609, 499)},
        {C::BorderTop | C::BorderRight, true, coords(390, 320, 609, 479)},
        {C::BorderBottom | C::BorderLeft, false, coords(410, 300, 599, 519)},
        {C::BorderBottom | C::BorderLeft, true, coords(410, 280, 589, 519)},
        {C::BorderBottom | C::BorderRight, false, coords(400, 300, 609, 519)},
        {C::BorderBottom | C::BorderRight, true, coords(390, 280, 609, 519)},
        {C::BorderLeft | C::BorderRight, false, start},
    };
    for (const Case& c : cases)
    {
        // Each case needs a fresh area, since a drag leaves its result in the object.
        KivoCropArea crop = areaOn(1920, 1080, start);
        EXPECT_EQ(drag(crop, c.mode, dx, dy, c.alt), c.expected) << "mode " << c.mode << " alt " << c.alt;
    }
}

TEST(CropArea, AspectKeepsTheRatioWhileDragging)
{
    KivoCropArea crop = areaOn(1920, 1080, QRect(100, 100, 400, 200), 2.0);
    QRect r = drag(crop, KivoCropArea::BorderRight, 100, 0);
    EXPECT_EQ(r.size(), QSize(500, 250));
    // This goes on from 500 x 250: the height becomes 300, and the width follows as 300 * 2 = 600.
    r = drag(crop, KivoCropArea::BorderBottom, 0, 50);
    EXPECT_EQ(r.size(), QSize(600, 300));

    KivoCropArea other = areaOn(1920, 1080, QRect(100, 100, 400, 200), 2.0);
    // From the original 400 x 200 the same drag gives a height of 250 and so a width of 500.
    EXPECT_EQ(drag(other, KivoCropArea::BorderBottom, 0, 50).size(), QSize(500, 250));

    // At the image's right edge the height follows the clipped width.
    KivoCropArea edge = areaOn(1000, 1000, QRect(600, 100, 300, 150), 2.0);
    // The right edge would go from 899 to 1199 but stops at 999. That leaves a width of 400, so
    // the height is 200, rows 100 to 299.
    EXPECT_EQ(drag(edge, KivoCropArea::BorderRight, 300, 0), coords(600, 100, 999, 299));
}

TEST(CropArea, FreeLeftEdgePastTheRightGivesOnePixelAtTheStartRight)
{
    KivoCropArea crop = areaOn(1920, 1080, coords(100, 100, 299, 299));
    // The left edge would land at 500, beyond the right edge at 299. It stops there instead of
    // flipping the area, and inclusive edges make that one column.
    EXPECT_EQ(drag(crop, KivoCropArea::BorderLeft, 400, 0), coords(299, 100, 299, 299));
    KivoCropArea top = areaOn(1920, 1080, coords(100, 100, 299, 299));
    EXPECT_EQ(drag(top, KivoCropArea::BorderTop, 0, 400), coords(100, 299, 299, 299));
}

TEST(CropArea, AltNarrowsSymmetrically)
{
    KivoCropArea crop = areaOn(1920, 1080, coords(100, 100, 299, 299));
    const QRect r = drag(crop, KivoCropArea::BorderLeft, 20, 0, true);
    EXPECT_EQ(r, coords(120, 100, 279, 299));
    EXPECT_EQ(r.width(), 160);
    // Past the centre with Alt the area collapses to the middle and stays centred.
    KivoCropArea far = areaOn(1920, 1080, coords(100, 100, 299, 299));
    // The edges would cross, left at 250 and right at 149. The single column left over is at 100 +
    // 199 / 2 = 199, with integer division.
    const QRect c = drag(far, KivoCropArea::BorderLeft, 150, 0, true);
    EXPECT_EQ(c.width(), 1);
    EXPECT_EQ(c.left(), 100 + (200 - 1) / 2);
}

TEST(CropArea, ValidationKeepsTheAreaInsideTheImage)
{
    KivoCropArea crop = areaOn(1920, 1080, coords(0, 0, 99, 99));
    EXPECT_EQ(crop.validateArea(QRect(-5, 10, 100, 50)), QRect(0, 10, 100, 50));
    EXPECT_EQ(crop.validateArea(QRect(10, -7, 100, 50)), QRect(10, 0, 100, 50));
    // An area that fits is moved, not cut: 1920 - 100 = 1820 and 1080 - 50 = 1030. Only one larger
    // than the image, as in the next check, loses size.
    EXPECT_EQ(crop.validateArea(QRect(1900, 1070, 100, 50)), QRect(1820, 1030, 100, 50));
    EXPECT_EQ(crop.validateArea(QRect(0, 0, 3000, 2000)), QRect(0, 0, 1920, 1080));
    // Right and bottom lie before left and top here, which collapses to one pixel at the top left
    // corner.
    EXPECT_EQ(crop.validateArea(coords(50, 50, 40, 45)), coords(50, 50, 50, 50));
    // A one-pixel image is left alone.
    KivoCropArea tiny = areaOn(1, 1, coords(0, 0, 9, 9));
    EXPECT_EQ(tiny.validateArea(QRect(-5, -5, 100, 100)), QRect(-5, -5, 100, 100));
}

TEST(CropArea, MenuRectangles)
{
    KivoCropArea crop = areaOn(1920, 1080, QRect(0, 0, 640, 480));
    QRect r;
    ASSERT_TRUE(crop.centered(true, true, r));
    // (1920 - 640) / 2 = 640 and (1080 - 480) / 2 = 300. An axis that isn't asked for stays at 0
    // here.
    EXPECT_EQ(r.topLeft(), QPoint(640, 300));
    ASSERT_TRUE(crop.centered(true, false, r));
    EXPECT_EQ(r.topLeft(), QPoint(640, 0));
    ASSERT_TRUE(crop.centered(false, true, r));
    EXPECT_EQ(r.topLeft(), QPoint(0, 300));

    ASSERT_TRUE(crop.maximized(r));
    EXPECT_EQ(crop.validateArea(r), coords(0, 0, 1919, 1079));
    crop.setAspect(1.0);
    // The aspect is applied during validation, to the same rectangle as before. The height of 1080
    // limits the square, so its last column is 1079.
    EXPECT_EQ(crop.validateArea(r), coords(0, 0, 1079, 1079));

    KivoCropArea small = areaOn(1, 100, QRect(0, 0, 1, 1));
    // An image width of 1 is enough to refuse both, even with 100 rows.
    EXPECT_FALSE(small.maximized(r));
    EXPECT_FALSE(small.centered(true, true, r));
}
