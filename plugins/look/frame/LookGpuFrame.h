#ifndef PLUGINS_LOOK_FRAME_LOOKGPUFRAME_H
#define PLUGINS_LOOK_FRAME_LOOKGPUFRAME_H

#include "GpuNodes/NodePortTexture.h"
#include "ParallelNodes/NodeGpuProcMonadic.h"

// Steps that every GPU look node takes the same way.
namespace LookGpuFrame
{
// The reply of NodeGpuProcMonadic ("disable"), with the node's own policy once enabled.
Node::MsgReply receiveFrameworkMsg(NodeGpuProcMonadic& node, const Node::Message& msg, NodePortInTexture* inPort);
} // namespace LookGpuFrame

#endif
