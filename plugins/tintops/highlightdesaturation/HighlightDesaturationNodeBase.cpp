/*
 * Holds the four thresholds and three luminance weights of the highlight desaturation. receiveMsg
 * stores thresholds one at a time without comparing them, and checkThresholds judges the whole set
 * before an image is processed. The weights have no message and keep their initial values.
 */
#include "plugins/tintops/highlightdesaturation/HighlightDesaturationNodeBase.h"

#include "plugins/tintops/frame/ColorNodeReply.h"

namespace HighlightDesaturationNodeMessages
{
const std::string msgSetDarkThreshold = "setDarkThreshold";
const std::string msgSetLowThreshold = "setLowThreshold";
const std::string msgSetMidThreshold = "setMidThreshold";
const std::string msgSetHighThreshold = "setHighThreshold";
} // namespace HighlightDesaturationNodeMessages

// The weights are those of Rec. 601 luma and add up to 1.0, so a neutral grey pixel keeps its
// value however strongly it is blended. The thresholds start in ascending order and pass
// checkThresholds.
HighlightDesaturationNodeBase::HighlightDesaturationNodeBase(const ElementIdHashedString& id)
    : darkThreshold(0.0), lowThreshold(0.05), midThreshold(0.85), highThreshold(0.95), weightRed(0.299),
      weightGreen(0.587), weightBlue(0.114), nodeId(id)
{
}

HighlightDesaturationNodeBase::~HighlightDesaturationNodeBase() {}

Node::MsgReply HighlightDesaturationNodeBase::receiveMsg(const Node::Message& msg)
{
    using namespace HighlightDesaturationNodeMessages;
    return ColorNodeReply::run(nodeId, msg,
                               [&]
                               {
                                   // Selecting the field first leaves one shared assign for all
                                   // four names. The pointer is never null there, since an
                                   // unmatched name has already returned NotMine.
                                   double* field = nullptr;
                                   if (msg.first == msgSetDarkThreshold)
                                       field = &darkThreshold;
                                   else if (msg.first == msgSetLowThreshold)
                                       field = &lowThreshold;
                                   else if (msg.first == msgSetMidThreshold)
                                       field = &midThreshold;
                                   else if (msg.first == msgSetHighThreshold)
                                       field = &highThreshold;
                                   else
                                       return ColorNodeReply::NotMine;
                                   return ColorNodeReply::outcome(ColorNodeReply::assign(*field, msg.second));
                               });
}

void HighlightDesaturationNodeBase::checkThresholds() const
{
    // Equal neighbours pass, so 0.0, 0.05, 0.05, 0.95 is accepted. Only the order is tested, not
    // the range: values below 0 or above 1 pass too. A NaN would pass every comparison, but assign
    // never stores one.
    if (darkThreshold > lowThreshold || lowThreshold > midThreshold || midThreshold > highThreshold)
        throw ErrorValue("thresholds (%f, %f,%f,%f) are not monotone", darkThreshold, lowThreshold, midThreshold,
                         highThreshold);
}
