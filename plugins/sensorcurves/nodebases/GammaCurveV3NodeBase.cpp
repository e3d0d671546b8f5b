#include "plugins/sensorcurves/nodebases/GammaCurveV3NodeBase.h"

#include "foundation/LoggerSingleton.h"
#include "foundation/StringUtil.h"
#include "plugins/sensorcurves/messages/GammaCurveV3NodeMessages.h"
#include "plugins/sensorcurves/nodebases/CurveMessageReplies.h"

namespace M = GammaCurveV3NodeMessages;
using CurveMessageReplies::update;

GammaCurveV3NodeBase::GammaCurveV3NodeBase(const ElementIdHashedString& id)
    : m_maxValue(0), m_power(0.0), m_offset(0.0), m_lutChanged(true), m_id(id)
{
    // A definition of another type than the member leaves the member as it is.
    M::msgColorSpace.getDefault(m_colorSpace);
    M::msgMaxValue.getDefault(m_maxValue);
    M::msgPower.getDefault(m_power);
    M::msgOffset.getDefault(m_offset);
}

GammaCurveV3NodeBase::~GammaCurveV3NodeBase() {}

Node::MsgReply GammaCurveV3NodeBase::receiveMsg(const std::pair<std::string, boost::any>& msg)
{
    return CurveMessageReplies::guarded(m_id, msg,
                                        [&](Node::MsgReply& reply)
                                        {
                                            const std::string& name = msg.first;
                                            const boost::any& value = msg.second;
                                            bool changed;
                                            if (name == M::msgColorSpace.name)
                                                changed = update(m_colorSpace, value);
                                            else if (name == M::msgMaxValue.name)
                                                changed = update(m_maxValue, value);
                                            else if (name == M::msgPower.name)
                                                changed = update(m_power, value);
                                            else if (name == M::msgOffset.name)
                                                changed = update(m_offset, value);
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

void GammaCurveV3NodeBase::generateLut()
{
    if (m_colorSpace == "free")
    {
        LoggerSingleton::Instance()->logDbg("GammaCurveV3NodeBase::generateLut: Using custom parameters");
        m_generator.setParameter(m_power, m_offset, m_maxValue);
    }
    else if (m_colorSpace == "ITU709" || m_colorSpace == "P3")
    {
        LoggerSingleton::Instance()->logDbg("GammaCurveV3NodeBase::generateLut: Using custom parameters");
        m_generator.setParameter(m_colorSpace, m_maxValue);
    }
    else
        throw ErrorValue("invalid colour space %s", m_colorSpace.c_str());
    m_generator.generateLut();
}

ErrorValue GammaCurveV3NodeBase::tableLuts(const std::string& prefix)
{
    try
    {
        GammaCurveV3Generator generator;
        for (const char* colorSpace : {"ITU709", "P3"})
        {
            generator.setParameter(colorSpace, 65535);
            generator.generateLut();
            const std::string name = asprintf("%sGammaCurveV3_%s.lut", prefix.c_str(), colorSpace);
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
