/*
 * Passes messages and processing of a one-texture node to the helpers shared with the CPU base,
 * supplying its own ports, flags and log texts.
 */
#include "ParallelNodes/NodeGpuProcMonadic.h"

#include "ParallelNodes/DisableMessage.h"
#include "ParallelNodes/ProcessingGuard.h"

// The base is constructed first, so its port lists exist when at(0) reads them. The disable
// message has no effect until a derived class sets canBeDisabled.
NodeGpuProcMonadic::NodeGpuProcMonadic(const ElementIdHashedString& id, velora::Gpu& gpu)
    : NodeGpuProcKadic(1, 1, id, gpu), inPort(inTexturePorts.at(0)), outPort(outTexturePorts.at(0)), disabled(false),
      canBeDisabled(false)
{
}

NodeGpuProcMonadic::~NodeGpuProcMonadic() {}

std::vector<Edge> NodeGpuProcMonadic::getInternalConnections()
{
    return std::vector<Edge>{Edge(inPort->id, outPort->id)};
}

ErrorValueTyped<Node::MsgReturnType> NodeGpuProcMonadic::receiveMsg(const std::pair<std::string, boost::any>& msg)
{
    return handleDisableMessage(*this, msg, *inPort, *outPort, disabled, canBeDisabled,
                                [this] { return currentDataAccessPolicy(); });
}

void NodeGpuProcMonadic::processIfDisabled()
{
    // Checked before the output is touched, so a wrong state throws without changing the out port.
    checkDisabledPassThrough("NodeGpuProcMonadic", *inPort, disabled);
    outPort->setTexture(inPort->getTexture());
    outPort->setMetaData(*inPort->getMetaData());
}

void NodeGpuProcMonadic::guardedProcess(const std::function<void()>& step)
{
    guardProcessing(
        *this, isDisabled(), [this] { processIfDisabled(); }, step, "Process failed: %s",
        "Processing failed in node %s.");
}
