/*
 * Maps x to t over x0..x1, which must differ, and scales the slope weights by that width so slopes
 * are per unit of x.
 */
#include "plugins/sensorcurves/maths/NorvaColorCore/Hermite.h"

namespace NorvaColorCore
{
void hermite(double x, double x0, double x1, double* w)
{
    const double d = x1 - x0;
    const double t = (x - x0) / d;
    const double u = 1.0 - t;
    w[0] = (t + t + 1.0) * u * u;
    w[1] = (t * (-2.0) + 3.0) * t * t;
    w[2] = d * t * u * u;
    w[3] = -d * t * t * u;
}
} // namespace NorvaColorCore
