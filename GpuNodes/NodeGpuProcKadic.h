#ifndef GPUNODES_NODEGPUPROCKADIC_H
#define GPUNODES_NODEGPUPROCKADIC_H

#include "GpuNodes/NodeGpuProc.h"
#include "GpuNodes/NodePortTexture.h"

#include <string>
#include <vector>

// A GPU node with n texture in ports and m texture out ports, which it owns. Named as the CPU
// bases do: "in" / "out" for one port of a kind, "in0", "in1", ... / "out0", ... for several.
class NodeGpuProcKadic : public NodeGpuProc
{
public:
    NodeGpuProcKadic(int numIn, int numOut, const ElementIdHashedString& id, velora::Gpu& gpu);
    ~NodeGpuProcKadic() override;

    // Node::initialize, then glewInit on the calling thread's current context.
    void initialize() override;
    NodePortOut* getOutPort(const std::string& name) override;
    NodePortIn* getInPort(const std::string& name) override;
    void setDirty() override;
    // Knows no message of its own: every message is MsgUnknown.
    ErrorValueTyped<MsgReturnType> receiveMsg(const std::pair<std::string, boost::any>& msg) override;
    void reparentPorts(Node* node) override;

protected:
    std::vector<NodePortInTexture*> inTexturePorts;
    std::vector<NodePortOutTexture*> outTexturePorts;
};

#endif
