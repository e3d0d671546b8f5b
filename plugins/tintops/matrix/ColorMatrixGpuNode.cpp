/*
 * Renders the colour matrix on the GPU: messages set the matrix and mark it changed, prepareRender
 * rebuilds the shader while the mark is set, and setUniforms passes the offset, so a new offset
 * alone costs no rebuild.
 */
#include "plugins/tintops/matrix/ColorMatrixGpuNode.h"

ColorMatrixGpuNode::ColorMatrixGpuNode(const ElementIdHashedString& id, velora::Gpu& gpu)
    : MatrixGpuNodeFrame(id, gpu), ColorMatrixNodeBase(id)
{
}

ColorMatrixGpuNode::~ColorMatrixGpuNode() {}

Node::MsgReply ColorMatrixGpuNode::receiveParameterMsg(const Message& msg)
{
    return ColorMatrixNodeBase::receiveMsg(msg);
}

void ColorMatrixGpuNode::prepareRender(velora::Texture& input)
{
    if (matrixChanged)
    {
        // Cleared only once the shader holds the matrix: a failed build is tried again.
        rebuildShader(matrix);
        matrixChanged = false;
    }
    logDebug("ColorMatrixGpuNode processing %dx%d", input.height(), input.width());
}

void ColorMatrixGpuNode::setUniforms()
{
    setOffsetUniform(imageDataOffset);
}
