#ifndef PLUGINS_SENSORCURVES_NODEBASES_CAMERA2VIDEOCURVEV3NODEBASE_H
#define PLUGINS_SENSORCURVES_NODEBASES_CAMERA2VIDEOCURVEV3NODEBASE_H

#include "IpGraph/Node.h"
#include "foundation/ElementId.h"
#include "foundation/ErrorValue.h"
#include "plugins/sensorcurves/generators/Camera2VideoCurveV3Generator.h"
#include "plugins/sensorcurves/maths/NorvaColorCore/Vexil.h"

#include <string>
#include <utility>

// What the CPU and GPU nodes of "Camera2VideoCurveV3" share: encoding and tone-map parameters,
// the type's messages, the preset choice and the table; the CPU node also reads the bit depth
// with which it indexes the table.
class Camera2VideoCurveV3NodeBase
{
public:
    explicit Camera2VideoCurveV3NodeBase(const ElementIdHashedString& id);
    virtual ~Camera2VideoCurveV3NodeBase();

    // Type 0 handled (dirty when a value changed), 1 not a message of this base, 2 failed.
    virtual Node::MsgReply receiveMsg(const std::pair<std::string, boost::any>& msg);
    // Throws ErrorValue.
    void generateLut();
    // Loads the preset's values into the node's own parameters (without marking the table).
    ErrorValue handlePresets();
    // Writes one table per exposure index 50, 55, ..., 3200 to prefix + "Camera2VideoCurveV3_%04d_asa.lut".
    static ErrorValue tableLuts(const std::string& prefix);

    Camera2VideoCurveV3Generator m_generator;
    std::string m_preset;
    NorvaColorCore::Vexil::Param m_param;
    double m_asa;
    double m_knee;
    double m_shoulder;
    int m_maxValue;
    int m_lutBitDepth;
    bool m_lutChanged;
    ElementIdHashedString m_id;
};

#endif
