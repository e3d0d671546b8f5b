/*
 * Runs a graph of image nodes whose work can be done on the CPU, the GPU or both, and puts a
 * transition node into a connection where an image has to cross from one side to the other. Nodes
 * are created and checked first, then connected, then process() computes a frame with this
 * processor's OpenGL context made current and gives the thread its earlier context back.
 * dispatchOutput() turns the render targets' results into render output, files, thumbnails or
 * preflight sizes, and with a GPU it needs that context current. The graph refers to transition
 * nodes by raw pointer while transitionNodes owns them, so they must leave the graph before they
 * are deleted.
 */
#include "ImagePump/ProcessorMetaGraph.h"

#include "FileIo/Jpeg/OstraImgWriteFileOpJpeg.h"
#include "GpuNodes/MetaNode.h"
#include "GpuNodes/NodePortTexture.h"
#include "GpuNodes/TransitionNode.h"
#include "ImageInput/InputManager.h"
#include "ImageOutput/ImageDefinition.h"
#include "ImageOutput/OutImages.h"
#include "ImageOutput/OutputGenerator.h"
#include "ImagePump/NodeFactory.h"
#include "IpGraph/NodePortImg.h"
#include "OstraIP/OstraMatrixIP_Utils.h"
#include "RenderOutput/RenderOutputFactory.h"
#include "RenderOutput/RenderOutputSet.h"
#include "RenderOutput/RenderOutputSignal.h"
#include "Scripts/JobScriptRunner.h"
#include "Scripts/ScriptManager.h"
#include "foundation/HighPerfTimer.h"
#include "foundation/KivoMem/MemAllocator.h"
#include "foundation/kivoutil.h"
#include "gpu/src/context/veloraContextManager.h"

#include <GL/glew.h>
#include <GL/glx.h>

#include <boost/thread/locks.hpp>

#include <algorithm>

namespace
{
const char* const notMetaNode =
    "Internal error: Node of type '%s' is not of type MetaNode. If you have more in or out ports in your node than "
    "the base class provides, you have to reimplement Node::reparentPorts() and reparent your own ports and call "
    "reparentPorts() of your base class.";

// A null node fails the cast just like a node of the wrong type, so both end in the same throw;
// the null case prints an empty type name. The connect and disconnect methods catch this
// ErrorValue and return it.
MetaNode* asMetaNode(Node* node)
{
    MetaNode* meta = dynamic_cast<MetaNode*>(node);
    if (!meta)
        throw ErrorValue(notMetaNode, node ? node->getId().type().c_str() : "");
    return meta;
}

// A null port counts as not matching, so the caller then decides against a transition.
bool isPortOfType(NodePortOut* port, DataType::Type type)
{
    return port && port->getDataType() == DataType(type, DataType::Invalid);
}
} // namespace

ProcessorMetaGraph::ProcessorMetaGraph(NodeFactory* nodeFactory, DataSourceFactory* dataSourceFactory,
                                       ImageLuMaLuFactory* lumaluFactory, NodeParameterStore* parameterStore,
                                       DataSourceParameterStore* dataSourceParameterStore, ScriptManager* scriptManager,
                                       InputManager* inputManager, PerformanceMonitor* performanceMonitor,
                                       FileOutputManager* fileOutputManager, NodeComHub* hub,
                                       Ravell::Alignment alignment, const Kivo::Memory::MemAllocator& allocator,
                                       velora::Gpu* gpu)
    : ProcessorIpGraph(nodeFactory, dataSourceFactory, lumaluFactory, parameterStore, dataSourceParameterStore,
                       scriptManager, inputManager, performanceMonitor, fileOutputManager, hub, alignment, allocator),
      gpu(gpu), pauseCount(0)
{
    // Without a GPU there is no context key and no context request, just a placeholder device, so
    // that device() can still hand out a reference.
    if (!gpu)
    {
        unusedGpu.reset(new velora::Gpu());
        return;
    }
    // The address of this key is what the context manager gets for requesting, using and releasing
    // the context, so the key has to live until the destructor has released it.
    contextKey.reset(new ContextKey(*gpu));
    if (gpu->contextManager())
    {
        logDebug("ctor: (MetaGraph) Requesting OpenGL context");
        // A failed request is logged and construction goes on; process() checks again through
        // useContext() before each frame.
        ErrorValue e = gpu->contextManager()->requestContext(contextKey.get());
        if (e.isError())
            logDebug("ctor: (MetaGraph) %s", e.getMsg().c_str());
    }
}

ProcessorMetaGraph::~ProcessorMetaGraph()
{
    if (gpu && gpu->contextManager())
    {
        logDebug("dtor: (MetaGraph) Releasing OpenGL context");
        ErrorValue e = gpu->contextManager()->releaseContext(contextKey.get());
        if (e.isError())
            logError("dtor: (MetaGraph) %s", e.getMsg().c_str());
    }
    // The graph is emptied before the transitions it points to are deleted. These are the same
    // steps as in freeResources(), with the base class called by its qualified name.
    graph.clear();
    deleteTransitionNodes();
    ProcessorIpGraph::freeResources();
}

// The constructor leaves either gpu or unusedGpu set, so the reference is valid in both cases.
// Nodes and transitions take their device from here.
velora::Gpu& ProcessorMetaGraph::device()
{
    return gpu ? *gpu : *unusedGpu;
}

// The id can be rebuilt from the child and its inport alone, which is how connect, disconnect and
// delete find a transition without a separate map. Child type "Blur", name "b1" and inport "in"
// give type "Transition" and name "Blur_b1_in".
ElementIdHashedString ProcessorMetaGraph::transitionId(const ElementIdHashedString& child, const std::string& inport)
{
    return ElementIdHashedString("Transition", child.type() + "_" + child.name() + "_" + inport);
}

// Records what the calling thread has current at the moment of construction, so it must be built
// before useContext() changes that.
ProcessorMetaGraph::CurrentContext::CurrentContext()
    : display(glXGetCurrentDisplay()), draw(glXGetCurrentDrawable()), read(glXGetCurrentReadDrawable()),
      context(glXGetCurrentContext())
{
}

// Undoes the useContext() call of process(). It does nothing when no own context was obtained, or
// when some other context has become current in the meantime, as that one is not ours to take
// away.
void ProcessorMetaGraph::releaseCurrentContext(const CurrentContext& previous, void* own)
{
    if (!gpu || !own)
        return;
    GLXContext current = glXGetCurrentContext();
    if (current != static_cast<GLXContext>(own))
        return;
    // A context is current in one thread at a time: the worker and a synchronous caller take
    // turns, so the context must be current in no thread between frames, and the caller gets
    // back what it had current. The main context goes back through the context manager, which
    // keeps the toolkit's record of the thread's current context right.
    veloraContextManager* manager = gpu->contextManager();
    // The shortcut counts only if the main context really is current afterwards; if the manager
    // reports an error or another context ends up current, the direct GLX call below does the
    // restoring.
    if (previous.context && previous.context != own && manager && previous.context == manager->getContext(nullptr) &&
        !manager->useContext(nullptr).isError() && glXGetCurrentContext() == previous.context)
        return;
    // If the thread already had our own context current on entry, it is not restored but detached
    // below, since it must not stay bound to any thread between frames.
    if (previous.context && previous.context != own && previous.display)
        glXMakeContextCurrent(static_cast<Display*>(previous.display), previous.draw, previous.read,
                              static_cast<GLXContext>(previous.context));
    else
        glXMakeContextCurrent(glXGetCurrentDisplay(), 0, 0, nullptr);
}

ErrorValue ProcessorMetaGraph::process(const ImageDefinition& request)
{
    // Held for the whole frame, including the wait for a pause to end, so a second caller of
    // process() blocks until the first has returned.
    boost::lock_guard<boost::mutex> contextLock(contextMutex);
    const CurrentContext previous;
    // The native context that useContext made current: this processor's, whichever manager
    // made it (the toolkit's manager keeps its contexts to itself).
    void* own = nullptr;
    logDebug("process: (MetaGraph) Processing image number %d", request.jobFrame);
    if (gpu)
    {
        logDebug("process: (MetaGraph) Using OpenGL context");
        ErrorValue e = gpu->contextManager() ? gpu->contextManager()->useContext(contextKey.get())
                                             : ErrorValue("No context manager");
        if (e.isError())
            return e;
        own = glXGetCurrentContext();
        if (!own)
            return ErrorValue("The processor's OpenGL context could not be made current in this thread.");
    }
    logDebug("process: (MetaGraph) Calling ProcessorIpGraph::process");
    ErrorValue result;
    // An exception must not leave our context bound to this thread, or the next frame on another
    // thread could not make it current. The context goes back first, then the exception travels
    // on; the pause wait is skipped.
    try
    {
        result = ProcessorIpGraph::process(request);
    }
    catch (...)
    {
        releaseCurrentContext(previous, own);
        throw;
    }
    logDebug("process: (MetaGraph) Let's see if i should pause...");
    // Pausing takes effect here, after the frame has been computed and before its result is
    // returned. The count is polled every millisecond, with the context still current and
    // contextMutex still held.
    while (pauseCount > 0)
        Kivo::sleepMs(1);
    logDebug("process: (MetaGraph) Happily resuming processing...");
    releaseCurrentContext(previous, own);
    return result;
}

// Returns at once and does not wait for a running frame. Calls are counted: after two pause()
// calls it takes two resume(false) calls or one resume(true) to go on.
void ProcessorMetaGraph::pause()
{
    boost::lock_guard<boost::mutex> lock(pauseMutex);
    ++pauseCount;
}

// Takes back one pause, or all of them if asked. From a count of 3, resume(false) leaves 2 and
// resume(true) leaves 0. A call without a pending pause is ignored, so the count cannot drop below
// zero.
void ProcessorMetaGraph::resume(bool all)
{
    boost::lock_guard<boost::mutex> lock(pauseMutex);
    if (pauseCount > 0)
    {
        --pauseCount;
        if (all && pauseCount > 0)
            pauseCount = 0;
    }
}

// Builds the node, verifies its ports and registers it in nodes. On each error path the node is
// destroyed and the output pointer stays null, so the caller has nothing to clean up.
ErrorValue ProcessorMetaGraph::createNode(const char* type, const char* name, bool& isRootNode, Node*& node)
{
    isRootNode = false;
    node = nullptr;
    MetaNode* meta = nullptr;
    ErrorValue e = nodeFactory->createMetaNode(type, name, device(), alignment, allocator.get(), meta);
    // The factory may report an error after having set the pointer; deleting is harmless if it is
    // still null.
    if (e.isError())
    {
        delete meta;
        return e;
    }
    // Owns the node through the checks below, so an early return destroys it. Ownership is given
    // up just before the node is registered.
    std::unique_ptr<MetaNode> owned(meta);
    const NodeTypeInfo info = nodeFactory->getNodeInfo(type);
    // Each port the type declares must be reachable through the MetaNode and be owned by it. A
    // port that still belongs to another node was not moved by reparentPorts(). A lookup that
    // throws is treated like a missing port, so both give the same message.
    for (const std::string& port : info.inPorts)
    {
        NodePortIn* p = nullptr;
        try
        {
            p = meta->getInPort(port);
        }
        catch (const ErrorValue&)
        {
        }
        if (!p || p->owner != meta)
            return ErrorValue("Inport '%s' of node type '%s' has not been reparented. Implement Node::reparentPorts().",
                              port.c_str(), type);
    }
    for (const std::string& port : info.outPorts)
    {
        NodePortOut* p = nullptr;
        try
        {
            p = meta->getOutPort(port);
        }
        catch (const ErrorValue&)
        {
        }
        if (!p || p->owner != meta)
            return ErrorValue(
                "Outport '%s' of node type '%s' has not been reparented. Implement Node::reparentPorts().",
                port.c_str(), type);
    }

    const ElementIdHashedString id(type, name);
    // The key is made of type and name, so the same name under another type is accepted. A
    // duplicate is rejected before anything is registered, and the new node is destroyed on
    // return.
    if (nodes.count(id))
        return ErrorValue("Node ID '%s' is not unique", name);
    meta->setPerformanceMonitor(performanceMonitor);
    meta->setFileOutputManager(fileOutputManager);
    meta->setComChannel(&channel);
    // The node itself tells, through this return value, whether it is a root node; the answer goes
    // to the caller and into the node's entry.
    isRootNode = meta->setInputManager(inputManager);
    owned.release();
    nodes[id] = new NodeProperty(type, meta, isRootNode);
    insertDefaultNodeParameterValues(id);
    node = meta;
    return ErrorValue();
}

ErrorValue ProcessorMetaGraph::deleteNode(std::string type, std::string name)
{
    const ElementIdHashedString id(type, name);
    NodeProperty* entry = findEntry(id);
    bool isTarget = false;
    // A render target skips the removal of transitions below and goes to the base class with its
    // connections as they are.
    for (const RenderTarget& t : renderTargets)
        if (t.node && entry && t.node == entry->node)
            isTarget = true;
    if (entry && !isTarget)
    {
        // The transitions in front of the node's in ports are named after it and would stay.
        for (const Connection& c : entry->connections)
        {
            Node* transition = graph.findNode(transitionId(id, c.inport));
            if (transition && dynamic_cast<TransitionNode*>(transition))
                internalDisconnectNodes(entry->node, c);
        }
    }
    return ProcessorIpGraph::deleteNode(type, name);
}

// Connects the parent's outport to the child's inport, either directly or through a new transition
// node. Errors thrown on the way, including those of asMetaNode(), become the return value.
ErrorValue ProcessorMetaGraph::internalConnectNodes(Node* child, Connection connection)
{
    try
    {
        logDebug("connectNodes: Node '%s' inport '%s' is connected to node '%s' outport '%s'",
                 child->getId().asText().c_str(), connection.inport.c_str(), connection.parent.asText().c_str(),
                 connection.outport.c_str());
        const ElementIdHashedString tid = transitionId(child->getId(), connection.inport);
        Node* existing = graph.findNode(tid);
        // A transition under this id means the inport was not disconnected properly; a second one
        // would have the same id and later lookups could not tell them apart.
        if (existing && dynamic_cast<TransitionNode*>(existing))
            throw ErrorValue("internal error: Found leftover TransitionNode '%s'", tid.asText().c_str());
        MetaNode* childMeta = asMetaNode(child);
        MetaNode* parentMeta = asMetaNode(findNode(connection.parent));

        // A transition is needed for an Image port going from a CPU parent to a GPU child, or a
        // Texture port going the other way. CPU-only to CPU-only meets neither condition and is
        // connected directly, as are ports of other data types. The first branch wins if it
        // applies: when both nodes have both implementations, just the CPU port's type is looked
        // at.
        bool needed = false;
        if (parentMeta->cpuImplExists() && childMeta->gpuImplExists())
            needed = isPortOfType(parentMeta->getOutPort(connection.outport, MetaNode::RenderCpu), DataType::Image);
        else if (parentMeta->gpuImplExists() && childMeta->cpuImplExists())
            needed = isPortOfType(parentMeta->getOutPort(connection.outport, MetaNode::RenderGpu), DataType::Texture);

        if (needed)
        {
            logDebug("connectNode: Inserting transition node in between");
            // The transition belongs to this pointer until both graph edges exist.
            std::unique_ptr<TransitionNode> transition(
                new TransitionNode(tid, device(), childMeta, parentMeta, alignment, *allocator));
            graph.connect(parentMeta, connection.outport, transition.get(), "in");
            try
            {
                graph.connect(transition.get(), "out", childMeta, connection.inport);
            }
            catch (...)
            {
                // The first edge is already in the graph, and the rethrow destroys the transition.
                // Edge and node are therefore taken out first, or the graph would keep a pointer
                // to freed memory.
                graph.disconnect(parentMeta, connection.outport, transition.get(), "in");
                graph.deleteNode(transition.get());
                throw;
            }
            // From here transitionNodes is the owner, and the transition is deleted by
            // internalDisconnectNodes() or deleteTransitionNodes().
            TransitionNode* t = transition.release();
            transitionNodes.push_back(t);
            // Besides the graph edges, the ports of the separate CPU and GPU implementations are
            // linked, for those implementations that exist. The transition reads from the parent's
            // ports, and the child's ports get the transition's "out" as their parent.
            if (parentMeta->gpuImplExists())
                t->getInPort("in", MetaNode::RenderGpu)
                    ->setParentPort(parentMeta->getOutPort(connection.outport, MetaNode::RenderGpu));
            if (parentMeta->cpuImplExists())
                t->getInPort("in", MetaNode::RenderCpu)
                    ->setParentPort(parentMeta->getOutPort(connection.outport, MetaNode::RenderCpu));
            // One implementation of the child may lack this inport, so a null port is skipped.
            if (childMeta->gpuImplExists())
                if (NodePortIn* in = childMeta->getInPort(connection.inport, MetaNode::RenderGpu))
                    in->setParentPort(t->getOutPort("out", MetaNode::RenderGpu));
            if (childMeta->cpuImplExists())
                if (NodePortIn* in = childMeta->getInPort(connection.inport, MetaNode::RenderCpu))
                    in->setParentPort(t->getOutPort("out", MetaNode::RenderCpu));
        }
        else
        {
            graph.connect(parentMeta, connection.outport, childMeta, connection.inport);
            // A direct GPU link needs a GPU implementation at both ends; with just one there is no
            // second port to join.
            if (childMeta->gpuImplExists() && parentMeta->gpuImplExists())
                if (NodePortIn* in = childMeta->getInPort(connection.inport, MetaNode::RenderGpu))
                    in->setParentPort(parentMeta->getOutPort(connection.outport, MetaNode::RenderGpu));
        }
    }
    catch (const ErrorValue& e)
    {
        return e;
    }
    return ErrorValue();
}

// Reverses internalConnectNodes(). Whether a transition was inserted is found out by looking up
// its id, not by repeating the decision made when connecting.
ErrorValue ProcessorMetaGraph::internalDisconnectNodes(Node* child, Connection connection)
{
    try
    {
        logDebug("disconnectNodes: Node '%s' inport '%s' gets disconnected from node '%s' outport '%s'",
                 child->getId().asText().c_str(), connection.inport.c_str(), connection.parent.asText().c_str(),
                 connection.outport.c_str());
        logDebug("disconnectNode: Removing transition node in between");
        MetaNode* childMeta = asMetaNode(child);
        Node* parent = findNode(connection.parent);
        Node* found = graph.findNode(transitionId(child->getId(), connection.inport));
        // The cast gives null both when nothing was found and when the node found is no
        // transition; either way the connection is treated as a direct one.
        TransitionNode* transition = dynamic_cast<TransitionNode*>(found);
        if (transition)
        {
            graph.disconnect(parent, connection.outport, transition, "in");
            graph.disconnect(transition, "out", childMeta, connection.inport);
            // The child's ports still point at the transition's "out" ports and must be cleared
            // before the transition is deleted.
            if (childMeta->cpuImplExists())
                if (NodePortIn* in = childMeta->getInPort(connection.inport, MetaNode::RenderCpu))
                    in->setParentPort(nullptr);
            if (childMeta->gpuImplExists())
                if (NodePortIn* in = childMeta->getInPort(connection.inport, MetaNode::RenderGpu))
                    in->setParentPort(nullptr);
            graph.deleteNode(transition);
            // Without this, deleteTransitionNodes() would delete the same node a second time.
            transitionNodes.erase(std::remove(transitionNodes.begin(), transitionNodes.end(), transition),
                                  transitionNodes.end());
            delete transition;
        }
        else
        {
            graph.disconnect(parent, connection.outport, childMeta, connection.inport);
        }
    }
    catch (const ErrorValue& e)
    {
        return e;
    }
    return ErrorValue();
}

// Unlike in the connect and disconnect methods, the ErrorValue thrown for a node that is no
// MetaNode is not caught here and reaches the caller.
bool ProcessorMetaGraph::internalInputChanged(Node* node)
{
    return asMetaNode(node)->inputChanged();
}

// The caller must have emptied the graph before. Clearing the list makes a repeated call harmless,
// as when freeResources() is followed by the destructor.
void ProcessorMetaGraph::deleteTransitionNodes()
{
    for (TransitionNode* t : transitionNodes)
        delete t;
    transitionNodes.clear();
}

void ProcessorMetaGraph::freeResources()
{
    // The graph lets go of the transitions before they are destroyed.
    graph.clear();
    deleteTransitionNodes();
    ProcessorIpGraph::freeResources();
}

// Visits the render targets one by one, collects what each has produced, and after the loop sends
// one render output set and generates the output files. In preflight mode it records image sizes
// instead of storing images or writing files, though render output is still sent.
ErrorValue ProcessorMetaGraph::dispatchOutput(const ImageDefinition& request, const ErrorValue& frameResult,
                                              const Graph::ProcessStatistic& statistic)
{
    // Waits until the GPU has completed the commands issued so far, so the textures handed on
    // below hold finished results.
    if (gpu)
        glFinish();
    RenderOutputSet outputs(request.jobFrame, frameResult, statistic);
    OutImages images;
    ErrorValue status;
    bool imagesCollected = false;
    RenderOutputFactory factory;

    for (const RenderTarget& t : renderTargets)
    {
        MetaNode* meta = dynamic_cast<MetaNode*>(t.node);
        if (!meta)
            return ErrorValue().setError(request.jobFrame,
                                         "internal error: Expected a MetaNode for generating output from");
        NodePortOut* port = nullptr;
        try
        {
            // A lookup that throws ends the dispatch with an error naming the target, while a null
            // port merely skips that target.
            port = meta->getOutPort(t.port);
        }
        catch (const ErrorValue& e)
        {
            return ErrorValue(e).propagate(request.jobFrame, "Error in render target %s", t.asText().c_str());
        }
        if (!port)
            continue;
        // Done before the branches below, so it applies to preflight and to CPU and GPU ports
        // alike. A null from the factory means there is nothing to add for this port.
        if (renderOutput)
        {
            Kivo::HighPerfTimer timer;
            timer.cleartime();
            if (RenderOutput* output = factory.create(port))
                outputs.add(output);
            logDebug("dispatchOutput: BENCH factory creating output %.2f ms", timer.diff_msec());
        }
        // Node "scale" with port "out" gives the key "scale.out", used for both preflight results
        // and output images.
        const std::string key = meta->getId().name() + "." + port->id.name();
        NodePortOutImg* imagePort = dynamic_cast<NodePortOutImg*>(port);
        NodePortOutTexture* texturePort = dynamic_cast<NodePortOutTexture*>(port);
        // The side the node ran on and the kind of its port must agree. A target matching neither
        // branch adds no image, thumbnail or preflight size.
        if (!meta->onGpu() && imagePort)
        {
            Ravell::img<unsigned short>& image = imagePort->getImg();
            if (request.preflight)
            {
                PreflightResult r;
                // The first plane can be asked for its size only if there is one; an empty image
                // is recorded with 0 channels.
                if (image.m_dc > 0)
                {
                    r.width = static_cast<int>(image.m_planes[0].DX());
                    r.height = static_cast<int>(image.m_planes[0].DY());
                }
                r.channels = static_cast<int>(image.m_dc);
                preflightResults[key] = r;
                continue;
            }
            if (outputGenerator)
            {
                images.setImg(key, image, *port->getMetaData());
                // The frame result is the same for each target, so a failed frame leaves this
                // false and no files are generated, even though images were stored.
                imagesCollected = !frameResult.isError();
            }
            // Thumbnails are made from CPU images only. Frame 7 is written to "thumbnail7.jpg" in
            // the thumbnail directory, and a failure here is kept in status without ending the
            // loop.
            if (request.thumbnailMaxPixels > 0)
            {
                Ravell::img<unsigned short> thumbnail;
                status = Ravell::createThumbnail(thumbnail, request.thumbnailMaxPixels, image);
                if (!status.isError() && thumbnail.m_dc > 0)
                {
                    Ravell::OstraImgWriteFileOpJpeg<unsigned short> writer(thumbnail);
                    writer.quality = 100;
                    status = writer.write(std::string(request.thumbnailDirectory) + "/thumbnail" +
                                          std::to_string(request.jobFrame) + ".jpg");
                }
            }
        }
        else if (meta->onGpu() && texturePort)
        {
            velora::Texture& texture = texturePort->getTexture();
            // An invalid texture is reported as 0 x 0 with 0 channels in preflight and yields no
            // image otherwise.
            const bool valid = texture.isValid();
            if (request.preflight)
            {
                PreflightResult r;
                r.width = valid ? texture.width() : 0;
                r.height = valid ? texture.height() : 0;
                r.channels = valid ? texture.planes() : 0;
                preflightResults[key] = r;
                continue;
            }
            if (outputGenerator && valid)
            {
                // At most three planes are copied: a texture with 4 planes gives a 3-plane image,
                // one with a single plane keeps it. The image is created with height before width.
                const int planes = std::min(texture.planes(), 3);
                Ravell::img<unsigned short> image(planes, texture.height(), texture.width(), alignment, *allocator);
                ErrorValue e = TransitionNode::transitionGpuCpu(texture, image);
                if (e.isError())
                    return e.propagate("Error in transition from GPU to CPU");
                images.setImg(key, image, *port->getMetaData());
                imagesCollected = !frameResult.isError();
            }
        }
    }

    if (renderOutput)
    {
        Kivo::HighPerfTimer timer;
        timer.cleartime();
        try
        {
            // One call carries the outputs of all targets. If it throws, the method returns here
            // and no output files are generated.
            renderOutput->addRenderOutput(outputs);
        }
        catch (ErrorValue& e)
        {
            return e.propagate("Error sending render output");
        }
        logDebug("dispatchOutput: BENCH sending signal %.2f ms", timer.diff_msec());
    }

    if (!request.preflight && outputGenerator && imagesCollected)
    {
        // generateOutput() takes a script runner in any case, so a default-constructed one is
        // passed when there is no script manager.
        JobScriptRunner none;
        outputGenerator->generateOutput(images, request, scriptManager ? *scriptManager->scriptRunner() : none, "",
                                        OutputGenerator::ExtraStatusInfoMessage);
    }
    return status;
}
