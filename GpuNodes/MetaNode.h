#ifndef GPUNODES_METANODE_H
#define GPUNODES_METANODE_H

#include "IpGraph/Node.h"

#include <string>
#include <vector>

class InputManagerInterface;
class NodeComChannel;

namespace MetaNodeMessages
{
// std::string "cpu" or "gpu": switches the active implementation.
extern const char* const msgSetRenderMode;
} // namespace MetaNodeMessages

// One node type held as a CPU and a GPU implementation, of which one is active. Ports, processing
// and actions go to the active one; ordinary messages reach both, so either can take over at once.
class MetaNode : public Node
{
public:
    enum RenderMode : int
    {
        RenderNone = 0,
        RenderCpu = 1,
        RenderGpu = 2
    };

    // Takes ownership of both (either may be null); the implementations' ports name this node.
    MetaNode(const ElementIdHashedString& id, Node* cpu, Node* gpu);
    ~MetaNode() override;

    bool onCpu() const { return renderMode == RenderCpu; }
    bool onGpu() const { return renderMode == RenderGpu; }
    bool cpuImplExists() const { return cpuImpl != nullptr; }
    bool gpuImplExists() const { return gpuImpl != nullptr; }
    RenderMode getRenderMode() const { return renderMode; }
    Node* cpuImplementation() const { return cpuImpl; }
    Node* gpuImplementation() const { return gpuImpl; }

    // The port of the implementation the mode selects (RenderCpu: CPU, else GPU); null when absent.
    NodePortIn* getInPort(const std::string& name, RenderMode mode);
    NodePortOut* getOutPort(const std::string& name, RenderMode mode);

    std::vector<Edge> getInternalConnections() override;
    void process(NodePortOut* port, RenderState* state) override;
    NodePortOut* getOutPort(const std::string& name) override;
    NodePortIn* getInPort(const std::string& name) override;
    void setDirty() override;
    ErrorValueTyped<MsgReturnType> receiveMsg(const std::pair<std::string, boost::any>& msg) override;
    ErrorValue executeAction(const std::pair<std::string, boost::any>& msg) override;
    // The implementations' ports already name this node.
    void reparentPorts(Node* node) override;
    virtual void setFileOutputManager(FileOutputManager* manager);

    void setPerformanceMonitor(PerformanceMonitor* monitor);
    void setComChannel(NodeComChannel* channel);
    // Hands the input manager to each implementation that is a source node; true when one is.
    bool setInputManager(InputManagerInterface* manager);
    // The active implementation's inputChanged; throws when it is no source node.
    bool inputChanged();
    // True when the graph must recompute data (see receiveMsg's dirty flag).
    bool setRenderMode(RenderMode mode);
    RenderMode renderModeToEnum(const std::string& text) const;

private:
    MetaNode(const MetaNode&) = delete;
    MetaNode& operator=(const MetaNode&) = delete;

    // The active implementation for ports and processing; throws when it is absent.
    Node* active(const char* what);

    Node* cpuImpl;
    Node* gpuImpl;
    RenderMode renderMode;
};

#endif
