/*
 * Makes a colour image grey by writing one weighted sum of red, green and blue to all three
 * planes. Messages set the weights and the switch for normalising them, and processImage derives
 * the effective weights from these for each image. It relies on checkInput having refused images
 * with 0 or 2 planes, since it tells only one plane from three or more.
 */
#include "plugins/tintops/monochrome/MonochromeCpuNode.h"

#include "plugins/tintops/frame/ColorNodeReply.h"
#include "plugins/tintops/frame/SampleConversion.h"
#include "plugins/tintops/monochrome/MonochromeNodeMessages.h"

// The starting weights are the BT.709 luma weights, which add up to 1.
MonochromeCpuNode::MonochromeCpuNode(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                                     const Kivo::Memory::MemAllocator& allocator)
    : ColorCpuNodeFrame(id, alignment, allocator), weightRed(0.2126), weightGreen(0.7152), weightBlue(0.0722),
      normalizeCoeffSum(true)
{
}

MonochromeCpuNode::~MonochromeCpuNode() {}

Node::MsgReply MonochromeCpuNode::receiveParameterMsg(const Message& msg)
{
    using namespace MonochromeNodeMessages;
    return ColorNodeReply::run(id, msg,
                               [&]
                               {
                                   if (msg.first == msgSetMonochromeWeightRed)
                                   {
                                       // A weight that did not change returns here, so the log
                                       // shows only real changes, already with the new value.
                                       // Green and blue work the same way.
                                       if (!ColorNodeReply::assign(weightRed, msg.second))
                                           return ColorNodeReply::Unchanged;
                                       logDebug("MonochromeCpuNode set new red weight %f", weightRed);
                                       return ColorNodeReply::Changed;
                                   }
                                   if (msg.first == msgSetMonochromeWeightGreen)
                                   {
                                       if (!ColorNodeReply::assign(weightGreen, msg.second))
                                           return ColorNodeReply::Unchanged;
                                       logDebug("MonochromeCpuNode set new green weight %f", weightGreen);
                                       return ColorNodeReply::Changed;
                                   }
                                   if (msg.first == msgSetMonochromeWeightBlue)
                                   {
                                       if (!ColorNodeReply::assign(weightBlue, msg.second))
                                           return ColorNodeReply::Unchanged;
                                       logDebug("MonochromeCpuNode set new blue weight %f", weightBlue);
                                       return ColorNodeReply::Changed;
                                   }
                                   if (msg.first == msgSetMonochromeNormalizeCoeffSum)
                                       return ColorNodeReply::outcome(
                                           ColorNodeReply::assign(normalizeCoeffSum, msg.second));
                                   return ColorNodeReply::NotMine;
                               });
}

void MonochromeCpuNode::checkInput(const Ravell::img<unsigned short>& input)
{
    // One plane counts as grey already, and from three planes on the first three are taken as red,
    // green and blue; the counts refused here fit neither case.
    if (input.m_dc == 0 || input.m_dc == 2)
        throw ErrorValue("can't make a %d channel image monochrome", static_cast<int>(input.m_dc));
}

long MonochromeCpuNode::processImage(Ravell::img<unsigned short>& input, Ravell::img<unsigned short>& output)
{
    // Grey already: a new output gets a copy of the plane.
    if (input.m_dc == 1)
        return 0;
    // Worked out before the loops and kept local, so the cost arises once per image and the next
    // image picks up weights received in between.
    const MonochromeWeights w = MonochromeWeights::effective(weightRed, weightGreen, weightBlue, normalizeCoeffSum);
    const long rows = rowsOf(input);
    const long columns = columnsOf(input);
    for (long y = 0; y < rows; ++y)
    {
        const unsigned short* r = input.m_planes[0][y];
        const unsigned short* g = input.m_planes[1][y];
        const unsigned short* b = input.m_planes[2][y];
        unsigned short* outR = output.m_planes[0][y];
        unsigned short* outG = output.m_planes[1][y];
        unsigned short* outB = output.m_planes[2][y];
        for (long x = 0; x < columns; ++x)
        {
            // All three samples are read before any is written, so output may be the same image as
            // input. The order of the additions affects the last bits of the sum and should stay
            // as it is. With weights 0.2126, 0.7152 and 0.0722 in effect, red 1000, green 2000 and
            // blue 500 give 1430.4 + 212.6 + 36.1 = 1679.1, stored as 1679.
            const unsigned short v = roundToSample((g[x] * w.green + r[x] * w.red) + b[x] * w.blue);
            outR[x] = v;
            outG[x] = v;
            outB[x] = v;
        }
    }
    // The number of planes written; a fourth plane is not touched by this loop.
    return 3;
}
