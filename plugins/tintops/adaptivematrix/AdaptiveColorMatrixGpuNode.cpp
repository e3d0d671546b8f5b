/*
 * Connects the two-threshold parameters to the shared adaptive shader: a matrix change leads to a
 * rebuild in prepareRender, while thresholds and offset are passed as uniforms.
 */
#include "plugins/tintops/adaptivematrix/AdaptiveColorMatrixGpuNode.h"

AdaptiveColorMatrixGpuNode::AdaptiveColorMatrixGpuNode(const ElementIdHashedString& id, velora::Gpu& gpu)
    : AdaptiveMatrixGpuNodeFrame(id, gpu), AdaptiveColorMatrixNodeBase(id)
{
}

AdaptiveColorMatrixGpuNode::~AdaptiveColorMatrixGpuNode() {}

Node::MsgReply AdaptiveColorMatrixGpuNode::receiveParameterMsg(const Message& msg)
{
    return AdaptiveColorMatrixNodeBase::receiveMsg(msg);
}

void AdaptiveColorMatrixGpuNode::prepareRender(velora::Texture& input)
{
    // matrixChanged goes in by reference, so the frame clears the parameter base's own flag after
    // the rebuild.
    prepareAdaptiveRender(input, matrix, matrixChanged);
}

void AdaptiveColorMatrixGpuNode::setUniforms()
{
    setAdaptiveUniforms(saturationLowThreshold, saturationHighThreshold, AdaptiveColorMatrixNodeBase::imageDataOffset);
}
