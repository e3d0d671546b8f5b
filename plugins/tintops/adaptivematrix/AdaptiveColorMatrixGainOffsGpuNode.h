#ifndef PLUGINS_TINTOPS_ADAPTIVEMATRIX_ADAPTIVECOLORMATRIXGAINOFFSGPUNODE_H
#define PLUGINS_TINTOPS_ADAPTIVEMATRIX_ADAPTIVECOLORMATRIXGAINOFFSGPUNODE_H

#include "plugins/tintops/adaptivematrix/AdaptiveMatrixGpuNodeFrame.h"
#include "plugins/tintops/adaptivematrix/AdaptiveColorMatrixGainOffsNodeBase.h"

// The adaptive colour matrix with gain and offset on the GPU: always the ramp between the derived
// thresholds, whatever the algorithm.
class AdaptiveColorMatrixGainOffsGpuNode : public AdaptiveMatrixGpuNodeFrame,
                                           private AdaptiveColorMatrixGainOffsNodeBase
{
public:
    // The node's message chain, not the parameter class's part of it.
    using AdaptiveMatrixGpuNodeFrame::receiveMsg;

    AdaptiveColorMatrixGainOffsGpuNode(const ElementIdHashedString& id, velora::Gpu& gpu);
    ~AdaptiveColorMatrixGainOffsGpuNode() override;

protected:
    MsgReply receiveParameterMsg(const Message& msg) override;
    void prepareRender(velora::Texture& input) override;
    void setUniforms() override;
};

#endif
