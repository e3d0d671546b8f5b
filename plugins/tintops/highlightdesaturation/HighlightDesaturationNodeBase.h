#ifndef PLUGINS_TINTOPS_HIGHLIGHTDESATURATION_HIGHLIGHTDESATURATIONNODEBASE_H
#define PLUGINS_TINTOPS_HIGHLIGHTDESATURATION_HIGHLIGHTDESATURATIONNODEBASE_H

#include <string>

#include "IpGraph/Node.h"
#include "foundation/ElementId.h"

namespace HighlightDesaturationNodeMessages
{
extern const std::string msgSetDarkThreshold;
extern const std::string msgSetLowThreshold;
extern const std::string msgSetMidThreshold;
extern const std::string msgSetHighThreshold;
} // namespace HighlightDesaturationNodeMessages

// Shadows and highlights faded to the grey of their luminance: fully grey below the dark and from
// the high threshold, unchanged between low and mid, linear ramps in between.
class HighlightDesaturationNodeBase
{
public:
    explicit HighlightDesaturationNodeBase(const ElementIdHashedString& id);
    virtual ~HighlightDesaturationNodeBase();

    // The four thresholds (double); any value is accepted, the order is checked when processing.
    // Type 1 without text for other names.
    Node::MsgReply receiveMsg(const Node::Message& msg);

protected:
    // Throws "thresholds (...) are not monotone" unless dark <= low <= mid <= high.
    void checkThresholds() const;

    double darkThreshold;
    double lowThreshold;
    double midThreshold;
    // 0.95 until a message sets it, whatever default is announced.
    double highThreshold;
    // ITU-R BT.601 luma weights; no message changes them.
    double weightRed;
    double weightGreen;
    double weightBlue;
    ElementIdHashedString nodeId;
};

#endif
