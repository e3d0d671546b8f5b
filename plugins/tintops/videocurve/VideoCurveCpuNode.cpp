#include "plugins/tintops/videocurve/VideoCurveCpuNode.h"

VideoCurveCpuNode::VideoCurveCpuNode(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                                     const Kivo::Memory::MemAllocator& allocator)
    : ColorCpuNodeFrame(id, alignment, allocator), VideoCurveNodeBase(id)
{
}

VideoCurveCpuNode::~VideoCurveCpuNode() {}

Node::MsgReply VideoCurveCpuNode::receiveParameterMsg(const Message& msg)
{
    return VideoCurveNodeBase::receiveMsg(msg);
}

long VideoCurveCpuNode::processImage(Ravell::img<unsigned short>& input, Ravell::img<unsigned short>& output)
{
    updateLut();
    const long planes = static_cast<long>(input.m_dc);
    const long rows = rowsOf(input);
    const long columns = columnsOf(input);
    for (long p = 0; p < planes; ++p)
        for (long y = 0; y < rows; ++y)
        {
            const unsigned short* src = input.m_planes[p][y];
            unsigned short* dst = output.m_planes[p][y];
            for (long x = 0; x < columns; ++x)
                dst[x] = lut[src[x]];
        }
    return planes;
}
