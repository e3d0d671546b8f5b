#ifndef PLUGINS_TINTOPS_GAMMA_GAMMANODEBASE_H
#define PLUGINS_TINTOPS_GAMMA_GAMMANODEBASE_H

#include <string>

#include "IpGraph/Node.h"
#include "foundation/ElementId.h"

namespace GammaNodeMessages
{
extern const std::string msgSetGamma;
} // namespace GammaNodeMessages

// A power on every normalised sample: (c / 65535)^gamma. The exponent itself, not its reciprocal.
class GammaNodeBase
{
public:
    explicit GammaNodeBase(const ElementIdHashedString& id);
    virtual ~GammaNodeBase();

    // "setGamma" (double); type 1 without text for others. Any value is stored, 0 and negative
    // ones included.
    Node::MsgReply receiveMsg(const Node::Message& msg);

protected:
    double gamma;
    ElementIdHashedString nodeId;
};

#endif
