/*
 * Encodes a linear signal logarithmically above black and along a straight line from black
 * downwards. The constructor turns the ASA into an exposure factor, adapts the gain to it and
 * samples the logarithm at black and one 12-bit code higher. After that value() only picks the
 * branch, and linStart draws its line through the two samples.
 */
#include "plugins/sensorcurves/maths/NorvaColorCoreV1/Vexil.h"

#include <cmath>

namespace NorvaColorCoreV1
{
namespace
{
// One 12-bit code, 1/4095 in single precision.
constexpr double oneCode12 = static_cast<double>(1.0f / 4095.0f);
// This generation's gain change per stop: a single-precision number one step above 0.11.
constexpr double gainPerStop = -0.11000001430511475;
} // namespace

Vexil::Vexil(const Param& param, double asa)
    : m_exposureFactor(asa > 0.0 ? asa / param.nominalSpeed : 1.0), m_blackSignal(param.blackSignal),
      m_blackOffset(param.blackOffset), m_logDenominator(param.blackOffset + param.midGraySignal), m_encodingGain(0.0),
      m_encodingOffset(param.encodingOffset), m_blackLogValue(0.0), m_nextLogValue(0.0)
{
    // The gain comes first because logExposure reads it: with the initial 0.0 both samples would
    // equal the encoding offset and the line would be flat.
    m_encodingGain = variGain(param.encodingGain);
    m_blackLogValue = logExposure(param.blackSignal);
    m_nextLogValue = logExposure(param.blackSignal + oneCode12);
}

double Vexil::variGain(double gain) const
{
    // Twice the nominal speed is one stop, so the gain is multiplied by about 1 - 0.11 / 3 =
    // 0.9633.
    return ((std::log(m_exposureFactor) / std::log(2.0)) * gainPerStop / 3.0 + 1.0) * gain;
}

double Vexil::logExposure(double x) const
{
    return m_encodingOffset +
           std::log10(((x - m_blackSignal) * m_exposureFactor + m_blackOffset) / m_logDenominator) * m_encodingGain;
}

double Vexil::linStart(double x) const
{
    const double xs = x * 4095.0;
    const double a = (m_blackSignal * (-4095.0) + xs) * (m_nextLogValue - m_blackLogValue) + m_blackLogValue;
    // Acts as a floor: at x = 0 with gNorvaVexilparam at nominal speed the line gives about -0.28,
    // this gives 0.
    const double b = xs / 1023.0;
    return a > b ? a : b;
}

double Vexil::value(double x) const
{
    if (x > m_blackSignal)
        return logExposure(x);
    return linStart(x);
}
} // namespace NorvaColorCoreV1
