/*
 * Adds the three offsets in a fragment shader that works on fractions of full scale and clamps the
 * sum to 0 to 1. The message side keeps whole code values, and setUniforms converts them at each
 * rendered run, so a changed offset needs no new shader.
 */
#include "plugins/tintops/coloroffset/ColorOffsetGpuNode.h"

namespace
{
const char* const kColorOffsetFragmentShader =
    "uniform sampler2DRect u_sImage;uniform float redOffset;uniform float greenOffset;uniform float "
    "blueOffset;void main(){gl_FragColor = clamp(texture2DRect(u_sImage, gl_TexCoord[0].st) + vec4(redOffset, "
    "greenOffset, blueOffset, 0.0), vec4(0.0), vec4(1.0));}";
} // namespace

ColorOffsetGpuNode::ColorOffsetGpuNode(const ElementIdHashedString& id, velora::Gpu& gpu)
    : ColorGpuNodeFrame(id, gpu), ColorOffsetNodeBase(id)
{
}

ColorOffsetGpuNode::~ColorOffsetGpuNode() {}

std::string ColorOffsetGpuNode::getFragmentShader()
{
    return kColorOffsetFragmentShader;
}

Node::MsgReply ColorOffsetGpuNode::receiveParameterMsg(const Message& msg)
{
    return ColorOffsetNodeBase::receiveMsg(msg);
}

void ColorOffsetGpuNode::prepareRender(velora::Texture& input)
{
    logDebug("ColorOffsetGpuNode processing %dx%d, offsets: r %d, g %d, b %d", input.height(), input.width(),
             offsets[0], offsets[1], offsets[2]);
}

void ColorOffsetGpuNode::setUniforms()
{
    // Brings code values to the shader's scale: an offset of 6553 becomes about 0.1, one of -65535
    // becomes -1.
    const double scale = 1.0 / 65535.0;
    shader.setUniform("redOffset", offsets[0] * scale);
    shader.setUniform("greenOffset", offsets[1] * scale);
    shader.setUniform("blueOffset", offsets[2] * scale);
}
