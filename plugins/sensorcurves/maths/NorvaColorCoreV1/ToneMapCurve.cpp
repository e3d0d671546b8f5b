// The segment check must stop the program in every build type.
#undef NDEBUG
#include <cassert>

#include "plugins/sensorcurves/maths/NorvaColorCoreV1/ToneMapCurve.h"

#include <cmath>

namespace NorvaColorCoreV1
{
namespace
{
// This generation stores its constants in single precision.
constexpr double f(float v)
{
    // Widening keeps the float's rounding: f(0.1f) is about 0.1000000015, so writing the constants
    // as double literals would shift the curve slightly.
    return static_cast<double>(v);
}
} // namespace

ToneMapCurve::ToneMapCurve(double gamma, double knee, double roll) : m_gamma(gamma)
{
    const double a = knee;
    const double b = roll;
    m_x[0] = 0.0;
    m_y[0] = 0.0;
    m_m[0] = f(0.266f) + f(0.1f) * a;
    m_x[1] = f(0.256f);
    m_y[1] = f(0.14f) + f(0.03f) * a;
    m_m[1] = f(1.208f) - f(0.052f) * a;
    m_x[2] = f(0.391f);
    m_y[2] = f(0.4f);
    // The only term that knee and roll share: with both at 1 the slope is about 2.3986 - 0.15725 *
    // 2 = 2.0841.
    m_m[2] = f(2.3986f) - f(0.15725f) * (b + a);
    m_x[3] = f(0.606f);
    m_y[3] = f(0.86f) - f(0.03f) * b;
    m_m[3] = f(1.2591f) + f(0.2331f) * b;
    m_x[4] = 1.0;
    m_y[4] = 1.0;
    m_m[4] = f(0.055f) + f(0.05f) * b;
}

void ToneMapCurve::hermite(double x, double x0, double x1, double* w)
{
    const double d = x1 - x0;
    const double t = (x - x0) / d;
    const double u = 1.0 - t;
    // Halfway through a segment the weights are 0.5, 0.5, d/8 and -d/8; the slope weights carry d
    // because the slopes are per unit of x, not of t.
    w[0] = (t + t + 1.0) * u * u;
    w[1] = (t * (-2.0) + 3.0) * t * t;
    w[2] = d * t * u * u;
    w[3] = -d * t * t * u;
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

double ToneMapCurve::value(double x) const
{
    if (x < m_x[0])
        return m_y[0];
    for (int iv = 0; iv < 4; ++iv)
    {
        // A knot belongs to the segment on its right. An x of 1 or more, or NaN, passes every test
        // and gets the last knot value without the exponent.
        if (x < m_x[iv + 1])
            return std::pow(poly(x, iv), m_gamma);
    }
    return m_y[4];
}
} // namespace NorvaColorCoreV1
