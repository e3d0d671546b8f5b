#ifndef PLUGINS_SENSORCURVES_MATHS_NORVACOLORCORE_HERMITE_H
#define PLUGINS_SENSORCURVES_MATHS_NORVACOLORCORE_HERMITE_H

namespace NorvaColorCore
{
// Cubic Hermite weights on x0..x1: the cubic through p0, p1 with slopes m0, m1 is
// w[0]*p0 + w[1]*p1 + w[2]*m0 + w[3]*m1.
void hermite(double x, double x0, double x1, double* w);
} // namespace NorvaColorCore

#endif
