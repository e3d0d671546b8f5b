#include "plugins/tintops/videocurve/VideoCurveNodeBase.h"

#include "plugins/tintops/frame/ColorNodeReply.h"
#include "plugins/tintops/frame/SampleConversion.h"
#include "plugins/tintops/videocurve/VideoCurve.h"

namespace VideoCurveNodeMessages
{
const std::string msgSetGamma = "setGamma";
const std::string msgSetBlackGain = "setBlackGain";
const std::string msgSetWhiteGain = "setWhiteGain";
const std::string msgSetConvertToVideo = "setConvertToVideo";
} // namespace VideoCurveNodeMessages

VideoCurveNodeBase::VideoCurveNodeBase(const ElementIdHashedString& id)
    : gamma(0.45), blackGain(4.5), whiteGain(1.099), convertToVideo(true), lutDirty(true), nodeId(id)
{
}

VideoCurveNodeBase::~VideoCurveNodeBase() {}

Node::MsgReply VideoCurveNodeBase::receiveMsg(const Node::Message& msg)
{
    using namespace VideoCurveNodeMessages;
    return ColorNodeReply::run(nodeId, msg,
                               [&]
                               {
                                   bool changed;
                                   if (msg.first == msgSetGamma)
                                       changed = ColorNodeReply::assign(gamma, msg.second);
                                   else if (msg.first == msgSetBlackGain)
                                       changed = ColorNodeReply::assign(blackGain, msg.second);
                                   else if (msg.first == msgSetWhiteGain)
                                       changed = ColorNodeReply::assign(whiteGain, msg.second);
                                   else if (msg.first == msgSetConvertToVideo)
                                       changed = ColorNodeReply::assign(convertToVideo, msg.second);
                                   else
                                       return ColorNodeReply::NotMine;
                                   if (changed)
                                       lutDirty = true;
                                   return ColorNodeReply::outcome(changed);
                               });
}

void VideoCurveNodeBase::updateLut()
{
    if (!lutDirty)
        return;
    VideoCurveParameters parameters;
    parameters.gamma = gamma;
    parameters.blackGain = blackGain;
    parameters.whiteGain = whiteGain;
    const VideoCurve curve(parameters);
    for (int i = 0; i < 65536; ++i)
        lut[i] = roundToSample(curve.value(i * (1.0 / 65535.0), convertToVideo) * 65535.0);
    lutDirty = false;
}
