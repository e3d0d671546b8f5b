#ifndef GPUNODES_TRANSITIONNODE_H
#define GPUNODES_TRANSITIONNODE_H

#include "GpuNodes/MetaNode.h"
#include "GpuNodes/NodePortTexture.h"
#include "IpGraph/NodePortImg.h"
#include "OstraIP/OstraAlignment.h"

#include <memory>

namespace Kivo
{
namespace Memory
{
class MemAllocator;
}
} // namespace Kivo

// Sits between two meta nodes and moves the data across in the direction their render modes
// require: passes an image or texture through, uploads an image or downloads a texture.
class TransitionNode : public Node
{
public:
    // Note the order: target first, then source.
    TransitionNode(const ElementIdHashedString& id, velora::Gpu& gpu, MetaNode* target, MetaNode* source,
                   Ravell::Alignment alignment, const Kivo::Memory::MemAllocator& allocator);
    ~TransitionNode() override;

    // The image port for RenderCpu, else the texture port; the name is not looked at.
    NodePortIn* getInPort(const std::string& name, MetaNode::RenderMode mode);
    NodePortOut* getOutPort(const std::string& name, MetaNode::RenderMode mode);

    std::vector<Edge> getInternalConnections() override;
    void process(NodePortOut* port, RenderState* state) override;
    NodePortOut* getOutPort(const std::string& name) override;
    NodePortIn* getInPort(const std::string& name) override;
    void setDirty() override;
    // No parameters: every message is handled.
    ErrorValueTyped<MsgReturnType> receiveMsg(const std::pair<std::string, boost::any>& msg) override;
    void reparentPorts(Node* node) override;

    // The meta node that feeds the transition, null when no in port is connected.
    MetaNode* getParentNode();

    // Image rows into the texture (1, 3 or 4 planes; RGBA gets opaque alpha) and back. Both hold
    // the process-wide GPU mutex from mapping to unmapping; the current context must share the
    // texture.
    static ErrorValue transitionCpuGpu(const Ravell::img<unsigned short>& image, velora::Texture& texture);
    static ErrorValue transitionGpuCpu(velora::Texture& texture, Ravell::img<unsigned short>& image);

private:
    TransitionNode(const TransitionNode&) = delete;
    TransitionNode& operator=(const TransitionNode&) = delete;

    velora::Gpu* device;
    NodePortInTexture textureIn;
    NodePortOutTexture textureOut;
    NodePortInImg imageIn;
    NodePortOutImg imageOut;
    MetaNode* sourceNode;
    MetaNode* targetNode;
    Ravell::Alignment alignment;
    std::unique_ptr<Kivo::Memory::MemAllocator> allocator;
};

#endif
