#ifndef PLUGINS_LOOK_ZRC_COLORDECISIONLISTCPUNODEZRC_H
#define PLUGINS_LOOK_ZRC_COLORDECISIONLISTCPUNODEZRC_H

#include "ParallelNodes/StripedParallelProcessor.h"
#include "plugins/look/frame/LookCpuNodeFrame.h"
#include "plugins/look/zrc/ColorDecisionListNodeBaseZRC.h"

#include <cstdint>
#include <string>

// "ColorDecisionListZRC" on the CPU: the global code offsets, the three-channel table and the
// optional saturation step on planes 0 to 2, in row stripes; further planes pass unchanged.
class ColorDecisionListCpuNodeZRC : public LookCpuNodeFrame, public ColorDecisionListNodeBaseZRC
{
public:
    class ParallelProcessor : public StripedParallelProcessor
    {
    public:
        explicit ParallelProcessor(ColorDecisionListCpuNodeZRC* owner);
        ~ParallelProcessor() override;
        ErrorValue processStripe(int first, int count) override;

        ColorDecisionListCpuNodeZRC* node;
        const Ravell::img<unsigned short>* input;
        Ravell::img<unsigned short>* output;
        const ZRlut<unsigned short>* lut;
    };

    ColorDecisionListCpuNodeZRC(ElementIdHashedString id, Ravell::Alignment alignment,
                                const Kivo::Memory::MemAllocator& allocator);
    ~ColorDecisionListCpuNodeZRC() override;

    void initialize() override;
    void process(NodePortOut* port, RenderState* state) override;
    MsgReply receiveMsg(const Message& msg) override;
    using Node::executeAction;
    virtual void setHeaderValues(const MetaDatum& datum);
    virtual void sendSettings();

    // The threading settings applied to the processor now, without clearing threadingChanged.
    ErrorValue changeThreading();

    // The type's names of the frame's threading settings.
    bool& threadingChanged;
    int32_t& numCpuThreads;
    ParallelProcessor parallelProcessor;
    std::string& threadingModel;
    std::string& threadingGroupId;
    bool separateOutput;
};

#endif
