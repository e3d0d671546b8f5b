/*
 * Applies the saturation-faded colour matrix in one call over all rows, without stripes. Messages
 * reach the parameter base through receiveParameterMsg, and processImage reads the resulting
 * fields directly. The algorithm number decides which of them count: the integer kernel takes gain
 * and offs, the floating-point kernel the two thresholds derived from them.
 */
#include "plugins/tintops/adaptivematrix/AdaptiveColorMatrixGainOffsCpuNode.h"

#include "plugins/tintops/adaptivematrix/AdaptiveMatrixKernel.h"
#include "plugins/tintops/matrix/MatrixStripeProcessor.h"

AdaptiveColorMatrixGainOffsCpuNode::AdaptiveColorMatrixGainOffsCpuNode(const ElementIdHashedString& id,
                                                                       const Ravell::Alignment& alignment,
                                                                       const Kivo::Memory::MemAllocator& allocator)
    : ColorCpuNodeFrame(id, alignment, allocator), AdaptiveColorMatrixGainOffsNodeBase(id)
{
}

AdaptiveColorMatrixGainOffsCpuNode::~AdaptiveColorMatrixGainOffsCpuNode() {}

Node::MsgReply AdaptiveColorMatrixGainOffsCpuNode::receiveParameterMsg(const Message& msg)
{
    return AdaptiveColorMatrixGainOffsNodeBase::receiveMsg(msg);
}

void AdaptiveColorMatrixGainOffsCpuNode::checkInput(const Ravell::img<unsigned short>& input)
{
    // Both kernels return without an error and without writing when there are fewer than three
    // planes, so the plane count has to be checked before processImage.
    MatrixStripeProcessor::checkPlanes(static_cast<int>(input.m_dc));
}

long AdaptiveColorMatrixGainOffsCpuNode::processImage(Ravell::img<unsigned short>& input,
                                                      Ravell::img<unsigned short>& output)
{
    const long rows = rowsOf(input);
    logDebug("ColorMatrixCpuNode processing %dx%dx%d", static_cast<int>(input.m_dc), static_cast<int>(rows),
             static_cast<int>(columnsOf(input)));
    double m[9];
    AdaptiveMatrixKernel::copyMatrix(matrix, m);
    const int offset = AdaptiveColorMatrixGainOffsNodeBase::imageDataOffset;
    // The number is stored unchecked by the parameter base, so this is where a bad one shows: 2,
    // for example, throws before any pixel is written. Algorithm 1 passes false and 1.0, which
    // leaves negative channel results unscaled.
    if (algorithm == 0)
        AdaptiveMatrixKernel::integerBlendRows(input, output, 0, rows, m, gain, offs, offset);
    else if (algorithm == 1)
        AdaptiveMatrixKernel::blendRows(input, output, 0, rows, m, lowThreshold, highThreshold, offset, false, 1.0);
    else
        throw ErrorValue("invalid algorithm %d", algorithm);
    return 3;
}
