/*
 * Applies the power in a fragment shader, with gamma passed as a uniform from the field that
 * GammaNodeBase sets by message.
 */
#include "plugins/tintops/gamma/GammaGpuNode.h"

namespace
{
// vec4(gamma) covers alpha too: with gamma 2.0, an alpha of 0.5 comes out as 0.25, while 1.0 stays
// 1.0.
const char* const kGammaFragmentShader =
    "uniform sampler2DRect u_sImage;uniform float gamma;void main(){gl_FragColor = pow(texture2DRect(u_sImage, "
    "gl_TexCoord[0].st), vec4(gamma));}";
} // namespace

GammaGpuNode::GammaGpuNode(const ElementIdHashedString& id, velora::Gpu& gpu)
    : ColorGpuNodeFrame(id, gpu), GammaNodeBase(id)
{
}

GammaGpuNode::~GammaGpuNode() {}

std::string GammaGpuNode::getFragmentShader()
{
    return kGammaFragmentShader;
}

Node::MsgReply GammaGpuNode::receiveParameterMsg(const Message& msg)
{
    return GammaNodeBase::receiveMsg(msg);
}

void GammaGpuNode::prepareRender(velora::Texture& input)
{
    logDebug("GammaGpuNode processing %dx%d, gamma %f", input.height(), input.width(), gamma);
}

void GammaGpuNode::setUniforms()
{
    shader.setUniform("gamma", gamma);
}
