#ifndef PLUGINS_SENSORCURVES_GENERATORS_GAMMACURVEV3GENERATOR_H
#define PLUGINS_SENSORCURVES_GENERATORS_GAMMACURVEV3GENERATOR_H

#include "plugins/sensorcurves/framework/LutGenerator.h"
#include "plugins/sensorcurves/maths/NorvaColorCore/Pfwl.h"

#include <memory>
#include <string>

// Tabulates the inverse of a power curve with linear toe (linear light to video signal); input and
// output codes share the scale maxValue.
class GammaCurveV3Generator : public LutGenerator
{
public:
    GammaCurveV3Generator();
    ~GammaCurveV3Generator();

    void setParameter(double power, double offset, int maxValue);
    // "ITU709" or "P3"; any other name leaves the generator without a curve.
    void setParameter(const std::string& colorSpace, int maxValue);
    // Throws ErrorValue "internal error: No parameters supplied" without a curve.
    void generateLut() override;
    ZRlut<unsigned short>* getLut() override { return &m_lut; }

    const NorvaColorCore::Pfwl* curve() const { return m_pfwl.get(); }
    int maxValue() const { return m_maxValue; }

private:
    std::unique_ptr<NorvaColorCore::Pfwl> m_pfwl;
    ZRlut<unsigned short> m_lut;
    int m_maxValue;
};

#endif
