#ifndef PLUGINS_SENSORCURVES_GENERATORS_VEXILV3GENERATOR_H
#define PLUGINS_SENSORCURVES_GENERATORS_VEXILV3GENERATOR_H

#include "plugins/sensorcurves/framework/LutGenerator.h"
#include "plugins/sensorcurves/maths/NorvaColorCore/Vexil.h"

#include <memory>

// Tabulates the current camera encoding into 65536 16-bit entries: entry i holds the curve at
// i / maxValue times maxValue, rounded half up.
class Vexilv3Generator : public LutGenerator
{
public:
    Vexilv3Generator();
    ~Vexilv3Generator();

    // Builds a new curve from the set and the exposure index (widened to double).
    void setParameter(NorvaColorCore::Vexil::Param param, int maxValue, float asa);
    // Throws ErrorValue "internal error: No parameters supplied" before the first setParameter. A
    // maximum value below 1 gives an all-zero table.
    void generateLut() override;
    ZRlut<unsigned short>* getLut() override { return &m_lut; }

    const NorvaColorCore::Vexil* curve() const { return m_curve.get(); }
    int maxValue() const { return m_maxValue; }
    int asa() const { return m_asa; }

private:
    std::unique_ptr<NorvaColorCore::Vexil> m_curve;
    NorvaColorCore::Vexil::Param m_param;
    int m_maxValue;
    int m_asa;
    ZRlut<unsigned short> m_lut;
};

#endif
