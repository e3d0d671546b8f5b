/*
 * Encodes linear signal logarithmically, with a straight line near black and a soft roll-off near
 * clip. The constructor fixes the line, then setAsa derives the gains, offsets and clip level that
 * depend on the exposure index. Evaluation runs through unconstrainedValue, which applies that
 * state, and value, which limits its result.
 */
#include "plugins/sensorcurves/maths/NorvaColorCore/Vexil.h"

#include "plugins/sensorcurves/maths/NorvaColorCore/Hermite.h"
#include "plugins/sensorcurves/util/CurveConvert.h"

#include <cmath>
#include <locale>
#include <sstream>

namespace NorvaColorCore
{
Vexil::Vexil(const Param& param, double asa)
    : m_param(param), m_exposureGain(0.0), m_graySignal(0.0), m_encodingGain(0.0), m_encodingOffset(0.0),
      m_blackOffset(0.0), m_linSlope(0.0), m_linOffset(0.0), m_maxValue(0.0)
{
    // Tangent of log10 at cutPoint: same slope and same height, so the two branches join smoothly.
    // setAsa needs both constants, so they come first.
    m_linSlope = 1.0 / (m_param.cutPoint * std::log(10.0));
    m_linOffset = std::log10(m_param.cutPoint) - m_param.cutPoint * m_linSlope;
    // Also NaN and every ASA setAsa refuses fall back to the nominal speed.
    if (asa >= 1.0)
        setAsa(asa);
    else
        setAsa(m_param.nominalSpeed);
}

// Returns true only when the state was recomputed; an asa below 1 or one giving the current gain
// changes nothing.
bool Vexil::setAsa(double asa)
{
    if (asa < 1.0)
        return false;
    const double gain = asa / m_param.nominalSpeed;
    if (m_exposureGain == gain)
        return false;
    m_exposureGain = gain;
    m_graySignal = m_param.midGraySignal / m_exposureGain;
    // Each doubling of the exposure gain takes 0.11 / 3 off the factor: a gain of 8 is three
    // doublings and gives 0.89.
    m_encodingGain = m_param.encodingGain * ((std::log(m_exposureGain) / std::log(2.0)) * (-0.11) / 3.0 + 1.0);
    m_encodingOffset = m_param.encodingOffset;
    // The two offsets depend on each other, so they are refined in turn. The first places
    // blackSignal at encodingBlack on the line; the second makes a signal one m_graySignal above
    // black encode to the set's encodingOffset.
    for (int i = 0; i < 3; ++i)
    {
        m_blackOffset = ((m_param.encodingBlack - m_encodingOffset) / m_encodingGain - m_linOffset) / m_linSlope;
        m_encodingOffset = m_param.encodingOffset - m_encodingGain * std::log10(m_blackOffset + 1.0);
    }
    // Reads the gains and offsets just computed, so it has to follow the loop.
    m_maxValue = unconstrainedValue(1.0);
    return true;
}

double Vexil::unconstrainedValue(double x) const
{
    const double t = m_blackOffset + (x - m_param.blackSignal) / m_graySignal;
    double r;
    if (m_param.cutPoint < t)
        r = std::log10(t);
    else
        r = m_linOffset + m_linSlope * t;
    return m_encodingOffset + m_encodingGain * r;
}

double Vexil::value(double x) const
{
    const double v = unconstrainedValue(x);
    if (v < 0.0)
        return 0.0;
    // If full signal would encode above 1, the part over 0.8 is bent to end at 1. The cubic starts
    // at 0.8 with slope 1 and reaches 1 at m_maxValue with slope k * k; a maximum of 1.2 gives k =
    // 0.5 and end slope 0.25.
    if (v > 0.8 && m_maxValue > 1.0)
    {
        double w[4];
        hermite(v, 0.8, m_maxValue, w);
        const double k = 0.2 / (m_maxValue - 0.8);
        return ((w[0] * 0.8 + w[1]) + w[2]) + w[3] * k * k;
    }
    return v;
}

int Vexil::value(int i, int n) const
{
    const double dn = static_cast<double>(n);
    return CurveConvert::toInt(std::floor(value(static_cast<double>(i) / dn) * dn + 0.5));
}

double Vexil::skinValue() const
{
    // Twice the mid-gray signal above black, which is one stop over mid gray.
    return value(m_graySignal + m_graySignal + m_param.blackSignal);
}

double Vexil::valueZeroBase(double x) const
{
    return value(m_param.blackSignal + x);
}

std::string Vexil::paramAsText(std::string separator) const
{
    std::ostringstream out;
    // The classic locale keeps a decimal point and no digit grouping, whatever the global locale
    // is.
    out.imbue(std::locale::classic());
    out.precision(20);
    out << "Param.nominalSpeed:" << m_param.nominalSpeed << separator;
    out << "Param.blackSignal:" << m_param.blackSignal << separator;
    out << "Param.encodingGain:" << m_param.encodingGain << separator;
    out << "Param.encodingOffset:" << m_param.encodingOffset << separator;
    out << "Param.encodingBlack:" << m_param.encodingBlack << separator;
    out << "Param.cutPoint:" << m_param.cutPoint << separator;
    out << "ExposureGain:" << m_exposureGain << separator;
    out << "GraySignal:" << m_graySignal << separator;
    out << "EncodingGain:" << m_encodingGain << separator;
    out << "EncodingOffset:" << m_encodingOffset << separator;
    out << "BlackOffset:" << m_blackOffset << separator;
    out << "LinSlope:" << m_linSlope << separator;
    out << "LinOffset:" << m_linOffset << separator;
    out << "MaxValue:" << m_maxValue;
    return out.str();
}
} // namespace NorvaColorCore
