#include "plugins/sensorcurves/nodebases/Camera2VideoCurveV3NodeBase.h"

#include "foundation/StringUtil.h"
#include "plugins/sensorcurves/maths/NorvaColorCore/ToneMapCurve.h"
#include "plugins/sensorcurves/messages/Camera2VideoCurveV3NodeMessages.h"
#include "plugins/sensorcurves/nodebases/CurveMessageReplies.h"
#include "plugins/sensorcurves/nodebases/CurvePresets.h"

namespace M = Camera2VideoCurveV3NodeMessages;

Camera2VideoCurveV3NodeBase::Camera2VideoCurveV3NodeBase(const ElementIdHashedString& id)
    : m_param(NorvaColorCore::gNorvaVexilparam), m_asa(0.0), m_knee(0.0), m_shoulder(0.0), m_maxValue(0),
      m_lutBitDepth(16), m_lutChanged(true), m_id(id)
{
    // A definition of another type than the member leaves the member as it is.
    M::msgUsePreset.getDefault(m_preset);
    M::msgAsa.getDefault(m_asa);
    M::msgKnee.getDefault(m_knee);
    M::msgShoulder.getDefault(m_shoulder);
    M::msgMaxValue.getDefault(m_maxValue);
    M::msgLutBitDepth.getDefault(m_lutBitDepth);
}

Camera2VideoCurveV3NodeBase::~Camera2VideoCurveV3NodeBase() {}

Node::MsgReply Camera2VideoCurveV3NodeBase::receiveMsg(const std::pair<std::string, boost::any>& msg)
{
    return CurveMessageReplies::receiveBound(m_id, msg,
                                             {{M::msgUsePreset, m_preset},
                                              {M::msgBlackSignal, m_param.blackSignal},
                                              {M::msgNominalSpeed, m_param.nominalSpeed},
                                              {M::msgMidGraySignal, m_param.midGraySignal},
                                              {M::msgEncodingOffset, m_param.encodingOffset},
                                              {M::msgEncodingGain, m_param.encodingGain},
                                              {M::msgEncodingBlack, m_param.encodingBlack},
                                              {M::msgCutPoint, m_param.cutPoint},
                                              {M::msgAsa, m_asa},
                                              {M::msgKnee, m_knee},
                                              {M::msgShoulder, m_shoulder},
                                              {M::msgMaxValue, m_maxValue},
                                              {M::msgLutBitDepth, m_lutBitDepth}},
                                             m_lutChanged);
}

void Camera2VideoCurveV3NodeBase::generateLut()
{
    if (CurvePresets::chosen(m_preset, false, "Camera2VideoCurveV3NodeBase") == CurvePresets::Norva)
        m_generator.setParameter(NorvaColorCore::gNorvaVexilparam, m_asa, NorvaColorCore::norvaDefaultKnee,
                                 NorvaColorCore::norvaDefaultShoulder, m_maxValue, 65536);
    else
        m_generator.setParameter(m_param, m_asa, m_knee, m_shoulder, m_maxValue, 65536);
    m_generator.generateLut();
}

ErrorValue Camera2VideoCurveV3NodeBase::handlePresets()
{
    CurvePresets::Preset preset;
    if (!CurvePresets::parse(m_preset, false, preset))
        return ErrorValue("invalid preset '%s'", m_preset.c_str());
    if (preset == CurvePresets::Norva)
    {
        m_param = NorvaColorCore::gNorvaVexilparam;
        m_knee = NorvaColorCore::norvaDefaultKnee;
        m_shoulder = NorvaColorCore::norvaDefaultShoulder;
    }
    return ErrorValue();
}

ErrorValue Camera2VideoCurveV3NodeBase::tableLuts(const std::string& prefix)
{
    return CurvePresets::writeTables<Camera2VideoCurveV3Generator>(
        CurvePresets::tableExposureIndices(),
        [&prefix](Camera2VideoCurveV3Generator& generator, int asa)
        {
            generator.setParameter(NorvaColorCore::gNorvaVexilparam, static_cast<double>(asa),
                                   NorvaColorCore::norvaDefaultKnee, NorvaColorCore::norvaDefaultShoulder, 65535,
                                   65536);
            return asprintf("%sCamera2VideoCurveV3_%04d_asa.lut", prefix.c_str(), asa);
        });
}
