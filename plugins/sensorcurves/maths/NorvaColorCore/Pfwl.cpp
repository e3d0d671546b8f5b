/*
 * Evaluates a power curve whose dark end is a straight line, in both directions. The constructor
 * derives the break point and line slope from power and offset, and every evaluation picks its
 * branch from them.
 */
#include "plugins/sensorcurves/maths/NorvaColorCore/Pfwl.h"

#include "plugins/sensorcurves/util/CurveConvert.h"

#include <cmath>

namespace NorvaColorCore
{
// These values make both directions the identity.
Pfwl::Pfwl() : m_g(1.0), m_a(0.0), m_b(1.0), m_s(1.0) {}

Pfwl::Pfwl(double power, double offset) : m_g(power), m_a(offset), m_b(0.0), m_s(0.0)
{
    // Expects a power above 1 and an offset above 0. For 2.725 and 0.097, d is 1.725 and the break
    // lies near 0.0562.
    const double d = m_g - 1.0;
    m_b = m_a / d;
    // The toe meets the power segment at the break point with the same value and slope.
    m_s = (std::pow(m_a + 1.0, m_g) * std::pow(d, d)) / (std::pow(m_g, m_g) * std::pow(m_a, d));
}

double Pfwl::value(double x) const
{
    if (m_b < x)
        return std::pow((m_a + x) / (m_a + 1.0), m_g);
    return x / m_s;
}

double Pfwl::inverse(double y) const
{
    // m_b / m_s is the break point's output in value, so both directions switch branches at the
    // same place.
    if (m_b / m_s < y)
        return (m_a + 1.0) * std::pow(y, 1.0 / m_g) - m_a;
    return m_s * y;
}

int Pfwl::value(int i, int n) const
{
    const double dn = static_cast<double>(n);
    return CurveConvert::toInt(std::floor(value(static_cast<double>(i) / dn) * dn + 0.5));
}

int Pfwl::inverse(int i, int n) const
{
    const double dn = static_cast<double>(n);
    return CurveConvert::toInt(std::floor(inverse(static_cast<double>(i) / dn) * dn + 0.5));
}
} // namespace NorvaColorCore
