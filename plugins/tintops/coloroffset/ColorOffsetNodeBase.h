#ifndef PLUGINS_TINTOPS_COLOROFFSET_COLOROFFSETNODEBASE_H
#define PLUGINS_TINTOPS_COLOROFFSET_COLOROFFSETNODEBASE_H

#include <string>

#include "IpGraph/Node.h"
#include "foundation/ElementId.h"

namespace ColorOffsetNodeMessages
{
extern const std::string msgSetColorOffset;
extern const std::string msgSetRedColorOffset;
extern const std::string msgSetGreenColorOffset;
extern const std::string msgSetBlueColorOffset;
} // namespace ColorOffsetNodeMessages

// Constant offsets in 16-bit code values added to red, green and blue. Serves both "ColorOffset"
// and "ColorOffsetRGB": a node of either type takes all four messages.
class ColorOffsetNodeBase
{
public:
    explicit ColorOffsetNodeBase(const ElementIdHashedString& id);
    virtual ~ColorOffsetNodeBase();

    // "setColorOffset" sets all three, the others one channel (int). Type 1 with
    // "%s: unknown message type '%s'" for other names. Negative values are allowed.
    Node::MsgReply receiveMsg(const Node::Message& msg);

protected:
    bool anyOffset() const { return offsets[0] != 0 || offsets[1] != 0 || offsets[2] != 0; }

    // Red, green, blue.
    int offsets[3];
    ElementIdHashedString nodeId;
};

#endif
