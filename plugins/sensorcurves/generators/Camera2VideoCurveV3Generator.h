#ifndef PLUGINS_SENSORCURVES_GENERATORS_CAMERA2VIDEOCURVEV3GENERATOR_H
#define PLUGINS_SENSORCURVES_GENERATORS_CAMERA2VIDEOCURVEV3GENERATOR_H

#include "plugins/sensorcurves/framework/LutGenerator.h"
#include "plugins/sensorcurves/maths/NorvaColorCore/ToneMapCurve.h"
#include "plugins/sensorcurves/maths/NorvaColorCore/Vexil.h"

#include <memory>

// Tabulates the camera encoding followed by the tone map, normalised so that the camera's black
// lands on code 1024 and the encoding of full signal on 65535.
class Camera2VideoCurveV3Generator : public LutGenerator
{
public:
    Camera2VideoCurveV3Generator();
    ~Camera2VideoCurveV3Generator();

    void setParameter(NorvaColorCore::Vexil::Param param, double asa, double knee, double shoulder, int maxValue,
                      int entries);
    // Throws ErrorValue "internal error: No parameters supplied" unless both curves exist.
    void generateLut() override;
    ZRlut<unsigned short>* getLut() override { return &m_lut; }

    int asa() const { return m_asa; }
    int entries() const { return m_entries; }
    int maxValue() const { return m_maxValue; }

private:
    std::unique_ptr<NorvaColorCore::Vexil> m_curve;
    std::unique_ptr<NorvaColorCore::ToneMapCurve> m_toneMap;
    int m_asa;
    int m_entries;
    int m_maxValue;
    ZRlut<unsigned short> m_lut;
};

#endif
