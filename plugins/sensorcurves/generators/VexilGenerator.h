#ifndef PLUGINS_SENSORCURVES_GENERATORS_VEXILGENERATOR_H
#define PLUGINS_SENSORCURVES_GENERATORS_VEXILGENERATOR_H

#include "plugins/sensorcurves/framework/LutGenerator.h"
#include "plugins/sensorcurves/maths/NorvaColorCoreV1/Vexil.h"

#include <memory>

// Tabulates the first-generation camera encoding into 65536 16-bit entries: entry i holds the
// curve at i / 65535 (single precision) times the maximum value, truncated and clamped.
class VexilGenerator : public LutGenerator
{
public:
    VexilGenerator();
    ~VexilGenerator();

    void setParameter(NorvaColorCoreV1::Vexil::Param param, int maxValue, float asa);
    // Throws ErrorValue "internal error: No parameters supplied" before the first setParameter.
    void generateLut() override;
    ZRlut<unsigned short>* getLut() override { return &m_lut; }

    int maxValue() const { return m_maxValue; }
    int asa() const { return m_asa; }

private:
    std::unique_ptr<NorvaColorCoreV1::Vexil> m_curve;
    NorvaColorCoreV1::Vexil::Param m_param;
    int m_maxValue;
    int m_asa;
    ZRlut<unsigned short> m_lut;
};

#endif
