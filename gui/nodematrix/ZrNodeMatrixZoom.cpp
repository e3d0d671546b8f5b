/*
 * Arithmetic behind zooming, fitting and edge scrolling, free of widgets and stored state. zoomIn
 * and zoomOut only decide on a Step, and apply turns it into the next Scale. The limits are
 * therefore tested on the scale before the change, not on its result.
 */
#include "gui/nodematrix/ZrNodeMatrixZoom.h"

namespace Zr
{
namespace ZrNodeMatrixZoom
{
Step zoomIn(const Scale& scale)
{
    Step step;
    if (!(scale.x < 1.0 && scale.y < 1.0))
        return step;
    // At 0.97 the product is about 1.021, so the step becomes a reset to exactly 1; at 0.9 it is
    // about 0.947 and the step multiplies.
    if (scale.x * ZoomInFactor > 1.0 && scale.y * ZoomInFactor > 1.0)
    {
        step.kind = Step::Reset;
        return step;
    }
    step.kind = Step::Multiply;
    step.factor = ZoomInFactor;
    return step;
}

Step zoomOut(const Scale& scale)
{
    Step step;
    // The current scale is tested, not the next: 0.101 still shrinks, to about 0.096, and the call
    // after that does nothing.
    if (scale.x > SmallestFactor && scale.y > SmallestFactor)
    {
        step.kind = Step::Multiply;
        step.factor = ZoomOutFactor;
    }
    return step;
}

Scale apply(const Scale& scale, const Step& step)
{
    switch (step.kind)
    {
        case Step::Multiply:
            return Scale{scale.x * step.factor, scale.y * step.factor};
        case Step::Reset:
            return Scale{};
        case Step::None:
            break;
    }
    return scale;
}

int wheelSteps(int angleDelta)
{
    // A delta of 120 gives 15 degrees and one step; 100 gives 12 degrees and none.
    const int degrees = angleDelta / 8;
    return degrees / 15;
}

Scale overview(const QSizeF& widgetSize, const QPointF& outmostPosition)
{
    Scale scale;
    if (outmostPosition.x() > widgetSize.width())
        scale.x = widgetSize.width() / outmostPosition.x();
    if (outmostPosition.y() > widgetSize.height())
        scale.y = widgetSize.height() / outmostPosition.y();
    return scale;
}

QPoint borderScroll(const QSize& area, const QPoint& pos)
{
    const double W = area.width();
    const double H = area.height();
    const double x = pos.x();
    const double y = pos.y();
    const bool topBand = 0 < y && y < 15;
    const bool bottomBand = H - 15 < y && y < H;
    const bool leftBand = 0 < x && x < 15;
    const bool rightBand = W - 15 < x && x < W;
    const bool leftQuarter = 0 < x && x < W / 4;
    const bool rightQuarter = 3 * W / 4 < x && x < W;
    const bool middleX = W / 4 < x && x < 3 * W / 4;
    const bool topQuarter = 0 < y && y < H / 4;
    const bool bottomQuarter = 3 * H / 4 < y && y < H;
    const bool middleY = H / 4 < y && y < 3 * H / 4;

    // Near a corner the pointer scrolls both ways, up to a quarter along either edge: in a 400x400
    // area (50, 5) gives (-30, -30), while (200, 5) gives (0, -30).
    if ((topBand && leftQuarter) || (leftBand && topQuarter))
        return QPoint(-30, -30);
    if ((topBand && rightQuarter) || (rightBand && topQuarter))
        return QPoint(30, -30);
    if ((bottomBand && leftQuarter) || (leftBand && bottomQuarter))
        return QPoint(-30, 30);
    if ((bottomBand && rightQuarter) || (rightBand && bottomQuarter))
        return QPoint(30, 30);
    if (topBand && middleX)
        return QPoint(0, -30);
    if (bottomBand && middleX)
        return QPoint(0, 30);
    if (leftBand && middleY)
        return QPoint(-30, 0);
    if (rightBand && middleY)
        return QPoint(30, 0);
    return QPoint(0, 0);
}
} // namespace ZrNodeMatrixZoom
} // namespace Zr
