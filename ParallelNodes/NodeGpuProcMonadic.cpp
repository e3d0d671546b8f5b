#include "ParallelNodes/NodeGpuProcMonadic.h"

#include "ParallelNodes/DisableMessage.h"

#include <exception>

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
    checkDisabledPassThrough("NodeGpuProcMonadic", *inPort, disabled);
    outPort->setTexture(inPort->getTexture());
    outPort->setMetaData(*inPort->getMetaData());
}

void NodeGpuProcMonadic::guardedProcess(const std::function<void()>& step)
{
    try
    {
        try
        {
            if (isDisabled())
            {
                processIfDisabled();
                return;
            }
            step();
        }
        catch (const std::exception& e)
        {
            // Only ErrorValue leaves a node's processing.
            throw ErrorValue("%s", e.what());
        }
    }
    catch (ErrorValue& e)
    {
        logError("Process failed: %s", e.getMsg().c_str());
        throw e.propagate("Processing failed in node %s.", id.asText().c_str());
    }
}
