/*
 * Raises normalised 16-bit samples to the power gamma on up to three planes. processImage picks
 * one of two ways by the number of samples: a lookup in a table of all 65536 results, or a direct
 * gammaSample call for each sample. The table is itself filled by gammaSample, so both ways give
 * identical output, and a change to the formula belongs there.
 */
#include "plugins/tintops/gamma/GammaCpuNode.h"

#include <algorithm>
#include <cmath>

namespace
{
// Below this many samples a table of 65536 pow results costs more than it saves.
const long kTableThreshold = 65536;
} // namespace

// tableGamma's 0.0 does not mark a missing table, since gamma may itself be 0.0; the empty vector
// does.
GammaCpuNode::GammaCpuNode(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                           const Kivo::Memory::MemAllocator& allocator)
    : ColorCpuNodeFrame(id, alignment, allocator), GammaNodeBase(id), tableGamma(0.0)
{
}

GammaCpuNode::~GammaCpuNode() {}

unsigned short GammaCpuNode::gammaSample(unsigned short c, double gamma)
{
    // With gamma 2.0, the sample 32768 gives about 0.50001, squared about 0.25001, times 65535
    // about 16384.25, stored as 16384.
    const double x = c * (1.0 / 65535.0);
    const double y = std::pow(x, gamma);
    if (!(y >= 0.0))
        return 0;
    // Also catches infinity, which a negative gamma yields for the sample 0, before it could reach
    // the integer conversion.
    if (y > 1.0)
        return 65535;
    // Truncated, not rounded.
    return static_cast<unsigned short>(y * 65535.0);
}

Node::MsgReply GammaCpuNode::receiveParameterMsg(const Message& msg)
{
    return GammaNodeBase::receiveMsg(msg);
}

const std::vector<unsigned short>& GammaCpuNode::table()
{
    // gamma is never a NaN (messages do not store one), so equality finds a valid table.
    if (gammaTable.empty() || tableGamma != gamma)
    {
        gammaTable.resize(65536);
        // The counter must be wider than 16 bits: an unsigned short would wrap to 0 after 65535
        // and the loop would never end.
        for (unsigned c = 0; c < 65536; ++c)
            gammaTable[c] = gammaSample(static_cast<unsigned short>(c), gamma);
        tableGamma = gamma;
    }
    return gammaTable;
}

long GammaCpuNode::processImage(Ravell::img<unsigned short>& input, Ravell::img<unsigned short>& output)
{
    if (gamma == 1.0)
        return 0;
    const long planes = static_cast<long>(input.m_dc);
    const long rows = rowsOf(input);
    const long columns = columnsOf(input);
    logDebug("GammaCpuNode processing %dx%dx%d, gamma %f", static_cast<int>(planes), static_cast<int>(rows),
             static_cast<int>(columns), gamma);
    const long covered = std::min(planes, 3L);
    // Three planes of 128x128 are 49152 samples and call pow directly; three of 148x148 are 65712
    // and use the table. The pointer stays valid through the loops because nothing in them calls
    // table() again.
    const unsigned short* lookup = covered * rows * columns >= kTableThreshold ? table().data() : nullptr;
    for (long p = 0; p < covered; ++p)
        for (long y = 0; y < rows; ++y)
        {
            const unsigned short* src = input.m_planes[p][y];
            unsigned short* dst = output.m_planes[p][y];
            if (lookup)
                for (long x = 0; x < columns; ++x)
                    dst[x] = lookup[src[x]];
            else
                for (long x = 0; x < columns; ++x)
                    dst[x] = gammaSample(src[x], gamma);
        }
    return covered;
}
