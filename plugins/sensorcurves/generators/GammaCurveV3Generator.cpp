/*
 * Fills a 16-bit table with the inverse of a power curve, turning each linear code into a video
 * code on the same scale. Either setParameter replaces the curve and the maximum but leaves the
 * table untouched, so generateLut has to run before getLut shows the new settings.
 */
#include "plugins/sensorcurves/generators/GammaCurveV3Generator.h"

#include "foundation/ErrorValue.h"
#include "plugins/sensorcurves/util/CurveConvert.h"

GammaCurveV3Generator::GammaCurveV3Generator() : m_lut(1, 65536), m_maxValue(0) {}

GammaCurveV3Generator::~GammaCurveV3Generator() {}

void GammaCurveV3Generator::setParameter(double power, double offset, int maxValue)
{
    m_pfwl.reset();
    m_pfwl.reset(new NorvaColorCore::Pfwl(power, offset));
    m_maxValue = maxValue;
}

void GammaCurveV3Generator::setParameter(const std::string& colorSpace, int maxValue)
{
    // Dropping the old curve first makes generateLut throw after an unknown name instead of
    // reusing the earlier curve.
    m_pfwl.reset();
    if (colorSpace == "ITU709")
        m_pfwl.reset(new NorvaColorCore::Pfwl(2.725, 0.097));
    else if (colorSpace == "P3")
        m_pfwl.reset(new NorvaColorCore::Pfwl(3.0, 0.112));
    m_maxValue = maxValue;
}

void GammaCurveV3Generator::generateLut()
{
    if (!m_pfwl)
        throw ErrorValue("internal error: No parameters supplied");
    unsigned short* values = m_lut.getValue(0);
    if (!values)
        return;
    const unsigned long depth = m_lut.getDepth();
    for (unsigned long i = 0; i < depth; ++i)
        values[i] = CurveConvert::clampU16(m_pfwl->inverse(static_cast<int>(i), m_maxValue));
}
