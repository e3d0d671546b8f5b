// Set-up, plug-ins, processors, logging and tear-down of the render manager.

#include "ImagePump/RenderManager.h"

#include "DataSourcePlugins/DataSource.h"
#include "GpuNodes/MetaNode.h"
#include "ImageInput/InputManager.h"
#include "ImageOutput/FileOutputManager.h"
#include "ImagePump/NodeStorageDispatcher.h"
#include "ImagePump/ProcessorMetaGraph.h"
#include "foundation/BasicLogger.h"
#include "foundation/KivoMem/ManagedMemAllocator.h"
#include "foundation/KivoMem/MemoryManager.h"
#include "foundation/LoggerSingleton.h"
#include "gpu/src/Gpu.h"
#include "gpu/src/app/veloraWindow.h"

#include <boost/thread/locks.hpp>

// Assembles the engine, starts and stops its workers, and serves plug-in requests that lie outside
// any graph. The GPU question has to be settled first, by setGPUWindow or disableGpuSupport,
// because initialize refuses to go on otherwise; startThreadPool comes after initialize, since the
// pool is started on the processors made there. The thread pool and the file output manager are
// both built on the same errorState, which the global error methods read, clear and subscribe to.
// Methods that need a GPU ask getGPU and must cope with null.
RenderManager::RenderManager()
    : ErrorObject(ErrorObject::Plain, "RenderManager"), thumbnailMaxPixels(0), nodeFactory(plugins),
      dataSourceFactory(dataSourcePlugins), nodeParameterStore(&nodeFactory),
      storageDispatcher(new NodeStorageDispatcher(&nodeParameterStore)), threadPool(&errorState),
      nodeComHub(storageDispatcher), inputManager(new InputManager(&performanceMonitor)),
      fileOutputManager(new FileOutputManager(&errorState)), gpuWindow(nullptr), gpuSupport(true),
      allocator(new Kivo::Memory::ManagedMemAllocator()), unusedGpu(new velora::Gpu())
{
    gpuWindow = nullptr;
    // This is only the starting value: threadPool is public, so an owner can change it later.
    threadPool.stopOnError(true);
}

RenderManager::~RenderManager()
{
    // The workers run the processors deleted below, so they have to end first; the queued saves
    // are dropped next.
    threadPool.shutDown();
    fileOutputManager->purgeQueue();
    // Each processor was given pointers to the input manager, the file output manager and the
    // stores, and a reference to the allocator, so the processors must go before any of these.
    for (Processor* p : processors)
        delete p;
    processors.clear();
    Kivo::Memory::MemoryManager::instance().freeMemory(true);
    delete inputManager;
    inputManager = nullptr;
    delete fileOutputManager;
    fileOutputManager = nullptr;
    delete allocator;
    allocator = nullptr;
    delete storageDispatcher;
    storageDispatcher = nullptr;
}

// The cast holds because initialize is the only place that fills the vector, and it adds nothing
// but ProcessorMetaGraph objects. The index is not checked.
ProcessorMetaGraph* RenderManager::processorAt(size_t index) const
{
    return static_cast<ProcessorMetaGraph*>(processors[index]);
}

// Null means CPU only. ProcessorMetaGraph accepts that, while createNode needs a reference and
// falls back to unusedGpu.
velora::Gpu* RenderManager::getGPU() const
{
    return gpuWindow ? gpuWindow->gpu() : nullptr;
}

// Must be called before initialize to have an effect there: the flag is what lifts the demand for
// a window.
void RenderManager::disableGpuSupport()
{
    gpuSupport = false;
    nodeFactory.disableGpuSupport();
}

// Loading can succeed as a call and still report texts. Any text turns the result into an error:
// with two texts the first becomes the error and the second is appended, hence the loop from 1.
ErrorValue RenderManager::loadNodePlugins(const std::string& directory)
{
    std::vector<std::string> texts;
    ErrorValue result = plugins.loadPlugins(directory, texts);
    if (result.isError())
        return result.propagate("Error loading IP plugins");
    if (!texts.empty())
    {
        // Texts of plug-in files are plain text, never formats.
        result.setError(texts.front());
        for (size_t i = 1; i < texts.size(); ++i)
            result.propagate("%s", texts[i].c_str());
    }
    return result;
}

// Data source plug-ins load first, and an error there returns before any node plug-in is loaded.
// An empty data source directory means both kinds share the node directory.
ErrorValue RenderManager::initPlugins(const std::string& nodePluginDirectory,
                                      const std::string& dataSourcePluginDirectory)
{
    ErrorValue result = dataSourcePlugins.loadPlugins(dataSourcePluginDirectory.empty() ? nodePluginDirectory
                                                                                        : dataSourcePluginDirectory);
    if (result.isError())
        return result.propagate("Error loading DataSource plugins");
    return loadNodePlugins(nodePluginDirectory);
}

// Only node plug-ins are reloaded; the data source directory is ignored. The graphs stay empty
// afterwards, also when unloading fails, until new XML is set.
ErrorValue RenderManager::reloadPlugins(const std::string& nodePluginDirectory, const std::string&)
{
    boost::lock_guard<boost::mutex> lock(engineMutex);
    for (size_t i = 0; i < processors.size(); ++i)
    {
        boost::lock_guard<boost::mutex> processing(processors[i]->getProcessingMutex());
        std::vector<std::string> ignored;
        // A null element empties the graph. This must precede unloadPlugins, because the nodes run
        // code that lives in the plug-ins.
        processorAt(i)->parseXml(nullptr, ignored);
    }
    ErrorValue result = plugins.unloadPlugins();
    if (result.isError())
        return result;
    return loadNodePlugins(nodePluginDirectory);
}

// If a constructor throws, the processors already made stay in the list: with a count of 4 and a
// failure on the third, two remain and the destructor frees them.
ErrorValue RenderManager::initialize(int count, const Kivo::Memory::MemAllocator& newAllocator)
{
    delete allocator;
    allocator = newAllocator.newAllocator();
    if (gpuSupport && !gpuWindow)
        return ErrorValue("GPU window has not been set.");
    try
    {
        for (int i = 0; i < count; ++i)
            processors.push_back(new ProcessorMetaGraph(&nodeFactory, &dataSourceFactory, &lumaluFactory,
                                                        &nodeParameterStore, &dataSourceParameterStore, &scriptManager,
                                                        inputManager, &performanceMonitor, fileOutputManager,
                                                        &nodeComHub, Ravell::Alignment(), *allocator, getGPU()));
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Error initializing OpenGL");
    }
    return ErrorValue();
}

ErrorValue RenderManager::startThreadPool()
{
    threadPool.start(processors);
    return ErrorValue();
}

// The error state is reset last because both the workers and the save queue can still write to it
// while they are being ended.
void RenderManager::stopProcessing()
{
    threadPool.shutDown();
    fileOutputManager->purgeQueue();
    // The errors of the frames and saves the stop ended belong to no later request.
    errorState.resetError();
}

void RenderManager::setLogFile(const std::string& path)
{
    LoggerSingleton::addFileModule(path.c_str(), true, 50, 10000000);
}

void RenderManager::enableDebugLog(bool on)
{
    LoggerSingleton::Instance()->enableLogDbg(on);
}

void RenderManager::silentMode(bool on)
{
    BasicLogger* logger = LoggerSingleton::Instance();
    if (on)
    {
        logger->enableAll(false);
        return;
    }
    // Leaving silent mode switches on all four levels, debug included, so a wish for no debug
    // output has to be repeated with enableDebugLog(false) afterwards.
    logger->enableLogErr(true);
    logger->enableLogWar(true);
    logger->enableLogMsg(true);
    logger->enableLogDbg(true);
}

ErrorValue RenderManager::getGlobalError() const
{
    return errorState.getError();
}

void RenderManager::resetGlobalError()
{
    errorState.resetError();
}

void RenderManager::connectOnError(const boost::function1<void, ErrorValue>& subscriber)
{
    errorState.connect(subscriber);
}

std::vector<NodeTypeInfo> RenderManager::getAvailableNodeTypes()
{
    // A temporary factory over the same plug-ins, which has not been told of disableGpuSupport as
    // the member nodeFactory may have been.
    NodeFactory factory(plugins);
    return factory.getAvailableNodeTypes();
}

ErrorValue RenderManager::setAllPluginsAttribute(const std::string& name, boost::any value)
{
    return plugins.setAllPluginsAttribute(name, value);
}

ErrorValue RenderManager::createNode(const std::string& type, const std::string& id, MetaNode*& node)
{
    velora::Gpu* gpu = getGPU();
    ErrorValue result =
        nodeFactory.createMetaNode(type, id, gpu ? *gpu : *unusedGpu, Ravell::Alignment(), allocator, node);
    if (result.isError())
        logError("createNode: %s", result.getMsg().c_str());
    return result;
}

// The type and message name select what is created; dataSourceName only selects the stored
// settings, which are sent to the new source before the caller sees it. Returns null, with nothing
// sent, when the factory makes no source.
DataSource* RenderManager::openDataSource(const std::string& nodeType, const std::string& messageName,
                                          const std::string& dataSourceName)
{
    DataSource* source = dataSourceFactory.createDataSource(nodeType, messageName);
    if (source)
        for (const auto& setting : dataSourceParameterStore.getParametersForDataSource(dataSourceName))
            source->sendMessage(setting.first, setting.second);
    return source;
}

// Accepts null, so the result of a failed openDataSource can be passed on unchecked.
void RenderManager::closeDataSource(DataSource* dataSource)
{
    if (dataSource)
        dataSourceFactory.releaseDataSource(dataSource);
}
