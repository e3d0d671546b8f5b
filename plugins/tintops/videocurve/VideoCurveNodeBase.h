#ifndef PLUGINS_TINTOPS_VIDEOCURVE_VIDEOCURVENODEBASE_H
#define PLUGINS_TINTOPS_VIDEOCURVE_VIDEOCURVENODEBASE_H

#include <string>

#include "IpGraph/Node.h"
#include "foundation/ElementId.h"

namespace VideoCurveNodeMessages
{
extern const std::string msgSetGamma;
extern const std::string msgSetBlackGain;
extern const std::string msgSetWhiteGain;
extern const std::string msgSetConvertToVideo;
} // namespace VideoCurveNodeMessages

// The parameters of the video curve and the 65536-entry table that applies it to 16-bit samples.
// The table is rebuilt lazily, once after any number of changes.
class VideoCurveNodeBase
{
public:
    explicit VideoCurveNodeBase(const ElementIdHashedString& id);
    virtual ~VideoCurveNodeBase();

    // "setGamma", "setBlackGain", "setWhiteGain" (double) and "setConvertToVideo" (bool); a change
    // marks the table dirty. Type 1 without text for others. No range check.
    Node::MsgReply receiveMsg(const Node::Message& msg);
    // Tabulates the curve when it is dirty: entry i is the curve at i / 65535, rounded half up and
    // clamped to 16 bits.
    void updateLut();

protected:
    double gamma;
    double blackGain;
    double whiteGain;
    // True: linear to video; false: video to linear.
    bool convertToVideo;
    bool lutDirty;
    unsigned short lut[65536];
    ElementIdHashedString nodeId;
};

#endif
