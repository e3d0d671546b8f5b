/*
 * Lets a CPU and a GPU implementation stand in the graph as one node, with renderMode deciding
 * which of them answers. Port lookups, processing and actions go through active(), which throws
 * when the chosen side is absent, while messages, dirty marks and the shared managers reach both
 * sides. A "rendermode" message is consumed here and ends in setRenderMode, which also marks the
 * data feeding the new side as dirty.
 */
#include "GpuNodes/MetaNode.h"

#include "IpGraph/NodePort.h"
#include "IpGraph/RootNode.h"

#include <typeinfo>

namespace MetaNodeMessages
{
const char* const msgSetRenderMode = "rendermode";
}

MetaNode::MetaNode(const ElementIdHashedString& id, Node* cpu, Node* gpu)
    : Node(id), cpuImpl(cpu), gpuImpl(gpu), renderMode(RenderNone)
{
    // The ports must name this node as owner: TransitionNode::getParentNode casts the owner of the
    // feeding port to MetaNode and throws when that fails.
    if (cpuImpl)
        cpuImpl->reparentPorts(this);
    if (gpuImpl)
        gpuImpl->reparentPorts(this);
    // The CPU side wins when both exist; with neither, the mode stays RenderNone.
    if (cpuImpl)
        renderMode = RenderCpu;
    else if (gpuImpl)
        renderMode = RenderGpu;
}

MetaNode::~MetaNode()
{
    delete cpuImpl;
    cpuImpl = nullptr;
    delete gpuImpl;
    gpuImpl = nullptr;
}

Node* MetaNode::active(const char* what)
{
    // RenderNone takes the GPU path below, so a node without implementations throws the GPU
    // message.
    if (renderMode == RenderCpu)
    {
        if (!cpuImpl)
            throw ErrorValue("internal error: %s on CPU requested without CPU implementation for node %s", what,
                             id.asText().c_str());
        return cpuImpl;
    }
    if (!gpuImpl)
        throw ErrorValue("internal error: %s on GPU requested without GPU implementation for node %s", what,
                         id.asText().c_str());
    return gpuImpl;
}

NodePortIn* MetaNode::getInPort(const std::string& name, RenderMode mode)
{
    Node* impl = mode == RenderCpu ? cpuImpl : gpuImpl;
    return impl ? impl->getInPort(name) : nullptr;
}

NodePortOut* MetaNode::getOutPort(const std::string& name, RenderMode mode)
{
    Node* impl = mode == RenderCpu ? cpuImpl : gpuImpl;
    return impl ? impl->getOutPort(name) : nullptr;
}

std::vector<Edge> MetaNode::getInternalConnections()
{
    // Unlike active(), this returns an empty list instead of throwing when the selected side is
    // absent.
    Node* impl = renderMode == RenderCpu ? cpuImpl : gpuImpl;
    return impl ? impl->getInternalConnections() : std::vector<Edge>();
}

void MetaNode::process(NodePortOut* port, RenderState* state)
{
    Node* impl = active("Rendering");
    logDebug(renderMode == RenderCpu ? "process: processing on CPU" : "process: processing on GPU");
    impl->process(port, state);
}

NodePortOut* MetaNode::getOutPort(const std::string& name)
{
    return active("Rendering")->getOutPort(name);
}

NodePortIn* MetaNode::getInPort(const std::string& name)
{
    return active("Rendering")->getInPort(name);
}

void MetaNode::setDirty()
{
    // The idle side is marked too, so it does not offer outdated results after a later switch.
    if (cpuImpl)
        cpuImpl->setDirty();
    if (gpuImpl)
        gpuImpl->setDirty();
}

ErrorValueTyped<Node::MsgReturnType> MetaNode::receiveMsg(const std::pair<std::string, boost::any>& msg)
{
    MsgReply reply;
    reply.setType(MsgHandled, nullptr);
    try
    {
        if (msg.first == MetaNodeMessages::msgSetRenderMode)
        {
            // A value that is not a std::string throws boost::bad_any_cast, which derives from
            // std::bad_cast and so becomes the invalid data type reply below.
            const std::string text = boost::any_cast<std::string>(msg.second);
            if (text == "gpu")
                reply.dirty = setRenderMode(RenderGpu);
            else if (text == "cpu")
                reply.dirty = setRenderMode(RenderCpu);
            else
                reply.setType(MsgFailed, "%s: Unknown render mode '%s'", id.asText().c_str(), text.c_str());
            return reply;
        }
        // Both replies start as handled, so an absent side counts as having accepted the message.
        MsgReply cpuReply, gpuReply;
        cpuReply.setType(MsgHandled, nullptr);
        gpuReply.setType(MsgHandled, nullptr);
        // Both sides receive the message to keep their parameters equal, but only the active
        // side's reply is returned. An exception from the CPU side ends the delivery before the
        // GPU side is reached.
        if (cpuImpl)
            cpuReply = cpuImpl->receiveMsg(msg);
        if (gpuImpl)
            gpuReply = gpuImpl->receiveMsg(msg);
        return renderMode == RenderCpu ? cpuReply : gpuReply;
    }
    catch (const std::bad_cast& e)
    {
        return replyInvalidDataType(msg, e);
    }
    catch (...)
    {
        return replyUnknownDataType(msg);
    }
}

ErrorValue MetaNode::executeAction(const std::pair<std::string, boost::any>& msg)
{
    // An action runs on the active side only, unlike a message, so its effects do not happen
    // twice.
    Node* impl = active("Node action");
    logDebug(renderMode == RenderCpu ? "executeAction: executing action on CPU"
                                     : "executeAction: executing action on GPU");
    return impl->executeAction(msg);
}

void MetaNode::reparentPorts(Node*) {}

void MetaNode::setFileOutputManager(FileOutputManager* manager)
{
    // The idle side gets the manager as well, because setRenderMode passes nothing on when it
    // switches; the monitor and the channel below follow the same rule.
    Node::setFileOutputManager(manager);
    if (cpuImpl)
        cpuImpl->setFileOutputManager(manager);
    if (gpuImpl)
        gpuImpl->setFileOutputManager(manager);
}

void MetaNode::setPerformanceMonitor(PerformanceMonitor* monitor)
{
    Node::setPerformanceMonitor(monitor);
    if (cpuImpl)
        cpuImpl->setPerformanceMonitor(monitor);
    if (gpuImpl)
        gpuImpl->setPerformanceMonitor(monitor);
}

void MetaNode::setComChannel(NodeComChannel* channel)
{
    Node::setComChannel(channel);
    if (cpuImpl)
        cpuImpl->setComChannel(channel);
    if (gpuImpl)
        gpuImpl->setComChannel(channel);
}

bool MetaNode::setInputManager(InputManagerInterface* manager)
{
    bool root = false;
    // dynamic_cast of a null pointer yields null, so an absent side needs no check of its own.
    if (RootNode* cpuRoot = dynamic_cast<RootNode*>(cpuImpl))
    {
        cpuRoot->setInputManager(manager);
        root = true;
    }
    if (RootNode* gpuRoot = dynamic_cast<RootNode*>(gpuImpl))
    {
        gpuRoot->setInputManager(manager);
        root = true;
    }
    return root;
}

bool MetaNode::inputChanged()
{
    Node* impl = renderMode == RenderCpu ? cpuImpl : gpuImpl;
    // The cast is null both for an absent side and for one that is no source node; either way the
    // call throws.
    RootNode* root = dynamic_cast<RootNode*>(impl);
    if (!root)
        throw ErrorValue("Can haz no RootNode");
    return root->inputChanged();
}

bool MetaNode::setRenderMode(RenderMode mode)
{
    // Asking for the current mode changes nothing and marks nothing dirty.
    if (mode == renderMode)
        return false;
    if (mode != RenderCpu && mode != RenderGpu)
        return false;
    Node* impl = mode == RenderCpu ? cpuImpl : gpuImpl;
    if (!impl)
    {
        // The requested side does not exist (a CPU-only type, or GPU support off): stay on the other.
        renderMode = mode == RenderCpu ? RenderGpu : RenderCpu;
        return true;
    }
    renderMode = mode;
    // Results the new side computed before the switch must not be reused.
    impl->setDirty();
    // The data feeding the new side must be delivered again in the form it reads.
    for (const Edge& edge : impl->getInternalConnections())
    {
        // An internal edge runs from an in port to an out port, so edge.from names the in port.
        // Its parent is the upstream out port, and marking that dirty makes the data be produced
        // again.
        NodePortIn* in = impl->getInPort(edge.from.name());
        if (in && in->getParentPort())
            in->getParentPort()->dirty = true;
    }
    return true;
}

MetaNode::RenderMode MetaNode::renderModeToEnum(const std::string& text) const
{
    // The match is case sensitive; other text gives RenderNone, which setRenderMode answers with
    // false.
    if (text == "gpu")
        return RenderGpu;
    if (text == "cpu")
        return RenderCpu;
    return RenderNone;
}
