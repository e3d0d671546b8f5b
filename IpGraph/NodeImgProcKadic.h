#ifndef IPGRAPH_NODEIMGPROCKADIC_H
#define IPGRAPH_NODEIMGPROCKADIC_H

#include <string>
#include <vector>

#include "IpGraph/NodeImgProc.h"
#include "IpGraph/NodePortImg.h"

// A CPU image node with n image in ports and m image out ports, which it owns. One port of a
// kind is named "in" / "out", several "in0", "in1", ... / "out0", "out1", ...
class NodeImgProcKadic : public NodeImgProc
{
public:
    NodeImgProcKadic(int numIn, int numOut, const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                     const Kivo::Memory::MemAllocator& allocator);
    // The copied ports still name the source node until reparentPorts is called.
    NodeImgProcKadic(const NodeImgProcKadic& other);
    ~NodeImgProcKadic() override;

    NodePortOut* getOutPort(const std::string& name) override;
    NodePortIn* getInPort(const std::string& name) override;
    void setDirty() override;
    // Knows no message of its own: every message is MsgUnknown.
    ErrorValueTyped<MsgReturnType> receiveMsg(const std::pair<std::string, boost::any>& msg) override;
    void reparentPorts(Node* node) override;

    // The name of port `index` of `count` ports of a kind: prefix alone for one port, else prefix + index.
    static std::string portName(const std::string& prefix, int index, int count);

protected:
    std::vector<NodePortInImg*> inPorts;
    std::vector<NodePortOutImg*> outPorts;
};

#endif
