/*
 * Gives source nodes their link to the input manager, their playback mode and the metadata of
 * their sequences. The manager has to be set before addSequenceMetaData can have an effect.
 */
#include "IpGraph/RootNode.h"

#include "IpGraph/NodePort.h"
#include "foundation/MetaData/MetaDataMap.h"
#include "foundation/MetaData/MetaDatum.h"

// modeChanged starts as true, so a change is reported before any mode message arrives.
RootNode::RootNode() : inputManager(nullptr), mode(ModeNone), modeChanged(true) {}

RootNode::~RootNode() {}

void RootNode::setInputManager(InputManagerInterface* manager)
{
    // Stored first, so that the derived class's createInputSequence can already use it.
    inputManager = manager;
    createInputSequence();
}

ErrorValueTyped<Node::MsgReturnType> RootNode::changeRenderManagerMode(const std::pair<std::string, boost::any>& msg)
{
    ErrorValueTyped<Node::MsgReturnType> reply;
    reply.setType(Node::MsgHandled, nullptr);
    // A wrong value type throws here, before mode or modeChanged is touched.
    const std::string name = boost::any_cast<std::string>(msg.second);

    int newMode = mode;
    if (name == "Playback")
        newMode = ModePlayback;
    else if (name == "LiveView")
        newMode = ModeLiveView;
    else if (name == "Record")
        newMode = ModeRecord;
    else if (name == "None")
        newMode = ModeNone;
    else if (name != "Stop")
    {
        reply.setType(Node::MsgFailed, "Invalid mode '%s'", name.c_str());
        return reply;
    }

    // In ModePlayback, a second "Playback" clears modeChanged and leaves the reply's dirty flag
    // alone, while "Record" sets mode to 2 and marks the reply dirty.
    if (newMode == mode || name == "Stop")
    {
        modeChanged = false;
        return reply;
    }
    mode = newMode;
    modeChanged = true;
    reply.dirty = true;
    return reply;
}

void RootNode::addSequenceMetaData(Node& node)
{
    if (!inputManager)
        return;
    const ElementIdHashedString id = node.getId();
    if (!inputManager->hasRootSequence(id))
        return;
    for (const std::string& sequence : inputManager->getRootSequences(id))
    {
        // A null port is skipped, but a lookup that throws ends the loop, and data already added
        // to earlier ports stays.
        NodePortOut* port = node.getOutPort(inputManager->getOutPort(id, sequence));
        if (!port)
            continue;
        MetaDataMap added;
        added.add(new MetaDatum("ImageMetaData",
                                inputManager->createImageMetaData(id.type(), id.name(), port->name(), sequence)));
        // merge appends, so a port that emits two sequences keeps both records.
        port->getMetaData()->merge(added);
    }
}
