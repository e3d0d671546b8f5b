#include "plugins/sensorcurves/nodebases/Camera2VideoCurveNodeBase.h"

#include "plugins/sensorcurves/maths/NorvaColorCoreV1/ToneMapCurve.h"
#include "plugins/sensorcurves/messages/Camera2VideoCurveNodeMessages.h"
#include "plugins/sensorcurves/nodebases/CurveMessageReplies.h"
#include "plugins/sensorcurves/nodebases/CurvePresets.h"

namespace M = Camera2VideoCurveNodeMessages;

Camera2VideoCurveNodeBase::Camera2VideoCurveNodeBase(const ElementIdHashedString& id)
    : m_param(NorvaColorCoreV1::gNorvaVexilparam), m_asa(0.0), m_gamma(0.0), m_knee(0.0), m_roll(0.0), m_maxValue(0),
      m_lutBitDepth(0), m_lutChanged(true), m_id(id)
{
    M::msgUsePreset.getDefault(m_preset);
    M::msgAsa.getDefault(m_asa);
    M::msgGamma.getDefault(m_gamma);
    M::msgKnee.getDefault(m_knee);
    M::msgRoll.getDefault(m_roll);
    M::msgMaxValue.getDefault(m_maxValue);
    M::msgLutBitDepth.getDefault(m_lutBitDepth);
}

Camera2VideoCurveNodeBase::~Camera2VideoCurveNodeBase() {}

Node::MsgReply Camera2VideoCurveNodeBase::receiveMsg(const std::pair<std::string, boost::any>& msg)
{
    return CurveMessageReplies::receiveBound(m_id, msg,
                                             {{M::msgUsePreset, m_preset},
                                              {M::msgBlackOffset, m_param.blackOffset},
                                              {M::msgBlackSignal, m_param.blackSignal},
                                              {M::msgNominalSpeed, m_param.nominalSpeed},
                                              {M::msgMidGraySignal, m_param.midGraySignal},
                                              {M::msgEncodingOffset, m_param.encodingOffset},
                                              {M::msgEncodingGain, m_param.encodingGain},
                                              {M::msgAsa, m_asa},
                                              {M::msgGamma, m_gamma},
                                              {M::msgKnee, m_knee},
                                              {M::msgRoll, m_roll},
                                              {M::msgMaxValue, m_maxValue},
                                              {M::msgLutBitDepth, m_lutBitDepth}},
                                             m_lutChanged);
}

void Camera2VideoCurveNodeBase::generateLut()
{
    switch (CurvePresets::chosen(m_preset, true, "Camera2VideoCurveNodeBase"))
    {
        case CurvePresets::Norva:
            m_generator.setParameter(NorvaColorCoreV1::gNorvaVexilparam, m_asa, NorvaColorCoreV1::norvaDefaultGamma,
                                     NorvaColorCoreV1::norvaDefaultKnee, NorvaColorCoreV1::norvaDefaultRoll, m_maxValue,
                                     65536);
            break;
        case CurvePresets::R48:
            m_generator.setParameter(NorvaColorCoreV1::gR48Vexilparam, m_asa, NorvaColorCoreV1::r48DefaultGamma,
                                     NorvaColorCoreV1::r48DefaultKnee, NorvaColorCoreV1::r48DefaultRoll, m_maxValue,
                                     65536);
            break;
        case CurvePresets::Free:
            m_generator.setParameter(m_param, m_asa, m_gamma, m_knee, m_roll, m_maxValue, 65536);
            break;
    }
    m_generator.generateLut();
}

ErrorValue Camera2VideoCurveNodeBase::handlePresets()
{
    CurvePresets::Preset preset;
    if (!CurvePresets::parse(m_preset, true, preset))
        return ErrorValue("invalid preset '%s'", m_preset.c_str());
    if (preset == CurvePresets::Norva)
    {
        m_param = NorvaColorCoreV1::gNorvaVexilparam;
        m_gamma = NorvaColorCoreV1::norvaDefaultGamma;
        m_knee = NorvaColorCoreV1::norvaDefaultKnee;
        m_roll = NorvaColorCoreV1::norvaDefaultRoll;
    }
    else if (preset == CurvePresets::R48)
    {
        m_param = NorvaColorCoreV1::gR48Vexilparam;
        m_gamma = NorvaColorCoreV1::r48DefaultGamma;
        m_knee = NorvaColorCoreV1::r48DefaultKnee;
        m_roll = NorvaColorCoreV1::r48DefaultRoll;
    }
    return ErrorValue();
}
