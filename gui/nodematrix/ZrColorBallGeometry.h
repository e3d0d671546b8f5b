#ifndef GUI_NODEMATRIX_ZRCOLORBALLGEOMETRY_H
#define GUI_NODEMATRIX_ZRCOLORBALLGEOMETRY_H

namespace Zr
{
// Geometry of the colour ball in normalised coordinates: x to the right, y upwards, radius 1.
// Red lies at 90 degrees, green at 210 and blue at 330.
namespace colorBall
{
struct Rgb
{
    double red;
    double green;
    double blue;
};

struct Point
{
    double x;
    double y;
};

// The three axis projections of v, each clamped to [0, 1] (the picture of the disc).
Rgb discColour(Point v);
// Channel = 0.5 * (projection + level + 1), clamped to [0, 1].
Rgb positionToColour(Point v, double level);
// The handle for a colour; level receives the common level of the channels.
Point colourToPosition(const Rgb& colour, double angleRadians, double& level);
// Unit direction of the temperature (120 degrees) and tint (210 degrees) axes.
Point temperatureAxis();
Point tintAxis();
double project(Point v, Point axis);
} // namespace colorBall
} // namespace Zr

#endif
