#include "plugins/sensorcurves/nodebases/Camera2VideoCurveV3NodeBase.h"

#include "foundation/LoggerSingleton.h"
#include "foundation/StringUtil.h"
#include "plugins/sensorcurves/maths/NorvaColorCore/ToneMapCurve.h"
#include "plugins/sensorcurves/messages/Camera2VideoCurveV3NodeMessages.h"
#include "plugins/sensorcurves/nodebases/CurveMessageReplies.h"

namespace M = Camera2VideoCurveV3NodeMessages;
using CurveMessageReplies::update;

Camera2VideoCurveV3NodeBase::Camera2VideoCurveV3NodeBase(const ElementIdHashedString& id)
    : m_param(NorvaColorCore::gNorvaVexilparam), m_asa(0.0), m_knee(0.0), m_shoulder(0.0), m_maxValue(0),
      m_lutBitDepth(16), m_lutChanged(true), m_id(id)
{
    // A definition of another type than the member leaves the member as it is.
    M::msgUsePreset.getDefault(m_preset);
    M::msgAsa.getDefault(m_asa);
    M::msgKnee.getDefault(m_knee);
    M::msgShoulder.getDefault(m_shoulder);
    M::msgMaxValue.getDefault(m_maxValue);
    M::msgLutBitDepth.getDefault(m_lutBitDepth);
}

Camera2VideoCurveV3NodeBase::~Camera2VideoCurveV3NodeBase() {}

Node::MsgReply Camera2VideoCurveV3NodeBase::receiveMsg(const std::pair<std::string, boost::any>& msg)
{
    return CurveMessageReplies::guarded(m_id, msg,
                                        [&](Node::MsgReply& reply)
                                        {
                                            const std::string& name = msg.first;
                                            const boost::any& value = msg.second;
                                            bool changed;
                                            if (name == M::msgUsePreset.name)
                                                changed = update(m_preset, value);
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
                                            else if (name == M::msgEncodingBlack.name)
                                                changed = update(m_param.encodingBlack, value);
                                            else if (name == M::msgCutPoint.name)
                                                changed = update(m_param.cutPoint, value);
                                            else if (name == M::msgAsa.name)
                                                changed = update(m_asa, value);
                                            else if (name == M::msgKnee.name)
                                                changed = update(m_knee, value);
                                            else if (name == M::msgShoulder.name)
                                                changed = update(m_shoulder, value);
                                            else if (name == M::msgMaxValue.name)
                                                changed = update(m_maxValue, value);
                                            else if (name == M::msgLutBitDepth.name)
                                                changed = update(m_lutBitDepth, value);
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

void Camera2VideoCurveV3NodeBase::generateLut()
{
    if (m_preset == "Norva")
    {
        LoggerSingleton::Instance()->logDbg("Camera2VideoCurveV3NodeBase::generateLut: Using preset 'Norva'");
        m_generator.setParameter(NorvaColorCore::gNorvaVexilparam, m_asa, NorvaColorCore::norvaDefaultKnee,
                                 NorvaColorCore::norvaDefaultShoulder, m_maxValue, 65536);
    }
    else if (m_preset == "free")
    {
        LoggerSingleton::Instance()->logDbg("Camera2VideoCurveV3NodeBase::generateLut: Using custom parameters");
        m_generator.setParameter(m_param, m_asa, m_knee, m_shoulder, m_maxValue, 65536);
    }
    else
        throw ErrorValue("invalid preset %s", m_preset.c_str());
    m_generator.generateLut();
}

ErrorValue Camera2VideoCurveV3NodeBase::handlePresets()
{
    if (m_preset == "Norva")
    {
        m_param = NorvaColorCore::gNorvaVexilparam;
        m_knee = NorvaColorCore::norvaDefaultKnee;
        m_shoulder = NorvaColorCore::norvaDefaultShoulder;
        return ErrorValue();
    }
    if (m_preset == "free")
        return ErrorValue();
    return ErrorValue("invalid preset '%s'", m_preset.c_str());
}

ErrorValue Camera2VideoCurveV3NodeBase::tableLuts(const std::string& prefix)
{
    try
    {
        Camera2VideoCurveV3Generator generator;
        for (int asa = 50; asa <= 3200; asa += 5)
        {
            generator.setParameter(NorvaColorCore::gNorvaVexilparam, static_cast<double>(asa),
                                   NorvaColorCore::norvaDefaultKnee, NorvaColorCore::norvaDefaultShoulder, 65535,
                                   65536);
            generator.generateLut();
            const std::string name = asprintf("%sCamera2VideoCurveV3_%04d_asa.lut", prefix.c_str(), asa);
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
