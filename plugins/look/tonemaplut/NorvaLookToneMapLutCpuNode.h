#ifndef PLUGINS_LOOK_TONEMAPLUT_NORVALOOKTONEMAPLUTCPUNODE_H
#define PLUGINS_LOOK_TONEMAPLUT_NORVALOOKTONEMAPLUTCPUNODE_H

#include "ParallelNodes/StripedParallelProcessor.h"
#include "plugins/look/frame/LookCpuNodeFrame.h"
#include "plugins/look/tonemaplut/NorvaLookToneMapLutNodeBase.h"

// "NorvaLookToneMapLut" on the CPU: every sample of every plane through channel 0 of the tone-map
// table, in row stripes; the table is rebuilt and reported after a parameter change.
class NorvaLookToneMapLutCpuNode : public LookCpuNodeFrame, public NorvaLookToneMapLutNodeBase
{
public:
    class ParallelProcessor : public StripedParallelProcessor
    {
    public:
        explicit ParallelProcessor(NorvaLookToneMapLutCpuNode* node);
        ~ParallelProcessor() override;
        ErrorValue processStripe(int firstLine, int numLines) override;

        NorvaLookToneMapLutCpuNode* m_node;
        const Ravell::img<unsigned short>* m_inImg;
        Ravell::img<unsigned short>* m_outImg;
        const unsigned short* m_lut;
    };

    NorvaLookToneMapLutCpuNode(ElementIdHashedString id, Ravell::Alignment alignment,
                               const Kivo::Memory::MemAllocator& allocator);
    ~NorvaLookToneMapLutCpuNode() override;

    MsgReply receiveMsg(const Message& msg) override;
    void process(NodePortOut* port, RenderState* state) override;

    ParallelProcessor m_processor;
};

#endif
