#ifndef PLUGINS_SENSORCURVES_GENERATORS_TONEMAPCURVEGENERATOR_H
#define PLUGINS_SENSORCURVES_GENERATORS_TONEMAPCURVEGENERATOR_H

#include "plugins/sensorcurves/framework/LutGenerator.h"
#include "plugins/sensorcurves/maths/NorvaColorCoreV1/ToneMapCurve.h"

#include <memory>

// Tabulates the first-generation tone curve into 65536 16-bit entries: the curve at i / 65535
// (single precision) times the maximum value, truncated; entries outside 0..65535 are clamped.
class ToneMapCurveGenerator : public LutGenerator
{
public:
    ToneMapCurveGenerator();
    ~ToneMapCurveGenerator();

    void setParameter(double gamma, double knee, double roll, int maxValue);
    // Throws ErrorValue "internal error: No parameters supplied" before the first setParameter.
    void generateLut() override;
    ZRlut<unsigned short>* getLut() override { return &m_lut; }

private:
    std::unique_ptr<NorvaColorCoreV1::ToneMapCurve> m_toneMap;
    int m_maxValue;
    ZRlut<unsigned short> m_lut;
};

#endif
