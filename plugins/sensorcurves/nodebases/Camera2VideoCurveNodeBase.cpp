#include "plugins/sensorcurves/nodebases/Camera2VideoCurveNodeBase.h"

#include "foundation/LoggerSingleton.h"
#include "plugins/sensorcurves/maths/NorvaColorCoreV1/ToneMapCurve.h"
#include "plugins/sensorcurves/messages/Camera2VideoCurveNodeMessages.h"
#include "plugins/sensorcurves/nodebases/CurveMessageReplies.h"

namespace M = Camera2VideoCurveNodeMessages;
using CurveMessageReplies::update;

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
    return CurveMessageReplies::guarded(m_id, msg,
                                        [&](Node::MsgReply& reply)
                                        {
                                            const std::string& name = msg.first;
                                            const boost::any& value = msg.second;
                                            bool changed;
                                            if (name == M::msgUsePreset.name)
                                                changed = update(m_preset, value);
                                            else if (name == M::msgBlackOffset.name)
                                                changed = update(m_param.blackOffset, value);
                                            else if (name == M::msgBlackSignal.name)
                                                changed = update(m_param.blackSignal, value);
                                            else if (name == M::msgNominalSpeed.name)
                                                changed = update(m_param.nominalSpeed, value);
                                            else if (name == M::msgMidGraySignal.name)
                                                changed = update(m_param.midGraySignal, value);
                                            else if (name == M::msgEncodingOffset.name)
                                                changed = update(m_param.encodingOffset, value);
                                            else if (name == M::msgEncodingGain.name)
                                                changed = update(m_param.encodingGain, value);
                                            else if (name == M::msgAsa.name)
                                                changed = update(m_asa, value);
                                            else if (name == M::msgGamma.name)
                                                changed = update(m_gamma, value);
                                            else if (name == M::msgKnee.name)
                                                changed = update(m_knee, value);
                                            else if (name == M::msgRoll.name)
                                                changed = update(m_roll, value);
                                            else if (name == M::msgMaxValue.name)
                                                changed = update(m_maxValue, value);
                                            else if (name == M::msgLutBitDepth.name)
                                                changed = update(m_lutBitDepth, value);
                                            else
                                            {
                                                reply = CurveMessageReplies::unknownMessage();
                                                return;
                                            }
                                            if (changed)
                                            {
                                                m_lutChanged = true;
                                                reply.dirty = true;
                                            }
                                        });
}

void Camera2VideoCurveNodeBase::generateLut()
{
    if (m_preset == "Norva")
    {
        LoggerSingleton::Instance()->logDbg("Camera2VideoCurveNodeBase::generateLut: Using preset 'Norva'");
        m_generator.setParameter(NorvaColorCoreV1::gNorvaVexilparam, m_asa, NorvaColorCoreV1::norvaDefaultGamma,
                                 NorvaColorCoreV1::norvaDefaultKnee, NorvaColorCoreV1::norvaDefaultRoll, m_maxValue,
                                 65536);
    }
    else if (m_preset == "R48" || m_preset == "R52")
    {
        LoggerSingleton::Instance()->logDbg("Camera2VideoCurveNodeBase::generateLut: Using preset 'R48/R52'");
        m_generator.setParameter(NorvaColorCoreV1::gR48Vexilparam, m_asa, NorvaColorCoreV1::r48DefaultGamma,
                                 NorvaColorCoreV1::r48DefaultKnee, NorvaColorCoreV1::r48DefaultRoll, m_maxValue, 65536);
    }
    else if (m_preset == "free")
    {
        LoggerSingleton::Instance()->logDbg("Camera2VideoCurveNodeBase::generateLut: Using custom parameters");
        m_generator.setParameter(m_param, m_asa, m_gamma, m_knee, m_roll, m_maxValue, 65536);
    }
    else
        throw ErrorValue("invalid preset %s", m_preset.c_str());
    m_generator.generateLut();
}

ErrorValue Camera2VideoCurveNodeBase::handlePresets()
{
    if (m_preset == "Norva")
    {
        m_param = NorvaColorCoreV1::gNorvaVexilparam;
        m_gamma = NorvaColorCoreV1::norvaDefaultGamma;
        m_knee = NorvaColorCoreV1::norvaDefaultKnee;
        m_roll = NorvaColorCoreV1::norvaDefaultRoll;
        return ErrorValue();
    }
    if (m_preset == "R48" || m_preset == "R52")
    {
        m_param = NorvaColorCoreV1::gR48Vexilparam;
        m_gamma = NorvaColorCoreV1::r48DefaultGamma;
        m_knee = NorvaColorCoreV1::r48DefaultKnee;
        m_roll = NorvaColorCoreV1::r48DefaultRoll;
        return ErrorValue();
    }
    if (m_preset == "free")
        return ErrorValue();
    return ErrorValue("invalid preset '%s'", m_preset.c_str());
}
