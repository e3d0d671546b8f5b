#ifndef PLUGINS_TINTOPS_MATRIX_COLORMATRIXCPUNODE_H
#define PLUGINS_TINTOPS_MATRIX_COLORMATRIXCPUNODE_H

#include "plugins/tintops/frame/StripedColorCpuNodeFrame.h"
#include "plugins/tintops/matrix/ColorMatrixNodeBase.h"
#include "plugins/tintops/matrix/MatrixStripeProcessor.h"

// The colour matrix on the CPU in parallel stripes; the identity costs no arithmetic.
class ColorMatrixCpuNode : public StripedColorCpuNodeFrame, private ColorMatrixNodeBase
{
public:
    class ParallelProcessor : public MatrixStripeProcessor
    {
    public:
        explicit ParallelProcessor(ColorMatrixCpuNode* node) : node(node) {}

        ColorMatrixCpuNode* node;
    };

    // The node's message chain, not the parameter class's part of it.
    using StripedColorCpuNodeFrame::receiveMsg;

    ColorMatrixCpuNode(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                       const Kivo::Memory::MemAllocator& allocator);
    ~ColorMatrixCpuNode() override;

protected:
    MsgReply receiveParameterMsg(const Message& msg) override;
    StripedParallelProcessor& stripeProcessor() override;
    void checkInput(const Ravell::img<unsigned short>& input) override;
    long processImage(Ravell::img<unsigned short>& input, Ravell::img<unsigned short>& output) override;

    ParallelProcessor parallelProcessor;
};

#endif
