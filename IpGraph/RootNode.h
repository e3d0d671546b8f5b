#ifndef IPGRAPH_ROOTNODE_H
#define IPGRAPH_ROOTNODE_H

#include <string>
#include <utility>

#include <boost/any.hpp>

#include "IpGraph/InputManagerInterface.h"
#include "IpGraph/Node.h"

// The part of source nodes (CPU and GPU) that reads input sequences.
class RootNode
{
public:
    enum Mode : int
    {
        ModeNone = 0,
        ModePlayback = 1,
        ModeRecord = 2,
        ModeLiveView = 3
    };

    RootNode();
    virtual ~RootNode();

    // Registers the node's sequences with the input manager.
    virtual void createInputSequence() = 0;
    virtual bool inputChanged() = 0;

    // The "mode" message: "None", "Playback", "Record", "LiveView" or "Stop" (keeps the mode).
    // A change sets the reply's dirty flag; any other text is MsgFailed. A value that is not a
    // std::string throws boost::bad_any_cast, which root nodes turn into their MsgFailed reply.
    ErrorValueTyped<Node::MsgReturnType> changeRenderManagerMode(const std::pair<std::string, boost::any>& msg);

    // Stores the input manager and lets the node register its sequences.
    void setInputManager(InputManagerInterface* manager);
    InputManagerInterface* getInputManager() const { return inputManager; }
    int getMode() const { return mode; }
    bool hasModeChanged() const { return modeChanged; }

    // Adds an "ImageMetaData" datum to every out port of `node` that one of its sequences feeds
    // (once per sequence: a port that emits two sequences gets two). Nothing without an input
    // manager or sequences; an out port the node lacks throws.
    void addSequenceMetaData(Node& node);

protected:
    InputManagerInterface* inputManager;
    int mode;
    bool modeChanged;
};

#endif
