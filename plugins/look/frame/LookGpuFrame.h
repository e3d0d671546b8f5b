#ifndef PLUGINS_LOOK_FRAME_LOOKGPUFRAME_H
#define PLUGINS_LOOK_FRAME_LOOKGPUFRAME_H

#include "GpuNodes/NodePortTexture.h"
#include "ParallelNodes/NodeGpuProcMonadic.h"
#include "gpu/src/texture/Texture.h"

#include <exception>

// Steps that every GPU look node takes the same way.
namespace LookGpuFrame
{
// The reply of NodeGpuProcMonadic ("disable"), with the node's own policy once enabled.
Node::MsgReply receiveFrameworkMsg(NodeGpuProcMonadic& node, const Node::Message& msg, NodePortInTexture* inPort);
// Makes `output` a texture of the input's size, plane count and formats, keeping it while they
// stay; throws ErrorValue.
void fitOutput(velora::Gpu& gpu, velora::Texture& output, velora::Texture& input);
// Runs one processing of the node: a disabled node passes its input on, else `step` runs. Any
// std::exception becomes an ErrorValue; a failure is logged as "Process failed: %s" and thrown with
// "Processing failed in node %s.".
template <class Step>
void guardedProcess(NodeGpuProcMonadic& node, Step&& step)
{
    try
    {
        try
        {
            if (node.isDisabled())
            {
                node.processIfDisabled();
                return;
            }
            step();
        }
        catch (const std::exception& e)
        {
            // Only ErrorValue leaves a node's processing.
            throw ErrorValue("%s", e.what());
        }
    }
    catch (ErrorValue& e)
    {
        node.logError("Process failed: %s", e.getMsg().c_str());
        throw e.propagate("Processing failed in node %s.", node.getId().asText().c_str());
    }
}
} // namespace LookGpuFrame

#endif
