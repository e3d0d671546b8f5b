/*
 * Holds the settings of a camera-to-video curve node and turns them into a lookup table. The
 * constructor fills the members from the message defaults, receiveMsg binds incoming messages to
 * those members, and generateLut hands the generator either a preset's constants or the members
 * themselves. handlePresets works the other way round and copies a preset's constants into the
 * members, so that they show the values in use. generateLut does not depend on that copy, as it
 * takes preset values straight from the constants.
 */
#include "plugins/sensorcurves/nodebases/Camera2VideoCurveNodeBase.h"

#include "plugins/sensorcurves/maths/NorvaColorCoreV1/ToneMapCurve.h"
#include "plugins/sensorcurves/messages/Camera2VideoCurveNodeMessages.h"
#include "plugins/sensorcurves/nodebases/CurveMessageReplies.h"
#include "plugins/sensorcurves/nodebases/CurvePresets.h"

namespace Camera2VideoCurveMsg = Camera2VideoCurveNodeMessages;

// The zeros only hold until getDefault fills the members in the body. m_param starts from the same
// constants that the message defaults are made from, so it needs no getDefault calls. m_lutChanged
// starts true, so the table counts as changed before the first message arrives.
Camera2VideoCurveNodeBase::Camera2VideoCurveNodeBase(const ElementIdHashedString& id)
    : m_param(NorvaColorCoreV1::gNorvaVexilparam), m_asa(0.0), m_gamma(0.0), m_knee(0.0), m_roll(0.0), m_maxValue(0),
      m_lutBitDepth(0), m_lutChanged(true), m_id(id)
{
    Camera2VideoCurveMsg::msgUsePreset.getDefault(m_preset);
    Camera2VideoCurveMsg::msgAsa.getDefault(m_asa);
    Camera2VideoCurveMsg::msgGamma.getDefault(m_gamma);
    Camera2VideoCurveMsg::msgKnee.getDefault(m_knee);
    Camera2VideoCurveMsg::msgRoll.getDefault(m_roll);
    Camera2VideoCurveMsg::msgMaxValue.getDefault(m_maxValue);
    Camera2VideoCurveMsg::msgLutBitDepth.getDefault(m_lutBitDepth);
}

Camera2VideoCurveNodeBase::~Camera2VideoCurveNodeBase() {}

Node::MsgReply Camera2VideoCurveNodeBase::receiveMsg(const std::pair<std::string, boost::any>& msg)
{
    // Most of the bound members are doubles, so two swapped pairs would compile and silently send
    // a value to the wrong parameter. The threading messages are not in this list. All entries
    // share the one flag m_lutChanged.
    return CurveMessageReplies::receiveBound(m_id, msg,
                                             {{Camera2VideoCurveMsg::msgUsePreset, m_preset},
                                              {Camera2VideoCurveMsg::msgBlackOffset, m_param.blackOffset},
                                              {Camera2VideoCurveMsg::msgBlackSignal, m_param.blackSignal},
                                              {Camera2VideoCurveMsg::msgNominalSpeed, m_param.nominalSpeed},
                                              {Camera2VideoCurveMsg::msgMidGraySignal, m_param.midGraySignal},
                                              {Camera2VideoCurveMsg::msgEncodingOffset, m_param.encodingOffset},
                                              {Camera2VideoCurveMsg::msgEncodingGain, m_param.encodingGain},
                                              {Camera2VideoCurveMsg::msgAsa, m_asa},
                                              {Camera2VideoCurveMsg::msgGamma, m_gamma},
                                              {Camera2VideoCurveMsg::msgKnee, m_knee},
                                              {Camera2VideoCurveMsg::msgRoll, m_roll},
                                              {Camera2VideoCurveMsg::msgMaxValue, m_maxValue},
                                              {Camera2VideoCurveMsg::msgLutBitDepth, m_lutBitDepth}},
                                             m_lutChanged);
}

void Camera2VideoCurveNodeBase::generateLut()
{
    // The second argument has to match the one handlePresets gives to parse, so that both judge a
    // preset name alike. A new preset needs its own case: without one, the generator would run
    // with the parameters it was last given.
    switch (CurvePresets::chosen(m_preset, true, "Camera2VideoCurveNodeBase"))
    {
        case CurvePresets::Norva:
            m_generator.setParameter(NorvaColorCoreV1::gNorvaVexilparam, m_asa, NorvaColorCoreV1::norvaDefaultGamma,
                                     NorvaColorCoreV1::norvaDefaultKnee, NorvaColorCoreV1::norvaDefaultRoll, m_maxValue,
                                     65536);
            break;
        case CurvePresets::R48:
            // m_asa and m_maxValue come from the messages even under a preset; only the curve's
            // shape is fixed.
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
    // An unknown name returns before any member is written, so the earlier parameters stay. It
    // also keeps preset from being read before parse has set it.
    if (!CurvePresets::parse(m_preset, true, preset))
        return ErrorValue("invalid preset '%s'", m_preset.c_str());
    // Free has no branch: the members already hold the values set by messages and must not be
    // overwritten.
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
