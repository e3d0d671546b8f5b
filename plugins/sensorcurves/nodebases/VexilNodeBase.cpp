/*
 * Keeps the settings of a Vexil curve and turns them into a table. Messages write straight into
 * the members, and generateLut later picks a parameter set by preset and passes it to m_generator
 * with the maximum value and exposure index. m_lutChanged starts true, so a table is due before
 * the first message; generateLut neither reads nor clears it, which leaves both to the caller.
 */
#include "plugins/sensorcurves/nodebases/VexilNodeBase.h"

#include "plugins/sensorcurves/messages/VexilNodeMessages.h"
#include "plugins/sensorcurves/nodebases/CurveMessageReplies.h"
#include "plugins/sensorcurves/nodebases/CurvePresets.h"

namespace VexilMsg = VexilNodeMessages;

VexilNodeBase::VexilNodeBase(const ElementIdHashedString& id)
    : m_param(NorvaColorCoreV1::gNorvaVexilparam), m_asa(0.0), m_maxValue(0), m_lutChanged(true), m_id(id)
{
    // A definition of another type than the member leaves the member as it is.
    VexilMsg::msgUsePreset.getDefault(m_preset);
    VexilMsg::msgAsa.getDefault(m_asa);
    VexilMsg::msgMaxValue.getDefault(m_maxValue);
}

VexilNodeBase::~VexilNodeBase() {}

// Parameter messages are stored under every preset, but generateLut reads m_param only for "free".
// A new black signal under "Norva" therefore waits in m_param until the preset changes.
Node::MsgReply VexilNodeBase::receiveMsg(const std::pair<std::string, boost::any>& msg)
{
    return CurveMessageReplies::receiveBound(m_id, msg,
                                             {{VexilMsg::msgUsePreset, m_preset},
                                              {VexilMsg::msgBlackOffset, m_param.blackOffset},
                                              {VexilMsg::msgBlackSignal, m_param.blackSignal},
                                              {VexilMsg::msgNominalSpeed, m_param.nominalSpeed},
                                              {VexilMsg::msgMidGraySignal, m_param.midGraySignal},
                                              {VexilMsg::msgEncodingOffset, m_param.encodingOffset},
                                              {VexilMsg::msgEncodingGain, m_param.encodingGain},
                                              {VexilMsg::msgAsa, m_asa},
                                              {VexilMsg::msgMaxValue, m_maxValue}},
                                             m_lutChanged);
}

void VexilNodeBase::generateLut()
{
    const float asa = static_cast<float>(m_asa);
    // An invalid preset throws here, before the generator has been given anything new.
    switch (CurvePresets::chosen(m_preset, true, "VexilNodeBase"))
    {
        case CurvePresets::Norva:
            m_generator.setParameter(NorvaColorCoreV1::gNorvaVexilparam, m_maxValue, asa);
            break;
        case CurvePresets::R48:
            m_generator.setParameter(NorvaColorCoreV1::gR48Vexilparam, m_maxValue, asa);
            break;
        case CurvePresets::Free:
            // m_param starts as a copy of the Norva set, so "free" without parameter messages
            // gives the generator the same input as "Norva".
            m_generator.setParameter(m_param, m_maxValue, asa);
            break;
    }
    m_generator.generateLut();
}
