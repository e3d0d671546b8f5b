#include "plugins/sensorcurves/nodebases/ToneMapCurveNodeBase.h"

#include "foundation/LoggerSingleton.h"
#include "plugins/sensorcurves/maths/NorvaColorCoreV1/ToneMapCurve.h"
#include "plugins/sensorcurves/messages/ToneMapCurveNodeMessages.h"
#include "plugins/sensorcurves/nodebases/CurveMessageReplies.h"

namespace M = ToneMapCurveNodeMessages;
using CurveMessageReplies::update;

ToneMapCurveNodeBase::ToneMapCurveNodeBase(const ElementIdHashedString& id)
    : m_gamma(0.0), m_knee(0.0), m_roll(0.0), m_maxValue(0), m_lutChanged(true), m_id(id)
{
    M::msgUsePreset.getDefault(m_preset);
    M::msgGamma.getDefault(m_gamma);
    M::msgKnee.getDefault(m_knee);
    M::msgRoll.getDefault(m_roll);
    M::msgMaxValue.getDefault(m_maxValue);
}

ToneMapCurveNodeBase::~ToneMapCurveNodeBase() {}

Node::MsgReply ToneMapCurveNodeBase::receiveMsg(const std::pair<std::string, boost::any>& msg)
{
    return CurveMessageReplies::guarded(m_id, msg,
                                        [&](Node::MsgReply& reply)
                                        {
                                            const std::string& name = msg.first;
                                            const boost::any& value = msg.second;
                                            bool changed;
                                            if (name == M::msgUsePreset.name)
                                                changed = update(m_preset, value);
                                            else if (name == M::msgGamma.name)
                                                changed = update(m_gamma, value);
                                            else if (name == M::msgKnee.name)
                                                changed = update(m_knee, value);
                                            else if (name == M::msgRoll.name)
                                                changed = update(m_roll, value);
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

void ToneMapCurveNodeBase::generateLut()
{
    if (m_preset == "Norva")
    {
        LoggerSingleton::Instance()->logDbg("ToneMapCurveNodeBase::generateLut: Using preset 'Norva'");
        m_generator.setParameter(NorvaColorCoreV1::norvaDefaultGamma, NorvaColorCoreV1::norvaDefaultKnee,
                                 NorvaColorCoreV1::norvaDefaultRoll, m_maxValue);
    }
    else if (m_preset == "R48" || m_preset == "R52")
    {
        LoggerSingleton::Instance()->logDbg("ToneMapCurveNodeBase::generateLut: Using preset 'R48/R52'");
        m_generator.setParameter(NorvaColorCoreV1::r48DefaultGamma, NorvaColorCoreV1::r48DefaultKnee,
                                 NorvaColorCoreV1::r48DefaultRoll, m_maxValue);
    }
    else if (m_preset == "free")
    {
        LoggerSingleton::Instance()->logDbg("ToneMapCurveNodeBase::generateLut: Using custom parameters");
        m_generator.setParameter(m_gamma, m_knee, m_roll, m_maxValue);
    }
    else
        throw ErrorValue("invalid preset %s", m_preset.c_str());
    m_generator.generateLut();
}
