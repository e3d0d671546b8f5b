#ifndef PLUGINS_SENSORCURVES_NODEBASES_CAMERA2VIDEOCURVENODEBASE_H
#define PLUGINS_SENSORCURVES_NODEBASES_CAMERA2VIDEOCURVENODEBASE_H

#include "IpGraph/Node.h"
#include "foundation/ElementId.h"
#include "foundation/ErrorValue.h"
#include "plugins/sensorcurves/generators/Camera2VideoCurveGenerator.h"
#include "plugins/sensorcurves/maths/NorvaColorCoreV1/Vexil.h"

#include <string>
#include <utility>

// What the CPU and GPU nodes of "Camera2VideoCurve" share: first-generation encoding and tone-map
// parameters, the preset choice and the table; the CPU node also reads the bit depth with which
// it indexes the table.
class Camera2VideoCurveNodeBase
{
public:
    explicit Camera2VideoCurveNodeBase(const ElementIdHashedString& id);
    virtual ~Camera2VideoCurveNodeBase();

    // Type 0 handled (dirty when a value changed), 1 not a message of this base, 2 failed.
    virtual Node::MsgReply receiveMsg(const std::pair<std::string, boost::any>& msg);
    // Throws ErrorValue ("invalid preset %s").
    void generateLut();
    // Loads the preset's values into the node's own parameters (without marking the table).
    ErrorValue handlePresets();

    Camera2VideoCurveGenerator m_generator;
    std::string m_preset;
    NorvaColorCoreV1::Vexil::Param m_param;
    double m_asa;
    double m_gamma;
    double m_knee;
    double m_roll;
    int m_maxValue;
    int m_lutBitDepth;
    bool m_lutChanged;
    ElementIdHashedString m_id;
};

#endif
