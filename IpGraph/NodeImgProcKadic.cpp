/*
 * Builds, copies, searches and deletes the image ports of a node. Ports are found by a linear
 * search on their names, so the names made by portName are what callers must ask for. A copied
 * node gets port objects of its own, and reparentPorts must then point them at the new node.
 */
#include "IpGraph/NodeImgProcKadic.h"

namespace
{
// Checked before any base or port is built.
const Ravell::Alignment& checked(const Ravell::Alignment& alignment)
{
    NodeImgProc::checkAlignment(alignment);
    return alignment;
}
} // namespace

NodeImgProcKadic::NodeImgProcKadic(int numIn, int numOut, const ElementIdHashedString& id,
                                   const Ravell::Alignment& alignment, const Kivo::Memory::MemAllocator& allocator)
    : NodeImgProc(id, checked(alignment), allocator)
{
    // A count of 0 creates no port of that kind; root nodes pass 0 here.
    for (int i = 0; i < numIn; ++i)
        inPorts.push_back(new NodePortInImg(this, portName("in", i, numIn)));
    for (int i = 0; i < numOut; ++i)
        outPorts.push_back(new NodePortOutImg(this, portName("out", i, numOut)));
}

NodeImgProcKadic::NodeImgProcKadic(const NodeImgProcKadic& other) : NodeImgProc(other)
{
    // Each copied in port keeps its link to the same parent out port, since only the port object
    // itself is duplicated.
    for (NodePortInImg* port : other.inPorts)
        inPorts.push_back(new NodePortInImg(*port));
    for (NodePortOutImg* port : other.outPorts)
        outPorts.push_back(new NodePortOutImg(*port));
}

NodeImgProcKadic::~NodeImgProcKadic()
{
    for (NodePortInImg* port : inPorts)
        delete port;
    for (NodePortOutImg* port : outPorts)
        delete port;
}

std::string NodeImgProcKadic::portName(const std::string& prefix, int index, int count)
{
    // With count 1 the result is "in"; with count 3 and index 1 it is "in1".
    if (count == 1)
        return prefix;
    return prefix + std::to_string(index);
}

NodePortOut* NodeImgProcKadic::getOutPort(const std::string& name)
{
    for (NodePortOutImg* port : outPorts)
    {
        if (port->name() == name)
            return port;
    }
    // An unknown name ends in an exception, so this lookup does not return null.
    logError("Out port with ID '%s' not found", name.c_str());
    throw ErrorValue("Out port with ID '%s' not found", name.c_str());
}

NodePortIn* NodeImgProcKadic::getInPort(const std::string& name)
{
    for (NodePortInImg* port : inPorts)
    {
        if (port->name() == name)
            return port;
    }
    logError("In port with ID '%s' not found", name.c_str());
    throw ErrorValue("In port with ID '%s' not found", name.c_str());
}

void NodeImgProcKadic::setDirty()
{
    // Only the flags change; the stored images stay in place.
    for (NodePortOutImg* port : outPorts)
        port->dirty = true;
}

void NodeImgProcKadic::reparentPorts(Node* node)
{
    // Only the owner pointer changes; the port's id keeps the text it was built with.
    for (NodePortInImg* port : inPorts)
        port->owner = node;
    for (NodePortOutImg* port : outPorts)
        port->owner = node;
}

ErrorValueTyped<Node::MsgReturnType> NodeImgProcKadic::receiveMsg(const std::pair<std::string, boost::any>& msg)
{
    return replyUnknownMessage(msg);
}
