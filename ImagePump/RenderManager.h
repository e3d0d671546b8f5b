#ifndef IMAGEPUMP_RENDERMANAGER_H
#define IMAGEPUMP_RENDERMANAGER_H

#include "DataSourcePlugins/DataSourcePluginManager.h"
#include "ImageLuMaLu/ImageLuMaLuFactory.h"
#include "ImageOutput/OsState.h"
#include "ImagePump/DataSourceFactory.h"
#include "ImagePump/DataSourceParameterStore.h"
#include "ImagePump/GraphInfo.h"
#include "ImagePump/NodeFactory.h"
#include "ImagePump/NodeParameterStore.h"
#include "ImagePump/NodeTypeInfo.h"
#include "ImagePump/PluginManager.h"
#include "ImagePump/Processor.h"
#include "ImagePump/ThreadPool.h"
#include "IpGraph/Graph.h"
#include "NodeCommunication/NodeComHub.h"
#include "Scripts/ScriptManager.h"
#include "foundation/ElementId.h"
#include "foundation/ErrorObject.h"
#include "foundation/ErrorValue.h"
#include "foundation/PerformanceSensor/PerformanceMonitor.h"

#include <boost/any.hpp>
#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/thread/mutex.hpp>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class DataSource;
class DataSourceV2;
class FileOutputManager;
class InputManager;
class MetaNode;
class Node;
class NodeStorageDispatcher;
class OutImageSequence;
class ProcessorMetaGraph;
class RenderOutputSignal;
class TiXmlHandle;
class veloraWindow;

namespace velora
{
class Gpu;
}

namespace Kivo
{
namespace Memory
{
class MemAllocator;
}
} // namespace Kivo

// The processing engine as its users hold it: loads the node plug-ins, keeps one graph processor
// per worker thread, applies every graph change to all of them, runs frames on the workers or in
// the caller's thread, and owns every engine object.
//
// Lock order: the engine mutex, then one processor's processing mutex at a time. Set-up
// (initPlugins, initialize, startThreadPool, settings, accessors) takes no lock.
class RenderManager : public ErrorObject
{
public:
    RenderManager();
    ~RenderManager() override;

    // Set-up and shut-down.
    ErrorValue initPlugins(const std::string& nodePluginDirectory, const std::string& dataSourcePluginDirectory);
    // Empties every graph, unloads the node plug-ins and loads them again.
    ErrorValue reloadPlugins(const std::string& nodePluginDirectory, const std::string& dataSourcePluginDirectory);
    void setGPUWindow(veloraWindow* window) { gpuWindow = window; }
    veloraWindow* getGPUWindow() const { return gpuWindow; }
    velora::Gpu* getGPU() const;
    void disableGpuSupport();
    // Adds count processors (one per future worker), using a copy of the allocator.
    ErrorValue initialize(int count, const Kivo::Memory::MemAllocator& allocator);
    ErrorValue startThreadPool();
    void stopProcessing();

    // Logging.
    void setLogFile(const std::string& path);
    void enableDebugLog(bool on);
    void silentMode(bool on);

    // The engine error state.
    ErrorValue getGlobalError() const;
    void resetGlobalError();
    void connectOnError(const boost::function1<void, ErrorValue>& subscriber);

    NodeParameterStore* getNodeParameterStore() { return &nodeParameterStore; }
    DataSourceParameterStore* getDataSourceParameterStore() { return &dataSourceParameterStore; }
    ScriptManager* getScriptManager() { return &scriptManager; }
    PerformanceMonitor* getPerformanceMonitor() { return &performanceMonitor; }
    InputManager* getInputManager() { return inputManager; }
    FileOutputManager* getFileOutputManager() { return fileOutputManager; }
    NodeComHub* getNodeComHub() { return &nodeComHub; }
    PluginManager* pluginManager() { return &plugins; }
    // In creation order; the render manager keeps ownership.
    const std::vector<Processor*>& getProcessors() const { return processors; }

    // Plug-in services.
    std::vector<NodeTypeInfo> getAvailableNodeTypes();
    ErrorValue setAllPluginsAttribute(const std::string& name, boost::any value);
    // A node outside every graph, owned by the caller.
    ErrorValue createNode(const std::string& type, const std::string& id, MetaNode*& node);
    // Released by the caller with closeDataSource.
    DataSource* openDataSource(const std::string& nodeType, const std::string& messageName,
                               const std::string& dataSourceName);
    void closeDataSource(DataSource* dataSource);

    // Graph operations: changes go to every processor in creation order, queries to the first.
    ErrorValue addNode(const std::string& type, const std::string& id);
    ErrorValue deleteNode(const std::string& type, const std::string& id);
    ErrorValue connectNodes(const NodeConnection& connection);
    ErrorValue disconnectNodes(const NodeConnection& connection);
    ErrorValue enslaveNode(const std::string& masterPort, const std::string& type, const std::string& id,
                           DataSourceV2* master);
    ErrorValue unslaveNode(const std::string& masterPort, const std::string& type, const std::string& id);
    ErrorValue addDataSource(const std::string& type, const std::string& id, const std::string& parameter,
                             const std::string& dataSourceName);
    ErrorValue executeNodeAction(const std::string& type, const std::string& id,
                                 const std::pair<std::string, boost::any>& action);
    ErrorValue setRenderTargets(const std::vector<std::string>& targets);
    // Forgets every stored node parameter and every render target in one engine edit, waiting
    // for the frames in progress: no frame runs a graph whose values are gone. The graphs stay
    // until the next setXmlData replaces them.
    ErrorValue clearParametersAndRenderTargets();
    void setCopyOnlyMode(bool on);
    void setMemoryUsageMode(Graph::MemoryUsage mode);
    void setUnknownNodeMsgIsError(bool on);
    ErrorValue setXmlData(const char* text);
    ErrorValue setXmlData(TiXmlHandle handle);
    // A new <ipgraph version="1.0"> element owned by the caller.
    TiXmlHandle createXmlData();
    Node* findNodeById(ElementIdHashedString id);
    std::vector<Node*> findNodesByType(const std::string& type);
    std::vector<ElementIdHashedString> getInputNodes();
    void getGraphInfo(GraphInfo& info);
    void plotGraph(const std::string& directory);

    // Frames and outputs.
    ErrorValue singleRun(const std::string& name, int frame, bool synchronous);
    ErrorValue preflight(const std::string& sequenceName, int frame, std::map<std::string, PreflightResult>& results);
    ErrorValue setRenderOutputGenerator(const std::vector<RenderOutputSignal*>& outputSignals);
    ErrorValue setOutImageSequence(const std::vector<boost::shared_ptr<OutImageSequence>>& sequences);
    ErrorValue imageInfo(const std::string& fileName, int& width, int& height, int& depth, std::string& type,
                         int decodeMethod);
    ErrorValue getAvailableParameterValues(const std::string& nodeId, const std::string& parameter,
                                           std::vector<std::string>& values, bool& available);

    // Public: owners call stopOnError directly.
    std::string thumbnailDirectory;
    int thumbnailMaxPixels;

private:
    RenderManager(const RenderManager&) = delete;
    RenderManager& operator=(const RenderManager&) = delete;

    ErrorValue loadNodePlugins(const std::string& directory);
    ProcessorMetaGraph* processorAt(size_t index) const;
    // Runs op on every processor under its processing mutex; stops at the first error.
    template <typename Op>
    ErrorValue forEachProcessor(Op op, size_t& failedAt);
    ErrorValue parseIntoProcessors(TiXmlHandle handle);

    OsState errorState;
    PluginManager plugins;
    NodeFactory nodeFactory;
    DataSourcePluginManager dataSourcePlugins;
    DataSourceFactory dataSourceFactory;
    ImageLuMaLuFactory lumaluFactory;
    NodeParameterStore nodeParameterStore;
    NodeStorageDispatcher* storageDispatcher;
    DataSourceParameterStore dataSourceParameterStore;
    PerformanceMonitor performanceMonitor;

public:
    ThreadPool threadPool;

private:
    std::vector<Processor*> processors;
    NodeComHub nodeComHub;
    InputManager* inputManager;
    FileOutputManager* fileOutputManager;
    ScriptManager scriptManager;
    veloraWindow* gpuWindow;
    bool gpuSupport;
    Kivo::Memory::MemAllocator* allocator;
    // Handed to node creation without GPU window; nodes are then made for the CPU only.
    std::unique_ptr<velora::Gpu> unusedGpu;
    boost::mutex engineMutex;
};

#endif
