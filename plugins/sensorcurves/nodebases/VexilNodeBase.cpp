#include "plugins/sensorcurves/nodebases/VexilNodeBase.h"

#include "foundation/LoggerSingleton.h"
#include "plugins/sensorcurves/messages/VexilNodeMessages.h"
#include "plugins/sensorcurves/nodebases/CurveMessageReplies.h"

namespace M = VexilNodeMessages;
using CurveMessageReplies::update;

VexilNodeBase::VexilNodeBase(const ElementIdHashedString& id)
    : m_param(NorvaColorCoreV1::gNorvaVexilparam), m_asa(0.0), m_maxValue(0), m_lutChanged(true), m_id(id)
{
    // A definition of another type than the member leaves the member as it is.
    M::msgUsePreset.getDefault(m_preset);
    M::msgAsa.getDefault(m_asa);
    M::msgMaxValue.getDefault(m_maxValue);
}

VexilNodeBase::~VexilNodeBase() {}

Node::MsgReply VexilNodeBase::receiveMsg(const std::pair<std::string, boost::any>& msg)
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
                                            else if (name == M::msgMaxValue.name)
                                                changed = update(m_maxValue, value);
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

void VexilNodeBase::generateLut()
{
    const float asa = static_cast<float>(m_asa);
    if (m_preset == "Norva")
    {
        LoggerSingleton::Instance()->logDbg("VexilNodeBase::generateLut: Using preset 'Norva'");
        m_generator.setParameter(NorvaColorCoreV1::gNorvaVexilparam, m_maxValue, asa);
    }
    else if (m_preset == "R48" || m_preset == "R52")
    {
        LoggerSingleton::Instance()->logDbg("VexilNodeBase::generateLut: Using preset 'R48/R52'");
        m_generator.setParameter(NorvaColorCoreV1::gR48Vexilparam, m_maxValue, asa);
    }
    else if (m_preset == "free")
    {
        LoggerSingleton::Instance()->logDbg("VexilNodeBase::generateLut: Using custom parameters");
        m_generator.setParameter(m_param, m_maxValue, asa);
    }
    else
        throw ErrorValue("invalid preset %s", m_preset.c_str());
    m_generator.generateLut();
}
