/*
 * Forms the base of GPU source nodes, which have out ports but no in ports. It combines the
 * texture ports of the kadic base with the source handling of RootNode, and keeps only the mode
 * message for itself.
 */
#include "GpuNodes/NodeGpuProcRoot.h"

#include "IpGraph/NodeMessages.h"

#include <typeinfo>

NodeGpuProcRoot::NodeGpuProcRoot(int numOut, const ElementIdHashedString& id, velora::Gpu& gpu)
    : NodeGpuProcKadic(0, numOut, id, gpu), RootNode()
{
}

NodeGpuProcRoot::~NodeGpuProcRoot() {}

std::vector<Edge> NodeGpuProcRoot::getInternalConnections()
{
    // With no internal edge, MetaNode::setRenderMode finds no upstream port to mark dirty here.
    return std::vector<Edge>();
}

void NodeGpuProcRoot::initialize()
{
    Node::initialize();
    addSequenceMetaData(*this);
}

NodePortIn* NodeGpuProcRoot::getInPort(const std::string&)
{
    throw ErrorValue("root nodes do not have input ports");
}

ErrorValueTyped<Node::MsgReturnType> NodeGpuProcRoot::receiveMsg(const std::pair<std::string, boost::any>& msg)
{
    if (msg.first != RootNodeMessages::msgMode)
        return NodeGpuProcKadic::receiveMsg(msg);
    try
    {
        // A value of the wrong type surfaces as an exception, which the handlers below turn into a
        // reply.
        return changeRenderManagerMode(msg);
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
