#ifndef GPUNODES_NODEGPUPROCROOT_H
#define GPUNODES_NODEGPUPROCROOT_H

#include "GpuNodes/NodeGpuProcKadic.h"
#include "IpGraph/RootNode.h"

// A GPU source node: texture out ports only, images from the input manager.
class NodeGpuProcRoot : public NodeGpuProcKadic, public RootNode
{
public:
    NodeGpuProcRoot(int numOut, const ElementIdHashedString& id, velora::Gpu& gpu);
    ~NodeGpuProcRoot() override;

    std::vector<Edge> getInternalConnections() override;
    // Node::initialize (no glewInit), then the origin of each sequence on the port that emits it.
    void initialize() override;
    // Always throws "root nodes do not have input ports".
    NodePortIn* getInPort(const std::string& name) override;
    // Handles "mode"; everything else goes to the kadic base.
    ErrorValueTyped<MsgReturnType> receiveMsg(const std::pair<std::string, boost::any>& msg) override;
};

#endif
