/*
 * Adds a signed offset to the samples of the first three planes and holds the results within 0 to
 * 65535. Messages fill the offsets first; the frame's process later calls processImage and uses
 * the returned plane count to decide what it still has to copy.
 */
#include "plugins/tintops/coloroffset/ColorOffsetCpuNode.h"

#include <algorithm>
#include <cstdint>

ColorOffsetCpuNode::ColorOffsetCpuNode(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                                       const Kivo::Memory::MemAllocator& allocator)
    : ColorCpuNodeFrame(id, alignment, allocator), ColorOffsetNodeBase(id)
{
}

ColorOffsetCpuNode::~ColorOffsetCpuNode() {}

Node::MsgReply ColorOffsetCpuNode::receiveParameterMsg(const Message& msg)
{
    return ColorOffsetNodeBase::receiveMsg(msg);
}

long ColorOffsetCpuNode::processImage(Ravell::img<unsigned short>& input, Ravell::img<unsigned short>& output)
{
    // Returning 0 reports that no plane was written: in place the image stays as it is, and a new
    // output gets copies of the input planes.
    if (!anyOffset())
        return 0;
    const long planes = static_cast<long>(input.m_dc);
    const long rows = rowsOf(input);
    const long columns = columnsOf(input);
    logDebug("ColorOffsetCpuNode processing %dx%dx%d, offsets: r %d, g %d, b %d", static_cast<int>(planes),
             static_cast<int>(rows), static_cast<int>(columns), offsets[0], offsets[1], offsets[2]);
    const long covered = std::min(planes, 3L);
    for (long p = 0; p < covered; ++p)
    {
        // In 64 bits: an offset near the int range cannot wrap around.
        const int64_t offset = offsets[p];
        for (long y = 0; y < rows; ++y)
        {
            const unsigned short* src = input.m_planes[p][y];
            unsigned short* dst = output.m_planes[p][y];
            for (long x = 0; x < columns; ++x)
            {
                // With an offset of -500 a sample of 300 gives -200 and is stored as 0; with 500 a
                // sample of 65300 gives 65800 and is stored as 65535.
                const int64_t v = src[x] + offset;
                dst[x] = static_cast<unsigned short>(v < 0 ? 0 : v > 65535 ? 65535 : v);
            }
        }
    }
    return covered;
}
