/*
 * Blends pixels towards grey in a fragment shader, using the same thresholds and weights as the
 * CPU node. checkInput refuses unordered thresholds and setUniforms passes the seven parameters
 * on. Messages only change the fields of HighlightDesaturationNodeBase.
 */
#include "plugins/tintops/highlightdesaturation/HighlightDesaturationGpuNode.h"

namespace
{
// alpha(Y) is the share of grey and mix blends by it: at 0.5 each channel ends halfway between its
// own value and Y. The test Y <= u_dark comes first, so equal dark and low thresholds never reach
// the division by their difference. Both inputs of mix have alpha 1.0, so the output is opaque
// whatever the texture holds.
const char* const kHighlightDesaturationFragmentShader =
    "uniform sampler2DRect u_sImage;uniform float u_wr;uniform float u_wg;uniform float u_wb;uniform float "
    "u_dark;uniform float u_low;uniform float u_mid;uniform float u_high;float alpha(float Y){float a;if   (Y  <= "
    "u_dark) a =  1.0;else if (Y < u_low) a = (u_low - Y) / (u_low - u_dark);else if (Y <= u_mid) a = 0.0;else if "
    "(Y < u_high) a = (Y - u_mid) / (u_high - u_mid);else a = 1.0;return a;}void main(){vec4 input1 = "
    "vec4(texture2DRect(u_sImage, gl_TexCoord[0].st).rgb, 1.0);vec4 input2 = vec4(texture2DRect(u_sImage, "
    "gl_TexCoord[0].st).rgb * vec3(u_wr, u_wg, u_wb), 1.0);float Y = input2.r + input2.g + input2.b;vec4 mono = "
    "vec4(Y, Y, Y, 1.0);gl_FragColor = clamp(mix(input1, mono, alpha(Y)), 0.0, 1.0);}";
} // namespace

HighlightDesaturationGpuNode::HighlightDesaturationGpuNode(const ElementIdHashedString& id, velora::Gpu& gpu)
    : ColorGpuNodeFrame(id, gpu), HighlightDesaturationNodeBase(id)
{
}

HighlightDesaturationGpuNode::~HighlightDesaturationGpuNode() {}

std::string HighlightDesaturationGpuNode::getFragmentShader()
{
    return kHighlightDesaturationFragmentShader;
}

Node::MsgReply HighlightDesaturationGpuNode::receiveParameterMsg(const Message& msg)
{
    return HighlightDesaturationNodeBase::receiveMsg(msg);
}

void HighlightDesaturationGpuNode::checkInput(velora::Texture&)
{
    // The shader has no way to report an error, so unordered thresholds must be stopped here, by
    // the ErrorValue this throws.
    checkThresholds();
}

void HighlightDesaturationGpuNode::setUniforms()
{
    shader.setUniform("u_dark", darkThreshold);
    shader.setUniform("u_low", lowThreshold);
    shader.setUniform("u_mid", midThreshold);
    shader.setUniform("u_high", highThreshold);
    // Passed without the division by 65536 that the CPU node makes, because the shader's samples
    // are already on the 0..1 scale of the thresholds.
    shader.setUniform("u_wr", weightRed);
    shader.setUniform("u_wg", weightGreen);
    shader.setUniform("u_wb", weightBlue);
}
