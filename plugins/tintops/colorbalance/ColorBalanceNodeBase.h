#ifndef PLUGINS_TINTOPS_COLORBALANCE_COLORBALANCENODEBASE_H
#define PLUGINS_TINTOPS_COLORBALANCE_COLORBALANCENODEBASE_H

#include <string>

#include "IpGraph/Node.h"
#include "foundation/ElementId.h"

// The colour-temperature master control drives these by the parameter names red, green and blue.
namespace ColorBalanceNodeMessages
{
extern const std::string msgSetColorBalanceRed;
extern const std::string msgSetColorBalanceGreen;
extern const std::string msgSetColorBalanceBlue;
} // namespace ColorBalanceNodeMessages

// Three gains about the black level, (c - d) * g + d, shared by the colour balance and the Bayer
// colour balance nodes. receiveMsg is virtual: each node overrides it with its whole message
// handling, so a call through either base reaches all of it.
class ColorBalanceNodeBase
{
public:
    explicit ColorBalanceNodeBase(const ElementIdHashedString& id);
    virtual ~ColorBalanceNodeBase();

    // The three gains (double) and "setImageDataOffsetValue" (int); type 1 with "%s: unknown
    // message type '%s'" for others. Gains are neither checked nor clamped.
    virtual Node::MsgReply receiveMsg(const Node::Message& msg);

protected:
    double red;
    double green;
    double blue;
    int imageDataOffset;
    // Set when a gain message changed a gain; only the Bayer nodes read and clear it.
    bool gainsChanged;
    ElementIdHashedString nodeId;
};

#endif
