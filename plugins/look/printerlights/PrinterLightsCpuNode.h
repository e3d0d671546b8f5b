#ifndef PLUGINS_LOOK_PRINTERLIGHTS_PRINTERLIGHTSCPUNODE_H
#define PLUGINS_LOOK_PRINTERLIGHTS_PRINTERLIGHTSCPUNODE_H

#include "ParallelNodes/StripedParallelProcessor.h"
#include "plugins/look/frame/LookCpuNodeFrame.h"
#include "plugins/look/printerlights/PrinterLightsNodeBase.h"

#include <cstdint>
#include <string>

// "PrinterLights" on the CPU: each channel's code offset added to planes 0 to 2, limited to
// 0..65535, in row stripes; further planes pass unchanged.
class PrinterLightsCpuNode : public LookCpuNodeFrame, public PrinterLightsNodeBase
{
public:
    class ParallelProcessor : public StripedParallelProcessor
    {
    public:
        explicit ParallelProcessor(PrinterLightsCpuNode* owner);
        ~ParallelProcessor() override;
        ErrorValue processStripe(int first, int count) override;

        PrinterLightsCpuNode* node;
        const Ravell::img<unsigned short>* input;
        Ravell::img<unsigned short>* output;
        bool separateOutput;
    };

    PrinterLightsCpuNode(ElementIdHashedString id, Ravell::Alignment alignment,
                         const Kivo::Memory::MemAllocator& allocator);
    ~PrinterLightsCpuNode() override;

    void initialize() override;
    void process(NodePortOut* port, RenderState* state) override;
    MsgReply receiveMsg(const Message& msg) override;

    // The threading settings applied to the processor now, without clearing threadingChanged.
    ErrorValue changeThreading();

    // One row of one plane: src + offset limited to 0..65535. addOffsetRow takes eight samples at
    // a time with SSE2 saturating arithmetic and gives the bits of addOffsetRowPlain, the
    // per-sample loop. Offsets beyond +-65535 clamp every sample alike.
    static void addOffsetRow(const unsigned short* src, unsigned short* dst, long columns, int32_t offset);
    static void addOffsetRowPlain(const unsigned short* src, unsigned short* dst, long columns, int32_t offset);

    ParallelProcessor parallelProcessor;
    // The type's names of the frame's threading settings. The model is empty until
    // "setThreadingModel" arrives: processing fails until then.
    int32_t& numCpuThreads;
    std::string& threadingModel;
    std::string& threadingGroupId;
    bool& threadingChanged;
};

#endif
