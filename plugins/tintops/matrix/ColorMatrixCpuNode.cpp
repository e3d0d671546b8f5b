/*
 * Applies a 3x3 colour matrix to 16-bit images on the CPU: messages change the matrix and offset
 * in the parameter base, and processImage hands both to the stripe processor, which works on its
 * own copy.
 */
#include "plugins/tintops/matrix/ColorMatrixCpuNode.h"

ColorMatrixCpuNode::ColorMatrixCpuNode(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                                       const Kivo::Memory::MemAllocator& allocator)
    : StripedColorCpuNodeFrame(id, alignment, allocator), ColorMatrixNodeBase(id), parallelProcessor(this)
{
}

ColorMatrixCpuNode::~ColorMatrixCpuNode() {}

Node::MsgReply ColorMatrixCpuNode::receiveParameterMsg(const Message& msg)
{
    return ColorMatrixNodeBase::receiveMsg(msg);
}

StripedParallelProcessor& ColorMatrixCpuNode::stripeProcessor()
{
    return parallelProcessor;
}

void ColorMatrixCpuNode::checkInput(const Ravell::img<unsigned short>& input)
{
    MatrixStripeProcessor::checkPlanes(static_cast<int>(input.m_dc));
}

long ColorMatrixCpuNode::processImage(Ravell::img<unsigned short>& input, Ravell::img<unsigned short>& output)
{
    // The 0 tells that no plane was written, against the 3 below. The comparison is exact, so a
    // matrix that is only nearly the identity is still computed.
    if (MatrixStripeProcessor::isIdentity(matrix))
        return 0;
    logDebug("ColorMatrixCpuNode processing %dx%dx%d  data offset %d", static_cast<int>(input.m_dc),
             static_cast<int>(rowsOf(input)), static_cast<int>(columnsOf(input)), imageDataOffset);
    ErrorValue e = parallelProcessor.run(input, output, matrix, imageDataOffset);
    if (e.isError())
        throw e;
    return 3;
}
