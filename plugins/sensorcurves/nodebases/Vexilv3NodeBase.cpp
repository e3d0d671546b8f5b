/*
 * Keeps the settings of a Vexilv3 curve, builds its table on request and can write a series of
 * tables to files. The node path runs from receiveMsg through the members to generateLut.
 * tableLuts is static and bypasses all of that, so a node's preset and parameters have no
 * influence on the files.
 */
#include "plugins/sensorcurves/nodebases/Vexilv3NodeBase.h"

#include "foundation/StringUtil.h"
#include "plugins/sensorcurves/messages/Vexilv3NodeMessages.h"
#include "plugins/sensorcurves/nodebases/CurveMessageReplies.h"
#include "plugins/sensorcurves/nodebases/CurvePresets.h"
#include "plugins/sensorcurves/util/CurveText.h"

namespace Vexilv3Msg = Vexilv3NodeMessages;

// The zeros for m_asa and m_maxValue remain only if the message defaults below cannot be stored in
// them.
Vexilv3NodeBase::Vexilv3NodeBase(const ElementIdHashedString& id)
    : m_param(NorvaColorCore::gNorvaVexilparam), m_asa(0.0), m_maxValue(0), m_lutChanged(true), m_id(id)
{
    // A definition of another type than the member leaves the member as it is.
    Vexilv3Msg::msgUsePreset.getDefault(m_preset);
    Vexilv3Msg::msgAsa.getDefault(m_asa);
    Vexilv3Msg::msgMaxValue.getDefault(m_maxValue);
}

Vexilv3NodeBase::~Vexilv3NodeBase() {}

Node::MsgReply Vexilv3NodeBase::receiveMsg(const std::pair<std::string, boost::any>& msg)
{
    return CurveMessageReplies::receiveBound(m_id, msg,
                                             {{Vexilv3Msg::msgUsePreset, m_preset},
                                              {Vexilv3Msg::msgNominalSpeed, m_param.nominalSpeed},
                                              {Vexilv3Msg::msgBlackSignal, m_param.blackSignal},
                                              {Vexilv3Msg::msgMidGraySignal, m_param.midGraySignal},
                                              {Vexilv3Msg::msgEncodingOffset, m_param.encodingOffset},
                                              {Vexilv3Msg::msgEncodingGain, m_param.encodingGain},
                                              {Vexilv3Msg::msgEncodingBlack, m_param.encodingBlack},
                                              {Vexilv3Msg::msgCutPoint, m_param.cutPoint},
                                              {Vexilv3Msg::msgAsa, m_asa},
                                              {Vexilv3Msg::msgMaxValue, m_maxValue}},
                                             m_lutChanged);
}

void Vexilv3NodeBase::generateLut()
{
    // The curve sees the exposure index in single precision.
    const float asa = static_cast<float>(m_asa);
    // There is no R48 set for this curve, so false is passed and every accepted preset other than
    // Norva uses m_param. The last argument gives the exposure index as text from the double, not
    // from the narrowed float.
    if (CurvePresets::chosen(m_preset, false, "Vexilv3NodeBase", " with " + CurveText::fixed6(m_asa) + " ASA") ==
        CurvePresets::Norva)
        m_generator.setParameter(NorvaColorCore::gNorvaVexilparam, m_maxValue, asa);
    else
        m_generator.setParameter(m_param, m_maxValue, asa);
    m_generator.generateLut();
}

// The callback configures the generator for one exposure index and returns the file name for it.
// It holds prefix by reference, so it must not outlive this call.
ErrorValue Vexilv3NodeBase::tableLuts(const std::string& prefix)
{
    return CurvePresets::writeTables<Vexilv3Generator>(
        CurvePresets::tableExposureIndices(),
        [&prefix](Vexilv3Generator& generator, int asa)
        {
            // The prefix is joined without a separator, so a directory needs its trailing slash:
            // "out/" and 800 give "out/Vexilv3_0800_asa.lut".
            generator.setParameter(NorvaColorCore::gNorvaVexilparam, 65535, static_cast<float>(asa));
            return asprintf("%sVexilv3_%04d_asa.lut", prefix.c_str(), asa);
        });
}
