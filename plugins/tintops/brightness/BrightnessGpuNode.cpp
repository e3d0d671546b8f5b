#include "plugins/tintops/brightness/BrightnessGpuNode.h"

#include "plugins/tintops/brightness/BrightnessNodeMessages.h"
#include "plugins/tintops/frame/ColorNodeMessages.h"
#include "plugins/tintops/frame/ColorNodeReply.h"

BrightnessGpuNode::BrightnessGpuNode(const ElementIdHashedString& id, velora::Gpu& gpu)
    : ColorGpuNodeFrame(id, gpu), brightness(1.0), imageDataOffset(0)
{
}

BrightnessGpuNode::~BrightnessGpuNode() {}

std::string BrightnessGpuNode::getFragmentShader()
{
    return "uniform sampler2DRect u_sImage;uniform float u_fBrightness;uniform float u_fImageDataOffset;\n"
           "void main(){vec3 dataOffset = vec3(u_fImageDataOffset);\n"
           "gl_FragColor = clamp(vec4(((texture2DRect(u_sImage, gl_TexCoord[0].st).rgb - dataOffset)* "
           "u_fBrightness) + dataOffset, 1.0), vec4(0.0), vec4(1.0));\n"
           "}";
}

Node::MsgReply BrightnessGpuNode::receiveParameterMsg(const Message& msg)
{
    return ColorNodeReply::run(
        id, msg,
        [&]
        {
            if (msg.first == BrightnessNodeMessages::msgSetBrightness)
            {
                if (!ColorNodeReply::assign(brightness, msg.second))
                    return ColorNodeReply::Unchanged;
                logDebug("BrightnessGpuNode set new brightness %f", brightness);
                return ColorNodeReply::Changed;
            }
            if (msg.first == ColorNodeMessages::msgSetImageDataOffsetValue)
                return ColorNodeReply::outcome(ColorNodeReply::assign(imageDataOffset, msg.second));
            return ColorNodeReply::NotMine;
        },
        true);
}

bool BrightnessGpuNode::passesInputUnrendered()
{
    // A NaN counts as 1.0 here as well.
    return !(brightness < 1.0 || brightness > 1.0);
}

void BrightnessGpuNode::setUniforms()
{
    shader.setUniform("u_fBrightness", brightness);
    shader.setUniform("u_fImageDataOffset", static_cast<double>(imageDataOffset) * (1.0 / 65535.0));
}
