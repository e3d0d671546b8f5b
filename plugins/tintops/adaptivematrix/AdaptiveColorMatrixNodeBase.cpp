/*
 * Stores the fade thresholds, the negative-value gain and the offset, and changes them by message.
 * Names it does not recognise continue to ColorMatrixNodeBase, which handles the matrix itself.
 */
#include "plugins/tintops/adaptivematrix/AdaptiveColorMatrixNodeBase.h"

#include "plugins/tintops/frame/ColorNodeMessages.h"
#include "plugins/tintops/frame/ColorNodeReply.h"

namespace AdaptiveColorMatrixNodeMessages
{
const std::string msgSetSaturationLowThreshold = "setSaturationLowThreshold";
const std::string msgSetSaturationHighThreshold = "setSaturationHighThreshold";
const std::string msgNegativeValueGain = "setNegativeValueGain";
} // namespace AdaptiveColorMatrixNodeMessages

// With these defaults a pixel of saturation 0.6 gets (0.6 - 0.5) / 0.25 = 0.4 of its input colour
// and 0.6 of the matrix result. A negative-value gain of 1.0 changes nothing.
AdaptiveColorMatrixNodeBase::AdaptiveColorMatrixNodeBase(const ElementIdHashedString& id)
    : ColorMatrixNodeBase(id), saturationLowThreshold(0.5), saturationHighThreshold(0.75), imageDataOffset(0),
      negativeValueGain(1.0)
{
}

AdaptiveColorMatrixNodeBase::~AdaptiveColorMatrixNodeBase() {}

Node::MsgReply AdaptiveColorMatrixNodeBase::receiveMsg(const Node::Message& msg)
{
    using namespace AdaptiveColorMatrixNodeMessages;
    const std::string& name = msg.first;
    // The three double parameters share one handler through this pointer; null means the name is
    // none of them.
    double* field = nullptr;
    if (name == msgSetSaturationLowThreshold)
        field = &saturationLowThreshold;
    else if (name == msgSetSaturationHighThreshold)
        field = &saturationHighThreshold;
    else if (name == msgNegativeValueGain)
        field = &negativeValueGain;
    if (field)
        return ColorNodeReply::run(nodeId, msg,
                                   [&] { return ColorNodeReply::outcome(ColorNodeReply::assign(*field, msg.second)); });
    // Taken here, before the base class is asked, so the base never sees this message.
    if (name == ColorNodeMessages::msgSetImageDataOffsetValue)
        return ColorNodeReply::run(
            nodeId, msg, [&] { return ColorNodeReply::outcome(ColorNodeReply::assign(imageDataOffset, msg.second)); });
    return ColorMatrixNodeBase::receiveMsg(msg);
}
