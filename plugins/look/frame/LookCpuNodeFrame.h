#ifndef PLUGINS_LOOK_FRAME_LOOKCPUNODEFRAME_H
#define PLUGINS_LOOK_FRAME_LOOKCPUNODEFRAME_H

#include "OstraIP/OstraImg.h"
#include "ParallelNodes/GenericParallelProcessor.h"
#include "ParallelNodes/NodeImgProcMonadic.h"

#include <functional>
#include <string>

// What the striped CPU look nodes share: the three threading messages kept until the next frame,
// their application to the node's processor, the "disable" step of the message chain, the data
// access policy and the output image (the input mapped in place, or a new image).
class LookCpuNodeFrame : public NodeImgProcMonadic
{
public:
    LookCpuNodeFrame(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                     const Kivo::Memory::MemAllocator& allocator, const std::string& threadingModel);
    ~LookCpuNodeFrame() override;

    // 2 while disabled, else 1: the node may write into its input.
    int currentDataAccessPolicy() override;
    void initialize() override;

    bool m_threadingChanged;
    int m_numCpuThreads;
    std::string m_threadingModel;
    std::string m_threadGroupId;

protected:
    // True when the message is one of the threading messages; the reply then says how it went. A
    // wrong value type or a model that cannot run is a type-2 reply and changes nothing.
    bool receiveThreadingMsg(const Message& msg, MsgReply& reply);
    // The threading messages, else `own` (the node base's), else for a message it does not know the
    // framework's ("disable" of NodeImgProcMonadic).
    MsgReply receiveChain(const Message& msg, const std::function<MsgReply(const Message&)>& own);
    // The framework's first-call initialisation (Node::process) and the pending threading settings of
    // `processor`, in the type's order; throws ErrorValue.
    void startProcessing(NodePortOut* port, RenderState* state, GenericParallelProcessor& processor,
                         bool initialiseFirst);
    // Model, group, then thread count; clears m_threadingChanged on success.
    ErrorValue changeThreading(GenericParallelProcessor& processor);
    // The output of this frame: the input itself when it may be written (returns false), else a new
    // image shaped like the input with the node's alignment (returns true). Throws ErrorValue.
    bool prepareOutput(Ravell::img<unsigned short>& in, Ravell::img<unsigned short>& out);

    // Planes after blue pass unchanged: copied once per image into a separate output.
    static void copyPlanesAfterBlue(Ravell::img<unsigned short>& in, Ravell::img<unsigned short>& out);

public:
    static long rowsOf(const Ravell::img<unsigned short>& image);
    static long columnsOf(const Ravell::img<unsigned short>& image);
};

#endif
