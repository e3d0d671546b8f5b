/*
 * Lets the framework base handle a message, then refreshes the input port's access policy if that
 * changed on an enabled node.
 */
#include "plugins/look/frame/LookGpuFrame.h"

namespace LookGpuFrame
{
Node::MsgReply receiveFrameworkMsg(NodeGpuProcMonadic& node, const Node::Message& msg, NodePortInTexture* inPort)
{
    Node::MsgReply reply = node.NodeGpuProcMonadic::receiveMsg(msg);
    if (reply.policyChanged && !node.isDisabled())
        inPort->dataAccessPolicy = node.currentDataAccessPolicy();
    return reply;
}
} // namespace LookGpuFrame
