/*
 * Converts between points on the unit disc and colours by projecting on three axes 120 degrees
 * apart.
 */
#include "gui/nodematrix/ZrColorBallGeometry.h"

#include <algorithm>
#include <cmath>

namespace Zr
{
namespace colorBall
{
namespace
{
const double Pi = 3.14159265358979323846;
// The three axes add up to zero, so the projections of a point do too, and moving it leaves the
// mean of the unclamped channels unchanged.
const Point RedAxis{0.0, 1.0};
const Point GreenAxis{-0.8660254037844386, -0.5};
const Point BlueAxis{0.8660254037844386, -0.5};

double clamp01(double v)
{
    return std::min(1.0, std::max(0.0, v));
}

Point direction(double degrees)
{
    const double r = degrees * Pi / 180.0;
    return Point{std::cos(r), std::sin(r)};
}
} // namespace

double project(Point v, Point axis)
{
    return v.x * axis.x + v.y * axis.y;
}

Rgb discColour(Point v)
{
    return Rgb{clamp01(project(v, RedAxis)), clamp01(project(v, GreenAxis)), clamp01(project(v, BlueAxis))};
}

Rgb positionToColour(Point v, double level)
{
    return Rgb{clamp01(0.5 * (project(v, RedAxis) + level + 1.0)), clamp01(0.5 * (project(v, GreenAxis) + level + 1.0)),
               clamp01(0.5 * (project(v, BlueAxis) + level + 1.0))};
}

// Solves the red and green projections for the point; blue follows from them. At angle 0 this
// inverts positionToColour(), and other angles turn the point clockwise. Pure red gives level -1/3
// and the point (0, 4/3), outside the disc.
Point colourToPosition(const Rgb& colour, double angle, double& level)
{
    const double a = 2.0 * colour.red - 1.0;
    const double b = 2.0 * colour.green - 1.0;
    const double c = 2.0 * colour.blue - 1.0;
    level = (a + b + c) / 3.0;
    const double thirty = 30.0 * Pi / 180.0;
    const double d = std::cos(angle);
    const double e = std::cos(angle - thirty);
    const double f = std::sin(angle);
    const double s = std::sin(angle - thirty);
    // Equals cos(30 degrees) for any angle, so the divisions below can't meet zero.
    const double m = f * s + d * e;
    return Point{s / m * (a - level) - d / m * (b - level), e / m * (a - level) + f / m * (b - level)};
}

Point temperatureAxis()
{
    return direction(120.0);
}

Point tintAxis()
{
    return direction(210.0);
}
} // namespace colorBall
} // namespace Zr
