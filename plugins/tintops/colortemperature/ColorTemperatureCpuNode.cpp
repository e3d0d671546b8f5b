/*
 * Scales the first three planes with gains derived from a colour temperature. The gains are
 * computed when a temperature message arrives, not for each image, so processImage only reads them
 * together with the data offset. The constructor computes them for the default temperature, so a
 * node can process before it has had a message.
 */
#include "plugins/tintops/colortemperature/ColorTemperatureCpuNode.h"

#include <algorithm>

#include "plugins/tintops/colorbalance/ColorBalanceKernel.h"
#include "plugins/tintops/colortemperature/ColorTemperatureNodeMessages.h"
#include "plugins/tintops/frame/ColorNodeMessages.h"
#include "plugins/tintops/frame/ColorNodeReply.h"

ColorTemperatureCpuNode::ColorTemperatureCpuNode(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                                                 const Kivo::Memory::MemAllocator& allocator)
    : ColorCpuNodeFrame(id, alignment, allocator),
      colorTemperature(ColorTemperatureNodeMessages::defaultColorTemperature), gains{1.0, 1.0, 1.0}, imageDataOffset(0)
{
    // The gains have to fit the default from the start: a later message that repeats the default
    // counts as unchanged and computes nothing.
    calculator.calcGainFactors(gains, colorTemperature);
}

ColorTemperatureCpuNode::~ColorTemperatureCpuNode() {}

Node::MsgReply ColorTemperatureCpuNode::receiveParameterMsg(const Message& msg)
{
    return ColorNodeReply::run(id, msg,
                               [&]
                               {
                                   if (msg.first == ColorTemperatureNodeMessages::msgSetColorTemperature)
                                   {
                                       const double kelvin = boost::any_cast<double>(msg.second);
                                       // Both comparisons are false for an equal value and for
                                       // NaN, so neither gets past this line. A plain inequality
                                       // test would let NaN through and store it, after which each
                                       // later temperature would compare as unchanged.
                                       if (!(kelvin < colorTemperature || kelvin > colorTemperature))
                                           return ColorNodeReply::Unchanged;
                                       logDebug("ColorTemperatureCpuNode set new color temperature %f", kelvin);
                                       colorTemperature = kelvin;
                                       // Uses the temperature stored just before, so that
                                       // colorTemperature and gains change together.
                                       calculator.calcGainFactors(gains, colorTemperature);
                                       logDebug("ColorTemperatureCpuNode set new color temperature %f to (%f,%f,%f)",
                                                kelvin, gains[0], gains[1], gains[2]);
                                       return ColorNodeReply::Changed;
                                   }
                                   if (msg.first == ColorNodeMessages::msgSetImageDataOffsetValue)
                                       return ColorNodeReply::outcome(
                                           ColorNodeReply::assign(imageDataOffset, msg.second));
                                   return ColorNodeReply::NotMine;
                               });
}

long ColorTemperatureCpuNode::processImage(Ravell::img<unsigned short>& input, Ravell::img<unsigned short>& output)
{
    const long planes = static_cast<long>(input.m_dc);
    const long rows = rowsOf(input);
    // An image of 4 planes gives 3 here, and the frame copies the fourth into a new output. An
    // image of 1 plane gives 1 and uses the red gain alone.
    const long covered = std::min(planes, 3L);
    for (long p = 0; p < covered; ++p)
    {
        logDebug("ColorTemperatureCpuNode processing color channel %d: %dx%dx%d factor %f", static_cast<int>(p),
                 static_cast<int>(planes), static_cast<int>(rows), static_cast<int>(columnsOf(input)), gains[p]);
        // The kernel takes a range of rows; 0 to rows covers the whole plane in one call.
        ColorBalanceKernel::scaleRows(input.m_planes[p], output.m_planes[p], 0, rows, gains[p], imageDataOffset);
    }
    return covered;
}
