/*
 * Scales saturation in a fragment shader that takes each pixel to hue, lightness and saturation
 * and back. The factor set by message is kept in saturation and reaches the shader as u_strength
 * through setUniforms, so a new factor needs no new shader text. Unlike the CPU node, the shader
 * holds a negative product at 0 rather than turning the hue round.
 */
#include "plugins/tintops/saturation/SaturationGpuNode.h"

#include "plugins/tintops/frame/ColorNodeReply.h"
#include "plugins/tintops/saturation/SaturationNodeMessages.h"

SaturationGpuNode::SaturationGpuNode(const ElementIdHashedString& id, velora::Gpu& gpu)
    : ColorGpuNodeFrame(id, gpu), saturation(1.0)
{
}

SaturationGpuNode::~SaturationGpuNode() {}

std::string SaturationGpuNode::getFragmentShader()
{
    // Lightness and saturation are on a 0 to 1 scale here, so the halves meet at 0.5 and the upper
    // divisor starts from 2.0. For 0.8, 0.4, 0.4 and strength 0.5, lightness is 0.6 and saturation
    // is 0.4 / 0.8 = 0.5, scaled to 0.25. Then m2 = 0.6 + 0.25 - 0.15 = 0.7 and m1 = 0.5, which
    // gives 0.7, 0.5, 0.5. A pixel with equal channels returns early with saturation 0, which
    // avoids dividing by a zero delta, and HLStoRGB then gives its lightness to all three
    // channels.
    return "uniform sampler2DRect u_sImage;uniform float u_strength;\n"
           "#define g_fPI (2.0 * asin(1.0))\n"
           "#define GRAD_180 g_fPI\n"
           "#define GRAD_60 (GRAD_180 / 3.0)\n"
           "#define GRAD_120 (GRAD_180 - GRAD_60)\n"
           "#define GRAD_240 (GRAD_180 + GRAD_60)\n"
           "#define GRAD_360 (GRAD_180 * 2.0)\n"
           "float hls2rgb_value(float m1, float m2, float hue)\n"
           "{\n"
           "    if (hue < 0.0 || hue >= 2.0 * g_fPI)\n"
           "    {\n"
           "        hue = mod(hue, 2.0 * g_fPI);\n"
           "        if (hue < 0.0) hue += 2.0 * g_fPI;\n"
           "        if (hue == 2.0 * g_fPI) hue = 0.0;\n"
           "    }\n"
           "    if (hue < GRAD_60) return m1 + (m2 - m1) * hue / GRAD_60;\n"
           "    if (hue < GRAD_180) return m2;\n"
           "    if (hue < GRAD_240) return m1 + (m2 - m1) * (GRAD_240 - hue) / GRAD_60;\n"
           "    return m1;\n"
           "}\n"
           "vec3 RGBtoHLS(vec3 rgb)\n"
           "{\n"
           "    float maxC = max(max(rgb.r, rgb.g), rgb.b);\n"
           "    float minC = min(min(rgb.r, rgb.g), rgb.b);\n"
           "    vec3 hls;\n"
           "    hls.y = (maxC + minC) / 2.0;\n"
           "    if (maxC == minC)\n"
           "    {\n"
           "        hls.z = 0.0;\n"
           "        hls.x = 0.0;\n"
           "        return hls;\n"
           "    }\n"
           "    float delta = maxC - minC;\n"
           "    if (hls.y < 0.5) hls.z = delta / (maxC + minC);\n"
           "    else hls.z = delta / (2.0 - maxC - minC);\n"
           "    if (rgb.r == maxC) hls.x = (rgb.g - rgb.b) / delta;\n"
           "    else if (rgb.g == maxC) hls.x = 2.0 + (rgb.b - rgb.r) / delta;\n"
           "    else hls.x = 4.0 + (rgb.r - rgb.g) / delta;\n"
           "    hls.x = hls.x * GRAD_60;\n"
           "    if (hls.x < 0.0) hls.x = hls.x + GRAD_360;\n"
           "    return hls;\n"
           "}\n"
           "vec3 HLStoRGB(vec3 hls)\n"
           "{\n"
           "    if (hls.z == 0.0) return vec3(hls.y, hls.y, hls.y);\n"
           "    float m2;\n"
           "    if (hls.y <= 0.5) m2 = hls.y * (1.0 + hls.z);\n"
           "    else m2 = hls.y + hls.z - hls.y * hls.z;\n"
           "    float m1 = 2.0 * hls.y - m2;\n"
           "    return vec3(hls2rgb_value(m1, m2, hls.x + GRAD_120), hls2rgb_value(m1, m2, hls.x),\n"
           "                hls2rgb_value(m1, m2, hls.x - GRAD_120));\n"
           "}\n"
           "void main()\n"
           "{\n"
           "    vec3 vColor = texture2DRect(u_sImage, gl_TexCoord[0].st).rgb;\n"
           "    vec3 ColHLS = RGBtoHLS(vColor);\n"
           "    ColHLS.z = clamp(ColHLS.z * u_strength, 0.0, 1.0);\n"
           "    vColor = HLStoRGB(ColHLS);\n"
           "    gl_FragColor = vec4(vColor, 1.0);\n"
           "}\n";
}

Node::MsgReply SaturationGpuNode::receiveParameterMsg(const Message& msg)
{
    return ColorNodeReply::run(
        id, msg,
        [&]
        {
            // Any other name is answered with NotMine and leaves the factor untouched.
            if (msg.first != SaturationNodeMessages::msgSetSaturation)
                return ColorNodeReply::NotMine;
            // The log line below is reached only after a successful assign, so it shows the factor
            // now in force.
            if (!ColorNodeReply::assign(saturation, msg.second))
                return ColorNodeReply::Unchanged;
            logDebug("SaturationGpuNode set new saturation %f", saturation);
            return ColorNodeReply::Changed;
        },
        true);
}

void SaturationGpuNode::setUniforms()
{
    // The factor goes in unlimited, because the shader clamps the product with the pixel's
    // saturation, not the factor itself. A factor of 3 is therefore valid: it takes a saturation
    // of 0.2 to 0.6 and one of 0.5 to the limit of 1.
    shader.setUniform("u_strength", saturation);
}
