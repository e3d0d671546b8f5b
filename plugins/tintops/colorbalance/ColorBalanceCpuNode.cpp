#include "plugins/tintops/colorbalance/ColorBalanceCpuNode.h"

#include <algorithm>

#include "plugins/tintops/colorbalance/ColorBalanceKernel.h"

ColorBalanceCpuNode::ParallelProcessor::ParallelProcessor(ColorBalanceCpuNode* node)
    : node(node), input(nullptr), output(nullptr), red(1.0), green(1.0), blue(1.0), imageDataOffset(0)
{
}

ErrorValue ColorBalanceCpuNode::ParallelProcessor::processStripe(int firstLine, int numLines)
{
    const long rows = static_cast<long>(input->m_planes[0].DY());
    const long first = std::max(firstLine, 0);
    const long end = std::min(static_cast<long>(firstLine) + numLines, rows);
    const double gains[3] = {red, green, blue};
    const long planes = std::min(static_cast<long>(input->m_dc), 3L);
    for (long p = 0; p < planes; ++p)
        ColorBalanceKernel::scaleRows(input->m_planes[p], output->m_planes[p], first, end, gains[p], imageDataOffset);
    return ErrorValue();
}

ColorBalanceCpuNode::ColorBalanceCpuNode(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                                         const Kivo::Memory::MemAllocator& allocator)
    : StripedColorCpuNodeFrame(id, alignment, allocator), ColorBalanceNodeBase(id), parallelProcessor(this)
{
}

ColorBalanceCpuNode::~ColorBalanceCpuNode() {}

Node::MsgReply ColorBalanceCpuNode::receiveMsg(const Message& msg)
{
    return StripedColorCpuNodeFrame::receiveMsg(msg);
}

Node::MsgReply ColorBalanceCpuNode::receiveParameterMsg(const Message& msg)
{
    return ColorBalanceNodeBase::receiveMsg(msg);
}

StripedParallelProcessor& ColorBalanceCpuNode::stripeProcessor()
{
    return parallelProcessor;
}

long ColorBalanceCpuNode::processImage(Ravell::img<unsigned short>& input, Ravell::img<unsigned short>& output)
{
    if (input.m_dc == 0)
        return 0;
    parallelProcessor.red = red;
    parallelProcessor.green = green;
    parallelProcessor.blue = blue;
    parallelProcessor.imageDataOffset = imageDataOffset;
    parallelProcessor.input = &input;
    parallelProcessor.output = &output;
    parallelProcessor.setDY(static_cast<int>(rowsOf(input)));
    ErrorValue e = parallelProcessor.process();
    parallelProcessor.input = nullptr;
    parallelProcessor.output = nullptr;
    if (e.isError())
        throw e;
    return std::min(static_cast<long>(input.m_dc), 3L);
}
