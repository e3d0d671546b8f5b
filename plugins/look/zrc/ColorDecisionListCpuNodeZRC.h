#ifndef PLUGINS_LOOK_ZRC_COLORDECISIONLISTCPUNODEZRC_H
#define PLUGINS_LOOK_ZRC_COLORDECISIONLISTCPUNODEZRC_H

#include "ParallelNodes/NodeImgProcMonadic.h"
#include "ParallelNodes/StripedParallelProcessor.h"
#include "plugins/look/zrc/ColorDecisionListNodeBaseZRC.h"

#include <cstdint>
#include <string>

// "ColorDecisionListZRC" on the CPU: the global code offsets, the three-channel table and the
// optional saturation step on planes 0 to 2, in row stripes; further planes pass unchanged.
class ColorDecisionListCpuNodeZRC : public NodeImgProcMonadic, public ColorDecisionListNodeBaseZRC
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
    // 2 while disabled, else 1: the node may write into its input.
    int currentDataAccessPolicy() override;
    virtual void setHeaderValues(const MetaDatum& datum);
    virtual void sendSettings();

    ErrorValue changeThreading();

    bool threadingChanged;
    int32_t numCpuThreads;
    ParallelProcessor parallelProcessor;
    std::string threadingModel;
    std::string threadingGroupId;
    bool separateOutput;
};

#endif
