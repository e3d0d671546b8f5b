/*
 * Holds the parameters of the gain-and-offset variant and updates them from messages. The two
 * thresholds are never set directly: they follow from gain and offs, so code that changes either
 * field must call updateThresholds afterwards.
 */
#include "plugins/tintops/adaptivematrix/AdaptiveColorMatrixGainOffsNodeBase.h"

#include "plugins/tintops/frame/ColorNodeMessages.h"
#include "plugins/tintops/frame/ColorNodeReply.h"

namespace AdaptiveColorMatrixGainOffsNodeMessages
{
const std::string msgSetGain = "setGain";
const std::string msgSetOffs = "setOffs";
const std::string msgSetAlgorithm = "setAlgorithm";
} // namespace AdaptiveColorMatrixGainOffsNodeMessages

AdaptiveColorMatrixGainOffsNodeBase::AdaptiveColorMatrixGainOffsNodeBase(const ElementIdHashedString& id)
    : ColorMatrixNodeBase(id), gain(2.0), offs(512.0), imageDataOffset(0), algorithm(0), lowThreshold(0.0),
      highThreshold(0.0)
{
    // Replaces the two zeros above. With both thresholds at 0, blendRows would apply the matrix to
    // pure greys only and pass every other pixel through.
    updateThresholds();
}

AdaptiveColorMatrixGainOffsNodeBase::~AdaptiveColorMatrixGainOffsNodeBase() {}

void AdaptiveColorMatrixGainOffsNodeBase::updateThresholds()
{
    // The integer kernel's weight is about saturation * gain / k - offs; solving it for weights 0
    // and 4095 gives the two thresholds. The defaults, gain 2 and offs 512, give about 0.0039 and
    // 0.0352.
    const double k = 256.0 / (4095.0 * 4095.0);
    // Written as two comparisons so that a NaN gain also takes the else branch. There, low = 1.0
    // is the saturation of a full-range primary.
    if (gain < 0.0 || gain > 0.0)
    {
        lowThreshold = offs * k / gain;
        highThreshold = (offs + 4095.0) * k / gain;
    }
    else
        lowThreshold = 1.0;
}

Node::MsgReply AdaptiveColorMatrixGainOffsNodeBase::receiveMsg(const Node::Message& msg)
{
    using namespace AdaptiveColorMatrixGainOffsNodeMessages;
    const std::string& name = msg.first;
    if (name == msgSetGain || name == msgSetOffs)
        return ColorNodeReply::run(nodeId, msg,
                                   [&]
                                   {
                                       if (!ColorNodeReply::assign(name == msgSetGain ? gain : offs, msg.second))
                                           return ColorNodeReply::Unchanged;
                                       // Derived again only after a real change, and before the
                                       // reply is formed.
                                       updateThresholds();
                                       return ColorNodeReply::Changed;
                                   });
    if (name == msgSetAlgorithm)
        return ColorNodeReply::run(
            nodeId, msg, [&] { return ColorNodeReply::outcome(ColorNodeReply::assign(algorithm, msg.second)); });
    if (name == ColorNodeMessages::msgSetImageDataOffsetValue)
        return ColorNodeReply::run(
            nodeId, msg, [&] { return ColorNodeReply::outcome(ColorNodeReply::assign(imageDataOffset, msg.second)); });
    return ColorMatrixNodeBase::receiveMsg(msg);
}
