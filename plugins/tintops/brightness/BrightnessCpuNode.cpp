#include "plugins/tintops/brightness/BrightnessCpuNode.h"

#include "plugins/tintops/brightness/BrightnessNodeMessages.h"
#include "plugins/tintops/frame/ColorNodeMessages.h"
#include "plugins/tintops/frame/ColorNodeReply.h"
#include "plugins/tintops/frame/SampleConversion.h"

BrightnessCpuNode::BrightnessCpuNode(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                                     const Kivo::Memory::MemAllocator& allocator)
    : ColorCpuNodeFrame(id, alignment, allocator), brightness(1.0), imageDataOffset(0)
{
}

BrightnessCpuNode::~BrightnessCpuNode() {}

Node::MsgReply BrightnessCpuNode::receiveParameterMsg(const Message& msg)
{
    return ColorNodeReply::run(id, msg,
                               [&]
                               {
                                   if (msg.first == BrightnessNodeMessages::msgSetBrightness)
                                   {
                                       if (!ColorNodeReply::assign(brightness, msg.second))
                                           return ColorNodeReply::Unchanged;
                                       logDebug("BrightnessCpuNode set new brightness %f", brightness);
                                       return ColorNodeReply::Changed;
                                   }
                                   if (msg.first == ColorNodeMessages::msgSetImageDataOffsetValue)
                                       return ColorNodeReply::outcome(
                                           ColorNodeReply::assign(imageDataOffset, msg.second));
                                   return ColorNodeReply::NotMine;
                               });
}

long BrightnessCpuNode::processImage(Ravell::img<unsigned short>& input, Ravell::img<unsigned short>& output)
{
    const long planes = static_cast<long>(input.m_dc);
    const long rows = rowsOf(input);
    const long columns = columnsOf(input);
    logDebug("BrightnessCpuNode processing %dx%dx%d brightness %f", static_cast<int>(planes), static_cast<int>(rows),
             static_cast<int>(columns), brightness);
    const double b = brightness;
    const double d = static_cast<double>(imageDataOffset);
    const double dRound = d + 0.5;
    for (long p = 0; p < planes; ++p)
    {
        const Ravell::matrix<unsigned short>& in = input.m_planes[p];
        Ravell::matrix<unsigned short>& out = output.m_planes[p];
        for (long y = 0; y < rows; ++y)
        {
            const unsigned short* src = in[y];
            unsigned short* dst = out[y];
            for (long x = 0; x < columns; ++x)
                dst[x] = truncateToSample((src[x] - d) * b + dRound);
        }
    }
    return planes;
}
