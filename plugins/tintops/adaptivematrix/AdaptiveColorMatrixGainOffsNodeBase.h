#ifndef PLUGINS_TINTOPS_ADAPTIVEMATRIX_ADAPTIVECOLORMATRIXGAINOFFSNODEBASE_H
#define PLUGINS_TINTOPS_ADAPTIVEMATRIX_ADAPTIVECOLORMATRIXGAINOFFSNODEBASE_H

#include <string>

#include "plugins/tintops/matrix/ColorMatrixNodeBase.h"

namespace AdaptiveColorMatrixGainOffsNodeMessages
{
extern const std::string msgSetGain;
extern const std::string msgSetOffs;
extern const std::string msgSetAlgorithm;
} // namespace AdaptiveColorMatrixGainOffsNodeMessages

// A colour matrix faded out by saturation, the fade set by a saturation gain and offset. The CPU
// offers an integer algorithm (0) and a floating-point one (1); the thresholds of the latter are
// derived so that its ramp lies where the integer ramp lies.
class AdaptiveColorMatrixGainOffsNodeBase : public ColorMatrixNodeBase
{
public:
    explicit AdaptiveColorMatrixGainOffsNodeBase(const ElementIdHashedString& id);
    ~AdaptiveColorMatrixGainOffsNodeBase() override;

    // "setGain", "setOffs" (double; thresholds derived again), "setAlgorithm" (int, any value) and
    // the offset (int); other names go to the colour matrix base. No range check.
    Node::MsgReply receiveMsg(const Node::Message& msg);
    // lowThreshold = offs * k / gain, highThreshold = (offs + 4095) * k / gain with
    // k = 256 / 4095^2; a gain of 0 sets lowThreshold to 1.0 and keeps highThreshold.
    void updateThresholds();

protected:
    double gain;
    double offs;
    // The node's own offset; the colour matrix base's stays untouched.
    int imageDataOffset;
    int algorithm;
    double lowThreshold;
    double highThreshold;
};

#endif
