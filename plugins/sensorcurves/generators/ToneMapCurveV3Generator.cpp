/*
 * Builds two tables from one tone map: a 16-bit one that adds the power curve and a linear
 * rescale, and a 12-bit one of the tone map alone. setParameter creates the curves and derives the
 * rescale by sending the encoding's black and clip through the same tm and power curve that
 * generateLut later applies to each entry. The look LUT is read in both phases, so changing its
 * contents in between calls for setTmScaling again.
 */
#include "plugins/sensorcurves/generators/ToneMapCurveV3Generator.h"

#include "foundation/ErrorValue.h"
#include "plugins/sensorcurves/util/CurveConvert.h"

#include <cmath>
#include <cstdint>

ToneMapCurveV3Generator::ToneMapCurveV3Generator()
    : m_maxValue(0), m_scale(0.0), m_offset(0.0), m_asa(0), m_lookLut(nullptr), m_lut(1, 65536),
      m_toneMapCurve12(1, 4096)
{
}

ToneMapCurveV3Generator::~ToneMapCurveV3Generator() {}

void ToneMapCurveV3Generator::setParameter(double knee, double shoulder, int asa, NorvaColorCore::Vexil::Param param,
                                           int maxValue, ZRlut<unsigned short>* lookLut)
{
    m_toneMap.reset();
    m_pfwl.reset();
    m_curve.reset();
    m_asa = asa;
    m_curve.reset(new NorvaColorCore::Vexil(param, static_cast<double>(asa)));
    m_pfwl.reset(new NorvaColorCore::Pfwl(2.725, 0.097));
    m_toneMap.reset(new NorvaColorCore::ToneMapCurve(knee, shoulder));
    m_maxValue = maxValue;
    m_lookLut = lookLut;
    // Has to come last: it reads the encoding and the power curve and, through tm, the tone map or
    // look LUT stored above.
    setTmScaling();
}

double ToneMapCurveV3Generator::tm(double x) const
{
    if (!m_lookLut)
        return m_toneMap ? m_toneMap->value(x) : 0.0;
    const unsigned long n = m_lookLut->getDepth();
    const unsigned short* v = m_lookLut->getValue(0);
    // A look LUT without entries maps everything to 0.
    if (n == 0 || !v || m_lookLut->getNoOfChan() == 0)
        return 0.0;
    // The top is answered directly because interpolation needs an entry i + 1.
    if (x >= 1.0)
        return static_cast<double>(static_cast<float>(v[n - 1]) * (1.0f / 4095.0f));
    if (std::isnan(x))
        return 0.0;
    const double t = static_cast<double>(n - 1) * x;
    const int i = CurveConvert::toInt(t);
    if (i < 0 || static_cast<unsigned long>(i) + 1 >= n)
        return 0.0;
    // Ten-bit fixed-point interpolation: with 4096 entries, x = 0.5 gives t = 2047.5, i = 2047 and
    // f = 512, an equal mix of entries 2047 and 2048. The weights sum to 1024, which the final
    // factor removes together with the 12-bit scale.
    const int f = CurveConvert::toInt((t - static_cast<double>(i)) * 1024.0);
    const int32_t mixed = static_cast<int32_t>(v[i + 1]) * f + static_cast<int32_t>(v[i]) * (1024 - f);
    return static_cast<double>(mixed) * (1.0 / (4095.0 * 1024.0));
}

void ToneMapCurveV3Generator::setTmScaling()
{
    if (!m_curve || !m_pfwl)
        return;
    const double b = m_curve->param().encodingBlack;
    double w = m_curve->maxValue();
    // Table inputs end at 1, so a clip level above that is measured at 1.
    if (w >= 1.0)
        w = 1.0;
    const double pb = m_pfwl->value(tm(b));
    const double pw = m_pfwl->value(tm(w));
    // Solves two conditions: pb must land on 5/4095 and pw on 5/4095 + 4090/4095 = 1.
    m_scale = (4090.0 / 4095.0) / (pw - pb);
    m_offset = 5.0 / 4095.0 - m_scale * pb;
}

void ToneMapCurveV3Generator::generateLut()
{
    if (!m_toneMap || !m_pfwl || !m_curve)
        throw ErrorValue("internal error: No parameters supplied");
    const double step16 = 1.0 / 65535.0;
    const double maxValue = static_cast<double>(m_maxValue);
    unsigned short* lut = m_lut.getValue(0);
    const unsigned long depth = m_lut.getDepth();
    // A null table skips only this loop, so the 12-bit curve is still filled.
    for (unsigned long i = 0; lut && i < depth && i < 65536; ++i)
    {
        const double x = static_cast<double>(i) * step16;
        const double y = m_pfwl->value(tm(x));
        double v = y * m_scale + m_offset;
        if (v > 1.0)
            v = 1.0;
        if (v < 0.0)
            v = 0.0;
        // A negative maximum value gives 0 here, never a wrapped entry.
        lut[i] = CurveConvert::toU16(v * maxValue + 0.5);
    }
    const double step12 = 1.0 / 4095.0;
    unsigned short* curve12 = m_toneMapCurve12.getValue(0);
    const unsigned long depth12 = m_toneMapCurve12.getDepth();
    for (unsigned long j = 0; curve12 && j < depth12 && j < 4096; ++j)
    {
        const double x = static_cast<double>(j) * step12;
        curve12[j] = static_cast<unsigned short>(CurveConvert::toIntClamped(tm(x) * 4095.0, 0, 4095));
    }
}
