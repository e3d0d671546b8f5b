#ifndef PLUGINS_TINTOPS_FRAME_STRIPEDCOLORCPUNODEFRAME_H
#define PLUGINS_TINTOPS_FRAME_STRIPEDCOLORCPUNODEFRAME_H

#include <string>

#include "ParallelNodes/StripedParallelProcessor.h"
#include "plugins/tintops/frame/ColorCpuNodeFrame.h"

// A CPU colour node that splits the rows into stripes under a threading model chosen by the
// messages "setThreadingModel", "setThreadingGroupId" and "setNumCpuThreads". A new node has no
// threading model: it cannot process until one arrives.
class StripedColorCpuNodeFrame : public ColorCpuNodeFrame
{
public:
    StripedColorCpuNodeFrame(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                             const Kivo::Memory::MemAllocator& allocator);
    ~StripedColorCpuNodeFrame() override;

    // Applies model, group and thread count to the processor, in this order.
    ErrorValue changeThreading();

protected:
    // The family's processor.
    virtual StripedParallelProcessor& stripeProcessor() = 0;
    bool receiveFurtherMsg(const Message& msg, MsgReply& reply) override;
    // Pending threading settings go to the processor first.
    void prepareProcessing() override;

    bool threadingChanged;
    int numCpuThreads;
    std::string threadingModel;
    std::string threadingGroupId;
};

#endif
