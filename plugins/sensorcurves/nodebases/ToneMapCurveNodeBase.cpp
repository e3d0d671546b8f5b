/*
 * Builds a tone-map table from gamma, knee, roll and a maximum value. Messages store single fields
 * and raise m_lutChanged; generateLut resolves the preset text, passes either fixed or own values
 * to m_generator and builds. The flag is not lowered here, which leaves that to the caller.
 */
#include "plugins/sensorcurves/nodebases/ToneMapCurveNodeBase.h"

#include "plugins/sensorcurves/maths/NorvaColorCoreV1/ToneMapCurve.h"
#include "plugins/sensorcurves/messages/ToneMapCurveNodeMessages.h"
#include "plugins/sensorcurves/nodebases/CurveMessageReplies.h"
#include "plugins/sensorcurves/nodebases/CurvePresets.h"

namespace ToneMapCurveMsg = ToneMapCurveNodeMessages;

ToneMapCurveNodeBase::ToneMapCurveNodeBase(const ElementIdHashedString& id)
    : m_gamma(0.0), m_knee(0.0), m_roll(0.0), m_maxValue(0), m_lutChanged(true), m_id(id)
{
    ToneMapCurveMsg::msgUsePreset.getDefault(m_preset);
    ToneMapCurveMsg::msgGamma.getDefault(m_gamma);
    ToneMapCurveMsg::msgKnee.getDefault(m_knee);
    ToneMapCurveMsg::msgRoll.getDefault(m_roll);
    ToneMapCurveMsg::msgMaxValue.getDefault(m_maxValue);
}

ToneMapCurveNodeBase::~ToneMapCurveNodeBase() {}

Node::MsgReply ToneMapCurveNodeBase::receiveMsg(const std::pair<std::string, boost::any>& msg)
{
    // An unknown preset text is stored and answered as handled; the error appears when generateLut
    // resolves it.
    return CurveMessageReplies::receiveBound(m_id, msg,
                                             {{ToneMapCurveMsg::msgUsePreset, m_preset},
                                              {ToneMapCurveMsg::msgGamma, m_gamma},
                                              {ToneMapCurveMsg::msgKnee, m_knee},
                                              {ToneMapCurveMsg::msgRoll, m_roll},
                                              {ToneMapCurveMsg::msgMaxValue, m_maxValue}},
                                             m_lutChanged);
}

void ToneMapCurveNodeBase::generateLut()
{
    // With true, "R48" and "R52" are accepted and share one enum value. Any unknown text throws
    // inside chosen, so the three cases cover everything that can arrive here.
    switch (CurvePresets::chosen(m_preset, true, "ToneMapCurveNodeBase"))
    {
        case CurvePresets::Norva:
            m_generator.setParameter(NorvaColorCoreV1::norvaDefaultGamma, NorvaColorCoreV1::norvaDefaultKnee,
                                     NorvaColorCoreV1::norvaDefaultRoll, m_maxValue);
            break;
        case CurvePresets::R48:
            m_generator.setParameter(NorvaColorCoreV1::r48DefaultGamma, NorvaColorCoreV1::r48DefaultKnee,
                                     NorvaColorCoreV1::r48DefaultRoll, m_maxValue);
            break;
        case CurvePresets::Free:
            // The fixed presets do not overwrite m_gamma, m_knee and m_roll, so a return to "free"
            // finds the values last set. m_maxValue applies to all presets.
            m_generator.setParameter(m_gamma, m_knee, m_roll, m_maxValue);
            break;
    }
    m_generator.generateLut();
}
