#include "plugins/sensorcurves/nodebases/VexilNodeBase.h"

#include "plugins/sensorcurves/messages/VexilNodeMessages.h"
#include "plugins/sensorcurves/nodebases/CurveMessageReplies.h"
#include "plugins/sensorcurves/nodebases/CurvePresets.h"

namespace M = VexilNodeMessages;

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
    return CurveMessageReplies::receiveBound(m_id, msg,
                                             {{M::msgUsePreset, m_preset},
                                              {M::msgBlackOffset, m_param.blackOffset},
                                              {M::msgBlackSignal, m_param.blackSignal},
                                              {M::msgNominalSpeed, m_param.nominalSpeed},
                                              {M::msgMidGraySignal, m_param.midGraySignal},
                                              {M::msgEncodingOffset, m_param.encodingOffset},
                                              {M::msgEncodingGain, m_param.encodingGain},
                                              {M::msgAsa, m_asa},
                                              {M::msgMaxValue, m_maxValue}},
                                             m_lutChanged);
}

void VexilNodeBase::generateLut()
{
    const float asa = static_cast<float>(m_asa);
    switch (CurvePresets::chosen(m_preset, true, "VexilNodeBase"))
    {
        case CurvePresets::Norva:
            m_generator.setParameter(NorvaColorCoreV1::gNorvaVexilparam, m_maxValue, asa);
            break;
        case CurvePresets::R48:
            m_generator.setParameter(NorvaColorCoreV1::gR48Vexilparam, m_maxValue, asa);
            break;
        case CurvePresets::Free:
            m_generator.setParameter(m_param, m_maxValue, asa);
            break;
    }
    m_generator.generateLut();
}
