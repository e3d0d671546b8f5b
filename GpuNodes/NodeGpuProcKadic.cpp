/*
 * Gives a GPU node its texture ports, created by count in the constructor, found by name and
 * deleted with the node. A lookup that fails throws instead of returning null. reparentPorts
 * changes only the owner the ports report, so the ports still belong to this object.
 */
#include "GpuNodes/NodeGpuProcKadic.h"

#include "IpGraph/NodeImgProcKadic.h"

#include <GL/glew.h>

NodeGpuProcKadic::NodeGpuProcKadic(int numIn, int numOut, const ElementIdHashedString& id, velora::Gpu& gpu)
    : NodeGpuProc(id, gpu)
{
    // The total goes to portName along with the index, because it decides whether the name carries
    // a number: one port is "in", two are "in0" and "in1". A count of zero creates no port.
    for (int i = 0; i < numIn; ++i)
        inTexturePorts.push_back(new NodePortInTexture(this, NodeImgProcKadic::portName("in", i, numIn)));
    for (int i = 0; i < numOut; ++i)
        outTexturePorts.push_back(new NodePortOutTexture(this, gpu, NodeImgProcKadic::portName("out", i, numOut)));
}

NodeGpuProcKadic::~NodeGpuProcKadic()
{
    for (NodePortInTexture* port : inTexturePorts)
        delete port;
    for (NodePortOutTexture* port : outTexturePorts)
        delete port;
}

void NodeGpuProcKadic::initialize()
{
    Node::initialize();
    glewInit();
}

NodePortOut* NodeGpuProcKadic::getOutPort(const std::string& name)
{
    for (NodePortOutTexture* port : outTexturePorts)
        if (port->name() == name)
            return port;
    logError("Out port with ID '%s' not found in node %s", name.c_str(), id.asText().c_str());
    throw ErrorValue("Out port with ID '%s' not found in node %s", name.c_str(), id.asText().c_str());
}

NodePortIn* NodeGpuProcKadic::getInPort(const std::string& name)
{
    for (NodePortInTexture* port : inTexturePorts)
        if (port->name() == name)
            return port;
    logError("In port with ID '%s' not found", name.c_str());
    throw ErrorValue("In port with ID '%s' not found", name.c_str());
}

void NodeGpuProcKadic::setDirty()
{
    // Only out ports hold results, so the in ports stay as they are.
    for (NodePortOutTexture* port : outTexturePorts)
        port->dirty = true;
}

ErrorValueTyped<Node::MsgReturnType> NodeGpuProcKadic::receiveMsg(const std::pair<std::string, boost::any>& msg)
{
    return replyUnknownMessage(msg);
}

void NodeGpuProcKadic::reparentPorts(Node* node)
{
    // MetaNode calls this so that its neighbours see the MetaNode as owner. A derived class with
    // further ports must reparent those itself and call this method too.
    for (NodePortInTexture* port : inTexturePorts)
        port->owner = node;
    for (NodePortOutTexture* port : outTexturePorts)
        port->owner = node;
}
