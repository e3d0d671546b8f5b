/*
 * Implements a node that owns one image in port and one image out port and looks them up by name.
 * Disable messages and the error handling around a processing step go to shared helpers, which get
 * this node's ports and flags. A disabled node hands its input image on instead of running the
 * step.
 */
#include "ParallelNodes/NodeImgProcMonadic.h"

#include "ParallelNodes/DisableMessage.h"
#include "ParallelNodes/ProcessingGuard.h"

NodeImgProcMonadic::NodeImgProcMonadic(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                                       const Kivo::Memory::MemAllocator& allocator)
    : NodeImgProc(id, alignment, allocator), inPort(this, "in"), outPort(this, "out"), disabled(false),
      canBeDisabled(false)
{
}

// The ports are copied from the other node, but both flags start as false, so a derived class has
// to set canBeDisabled again on its copy.
NodeImgProcMonadic::NodeImgProcMonadic(const NodeImgProcMonadic& other)
    : NodeImgProc(other), inPort(other.inPort), outPort(other.outPort), disabled(false), canBeDisabled(false)
{
}

NodeImgProcMonadic::~NodeImgProcMonadic() {}

std::vector<Edge> NodeImgProcMonadic::getInternalConnections()
{
    return std::vector<Edge>{Edge(inPort.id, outPort.id)};
}

NodePortOut* NodeImgProcMonadic::getOutPort(const std::string& name)
{
    // An unknown name is logged and then thrown, so callers never get a null pointer. The returned
    // port is a member and lives as long as the node.
    if (name == outPort.name())
        return &outPort;
    logError("Out port with ID '%s' not found in node %s", name.c_str(), id.asText().c_str());
    throw ErrorValue("Out port with ID '%s' not found in node %s", name.c_str(), id.asText().c_str());
}

NodePortIn* NodeImgProcMonadic::getInPort(const std::string& name)
{
    if (name == inPort.name())
        return &inPort;
    logError("In port with ID '%s' not found", name.c_str());
    throw ErrorValue("In port with ID '%s' not found", name.c_str());
}

void NodeImgProcMonadic::setDirty()
{
    outPort.dirty = true;
}

ErrorValueTyped<Node::MsgReturnType> NodeImgProcMonadic::receiveMsg(const std::pair<std::string, boost::any>& msg)
{
    return handleDisableMessage(*this, msg, inPort, outPort, disabled, canBeDisabled,
                                [this] { return currentDataAccessPolicy(); });
}

// Both ports must name the same owner, so they are changed together.
void NodeImgProcMonadic::reparentPorts(Node* node)
{
    inPort.owner = node;
    outPort.owner = node;
}

void NodeImgProcMonadic::processIfDisabled()
{
    // Throws before the out port is changed if the node is enabled or its in port does not
    // propagate.
    checkDisabledPassThrough("NodeImgProcMonadic", inPort, disabled);
    outPort.setImg(inPort.getImg());
    outPort.setMetaData(*inPort.getMetaData());
}

void NodeImgProcMonadic::guardedProcess(const std::function<void()>& step)
{
    guardProcessing(
        *this, disabled, [this] { processIfDisabled(); }, step, "process failed: %s", "Processing failed in node %s");
}
