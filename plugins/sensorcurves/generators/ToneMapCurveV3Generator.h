#ifndef PLUGINS_SENSORCURVES_GENERATORS_TONEMAPCURVEV3GENERATOR_H
#define PLUGINS_SENSORCURVES_GENERATORS_TONEMAPCURVEV3GENERATOR_H

#include "plugins/sensorcurves/framework/LutGenerator.h"
#include "plugins/sensorcurves/maths/NorvaColorCore/Pfwl.h"
#include "plugins/sensorcurves/maths/NorvaColorCore/ToneMapCurve.h"
#include "plugins/sensorcurves/maths/NorvaColorCore/Vexil.h"

#include <memory>

// Tabulates tone map, power curve (2.725, 0.097) and a linear rescaling that puts the mapped black
// of the encoding at code 5 of 4095 and its mapped clip at full scale; also the tone map alone in
// 12-bit codes for display. The tone map is the camera's curve or a look LUT of 12-bit codes.
class ToneMapCurveV3Generator : public LutGenerator
{
public:
    ToneMapCurveV3Generator();
    ~ToneMapCurveV3Generator();

    // The look LUT is not owned and must outlive its use; null selects the camera's tone map.
    void setParameter(double knee, double shoulder, int asa, NorvaColorCore::Vexil::Param param, int maxValue,
                      ZRlut<unsigned short>* lookLut);
    // Throws ErrorValue "internal error: No parameters supplied" when a curve is missing.
    void generateLut() override;
    ZRlut<unsigned short>* getLut() override { return &m_lut; }
    ZRlut<unsigned short>* getToneMapCurve12() { return &m_toneMapCurve12; }

    // The tone map of one value.
    double tm(double x) const;
    void setTmScaling();

    double scale() const { return m_scale; }
    double offset() const { return m_offset; }
    int maxValue() const { return m_maxValue; }
    int asa() const { return m_asa; }
    const NorvaColorCore::Vexil* curve() const { return m_curve.get(); }

private:
    std::unique_ptr<NorvaColorCore::ToneMapCurve> m_toneMap;
    std::unique_ptr<NorvaColorCore::Pfwl> m_pfwl;
    std::unique_ptr<NorvaColorCore::Vexil> m_curve;
    int m_maxValue;
    double m_scale;
    double m_offset;
    int m_asa;
    ZRlut<unsigned short>* m_lookLut;
    ZRlut<unsigned short> m_lut;
    ZRlut<unsigned short> m_toneMapCurve12;
};

#endif
