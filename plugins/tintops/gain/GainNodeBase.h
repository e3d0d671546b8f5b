#ifndef PLUGINS_TINTOPS_GAIN_GAINNODEBASE_H
#define PLUGINS_TINTOPS_GAIN_GAINNODEBASE_H

#include <string>

#include "IpGraph/Node.h"
#include "foundation/ElementId.h"

namespace GainNodeMessages
{
extern const std::string msgSetGain;
} // namespace GainNodeMessages

// Exposure in stops about the black level: (c - d) * 2^gain + d.
class GainNodeBase
{
public:
    explicit GainNodeBase(const ElementIdHashedString& id);
    virtual ~GainNodeBase();

    // "setGain" (double) and "setImageDataOffsetValue" (int); type 1 without text for others.
    Node::MsgReply receiveMsg(const Node::Message& msg);

protected:
    // A node that never receives "setGain" applies one stop, whatever default is announced.
    double gain;
    int imageDataOffset;
    ElementIdHashedString nodeId;
};

#endif
