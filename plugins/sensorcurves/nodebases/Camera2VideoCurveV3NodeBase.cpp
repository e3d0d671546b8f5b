/*
 * Turns the settings of a camera-to-video curve into a lookup table. Messages each store one field
 * and raise m_lutChanged; generateLut later reads the fields, lets the preset decide between fixed
 * and own parameters, and has m_generator build the table. Neither step lowers m_lutChanged, so
 * that is left to the caller of generateLut. tableLuts needs no node: it writes the Norva tables
 * with a generator of its own.
 */
#include "plugins/sensorcurves/nodebases/Camera2VideoCurveV3NodeBase.h"

#include "foundation/StringUtil.h"
#include "plugins/sensorcurves/maths/NorvaColorCore/ToneMapCurve.h"
#include "plugins/sensorcurves/messages/Camera2VideoCurveV3NodeMessages.h"
#include "plugins/sensorcurves/nodebases/CurveMessageReplies.h"
#include "plugins/sensorcurves/nodebases/CurvePresets.h"

namespace Camera2VideoCurveV3Msg = Camera2VideoCurveV3NodeMessages;

// m_param starts as the Norva set because its fields have no getDefault call below, although
// messages can change them. m_lutChanged starts true so that a table counts as outdated before the
// first build.
Camera2VideoCurveV3NodeBase::Camera2VideoCurveV3NodeBase(const ElementIdHashedString& id)
    : m_param(NorvaColorCore::gNorvaVexilparam), m_asa(0.0), m_knee(0.0), m_shoulder(0.0), m_maxValue(0),
      m_lutBitDepth(16), m_lutChanged(true), m_id(id)
{
    // A definition of another type than the member leaves the member as it is.
    Camera2VideoCurveV3Msg::msgUsePreset.getDefault(m_preset);
    Camera2VideoCurveV3Msg::msgAsa.getDefault(m_asa);
    Camera2VideoCurveV3Msg::msgKnee.getDefault(m_knee);
    Camera2VideoCurveV3Msg::msgShoulder.getDefault(m_shoulder);
    Camera2VideoCurveV3Msg::msgMaxValue.getDefault(m_maxValue);
    Camera2VideoCurveV3Msg::msgLutBitDepth.getDefault(m_lutBitDepth);
}

Camera2VideoCurveV3NodeBase::~Camera2VideoCurveV3NodeBase() {}

Node::MsgReply Camera2VideoCurveV3NodeBase::receiveMsg(const std::pair<std::string, boost::any>& msg)
{
    // The type of the bound member decides what a message must hold: a double sent for m_maxValue
    // is not converted but answered as a failure. The preset text is stored unchecked, so an
    // unknown one first shows in generateLut or handlePresets.
    return CurveMessageReplies::receiveBound(m_id, msg,
                                             {{Camera2VideoCurveV3Msg::msgUsePreset, m_preset},
                                              {Camera2VideoCurveV3Msg::msgBlackSignal, m_param.blackSignal},
                                              {Camera2VideoCurveV3Msg::msgNominalSpeed, m_param.nominalSpeed},
                                              {Camera2VideoCurveV3Msg::msgMidGraySignal, m_param.midGraySignal},
                                              {Camera2VideoCurveV3Msg::msgEncodingOffset, m_param.encodingOffset},
                                              {Camera2VideoCurveV3Msg::msgEncodingGain, m_param.encodingGain},
                                              {Camera2VideoCurveV3Msg::msgEncodingBlack, m_param.encodingBlack},
                                              {Camera2VideoCurveV3Msg::msgCutPoint, m_param.cutPoint},
                                              {Camera2VideoCurveV3Msg::msgAsa, m_asa},
                                              {Camera2VideoCurveV3Msg::msgKnee, m_knee},
                                              {Camera2VideoCurveV3Msg::msgShoulder, m_shoulder},
                                              {Camera2VideoCurveV3Msg::msgMaxValue, m_maxValue},
                                              {Camera2VideoCurveV3Msg::msgLutBitDepth, m_lutBitDepth}},
                                             m_lutChanged);
}

void Camera2VideoCurveV3NodeBase::generateLut()
{
    // With false, "R48" and "R52" throw like any unknown text, so the else branch can only mean
    // "free". Norva bypasses m_param, m_knee and m_shoulder without overwriting them; m_asa and
    // m_maxValue count in both cases.
    if (CurvePresets::chosen(m_preset, false, "Camera2VideoCurveV3NodeBase") == CurvePresets::Norva)
        m_generator.setParameter(NorvaColorCore::gNorvaVexilparam, m_asa, NorvaColorCore::norvaDefaultKnee,
                                 NorvaColorCore::norvaDefaultShoulder, m_maxValue, 65536);
    else
        m_generator.setParameter(m_param, m_asa, m_knee, m_shoulder, m_maxValue, 65536);
    m_generator.generateLut();
}

ErrorValue Camera2VideoCurveV3NodeBase::handlePresets()
{
    CurvePresets::Preset preset;
    if (!CurvePresets::parse(m_preset, false, preset))
        return ErrorValue("invalid preset '%s'", m_preset.c_str());
    if (preset == CurvePresets::Norva)
    {
        // After this copy a switch to "free" starts from the Norva values. m_asa and m_maxValue
        // are not part of the preset and stay; for "free" nothing is copied and the result is
        // still success.
        m_param = NorvaColorCore::gNorvaVexilparam;
        m_knee = NorvaColorCore::norvaDefaultKnee;
        m_shoulder = NorvaColorCore::norvaDefaultShoulder;
    }
    return ErrorValue();
}

ErrorValue Camera2VideoCurveV3NodeBase::tableLuts(const std::string& prefix)
{
    return CurvePresets::writeTables<Camera2VideoCurveV3Generator>(
        CurvePresets::tableExposureIndices(),
        [&prefix](Camera2VideoCurveV3Generator& generator, int asa)
        {
            // One generator serves all files, so every parameter is set again for each index. The
            // padding to four digits keeps the names in numeric order: 50 gives "0050", 3200 gives
            // "3200".
            generator.setParameter(NorvaColorCore::gNorvaVexilparam, static_cast<double>(asa),
                                   NorvaColorCore::norvaDefaultKnee, NorvaColorCore::norvaDefaultShoulder, 65535,
                                   65536);
            return asprintf("%sCamera2VideoCurveV3_%04d_asa.lut", prefix.c_str(), asa);
        });
}
