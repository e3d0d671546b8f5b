/*
 * Fills the table through the integer form of the encoding, in which the maximum scales the input
 * index as well as the result. setParameter has to come first and leaves the table as it was until
 * generateLut runs.
 */
#include "plugins/sensorcurves/generators/Vexilv3Generator.h"

#include "foundation/ErrorValue.h"
#include "plugins/sensorcurves/util/CurveConvert.h"

Vexilv3Generator::Vexilv3Generator()
    : m_param(NorvaColorCore::gNorvaVexilparam), m_maxValue(0), m_asa(0), m_lut(1, 65536)
{
}

Vexilv3Generator::~Vexilv3Generator() {}

void Vexilv3Generator::setParameter(NorvaColorCore::Vexil::Param param, int maxValue, float asa)
{
    m_curve.reset();
    m_curve.reset(new NorvaColorCore::Vexil(param, static_cast<double>(asa)));
    m_maxValue = maxValue;
    m_asa = CurveConvert::toInt(static_cast<double>(asa));
    m_param = param;
}

void Vexilv3Generator::generateLut()
{
    if (!m_curve)
        throw ErrorValue("internal error: No parameters supplied");
    unsigned short* values = m_lut.getValue(0);
    if (!values)
        return;
    const unsigned long depth = m_lut.getDepth();
    // The integer form of the curve divides by the maximum value.
    if (m_maxValue < 1)
    {
        for (unsigned long i = 0; i < depth; ++i)
            values[i] = 0;
        return;
    }
    // Index m_maxValue is signal 1: with a maximum of 4095, entry 8190 samples signal 2. The clamp
    // keeps the int result within an entry.
    for (unsigned long i = 0; i < depth; ++i)
        values[i] = CurveConvert::clampU16(m_curve->value(static_cast<int>(i), m_maxValue));
}
