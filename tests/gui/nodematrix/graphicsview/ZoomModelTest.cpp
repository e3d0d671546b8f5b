// The zoom arithmetic of the node-matrix view: steps, limits, wheel notches, overview and
// the border-scrolling zones.
#include "gui/nodematrix/ZrNodeMatrixZoom.h"

#include <gtest/gtest.h>

using namespace Zr;
namespace zoom = Zr::ZrNodeMatrixZoom;

TEST(ZoomModelTest, ZoomInStopsAtFullSizeAndSnapsToIt)
{
    struct Case
    {
        double x, y;
        zoom::Step::Kind kind;
        double after;
    };
    const Case cases[] = {
        {1.0, 1.0, zoom::Step::None, 1.0},    // full size: nothing
        {1.2, 0.5, zoom::Step::None, 1.2},    // one axis at or above 1: nothing
        {0.97, 0.97, zoom::Step::Reset, 1.0}, // 1.021... would pass 1: reset
        {0.9025, 0.9025, zoom::Step::Multiply, 0.95},
        {0.95, 0.95, zoom::Step::Multiply, 1.0}, // exactly 1 is no overshoot
    };
    for (const Case& c : cases)
    {
        const zoom::Step step = zoom::zoomIn(zoom::Scale{c.x, c.y});
        EXPECT_EQ(c.kind, step.kind) << c.x;
        EXPECT_NEAR(c.after, zoom::apply(zoom::Scale{c.x, c.y}, step).x, 1e-12) << c.x;
    }
}

TEST(ZoomModelTest, ZoomOutStopsJustUnderATenth)
{
    EXPECT_EQ(zoom::Step::None, zoom::zoomOut(zoom::Scale{0.1, 0.1}).kind);
    EXPECT_EQ(zoom::Step::None, zoom::zoomOut(zoom::Scale{0.5, 0.1}).kind);
    const zoom::Step step = zoom::zoomOut(zoom::Scale{0.1001, 0.1001});
    ASSERT_EQ(zoom::Step::Multiply, step.kind);
    EXPECT_NEAR(0.095095, zoom::apply(zoom::Scale{0.1001, 0.1001}, step).x, 1e-9);
    // From 1.0 the smallest factor reached is 0.95^45.
    zoom::Scale scale;
    int steps = 0;
    for (zoom::Step s = zoom::zoomOut(scale); s.kind != zoom::Step::None; s = zoom::zoomOut(scale))
    {
        scale = zoom::apply(scale, s);
        ++steps;
    }
    EXPECT_EQ(45, steps);
    EXPECT_LT(scale.x, 0.1);
    EXPECT_GT(scale.x, 0.095);
}

TEST(ZoomModelTest, WheelNotches)
{
    const std::pair<int, int> cases[] = {{120, 1}, {-120, -1}, {-240, -2}, {60, 0}, {-60, 0},
                                         {119, 0}, {239, 1},   {240, 2},   {7, 0},  {0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(c.second, zoom::wheelSteps(c.first)) << c.first;
}

TEST(ZoomModelTest, OverviewShrinksEachAxisOnItsOwn)
{
    zoom::Scale s = zoom::overview(QSizeF(800, 600), QPointF(1600, 300));
    EXPECT_DOUBLE_EQ(0.5, s.x);
    EXPECT_DOUBLE_EQ(1.0, s.y);
    s = zoom::overview(QSizeF(800, 600), QPointF(400, 1200));
    EXPECT_DOUBLE_EQ(1.0, s.x);
    EXPECT_DOUBLE_EQ(0.5, s.y);
    s = zoom::overview(QSizeF(800, 600), QPointF(0, 0));
    EXPECT_DOUBLE_EQ(1.0, s.x);
    EXPECT_DOUBLE_EQ(1.0, s.y);
}

TEST(ZoomModelTest, BorderZones)
{
    const QSize area(400, 300);
    struct Case
    {
        QPoint pos;
        QPoint delta;
    };
    const Case cases[] = {
        {{200, 10}, {0, -30}},  // top middle
        {{200, 290}, {0, 30}},  // bottom middle
        {{10, 150}, {-30, 0}},  // left middle
        {{390, 150}, {30, 0}},  // right middle
        {{10, 10}, {-30, -30}}, // top-left corner
        {{50, 10}, {-30, -30}}, // top band, left quarter
        {{10, 50}, {-30, -30}}, // left band, top quarter
        {{390, 10}, {30, -30}}, // top-right
        {{350, 10}, {30, -30}}, // top band, right quarter
        {{10, 290}, {-30, 30}}, // bottom-left
        {{390, 290}, {30, 30}}, // bottom-right
        {{200, 150}, {0, 0}},   // middle: nothing
        {{200, 0}, {0, 0}},     // on the edge: comparisons are strict
        {{200, 15}, {0, 0}},    // 15 from the edge: outside the band
        {{100, 10}, {0, 0}},    // exactly W/4 in the top band: no zone
        {{0, 0}, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.delta, zoom::borderScroll(area, c.pos)) << c.pos.x() << "," << c.pos.y();
}
