#ifndef IMAGEPUMP_PROCESSORMETAGRAPH_H
#define IMAGEPUMP_PROCESSORMETAGRAPH_H

#include "ImagePump/ProcessorIpGraph.h"
#include "gpu/src/Gpu.h"
#include "gpu/src/thread/veloraCtxThread.h"

#include <boost/thread/mutex.hpp>

#include <atomic>
#include <memory>
#include <vector>

class TransitionNode;

// The processor the render manager runs: its nodes are meta nodes (CPU and, where the plug-in
// has one, GPU implementation), a transition node sits in every image connection that may cross
// between the two sides, and every frame runs with the processor's own OpenGL context current.
class ProcessorMetaGraph : public ProcessorIpGraph
{
public:
    // The context manager's key for this processor's context; never run as a thread.
    class ContextKey : public veloraCtxThread
    {
    public:
        explicit ContextKey(velora::Gpu& gpu) : veloraCtxThread(gpu) {}
        void repeatedTask() override {}
    };

    // gpu may be null: no context is requested or used and nodes are made for the CPU only.
    ProcessorMetaGraph(NodeFactory* nodeFactory, DataSourceFactory* dataSourceFactory,
                       ImageLuMaLuFactory* lumaluFactory, NodeParameterStore* parameterStore,
                       DataSourceParameterStore* dataSourceParameterStore, ScriptManager* scriptManager,
                       InputManager* inputManager, PerformanceMonitor* performanceMonitor,
                       FileOutputManager* fileOutputManager, NodeComHub* hub, Ravell::Alignment alignment,
                       const Kivo::Memory::MemAllocator& allocator, velora::Gpu* gpu);
    ~ProcessorMetaGraph() override;

    // Makes the context current in the calling thread, runs the frame, holds the thread while
    // paused, and releases the context again, so the worker and a synchronous caller can take turns.
    ErrorValue process(const ImageDefinition& request) override;
    ErrorValue createNode(const char* type, const char* name, bool& isRootNode, Node*& node) override;
    // Also removes the transition nodes that feed the deleted node.
    ErrorValue deleteNode(std::string type, std::string name) override;
    void freeResources() override;

    void pause();
    // One pause undone, or every pause with all.
    void resume(bool all);

    velora::Gpu* getGpu() const { return gpu; }
    const std::vector<TransitionNode*>& getTransitionNodes() const { return transitionNodes; }
    // "Transition" and child type "_" child name "_" in port.
    static ElementIdHashedString transitionId(const ElementIdHashedString& child, const std::string& inport);

protected:
    ErrorValue dispatchOutput(const ImageDefinition& request, const ErrorValue& frameResult,
                              const Graph::ProcessStatistic& statistic) override;
    ErrorValue internalConnectNodes(Node* child, Connection connection) override;
    ErrorValue internalDisconnectNodes(Node* child, Connection connection) override;
    bool internalInputChanged(Node* node) override;

private:
    void deleteTransitionNodes();
    // The device handed to node and transition creation: the GPU, or an unused one without GPU.
    velora::Gpu& device();
    // What was current in the calling thread before a frame (a viewer's context, say).
    struct CurrentContext
    {
        CurrentContext();
        void* display;
        unsigned long draw;
        unsigned long read;
        void* context;
    };
    // Releases this processor's native context `own` from the calling thread when it is still
    // current there, restoring the previous one.
    void releaseCurrentContext(const CurrentContext& previous, void* own);

    velora::Gpu* gpu;
    std::unique_ptr<velora::Gpu> unusedGpu;
    std::unique_ptr<ContextKey> contextKey;
    std::atomic<int> pauseCount;
    boost::mutex pauseMutex;
    // Held from making the context current to releasing it: a context is current in one thread only.
    boost::mutex contextMutex;
    std::vector<TransitionNode*> transitionNodes;
};

#endif
