#include "plugins/tintops/colorbalance/ColorBalanceGpuNode.h"

#include "plugins/tintops/colorbalance/ColorBalanceKernel.h"

ColorBalanceGpuNode::ColorBalanceGpuNode(const ElementIdHashedString& id, velora::Gpu& gpu)
    : ColorGpuNodeFrame(id, gpu), ColorBalanceNodeBase(id)
{
}

ColorBalanceGpuNode::~ColorBalanceGpuNode() {}

Node::MsgReply ColorBalanceGpuNode::receiveMsg(const Message& msg)
{
    return ColorGpuNodeFrame::receiveMsg(msg);
}

std::string ColorBalanceGpuNode::getFragmentShader()
{
    return ColorBalanceKernel::fragmentShader();
}

Node::MsgReply ColorBalanceGpuNode::receiveParameterMsg(const Message& msg)
{
    return ColorBalanceNodeBase::receiveMsg(msg);
}

const char* ColorBalanceGpuNode::samplerName() const
{
    return "uImage";
}

void ColorBalanceGpuNode::setUniforms()
{
    shader.setUniform("uRed", red);
    shader.setUniform("uGreen", green);
    shader.setUniform("uBlue", blue);
    shader.setUniform("uDataOffset", static_cast<double>(imageDataOffset) * (1.0 / 65535.0));
}
