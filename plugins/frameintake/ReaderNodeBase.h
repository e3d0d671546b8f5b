#ifndef PLUGINS_FRAMEINTAKE_READERNODEBASE_H
#define PLUGINS_FRAMEINTAKE_READERNODEBASE_H

#include "IpGraph/Node.h"
#include "foundation/ElementId.h"

#include <boost/any.hpp>

#include <string>
#include <utility>

class InputManager;

// The message state of the reader nodes, shared by the CPU and the GPU reader node.
class ReaderNodeBase
{
public:
    ReaderNodeBase();
    virtual ~ReaderNodeBase();

    // Handles the ten reader messages: MsgHandled (dirty set when the state changed), MsgUnknown
    // for any other name, MsgFailed when handling failed. Never throws.
    ErrorValueTyped<Node::MsgReturnType> receiveMsg(const ElementIdHashedString& id,
                                                    const std::pair<std::string, boost::any>& msg);
    // Keeps the input manager; a "SequenceInput" node registers its root sequence "sequence".
    void internalCreateInputBuffer(const ElementIdHashedString& id, const std::string& outPort, InputManager* manager);

    const std::string msgSetImgFileName;
    const std::string msgSetLutFileName;
    const std::string msgSetReadMode;
    const std::string msgSetDecodeType;
    const std::string msgSetRawXsize;
    const std::string msgSetRawYsize;
    const std::string msgSetRawBitDepth;
    const std::string msgSetRawHeaderSize;
    const std::string msgSetRawNumChannels;
    const std::string msgSetNumberInSequence;

    int readMethod;
    int decodeMethod;
    std::string imgFileName;
    // Kept and reported as a change; reading does not use it.
    std::string lutFileName;
    int rawXsize;
    int rawYsize;
    int rawBitDepth;
    int rawHeaderSize;
    int rawNumChannels;
    int numberInSequence;
    // Frame of the last successful read, -1 before the first.
    int lastFrame;
    // Not owned.
    InputManager* inputManager;

    static const char* const sequenceName;

private:
    // Stores the file name and updates the root sequence's frame range; true on a change.
    bool setImgFileName(const ElementIdHashedString& id, const std::string& name);
};

#endif
