/*
 * Applies the combined saturation matrix on the GPU. Because the matrix is built into the shader,
 * a changed element, factor or weight costs a shader rebuild in prepareRender, while the offset is
 * a uniform and does not.
 */
#include "plugins/tintops/saturationmatrix/SaturationColorMatrixGpuNode.h"

SaturationColorMatrixGpuNode::SaturationColorMatrixGpuNode(const ElementIdHashedString& id, velora::Gpu& gpu)
    : MatrixGpuNodeFrame(id, gpu), SaturationColorMatrixNodeBase(id)
{
}

SaturationColorMatrixGpuNode::~SaturationColorMatrixGpuNode() {}

Node::MsgReply SaturationColorMatrixGpuNode::receiveParameterMsg(const Message& msg)
{
    return SaturationColorMatrixNodeBase::receiveMsg(msg);
}

void SaturationColorMatrixGpuNode::prepareRender(velora::Texture& input)
{
    // The flag starts out true, so the first render builds the shader.
    if (matrixChanged)
    {
        calcMatrix();
        // Cleared only once the shader holds B: a failed build is tried again.
        rebuildShader(saturationMatrix);
        matrixChanged = false;
    }
    logDebug("SaturationColorMatrixGpuNode processing %dx%d", input.height(), input.width());
}

void SaturationColorMatrixGpuNode::setUniforms()
{
    setOffsetUniform(imageDataOffset);
}
