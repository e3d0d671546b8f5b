#ifndef PLUGINS_TINTOPS_SATURATIONMATRIX_SATURATIONCOLORMATRIXGPUNODE_H
#define PLUGINS_TINTOPS_SATURATIONMATRIX_SATURATIONCOLORMATRIXGPUNODE_H

#include "plugins/tintops/matrix/MatrixGpuNodeFrame.h"
#include "plugins/tintops/saturationmatrix/SaturationColorMatrixNodeBase.h"

// The saturation matrix on the GPU: the colour matrix shader on the computed matrix B.
class SaturationColorMatrixGpuNode : public MatrixGpuNodeFrame, private SaturationColorMatrixNodeBase
{
public:
    // The node's message chain, not the parameter class's part of it.
    using MatrixGpuNodeFrame::receiveMsg;

    SaturationColorMatrixGpuNode(const ElementIdHashedString& id, velora::Gpu& gpu);
    ~SaturationColorMatrixGpuNode() override;

protected:
    MsgReply receiveParameterMsg(const Message& msg) override;
    void prepareRender(velora::Texture& input) override;
    void setUniforms() override;
};

#endif
