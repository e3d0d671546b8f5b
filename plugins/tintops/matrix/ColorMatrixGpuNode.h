#ifndef PLUGINS_TINTOPS_MATRIX_COLORMATRIXGPUNODE_H
#define PLUGINS_TINTOPS_MATRIX_COLORMATRIXGPUNODE_H

#include "plugins/tintops/matrix/ColorMatrixNodeBase.h"
#include "plugins/tintops/matrix/MatrixGpuNodeFrame.h"

// The colour matrix on the GPU; the shader is rebuilt once after each matrix change.
class ColorMatrixGpuNode : public MatrixGpuNodeFrame, private ColorMatrixNodeBase
{
public:
    // The node's message chain, not the parameter class's part of it.
    using MatrixGpuNodeFrame::receiveMsg;

    ColorMatrixGpuNode(const ElementIdHashedString& id, velora::Gpu& gpu);
    ~ColorMatrixGpuNode() override;

protected:
    MsgReply receiveParameterMsg(const Message& msg) override;
    void prepareRender(velora::Texture& input) override;
    void setUniforms() override;
};

#endif
