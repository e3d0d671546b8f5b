#ifndef PLUGINS_TINTOPS_ADAPTIVEMATRIX_ADAPTIVECOLORMATRIXNODEBASE_H
#define PLUGINS_TINTOPS_ADAPTIVEMATRIX_ADAPTIVECOLORMATRIXNODEBASE_H

#include <string>

#include "plugins/tintops/matrix/ColorMatrixNodeBase.h"

namespace AdaptiveColorMatrixNodeMessages
{
extern const std::string msgSetSaturationLowThreshold;
extern const std::string msgSetSaturationHighThreshold;
extern const std::string msgNegativeValueGain;
} // namespace AdaptiveColorMatrixNodeMessages

// A colour matrix faded out by saturation between two thresholds: the full matrix result at and
// below the low threshold, the input colour at and above the high one.
class AdaptiveColorMatrixNodeBase : public ColorMatrixNodeBase
{
public:
    explicit AdaptiveColorMatrixNodeBase(const ElementIdHashedString& id);
    ~AdaptiveColorMatrixNodeBase() override;

    // The two thresholds, the negative-value gain (double) and the offset (int); other names go
    // to the colour matrix base. No range check.
    Node::MsgReply receiveMsg(const Node::Message& msg);

protected:
    double saturationLowThreshold;
    double saturationHighThreshold;
    // The node's own offset; the colour matrix base's stays untouched.
    int imageDataOffset;
    // Factor for negative channel results, on the CPU only.
    double negativeValueGain;
};

#endif
