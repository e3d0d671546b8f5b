#ifndef PLUGINS_TINTOPS_ADAPTIVEMATRIX_ADAPTIVECOLORMATRIXCPUNODE_H
#define PLUGINS_TINTOPS_ADAPTIVEMATRIX_ADAPTIVECOLORMATRIXCPUNODE_H

#include "ParallelNodes/StripedParallelProcessor.h"
#include "plugins/tintops/adaptivematrix/AdaptiveColorMatrixNodeBase.h"
#include "plugins/tintops/frame/StripedColorCpuNodeFrame.h"

// The adaptive colour matrix on the CPU in parallel stripes. Every run computes every pixel: the
// identity matrix still scales negative results by the negative-value gain.
class AdaptiveColorMatrixCpuNode : public StripedColorCpuNodeFrame, private AdaptiveColorMatrixNodeBase
{
public:
    class ParallelProcessor : public StripedParallelProcessor
    {
    public:
        explicit ParallelProcessor(AdaptiveColorMatrixCpuNode* node);
        ~ParallelProcessor() override;

        ErrorValue processStripe(int firstLine, int numLines) override;

        AdaptiveColorMatrixCpuNode* node;
        // Borrowed for one run.
        Ravell::img<unsigned short>* input;
        Ravell::img<unsigned short>* output;
        // The node's parameters for this run: stripes never read the node's own fields.
        double lowThreshold;
        double highThreshold;
        int imageDataOffset;
        double negativeValueGain;
        Ravell::matrix<double> matrix;
    };

    // The node's message chain, not the parameter class's part of it.
    using StripedColorCpuNodeFrame::receiveMsg;

    AdaptiveColorMatrixCpuNode(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                               const Kivo::Memory::MemAllocator& allocator);
    ~AdaptiveColorMatrixCpuNode() override;

protected:
    MsgReply receiveParameterMsg(const Message& msg) override;
    StripedParallelProcessor& stripeProcessor() override;
    void checkInput(const Ravell::img<unsigned short>& input) override;
    long processImage(Ravell::img<unsigned short>& input, Ravell::img<unsigned short>& output) override;

    ParallelProcessor parallelProcessor;
};

#endif
