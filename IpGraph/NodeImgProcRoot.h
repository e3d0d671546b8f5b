#ifndef IPGRAPH_NODEIMGPROCROOT_H
#define IPGRAPH_NODEIMGPROCROOT_H

#include "IpGraph/NodeImgProcKadic.h"
#include "IpGraph/RootNode.h"

// A CPU source node: out ports only, images from the input manager.
class NodeImgProcRoot : public NodeImgProcKadic, public RootNode
{
public:
    NodeImgProcRoot(int numOut, const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                    const Kivo::Memory::MemAllocator& allocator);
    ~NodeImgProcRoot() override;

    // Empty: no out port depends on an in port.
    std::vector<Edge> getInternalConnections() override;
    // Attaches the origin of each input sequence to the out port that emits it.
    void initialize() override;
    // Always throws "root nodes do not have input ports".
    NodePortIn* getInPort(const std::string& name) override;
    // Handles "mode"; everything else goes to the kadic base.
    ErrorValueTyped<MsgReturnType> receiveMsg(const std::pair<std::string, boost::any>& msg) override;
};

#endif
