#ifndef PLUGINS_TINTOPS_BAYER_BAYERCOLORBALANCECPUNODE_H
#define PLUGINS_TINTOPS_BAYER_BAYERCOLORBALANCECPUNODE_H

#include <string>

#include "ParallelNodes/StripedParallelProcessor.h"
#include "plugins/tintops/colorbalance/ColorBalanceNodeBase.h"
#include "plugins/tintops/frame/StripedColorCpuNodeFrame.h"

// White balance of a one-plane sensor mosaic before development, in parallel stripes of even
// height: each sample scaled by the gain of its site's colour in 13-bit fixed point, clamped to
// the mosaic's bit depth.
class BayerColorBalanceCpuNode : public StripedColorCpuNodeFrame, private ColorBalanceNodeBase
{
public:
    class ParallelProcessor : public StripedParallelProcessor
    {
    public:
        ParallelProcessor();
        ErrorValue processStripe(int firstLine, int numLines) override;

        // A gain as a signed 32-bit number with 13 fraction bits, truncated toward zero; a NaN
        // gives 0 and gains beyond the 32-bit range take its ends.
        static long long fixedPoint(double gain);
        // 2^bitDepth - 1 for depths 1 to 16; the 16-bit ceiling for any other depth.
        static long long ceiling(int bitDepth);

        Ravell::img<unsigned short>* input;
        Ravell::img<unsigned short>* output;
        int bitDepth;
        int imageDataOffset;
        double siteGains[2][2];
    };

    BayerColorBalanceCpuNode(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                             const Kivo::Memory::MemAllocator& allocator);
    ~BayerColorBalanceCpuNode() override;

    // The whole chain, reached through either base.
    MsgReply receiveMsg(const Message& msg) override;

protected:
    MsgReply receiveParameterMsg(const Message& msg) override;
    // "bayerPattern" and "bitDepth", then the threading messages.
    bool receiveFurtherMsg(const Message& msg, MsgReply& reply) override;
    StripedParallelProcessor& stripeProcessor() override;
    // Threading first, then the site gains when the pattern or a gain changed.
    void prepareProcessing() override;
    // A new output holds the mosaic plane only.
    long outputPlanes(const Ravell::img<unsigned short>& input) override;
    long processImage(Ravell::img<unsigned short>& input, Ravell::img<unsigned short>& output) override;

    bool patternChanged;
    std::string bayerPattern;
    int bitDepth;
    ParallelProcessor parallelProcessor;
    double siteGains[2][2];
};

#endif
