// The segment check must stop the program in every build type.
#undef NDEBUG
#include <cassert>

#include "plugins/sensorcurves/maths/NorvaColorCore/ToneMapCurve.h"

#include "plugins/sensorcurves/maths/NorvaColorCore/Hermite.h"
#include "plugins/sensorcurves/util/CurveConvert.h"

#include <cmath>

namespace NorvaColorCore
{
// Neighbouring segments share a knot's height and slope, which keeps the curve smooth across the
// joins. Knot positions are fixed; the knee changes the first three slopes and the height of knot
// 1, the shoulder the last three slopes and the height of knot 3. Knee 1 and shoulder 2 put knot 1
// at 0.17 and knot 3 at 0.80.
ToneMapCurve::ToneMapCurve(double knee, double shoulder)
{
    const double a = knee;
    const double b = shoulder;
    m_x[0] = 0.0;
    m_y[0] = 0.0;
    m_m[0] = 0.266 + 0.1 * a;
    m_x[1] = 0.256;
    m_y[1] = 0.14 + 0.03 * a;
    m_m[1] = 1.208 - 0.052 * a;
    m_x[2] = 0.391;
    m_y[2] = 0.4;
    m_m[2] = 2.3986 - 0.15725 * (b + a);
    m_x[3] = 0.606;
    m_y[3] = 0.86 - 0.03 * b;
    m_m[3] = 1.2591 + 0.2331 * b;
    m_x[4] = 1.0;
    m_y[4] = 1.0;
    m_m[4] = 0.055 + 0.05 * b;
}

double ToneMapCurve::poly(double x, int iv) const
{
    // clang-format off
    assert(iv>=0 && iv<4);
    // clang-format on
    double w[4];
    hermite(x, m_x[iv], m_x[iv + 1], w);
    return ((w[0] * m_y[iv] + m_y[iv + 1] * w[1]) + m_m[iv] * w[2]) + m_m[iv + 1] * w[3];
}

// Picks the first segment whose right knot lies above x. Inputs below 0 give 0; inputs from 1 up,
// and NaN, fail every comparison and give 1.
double ToneMapCurve::value(double x) const
{
    if (x < m_x[0])
        return m_y[0];
    for (int iv = 0; iv < 4; ++iv)
    {
        if (x < m_x[iv + 1])
            return poly(x, iv);
    }
    return m_y[4];
}

int ToneMapCurve::value(int i, int n) const
{
    const double dn = static_cast<double>(n);
    return CurveConvert::toInt(std::floor(value(static_cast<double>(i) / dn) * dn + 0.5));
}
} // namespace NorvaColorCore
