/*
 * Samples the first-generation encoding evenly over the full signal range, so index 65535 is
 * signal 1 and the maximum scales only the output. setParameter builds the curve, and generateLut
 * evaluates it into the table, which keeps its old contents until then.
 */
#include "plugins/sensorcurves/generators/VexilGenerator.h"

#include "foundation/ErrorValue.h"
#include "plugins/sensorcurves/util/CurveConvert.h"

VexilGenerator::VexilGenerator() : m_param(NorvaColorCoreV1::gNorvaVexilparam), m_maxValue(0), m_asa(0), m_lut(1, 65536)
{
}

VexilGenerator::~VexilGenerator() {}

void VexilGenerator::setParameter(NorvaColorCoreV1::Vexil::Param param, int maxValue, float asa)
{
    m_curve.reset();
    m_curve.reset(new NorvaColorCoreV1::Vexil(param, static_cast<double>(asa)));
    m_maxValue = maxValue;
    // The curve above was built from the unconverted asa; this integer copy only serves asa().
    m_asa = CurveConvert::toInt(static_cast<double>(asa));
    m_param = param;
}

void VexilGenerator::generateLut()
{
    if (!m_curve)
        throw ErrorValue("internal error: No parameters supplied");
    unsigned short* values = m_lut.getValue(0);
    if (!values)
        return;
    const float step = 1.0f / 65535.0f;
    for (unsigned long i = 0; i < 65536UL; ++i)
    {
        const float xf = static_cast<float>(i) * step;
        const double y = m_curve->value(static_cast<double>(xf)) * static_cast<double>(m_maxValue);
        values[i] = CurveConvert::toU16(y);
    }
}
