#ifndef PARALLELNODES_NODEGPUPROCMONADIC_H
#define PARALLELNODES_NODEGPUPROCMONADIC_H

#include <functional>
#include <string>
#include <vector>

#include "GpuNodes/NodeGpuProcKadic.h"

// GPU base of the single-input nodes: one texture in port "in", one texture out port "out", and
// the "disable" message with its pass-through.
class NodeGpuProcMonadic : public NodeGpuProcKadic
{
public:
    NodeGpuProcMonadic(const ElementIdHashedString& id, velora::Gpu& gpu);
    ~NodeGpuProcMonadic() override;

    std::vector<Edge> getInternalConnections() override;
    ErrorValueTyped<MsgReturnType> receiveMsg(const std::pair<std::string, boost::any>& msg) override;
    virtual int currentDataAccessPolicy() = 0;

    bool isDisabled() const { return disabled; }
    // Hands the input texture and metadata to the output unchanged; throws ErrorValue.
    void processIfDisabled();
    // One processing of a concrete node: a disabled node passes its input on, else `step` runs.
    // Any std::exception becomes an ErrorValue; a failure is logged as "Process failed: %s" and
    // thrown with "Processing failed in node %s.".
    void guardedProcess(const std::function<void()>& step);

protected:
    NodePortInTexture* inPort;
    NodePortOutTexture* outPort;
    bool disabled;
    bool canBeDisabled;
};

#endif
