/*
 * Holds the gamma exponent and changes it by message, with the reply built by ColorNodeReply::run.
 */
#include "plugins/tintops/gamma/GammaNodeBase.h"

#include "plugins/tintops/frame/ColorNodeReply.h"

namespace GammaNodeMessages
{
const std::string msgSetGamma = "setGamma";
} // namespace GammaNodeMessages

// Starting at 1.0 leaves the image unchanged; GammaCpuNode tests for exactly this value to skip
// its work.
GammaNodeBase::GammaNodeBase(const ElementIdHashedString& id) : gamma(1.0), nodeId(id) {}

GammaNodeBase::~GammaNodeBase() {}

Node::MsgReply GammaNodeBase::receiveMsg(const Node::Message& msg)
{
    return ColorNodeReply::run(nodeId, msg,
                               [&]
                               {
                                   // Sending the current value again yields Unchanged, so the
                                   // reply is not marked dirty.
                                   if (msg.first == GammaNodeMessages::msgSetGamma)
                                       return ColorNodeReply::outcome(ColorNodeReply::assign(gamma, msg.second));
                                   return ColorNodeReply::NotMine;
                               });
}
