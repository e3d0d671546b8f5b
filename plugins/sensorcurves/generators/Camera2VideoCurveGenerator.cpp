/*
 * Builds a one-channel 16-bit table that applies a camera curve, then a tone map, and scales the
 * result to video levels. setParameter must come before generateLut, and the table keeps its old
 * content until generateLut runs again.
 */
#include "plugins/sensorcurves/generators/Camera2VideoCurveGenerator.h"

#include "foundation/ErrorValue.h"
#include "plugins/sensorcurves/util/CurveConvert.h"

// m_entries matches the size given to m_lut, so a first request for 65536 entries skips the
// resize.
Camera2VideoCurveGenerator::Camera2VideoCurveGenerator() : m_asa(0), m_entries(65536), m_maxValue(0), m_lut(1, 65536) {}

Camera2VideoCurveGenerator::~Camera2VideoCurveGenerator() {}

void Camera2VideoCurveGenerator::setParameter(NorvaColorCoreV1::Vexil::Param param, double asa, double gamma,
                                              double knee, double roll, int maxValue, int entries)
{
    // Dropping both curves first means that a throw further down leaves none, and generateLut then
    // reports missing parameters instead of using old ones.
    m_curve.reset();
    m_toneMap.reset();
    if (entries != m_entries)
    {
        // A count below 1 leaves an empty table instead of asking for a huge one.
        m_lut.adjust(1, entries > 0 ? static_cast<unsigned long>(entries) : 0UL);
        m_entries = entries;
    }
    m_curve.reset(new NorvaColorCoreV1::Vexil(param, asa));
    m_toneMap.reset(new NorvaColorCoreV1::ToneMapCurve(gamma, knee, roll));
    m_maxValue = maxValue;
    m_asa = CurveConvert::toInt(asa);
}

void Camera2VideoCurveGenerator::generateLut()
{
    if (!m_curve || !m_toneMap)
        throw ErrorValue("internal error: No parameters supplied");
    const NorvaColorCoreV1::Vexil& v = *m_curve;
    const NorvaColorCoreV1::ToneMapCurve& t = *m_toneMap;
    // The black reference is the camera's own black, whatever set the curve was built from.
    const double b = t.value(v.value(NorvaColorCoreV1::gNorvaVexilparam.blackSignal));
    const double w = t.value(v.value(1.0));
    const double o = 1024.0 / 65535.0;
    // Scales so that black lands on o and white on 1: at b the result is o, at w it is (1 - o) +
    // o. In table codes that is about 1024 for black and 65535 for white.
    const double k = (1.0 - o) / (w - b);
    const double step = 1.0 / static_cast<double>(m_entries - 1);
    for (int i = 0; i < m_entries; ++i)
    {
        const double x = static_cast<double>(i) * step;
        const double y = (t.value(v.value(x)) - b) * k + o;
        unsigned short entry;
        // Inputs below the black signal can fall under o and even under 0, so both ends are
        // clamped before the conversion to 16 bits.
        if (y >= 1.0)
            entry = 65535;
        else if (y <= 0.0)
            entry = 0;
        else
            entry = CurveConvert::toU16(y * 65535.0);
        m_lut.setValue(0, static_cast<unsigned long>(i), entry);
    }
}
