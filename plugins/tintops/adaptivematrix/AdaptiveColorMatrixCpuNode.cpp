/*
 * Runs the saturation-faded colour matrix over a 16-bit image in parallel stripes. processImage
 * copies the node's parameters and the two image pointers into the single ParallelProcessor
 * member, then process() works through processStripe, which hands its row range to
 * AdaptiveMatrixKernel::blendRows. That processor is state shared by all stripes of a run, so it
 * must be filled completely before process() starts, and two runs on one node must not overlap.
 */
#include "plugins/tintops/adaptivematrix/AdaptiveColorMatrixCpuNode.h"

#include <algorithm>

#include "foundation/KivoMem/StandardMemAllocator.h"
#include "plugins/tintops/adaptivematrix/AdaptiveMatrixKernel.h"
#include "plugins/tintops/matrix/MatrixStripeProcessor.h"

AdaptiveColorMatrixCpuNode::ParallelProcessor::ParallelProcessor(AdaptiveColorMatrixCpuNode* node)
    : node(node), input(nullptr), output(nullptr), lowThreshold(0.0), highThreshold(0.0), imageDataOffset(0),
      negativeValueGain(0.0), matrix(3, 3, Ravell::Alignment(), Kivo::Memory::StandardMemAllocator())
{
    matrix.set(0.0);
}

AdaptiveColorMatrixCpuNode::ParallelProcessor::~ParallelProcessor() {}

ErrorValue AdaptiveColorMatrixCpuNode::ParallelProcessor::processStripe(int firstLine, int numLines)
{
    // A missing image or fewer than three planes ends the stripe with the same default ErrorValue
    // as a finished one.
    if (!input || input->m_dc < 3)
        return ErrorValue();
    const long rows = static_cast<long>(input->m_planes[0].DY());
    const long first = std::max(firstLine, 0);
    // Clips the stripe to the image: with 10 rows, firstLine 8 and numLines 4 give min(12, 10) =
    // 10, so rows 8 and 9 are done. A range that ends up empty makes blendRows do nothing.
    const long end = std::min(static_cast<long>(firstLine) + numLines, rows);
    double m[9];
    AdaptiveMatrixKernel::copyMatrix(matrix, m);
    AdaptiveMatrixKernel::blendRows(*input, *output, first, end, m, lowThreshold, highThreshold, imageDataOffset, true,
                                    negativeValueGain);
    return ErrorValue();
}

AdaptiveColorMatrixCpuNode::AdaptiveColorMatrixCpuNode(const ElementIdHashedString& id,
                                                       const Ravell::Alignment& alignment,
                                                       const Kivo::Memory::MemAllocator& allocator)
    : StripedColorCpuNodeFrame(id, alignment, allocator), AdaptiveColorMatrixNodeBase(id), parallelProcessor(this)
{
}

AdaptiveColorMatrixCpuNode::~AdaptiveColorMatrixCpuNode() {}

Node::MsgReply AdaptiveColorMatrixCpuNode::receiveParameterMsg(const Message& msg)
{
    return AdaptiveColorMatrixNodeBase::receiveMsg(msg);
}

StripedParallelProcessor& AdaptiveColorMatrixCpuNode::stripeProcessor()
{
    return parallelProcessor;
}

void AdaptiveColorMatrixCpuNode::checkInput(const Ravell::img<unsigned short>& input)
{
    MatrixStripeProcessor::checkPlanes(static_cast<int>(input.m_dc));
}

long AdaptiveColorMatrixCpuNode::processImage(Ravell::img<unsigned short>& input, Ravell::img<unsigned short>& output)
{
    logDebug("AdaptiveColorMatrixCpuNode processing %dx%dx%d", static_cast<int>(input.m_dc),
             static_cast<int>(rowsOf(input)), static_cast<int>(columnsOf(input)));
    ParallelProcessor& p = parallelProcessor;
    p.setDY(static_cast<int>(rowsOf(input)));
    p.input = &input;
    p.output = &output;
    p.lowThreshold = saturationLowThreshold;
    p.highThreshold = saturationHighThreshold;
    // The qualified name selects the adaptive base's offset, the field its receiveMsg writes.
    p.imageDataOffset = AdaptiveColorMatrixNodeBase::imageDataOffset;
    p.negativeValueGain = negativeValueGain;
    Ravell::matcopy(p.matrix, matrix);
    ErrorValue e = p.process();
    // The images belong to the caller, so the pointers are dropped before a reported error is
    // thrown.
    p.input = nullptr;
    p.output = nullptr;
    if (e.isError())
        throw e;
    if (inPort.copyOnWrite || currentDataAccessPolicy() == DataAccessRead)
        logDebug("Processing copyOnWrite");
    return 3;
}
