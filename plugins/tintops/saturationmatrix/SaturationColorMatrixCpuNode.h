#ifndef PLUGINS_TINTOPS_SATURATIONMATRIX_SATURATIONCOLORMATRIXCPUNODE_H
#define PLUGINS_TINTOPS_SATURATIONMATRIX_SATURATIONCOLORMATRIXCPUNODE_H

#include "plugins/tintops/frame/StripedColorCpuNodeFrame.h"
#include "plugins/tintops/matrix/MatrixStripeProcessor.h"
#include "plugins/tintops/saturationmatrix/SaturationColorMatrixNodeBase.h"

// The saturation matrix on the CPU: the colour matrix kernel on the computed matrix B.
class SaturationColorMatrixCpuNode : public StripedColorCpuNodeFrame, private SaturationColorMatrixNodeBase
{
public:
    class ParallelProcessor : public MatrixStripeProcessor
    {
    public:
        explicit ParallelProcessor(SaturationColorMatrixCpuNode* node) : node(node) {}

        SaturationColorMatrixCpuNode* node;
    };

    // The node's message chain, not the parameter class's part of it.
    using StripedColorCpuNodeFrame::receiveMsg;

    SaturationColorMatrixCpuNode(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                                 const Kivo::Memory::MemAllocator& allocator);
    ~SaturationColorMatrixCpuNode() override;

protected:
    MsgReply receiveParameterMsg(const Message& msg) override;
    StripedParallelProcessor& stripeProcessor() override;
    // Threading first, then B when a parameter changed, before the input is read.
    void prepareProcessing() override;
    void checkInput(const Ravell::img<unsigned short>& input) override;
    long processImage(Ravell::img<unsigned short>& input, Ravell::img<unsigned short>& output) override;

    ParallelProcessor parallelProcessor;
};

#endif
