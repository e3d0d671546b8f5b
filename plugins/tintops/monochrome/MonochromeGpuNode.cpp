/*
 * Turns an image grey in a fragment shader, using three weights that arrive by message. Message
 * handling stores the weights exactly as sent. setUniforms derives the weights to apply from them
 * and passes these on as uniforms, so a new weight changes no shader text. The stored values are
 * never overwritten by the normalised ones, so switching normalisation off brings the sent weights
 * back into effect.
 */
#include "plugins/tintops/monochrome/MonochromeGpuNode.h"

#include "plugins/tintops/frame/ColorNodeReply.h"
#include "plugins/tintops/monochrome/MonochromeNodeMessages.h"

MonochromeGpuNode::MonochromeGpuNode(const ElementIdHashedString& id, velora::Gpu& gpu)
    : ColorGpuNodeFrame(id, gpu), weightRed(0.2126), weightGreen(0.7152), weightBlue(0.0722), normalizeCoeffSum(true)
{
}

MonochromeGpuNode::~MonochromeGpuNode() {}

std::string MonochromeGpuNode::getFragmentShader()
{
    // The clamp comes after the sum, so a negative weight can still offset a positive one before
    // the range is cut. With the weights set at construction, a pixel of 1.0, 0.5, 0.25 gives
    // 0.2126 + 0.3576 + 0.01805 = 0.58825 in red, green and blue.
    return "uniform sampler2DRect u_sImage;uniform float u_fR;uniform float u_fG;uniform float u_fB;\n"
           "void main(){vec3 res = texture2DRect(u_sImage, gl_TexCoord[0].st).rgb * vec3(u_fR, u_fG, u_fB);\n"
           "float sum = res.r + res.g + res.b;\n"
           "gl_FragColor = clamp(vec4(sum, sum, sum, 1.0), vec4(0.0), vec4(1.0));\n"
           "}";
}

Node::MsgReply MonochromeGpuNode::receiveParameterMsg(const Message& msg)
{
    using namespace MonochromeNodeMessages;
    return ColorNodeReply::run(
        id, msg,
        [&]
        {
            if (msg.first == msgSetMonochromeWeightRed)
            {
                if (!ColorNodeReply::assign(weightRed, msg.second))
                    return ColorNodeReply::Unchanged;
                logDebug("MonochromeGpuNode set new red weight %f", weightRed);
                return ColorNodeReply::Changed;
            }
            if (msg.first == msgSetMonochromeWeightGreen)
            {
                if (!ColorNodeReply::assign(weightGreen, msg.second))
                    return ColorNodeReply::Unchanged;
                logDebug("MonochromeGpuNode set new green weight %f", weightGreen);
                return ColorNodeReply::Changed;
            }
            if (msg.first == msgSetMonochromeWeightBlue)
            {
                if (!ColorNodeReply::assign(weightBlue, msg.second))
                    return ColorNodeReply::Unchanged;
                logDebug("MonochromeGpuNode set new blue weight %f", weightBlue);
                return ColorNodeReply::Changed;
            }
            if (msg.first == msgSetMonochromeNormalizeCoeffSum)
                return ColorNodeReply::outcome(ColorNodeReply::assign(normalizeCoeffSum, msg.second));
            return ColorNodeReply::NotMine;
        },
        true);
}

void MonochromeGpuNode::setUniforms()
{
    // The zero test below adds the weights in the same order as effective does. Floating-point
    // addition depends on order, so another order could miss a sum that effective sees as zero.
    MonochromeWeights w = MonochromeWeights::effective(weightRed, weightGreen, weightBlue, normalizeCoeffSum);
    // Normalised weights of a zero sum give 0, as on the CPU, instead of whatever the shader makes
    // of infinities.
    if (normalizeCoeffSum && (weightGreen + weightRed) + weightBlue == 0.0)
        w = MonochromeWeights{0.0, 0.0, 0.0};
    shader.setUniform("u_fR", w.red);
    shader.setUniform("u_fG", w.green);
    shader.setUniform("u_fB", w.blue);
}
