/*
 * Samples the first-generation tone curve evenly over 0 to 1 and stores the results as 16-bit
 * codes. The maximum scales only the output, so index 65535 is input 1 whatever the maximum is. A
 * new setParameter does not refresh the table; generateLut does.
 */
#include "plugins/sensorcurves/generators/ToneMapCurveGenerator.h"

#include "foundation/ErrorValue.h"
#include "plugins/sensorcurves/util/CurveConvert.h"

ToneMapCurveGenerator::ToneMapCurveGenerator() : m_maxValue(0), m_lut(1, 65536) {}

ToneMapCurveGenerator::~ToneMapCurveGenerator() {}

void ToneMapCurveGenerator::setParameter(double gamma, double knee, double roll, int maxValue)
{
    m_toneMap.reset();
    m_toneMap.reset(new NorvaColorCoreV1::ToneMapCurve(gamma, knee, roll));
    m_maxValue = maxValue;
}

void ToneMapCurveGenerator::generateLut()
{
    if (!m_toneMap)
        throw ErrorValue("internal error: No parameters supplied");
    unsigned short* values = m_lut.getValue(0);
    if (!values)
        return;
    const float step = 1.0f / 65535.0f;
    for (unsigned long i = 0; i < 65536UL; ++i)
    {
        // Results are truncated, so computing this position in double could move an entry by one
        // code.
        const float xf = static_cast<float>(i) * step;
        // A curve outside [0, 1] or a maximum above 65535 would not fit an entry: clamped.
        values[i] = CurveConvert::toU16(m_toneMap->value(static_cast<double>(xf)) * static_cast<double>(m_maxValue));
    }
}
