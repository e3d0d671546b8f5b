#ifndef PLUGINS_TINTOPS_ADAPTIVEMATRIX_ADAPTIVECOLORMATRIXGPUNODE_H
#define PLUGINS_TINTOPS_ADAPTIVEMATRIX_ADAPTIVECOLORMATRIXGPUNODE_H

#include "plugins/tintops/adaptivematrix/AdaptiveMatrixGpuNodeFrame.h"
#include "plugins/tintops/adaptivematrix/AdaptiveColorMatrixNodeBase.h"

// The adaptive colour matrix on the GPU; negative results are not scaled.
class AdaptiveColorMatrixGpuNode : public AdaptiveMatrixGpuNodeFrame, private AdaptiveColorMatrixNodeBase
{
public:
    // The node's message chain, not the parameter class's part of it.
    using AdaptiveMatrixGpuNodeFrame::receiveMsg;

    AdaptiveColorMatrixGpuNode(const ElementIdHashedString& id, velora::Gpu& gpu);
    ~AdaptiveColorMatrixGpuNode() override;

protected:
    MsgReply receiveParameterMsg(const Message& msg) override;
    void prepareRender(velora::Texture& input) override;
    void setUniforms() override;
};

#endif
