#include "plugins/sensorcurves/nodebases/Vexilv3NodeBase.h"

#include "foundation/LoggerSingleton.h"
#include "foundation/StringUtil.h"
#include "plugins/sensorcurves/messages/Vexilv3NodeMessages.h"
#include "plugins/sensorcurves/nodebases/CurveMessageReplies.h"
#include "plugins/sensorcurves/util/CurveText.h"

namespace M = Vexilv3NodeMessages;
using CurveMessageReplies::update;

Vexilv3NodeBase::Vexilv3NodeBase(const ElementIdHashedString& id)
    : m_param(NorvaColorCore::gNorvaVexilparam), m_asa(0.0), m_maxValue(0), m_lutChanged(true), m_id(id)
{
    // A definition of another type than the member leaves the member as it is.
    M::msgUsePreset.getDefault(m_preset);
    M::msgAsa.getDefault(m_asa);
    M::msgMaxValue.getDefault(m_maxValue);
}

Vexilv3NodeBase::~Vexilv3NodeBase() {}

Node::MsgReply Vexilv3NodeBase::receiveMsg(const std::pair<std::string, boost::any>& msg)
{
    return CurveMessageReplies::guarded(m_id, msg,
                                        [&](Node::MsgReply& reply)
                                        {
                                            const std::string& name = msg.first;
                                            const boost::any& value = msg.second;
                                            bool changed;
                                            if (name == M::msgUsePreset.name)
                                                changed = update(m_preset, value);
                                            else if (name == M::msgNominalSpeed.name)
                                                changed = update(m_param.nominalSpeed, value);
                                            else if (name == M::msgBlackSignal.name)
                                                changed = update(m_param.blackSignal, value);
                                            else if (name == M::msgMidGraySignal.name)
                                                changed = update(m_param.midGraySignal, value);
                                            else if (name == M::msgEncodingOffset.name)
                                                changed = update(m_param.encodingOffset, value);
                                            else if (name == M::msgEncodingGain.name)
                                                changed = update(m_param.encodingGain, value);
                                            else if (name == M::msgEncodingBlack.name)
                                                changed = update(m_param.encodingBlack, value);
                                            else if (name == M::msgCutPoint.name)
                                                changed = update(m_param.cutPoint, value);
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

void Vexilv3NodeBase::generateLut()
{
    // The curve sees the exposure index in single precision.
    const float asa = static_cast<float>(m_asa);
    if (m_preset == "Norva")
    {
        LoggerSingleton::Instance()->logDbg("Vexilv3NodeBase::generateLut: Using preset 'Norva' with %s ASA",
                                            CurveText::fixed6(m_asa).c_str());
        m_generator.setParameter(NorvaColorCore::gNorvaVexilparam, m_maxValue, asa);
    }
    else if (m_preset == "free")
    {
        LoggerSingleton::Instance()->logDbg("Vexilv3NodeBase::generateLut: Using custom parameters");
        m_generator.setParameter(m_param, m_maxValue, asa);
    }
    else
        throw ErrorValue("invalid preset %s", m_preset.c_str());
    m_generator.generateLut();
}

ErrorValue Vexilv3NodeBase::tableLuts(const std::string& prefix)
{
    try
    {
        Vexilv3Generator generator;
        for (int asa = 50; asa <= 3200; asa += 5)
        {
            generator.setParameter(NorvaColorCore::gNorvaVexilparam, 65535, static_cast<float>(asa));
            generator.generateLut();
            const std::string name = asprintf("%sVexilv3_%04d_asa.lut", prefix.c_str(), asa);
            if (generator.getLut()->writeFile(name, ZRlut<unsigned short>::LUT_AUTO) != 0)
                throw ErrorValue("failed to write lut file '%s'", name.c_str());
        }
    }
    catch (const ErrorValue& e)
    {
        return e;
    }
    return ErrorValue();
}
