#ifndef PLUGINS_SENSORCURVES_GENERATORS_CAMERA2VIDEOCURVEGENERATOR_H
#define PLUGINS_SENSORCURVES_GENERATORS_CAMERA2VIDEOCURVEGENERATOR_H

#include "plugins/sensorcurves/framework/LutGenerator.h"
#include "plugins/sensorcurves/maths/NorvaColorCoreV1/ToneMapCurve.h"
#include "plugins/sensorcurves/maths/NorvaColorCoreV1/Vexil.h"

#include <memory>

// Tabulates the first-generation encoding followed by the first-generation tone map, normalised
// so that the camera's black lands on code 1024 and full signal on 65535; truncated.
class Camera2VideoCurveGenerator : public LutGenerator
{
public:
    Camera2VideoCurveGenerator();
    ~Camera2VideoCurveGenerator();

    void setParameter(NorvaColorCoreV1::Vexil::Param param, double asa, double gamma, double knee, double roll,
                      int maxValue, int entries);
    // Throws ErrorValue "internal error: No parameters supplied" unless both curves exist.
    void generateLut() override;
    ZRlut<unsigned short>* getLut() override { return &m_lut; }

private:
    std::unique_ptr<NorvaColorCoreV1::Vexil> m_curve;
    std::unique_ptr<NorvaColorCoreV1::ToneMapCurve> m_toneMap;
    int m_asa;
    int m_entries;
    int m_maxValue;
    ZRlut<unsigned short> m_lut;
};

#endif
