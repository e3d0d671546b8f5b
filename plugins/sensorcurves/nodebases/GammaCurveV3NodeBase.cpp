/*
 * Builds a gamma table either for a named colour space or from a free power and offset. Messages
 * store single fields and raise m_lutChanged; generateLut then picks the matching setParameter
 * overload by the colour space text and runs m_generator. Lowering the flag after a build is left
 * to the caller. tableLuts is independent of any node and writes the named spaces with its own
 * generator.
 */
#include "plugins/sensorcurves/nodebases/GammaCurveV3NodeBase.h"

#include "foundation/LoggerSingleton.h"
#include "foundation/StringUtil.h"
#include "plugins/sensorcurves/messages/GammaCurveV3NodeMessages.h"
#include "plugins/sensorcurves/nodebases/CurveMessageReplies.h"
#include "plugins/sensorcurves/nodebases/CurvePresets.h"

namespace GammaCurveV3Msg = GammaCurveV3NodeMessages;

GammaCurveV3NodeBase::GammaCurveV3NodeBase(const ElementIdHashedString& id)
    : m_maxValue(0), m_power(0.0), m_offset(0.0), m_lutChanged(true), m_id(id)
{
    // A definition of another type than the member leaves the member as it is.
    GammaCurveV3Msg::msgColorSpace.getDefault(m_colorSpace);
    GammaCurveV3Msg::msgMaxValue.getDefault(m_maxValue);
    GammaCurveV3Msg::msgPower.getDefault(m_power);
    GammaCurveV3Msg::msgOffset.getDefault(m_offset);
}

GammaCurveV3NodeBase::~GammaCurveV3NodeBase() {}

Node::MsgReply GammaCurveV3NodeBase::receiveMsg(const std::pair<std::string, boost::any>& msg)
{
    // The colour space is stored as sent, so an unknown name is still answered as handled and
    // fails only when generateLut runs.
    return CurveMessageReplies::receiveBound(m_id, msg,
                                             {{GammaCurveV3Msg::msgColorSpace, m_colorSpace},
                                              {GammaCurveV3Msg::msgMaxValue, m_maxValue},
                                              {GammaCurveV3Msg::msgPower, m_power},
                                              {GammaCurveV3Msg::msgOffset, m_offset}},
                                             m_lutChanged);
}

void GammaCurveV3NodeBase::generateLut()
{
    if (m_colorSpace == "free")
    {
        LoggerSingleton::Instance()->logDbg("GammaCurveV3NodeBase::generateLut: Using custom parameters");
        // Only "free" uses m_power and m_offset; a named space leaves them stored for a later
        // switch back.
        m_generator.setParameter(m_power, m_offset, m_maxValue);
    }
    else if (m_colorSpace == "ITU709" || m_colorSpace == "P3")
    {
        LoggerSingleton::Instance()->logDbg("GammaCurveV3NodeBase::generateLut: Using custom parameters");
        m_generator.setParameter(m_colorSpace, m_maxValue);
    }
    else
        throw ErrorValue("invalid colour space %s", m_colorSpace.c_str());
    // An unknown colour space has thrown by now, so the generator builds only with parameters set
    // in this call.
    m_generator.generateLut();
}

ErrorValue GammaCurveV3NodeBase::tableLuts(const std::string& prefix)
{
    return CurvePresets::writeTables<GammaCurveV3Generator>(
        std::vector<const char*>{"ITU709", "P3"},
        [&prefix](GammaCurveV3Generator& generator, const char* colorSpace)
        {
            generator.setParameter(colorSpace, 65535);
            return asprintf("%sGammaCurveV3_%s.lut", prefix.c_str(), colorSpace);
        });
}
