/*
 * Multiplies each sample of a one-plane colour mosaic by the gain of its place in a 2 by 2
 * pattern. Messages only store the pattern, bit depth and gains; prepareProcessing turns pattern
 * and colour gains into siteGains when either has changed, so it must run before processImage.
 * processImage then copies everything into the shared ParallelProcessor, whose stripes work in
 * fixed point with 13 fractional bits. Runs on one node must not overlap, because they would share
 * that processor.
 */
#include "plugins/tintops/bayer/BayerColorBalanceCpuNode.h"

#include <algorithm>
#include <cstdint>

#include "plugins/tintops/bayer/BayerColorBalanceNodeMessages.h"
#include "plugins/tintops/frame/ColorNodeMessages.h"
#include "plugins/tintops/frame/ColorNodeReply.h"

namespace
{
// One row of the mosaic. Products are formed in 64 bits: a 16-bit sample times a gain above 4.0
// would overflow 32 bits.
template <bool WithOffset>
void balanceRow(const unsigned short* src, unsigned short* dst, long columns, long long evenGain, long long oddGain,
                long long offset, long long ceiling)
{
    for (long x = 0; x < columns; ++x)
    {
        // Even and odd columns belong to different sites of the pattern, so the gain alternates
        // along the row.
        const long long gain = (x & 1) ? oddGain : evenGain;
        const long long c = src[x];
        // Arithmetic shift: the quotient rounded toward minus infinity.
        const long long v = WithOffset ? (((c - offset) * gain) >> 13) + offset : (c * gain) >> 13;
        // Both ends are limited before narrowing, so a gain above 1 saturates at the bit depth's
        // maximum and does not wrap around.
        dst[x] = static_cast<unsigned short>(v < 0 ? 0 : v > ceiling ? ceiling : v);
    }
}
} // namespace

BayerColorBalanceCpuNode::ParallelProcessor::ParallelProcessor()
    : input(nullptr), output(nullptr), bitDepth(16), imageDataOffset(0), siteGains{{1.0, 1.0}, {1.0, 1.0}}
{
}

// Scales by 2^13 and cuts towards zero: 1.5 becomes 12288, and a sample of 1000 then gives (1000 *
// 12288) >> 13 = 1500. NaN becomes 0. The 32-bit limits keep the cast defined and leave room for
// the product with sample minus offset in 64 bits.
long long BayerColorBalanceCpuNode::ParallelProcessor::fixedPoint(double gain)
{
    const double scaled = gain * 8192.0;
    if (!(scaled == scaled))
        return 0;
    if (scaled >= 2147483647.0)
        return INT32_MAX;
    if (scaled <= -2147483648.0)
        return INT32_MIN;
    return static_cast<long long>(scaled);
}

// Largest sample value of a bit depth: 12 gives 4095. A depth outside 1 to 16 counts as 16 bits,
// which also keeps the shift count valid.
long long BayerColorBalanceCpuNode::ParallelProcessor::ceiling(int depth)
{
    if (depth < 1 || depth > 16)
        return 65535;
    return (1LL << depth) - 1;
}

ErrorValue BayerColorBalanceCpuNode::ParallelProcessor::processStripe(int firstLine, int numLines)
{
    const Ravell::matrix<unsigned short>& in = input->m_planes[0];
    Ravell::matrix<unsigned short>& out = output->m_planes[0];
    const long rows = static_cast<long>(in.DY());
    const long columns = static_cast<long>(in.DX());
    const long first = std::max(firstLine, 0);
    // Clipped to the image, as the requested stripe may reach past the last row.
    const long end = std::min(static_cast<long>(firstLine) + numLines, rows);
    const long long top = ceiling(bitDepth);
    const long long d = imageDataOffset;
    for (long y = first; y < end; ++y)
    {
        // Converted once per row, from the gains of the row's parity.
        const long long evenGain = fixedPoint(siteGains[y & 1][0]);
        // y is the row number in the whole image, so a stripe that starts on an odd row still
        // picks the right gains.
        const long long oddGain = fixedPoint(siteGains[y & 1][1]);
        // With a zero offset both variants give the same values; the first only saves the
        // subtraction and addition for each sample.
        if (d == 0)
            balanceRow<false>(in[y], out[y], columns, evenGain, oddGain, d, top);
        else
            balanceRow<true>(in[y], out[y], columns, evenGain, oddGain, d, top);
    }
    return ErrorValue();
}

// patternChanged starts as true so that the first run decodes the pattern and does not use the
// neutral gains set here.
BayerColorBalanceCpuNode::BayerColorBalanceCpuNode(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                                                   const Kivo::Memory::MemAllocator& allocator)
    : StripedColorCpuNodeFrame(id, alignment, allocator), ColorBalanceNodeBase(id), patternChanged(true),
      bitDepth(16), siteGains{{1.0, 1.0}, {1.0, 1.0}}
{
}

BayerColorBalanceCpuNode::~BayerColorBalanceCpuNode() {}

Node::MsgReply BayerColorBalanceCpuNode::receiveMsg(const Message& msg)
{
    // Enters the frame's message chain; the colour balance base gets its messages through
    // receiveParameterMsg.
    return StripedColorCpuNodeFrame::receiveMsg(msg);
}

Node::MsgReply BayerColorBalanceCpuNode::receiveParameterMsg(const Message& msg)
{
    return ColorBalanceNodeBase::receiveMsg(msg);
}

// Handles the pattern and bit depth itself and offers everything else to the frame; false means
// that neither knew the message.
bool BayerColorBalanceCpuNode::receiveFurtherMsg(const Message& msg, MsgReply& reply)
{
    using namespace BayerColorBalanceNodeMessages;
    if (msg.first == msgBayerPattern || msg.first == msgBitDepth)
    {
        // A value of another type is a type-2 reply, as for every other message.
        reply = ColorNodeReply::run(
            id, msg,
            [&]
            {
                if (msg.first == msgBitDepth)
                {
                    // The bit depth affects only the upper limit, so it does not ask for the gains
                    // to be decoded again.
                    if (!ColorNodeReply::assign(bitDepth, msg.second))
                        return ColorNodeReply::Unchanged;
                    logDebug("BayerColorBalanceCpuNode::receiveMsg Bitdepth: %d", bitDepth);
                    return ColorNodeReply::Changed;
                }
                // any_cast throws for anything but a std::string, before the stored pattern is
                // touched. The comparison uses the result of upperCase, and whether the pattern is
                // valid is found out only in prepareProcessing.
                const std::string pattern = BayerPattern::upperCase(boost::any_cast<std::string>(msg.second));
                if (pattern == bayerPattern)
                    return ColorNodeReply::Unchanged;
                bayerPattern = pattern;
                patternChanged = true;
                logDebug("BayerColorBalanceCpuNode::receiveMsg Bayerpattern: %s", bayerPattern.c_str());
                return ColorNodeReply::Changed;
            });
        if (reply.dirty)
            outPort.dirty = true;
        return true;
    }
    if (!StripedColorCpuNodeFrame::receiveFurtherMsg(msg, reply))
        return false;
    // Logged only when the frame reports a change, by which time the field holds the new value.
    if (reply.dirty && msg.first == ColorNodeMessages::msgSetNumCpuThreads)
        logDebug("BayerColorBalanceCpuNode::receiveMsg numCpuThreads: %d", numCpuThreads);
    else if (reply.dirty && msg.first == ColorNodeMessages::msgSetThreadingModel)
        logDebug("BayerColorBalanceCpuNode::receiveMsg threadModel: %s", threadingModel.c_str());
    return true;
}

StripedParallelProcessor& BayerColorBalanceCpuNode::stripeProcessor()
{
    return parallelProcessor;
}

void BayerColorBalanceCpuNode::prepareProcessing()
{
    StripedColorCpuNodeFrame::prepareProcessing();
    // siteGains depend on the pattern and the three colour gains alone, so without a change the
    // last decoded values still hold.
    if (!patternChanged && !gainsChanged)
        return;
    // Both flags stay set on failure: every run fails the same way until a valid pattern comes.
    ErrorValue e = BayerPattern::decode(bayerPattern, red, green, blue, siteGains);
    if (e.isError())
        throw e;
    patternChanged = false;
    gainsChanged = false;
}

long BayerColorBalanceCpuNode::outputPlanes(const Ravell::img<unsigned short>& input)
{
    // An input with three planes still gives one output plane, and an empty one gives none.
    return std::min(static_cast<long>(input.m_dc), 1L);
}

long BayerColorBalanceCpuNode::processImage(Ravell::img<unsigned short>& input, Ravell::img<unsigned short>& output)
{
    // Leaves before processStripe could reach for plane 0, which an empty image does not have.
    if (input.m_dc == 0)
        return 0;
    parallelProcessor.setDY(static_cast<int>(rowsOf(input)));
    // The pattern repeats every two rows. The result does not depend on how rows are split,
    // because processStripe takes parity from the absolute row number.
    parallelProcessor.setLineMul(2);
    parallelProcessor.input = &input;
    parallelProcessor.output = &output;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            parallelProcessor.siteGains[r][c] = siteGains[r][c];
    parallelProcessor.imageDataOffset = imageDataOffset;
    parallelProcessor.bitDepth = bitDepth;
    ErrorValue e = parallelProcessor.process();
    // Dropped before a reported error is thrown, so the processor does not keep pointers to the
    // caller's images.
    parallelProcessor.input = nullptr;
    parallelProcessor.output = nullptr;
    if (e.isError())
        throw e;
    return 1;
}
