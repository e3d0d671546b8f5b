/*
 * Multiplies 16-bit samples by 2^gain about a black level, plane by plane and row by row. Messages
 * go to GainNodeBase, whose fields processImage then reads. processImage returns how many planes
 * it wrote, counted from plane 0.
 */
#include "plugins/tintops/gain/GainCpuNode.h"

#include <algorithm>
#include <cmath>

#include "plugins/tintops/frame/SampleConversion.h"

namespace
{
// One plane; the offset-free form saves the subtractions.
template <bool WithOffset>
void applyGain(const Ravell::matrix<unsigned short>& in, Ravell::matrix<unsigned short>& out, double factor,
               double offset)
{
    const long rows = in.DY();
    const long columns = in.DX();
    for (long y = 0; y < rows; ++y)
    {
        const unsigned short* src = in[y];
        unsigned short* dst = out[y];
        for (long x = 0; x < columns; ++x)
        {
            const double c = src[x];
            // With offset 1000 and factor 2, the sample 3000 becomes 2000 * 2 + 1000 = 5000, and
            // 1000 stays 1000. The sample 400 gives -200 and 40000 gives 79000, which
            // roundToSample turns into 0 and 65535.
            const double v = WithOffset ? (c - offset) * factor + offset : c * factor;
            dst[x] = roundToSample(v);
        }
    }
}
} // namespace

GainCpuNode::GainCpuNode(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                         const Kivo::Memory::MemAllocator& allocator)
    : ColorCpuNodeFrame(id, alignment, allocator), GainNodeBase(id)
{
}

GainCpuNode::~GainCpuNode() {}

Node::MsgReply GainCpuNode::receiveParameterMsg(const Message& msg)
{
    return GainNodeBase::receiveMsg(msg);
}

long GainCpuNode::processImage(Ravell::img<unsigned short>& input, Ravell::img<unsigned short>& output)
{
    // No stops, no arithmetic: a new output gets plain copies.
    if (gain == 0.0)
        return 0;
    const long planes = static_cast<long>(input.m_dc);
    logDebug("GainCpuNode processing %dx%dx%d, gain %f", static_cast<int>(planes), static_cast<int>(rowsOf(input)),
             static_cast<int>(columnsOf(input)), gain);
    // A gain of 1.0 doubles, and -1.0 halves, the distance from the offset.
    const double factor = std::pow(2.0, gain);
    const double offset = static_cast<double>(imageDataOffset);
    // An image with one or two planes is processed as far as it goes; planes after the third are
    // not written here and not counted in the result.
    const long covered = std::min(planes, 3L);
    for (long p = 0; p < covered; ++p)
    {
        if (imageDataOffset == 0)
            applyGain<false>(input.m_planes[p], output.m_planes[p], factor, offset);
        else
            applyGain<true>(input.m_planes[p], output.m_planes[p], factor, offset);
    }
    return covered;
}
