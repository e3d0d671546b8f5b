/*
 * Applies the gain in a fragment shader. Messages change the fields of GainNodeBase, and
 * setUniforms passes them to the shader, so a new gain or offset needs no different shader text.
 */
#include "plugins/tintops/gain/GainGpuNode.h"

namespace
{
// The uniform names in this text must match those in setUniforms.
const char* const kGainFragmentShader =
    "uniform sampler2DRect u_sImage;uniform float gain;uniform float u_fImageDataOffset;\n"
    "void main(){vec3 dataOffset = vec3(u_fImageDataOffset,u_fImageDataOffset,u_fImageDataOffset);\n"
    "gl_FragColor = clamp(vec4(((texture2DRect(u_sImage, gl_TexCoord[0].st).rgb - dataOffset)* pow(2.0, gain)) + "
    "dataOffset, 1.0), vec4(0.0), vec4(1.0));\n"
    "}";
} // namespace

GainGpuNode::GainGpuNode(const ElementIdHashedString& id, velora::Gpu& gpu)
    : ColorGpuNodeFrame(id, gpu), GainNodeBase(id)
{
}

GainGpuNode::~GainGpuNode() {}

std::string GainGpuNode::getFragmentShader()
{
    return kGainFragmentShader;
}

Node::MsgReply GainGpuNode::receiveParameterMsg(const Message& msg)
{
    return GainNodeBase::receiveMsg(msg);
}

void GainGpuNode::prepareRender(velora::Texture& input)
{
    logDebug("GainGpuNode processing %dx%d, gain %f", input.height(), input.width(), gain);
}

void GainGpuNode::setUniforms()
{
    shader.setUniform("gain", gain);
    // The offset arrives as a 16-bit code value while the shader computes on a 0..1 scale: 13107
    // becomes 0.2.
    shader.setUniform("u_fImageDataOffset", static_cast<double>(imageDataOffset) * (1.0 / 65535.0));
}
