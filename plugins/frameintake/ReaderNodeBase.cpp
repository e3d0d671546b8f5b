#include "plugins/frameintake/ReaderNodeBase.h"

#include "ImageInput/InputManager.h"
#include "SequenceParser/SequenceParser.h"


#include <typeinfo>

const char* const ReaderNodeBase::sequenceName = "sequence";

namespace
{
// Stores value into field; true when it differs.
template <typename T>
bool store(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}
} // namespace

ReaderNodeBase::ReaderNodeBase()
    : msgSetImgFileName("setImgFileName"), msgSetLutFileName("setLutFileName"), msgSetReadMode("setReadMode"),
      msgSetDecodeType("setDecodeType"), msgSetRawXsize("setRawXsize"), msgSetRawYsize("setRawYsize"),
      msgSetRawBitDepth("setRawBitDepth"), msgSetRawHeaderSize("setRawHeaderSize"),
      msgSetRawNumChannels("setRawNumChannels"), msgSetNumberInSequence("setNumberInSequence"), readMethod(0),
      decodeMethod(0), rawXsize(0), rawYsize(0), rawBitDepth(0), rawHeaderSize(0), rawNumChannels(0),
      numberInSequence(0), lastFrame(-1), inputManager(nullptr)
{
}

ReaderNodeBase::~ReaderNodeBase() {}

bool ReaderNodeBase::setImgFileName(const ElementIdHashedString& id, const std::string& name)
{
    if (!store(imgFileName, name))
        return false;
    if (inputManager)
    {
        const int count = SequenceParser::getNumberImagesInSequence(name);
        const int first = SequenceParser::getImageNumber(name, 0);
        const int last = SequenceParser::getImageNumber(name, count - 1);
        inputManager->changeRootSequence(id, sequenceName, first, last, name);
    }
    return true;
}

ErrorValueTyped<Node::MsgReturnType> ReaderNodeBase::receiveMsg(const ElementIdHashedString& id,
                                                                const std::pair<std::string, boost::any>& msg)
{
    ErrorValueTyped<Node::MsgReturnType> reply;
    reply.setType(Node::MsgHandled, "%s", "");
    const std::string& name = msg.first;
    const boost::any& value = msg.second;
    try
    {
        bool changed = false;
        if (name == msgSetImgFileName)
            changed = setImgFileName(id, boost::any_cast<std::string>(value));
        else if (name == msgSetLutFileName)
            changed = store(lutFileName, boost::any_cast<std::string>(value));
        else if (name == msgSetReadMode)
        {
            const std::string mode = boost::any_cast<std::string>(value);
            changed = store(readMethod, (mode == "default" || mode == "magic") ? 1 : 0);
        }
        else if (name == msgSetDecodeType)
            changed = store(decodeMethod, boost::any_cast<std::string>(value) == "Stwo" ? 1 : 0);
        else if (name == msgSetRawXsize)
            changed = store(rawXsize, boost::any_cast<int>(value));
        else if (name == msgSetRawYsize)
            changed = store(rawYsize, boost::any_cast<int>(value));
        else if (name == msgSetRawBitDepth)
            changed = store(rawBitDepth, boost::any_cast<int>(value));
        else if (name == msgSetRawHeaderSize)
            changed = store(rawHeaderSize, boost::any_cast<int>(value));
        else if (name == msgSetRawNumChannels)
            changed = store(rawNumChannels, boost::any_cast<int>(value));
        else if (name == msgSetNumberInSequence)
            changed = store(numberInSequence, boost::any_cast<int>(value));
        else
        {
            reply.setType(Node::MsgUnknown, "%s: unknown message type '%s'.", id.asText().c_str(), name.c_str());
            return reply;
        }
        reply.dirty = changed;
    }
    catch (const ErrorValue& e)
    {
        reply.setType(Node::MsgFailed, "%s: cannot process message: %s.", id.asText().c_str(), e.getMsg().c_str());
        reply.dirty = false;
    }
    catch (const std::bad_cast& e)
    {
        reply.setType(Node::MsgFailed, "%s: invalid data type %s in message '%s' (%s).", id.asText().c_str(),
                      value.type().name(), name.c_str(), e.what());
        reply.dirty = false;
    }
    catch (...)
    {
        reply.setType(Node::MsgFailed, "%s: unknown data type %s in message '%s'.", id.asText().c_str(),
                      value.type().name(), name.c_str());
        reply.dirty = false;
    }
    return reply;
}

void ReaderNodeBase::internalCreateInputBuffer(const ElementIdHashedString& id, const std::string& outPort,
                                               InputManager* manager)
{
    inputManager = manager;
    if (manager && id.type() == "SequenceInput")
        manager->addRootSequence(id, sequenceName, outPort, nullptr);
}
