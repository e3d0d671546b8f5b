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

void fitOutput(velora::Gpu& gpu, velora::Texture& output, velora::Texture& input)
{
    if (output.isValid() && output.width() == input.width() && output.height() == input.height() &&
        output.planes() == input.planes())
        return;
    // The old texture lives on while the out port or others still hold it.
    output = velora::Texture(gpu);
    ErrorValue e = output.create(input.width(), input.height(), input);
    if (e.isError())
        throw e;
}
} // namespace LookGpuFrame
