#ifndef PARALLELNODES_NODEIMGPROCMONADIC_H
#define PARALLELNODES_NODEIMGPROCMONADIC_H

#include <functional>
#include <string>
#include <vector>

#include "IpGraph/NodeImgProc.h"
#include "IpGraph/NodePortImg.h"

// CPU base of the single-input nodes of the node plug-ins: one image in port "in", one image out
// port "out", and the "disable" message with its pass-through. Concrete nodes set canBeDisabled
// and report their own data access policy through currentDataAccessPolicy().
class NodeImgProcMonadic : public NodeImgProc
{
public:
    NodeImgProcMonadic(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                       const Kivo::Memory::MemAllocator& allocator);
    // The copy is neither disabled nor disableable.
    NodeImgProcMonadic(const NodeImgProcMonadic& other);
    ~NodeImgProcMonadic() override;

    std::vector<Edge> getInternalConnections() override;
    NodePortOut* getOutPort(const std::string& name) override;
    NodePortIn* getInPort(const std::string& name) override;
    void setDirty() override;
    ErrorValueTyped<MsgReturnType> receiveMsg(const std::pair<std::string, boost::any>& msg) override;
    void reparentPorts(Node* node) override;
    // The in port's policy while the node is enabled.
    virtual int currentDataAccessPolicy() = 0;

    // Hands the input image and metadata to the output unchanged; throws ErrorValue.
    void processIfDisabled();
    // One processing of a concrete node: a disabled node passes its input on, else `step` runs.
    // Any std::exception becomes an ErrorValue; a failure is logged as "process failed: %s" and
    // thrown with "Processing failed in node %s".
    void guardedProcess(const std::function<void()>& step);

protected:
    NodePortInImg inPort;
    NodePortOutImg outPort;
    bool disabled;
    bool canBeDisabled;
};

#endif
