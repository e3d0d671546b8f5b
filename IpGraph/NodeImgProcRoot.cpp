/*
 * Implements a source node without in ports. Initialisation attaches sequence metadata to the out
 * ports, and mode messages go to RootNode, with its exceptions turned into replies.
 */
#include "IpGraph/NodeImgProcRoot.h"

#include <typeinfo>

#include "IpGraph/NodeMessages.h"

NodeImgProcRoot::NodeImgProcRoot(int numOut, const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                                 const Kivo::Memory::MemAllocator& allocator)
    : NodeImgProcKadic(0, numOut, id, alignment, allocator), RootNode()
{
}

NodeImgProcRoot::~NodeImgProcRoot() {}

std::vector<Edge> NodeImgProcRoot::getInternalConnections()
{
    return std::vector<Edge>();
}

void NodeImgProcRoot::initialize()
{
    Node::initialize();
    addSequenceMetaData(*this);
}

NodePortIn* NodeImgProcRoot::getInPort(const std::string&)
{
    throw ErrorValue("root nodes do not have input ports");
}

ErrorValueTyped<Node::MsgReturnType> NodeImgProcRoot::receiveMsg(const std::pair<std::string, boost::any>& msg)
{
    if (msg.first != RootNodeMessages::msgMode)
        return NodeImgProcKadic::receiveMsg(msg);
    try
    {
        return changeRenderManagerMode(msg);
    }
    catch (const std::bad_cast& e)
    {
        // boost::bad_any_cast derives from std::bad_cast, so a mode value of the wrong type ends
        // here and not in the general handler below.
        return replyInvalidDataType(msg, e);
    }
    catch (...)
    {
        return replyUnknownDataType(msg);
    }
}
