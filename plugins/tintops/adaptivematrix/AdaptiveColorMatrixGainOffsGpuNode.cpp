/*
 * Connects the gain-and-offset parameters to the shared adaptive shader: a matrix change leads to
 * a shader rebuild in prepareRender, while the other values travel as uniforms.
 */
#include "plugins/tintops/adaptivematrix/AdaptiveColorMatrixGainOffsGpuNode.h"

AdaptiveColorMatrixGainOffsGpuNode::AdaptiveColorMatrixGainOffsGpuNode(const ElementIdHashedString& id,
                                                                       velora::Gpu& gpu)
    : AdaptiveMatrixGpuNodeFrame(id, gpu), AdaptiveColorMatrixGainOffsNodeBase(id)
{
}

AdaptiveColorMatrixGainOffsGpuNode::~AdaptiveColorMatrixGainOffsGpuNode() {}

Node::MsgReply AdaptiveColorMatrixGainOffsGpuNode::receiveParameterMsg(const Message& msg)
{
    return AdaptiveColorMatrixGainOffsNodeBase::receiveMsg(msg);
}

void AdaptiveColorMatrixGainOffsGpuNode::prepareRender(velora::Texture& input)
{
    prepareAdaptiveRender(input, matrix, matrixChanged);
}

void AdaptiveColorMatrixGainOffsGpuNode::setUniforms()
{
    // gain and offs reach the shader only as the thresholds derived from them, so changing either
    // needs no rebuild.
    setAdaptiveUniforms(lowThreshold, highThreshold, AdaptiveColorMatrixGainOffsNodeBase::imageDataOffset);
}
