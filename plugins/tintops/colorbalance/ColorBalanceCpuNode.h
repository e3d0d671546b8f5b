#ifndef PLUGINS_TINTOPS_COLORBALANCE_COLORBALANCECPUNODE_H
#define PLUGINS_TINTOPS_COLORBALANCE_COLORBALANCECPUNODE_H

#include "ParallelNodes/StripedParallelProcessor.h"
#include "plugins/tintops/colorbalance/ColorBalanceNodeBase.h"
#include "plugins/tintops/frame/StripedColorCpuNodeFrame.h"

// Colour balance on the CPU in parallel row stripes: planes 0, 1 and 2 scaled by red, green and
// blue about the data offset.
class ColorBalanceCpuNode : public StripedColorCpuNodeFrame, private ColorBalanceNodeBase
{
public:
    class ParallelProcessor : public StripedParallelProcessor
    {
    public:
        explicit ParallelProcessor(ColorBalanceCpuNode* node);
        ErrorValue processStripe(int firstLine, int numLines) override;

        ColorBalanceCpuNode* node;
        Ravell::img<unsigned short>* input;
        Ravell::img<unsigned short>* output;
        // The stripes' copy of the parameters, written before each run.
        double red;
        double green;
        double blue;
        int imageDataOffset;
    };

    ColorBalanceCpuNode(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                        const Kivo::Memory::MemAllocator& allocator);
    ~ColorBalanceCpuNode() override;

    // The whole chain, reached through either base.
    MsgReply receiveMsg(const Message& msg) override;

protected:
    MsgReply receiveParameterMsg(const Message& msg) override;
    StripedParallelProcessor& stripeProcessor() override;
    long processImage(Ravell::img<unsigned short>& input, Ravell::img<unsigned short>& output) override;

    ParallelProcessor parallelProcessor;
};

#endif
