#include "plugins/sensorcurves/nodebases/Vexilv3NodeBase.h"

#include "foundation/StringUtil.h"
#include "plugins/sensorcurves/messages/Vexilv3NodeMessages.h"
#include "plugins/sensorcurves/nodebases/CurveMessageReplies.h"
#include "plugins/sensorcurves/nodebases/CurvePresets.h"
#include "plugins/sensorcurves/util/CurveText.h"

namespace M = Vexilv3NodeMessages;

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
    return CurveMessageReplies::receiveBound(m_id, msg,
                                             {{M::msgUsePreset, m_preset},
                                              {M::msgNominalSpeed, m_param.nominalSpeed},
                                              {M::msgBlackSignal, m_param.blackSignal},
                                              {M::msgMidGraySignal, m_param.midGraySignal},
                                              {M::msgEncodingOffset, m_param.encodingOffset},
                                              {M::msgEncodingGain, m_param.encodingGain},
                                              {M::msgEncodingBlack, m_param.encodingBlack},
                                              {M::msgCutPoint, m_param.cutPoint},
                                              {M::msgAsa, m_asa},
                                              {M::msgMaxValue, m_maxValue}},
                                             m_lutChanged);
}

void Vexilv3NodeBase::generateLut()
{
    // The curve sees the exposure index in single precision.
    const float asa = static_cast<float>(m_asa);
    if (CurvePresets::chosen(m_preset, false, "Vexilv3NodeBase", " with " + CurveText::fixed6(m_asa) + " ASA") ==
        CurvePresets::Norva)
        m_generator.setParameter(NorvaColorCore::gNorvaVexilparam, m_maxValue, asa);
    else
        m_generator.setParameter(m_param, m_maxValue, asa);
    m_generator.generateLut();
}

ErrorValue Vexilv3NodeBase::tableLuts(const std::string& prefix)
{
    return CurvePresets::writeTables<Vexilv3Generator>(
        CurvePresets::tableExposureIndices(),
        [&prefix](Vexilv3Generator& generator, int asa)
        {
            generator.setParameter(NorvaColorCore::gNorvaVexilparam, 65535, static_cast<float>(asa));
            return asprintf("%sVexilv3_%04d_asa.lut", prefix.c_str(), asa);
        });
}
