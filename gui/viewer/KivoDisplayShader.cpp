/*
 * Builds GLSL source for drawing the image texture and supplies matching values for its zebra
 * limits. The fragment text is a chain of optional steps on inColor, each working on the result of
 * the one before: grey expansion, range scaling, channel choice, zebra. Settings other than the
 * zebra limits and animation are written into the text, so changing them needs a new program.
 */
#include "gui/viewer/KivoDisplayShader.h"

#include "gpu/src/shader/Shader.h"

#include <cmath>

namespace KivoDisplayShader
{
std::string vertexText()
{
    return "void main(){gl_Position = ftransform();gl_TexCoord[0] = gl_MultiTexCoord0;}";
}

std::string fragmentText(const Settings& s)
{
    std::string text;
    text += "uniform sampler2DRect uImage;\n"
            "uniform float uZebraAnimate;\n"
            "uniform float uZebraUpperLimit;\n"
            "uniform float uZebraLowerLimit;\n"
            "void main(){\n"
            "vec4 inColor = vec4(texture2DRect(uImage, gl_TexCoord[0].st).rgb, 1.0);\n";
    if (s.planes == 1)
        text += "inColor = vec4(inColor.rrr, 1.0);\n";
    if (!(s.minimum == 0.0 && s.maximum == 1.0))
    {
        // Maps minimum to 0 and maximum to 1: for 0.25 to 0.75 the scale is 2 and the offset -0.5.
        // Equal limits would divide by zero; isValidRange rejects them.
        const double scale = 1.0 / (s.maximum - s.minimum);
        const double offset = -scale * s.minimum;
        text += "inColor = inColor * " + velora::Shader::getStringValue(scale) + " + " +
                velora::Shader::getStringValue(offset) + ";\n";
    }
    if (s.channelView == 0)
        text += "inColor = inColor.rrra;\n";
    else if (s.channelView == 1)
        text += "inColor = inColor.ggga;\n";
    else if (s.channelView == 2)
        text += "inColor = inColor.bbba;\n";
    // Comes last, so the limits are compared with the scaled and selected channels. Stripes are
    // diagonal with a period of 8 pixels, and the upper limit wins when both apply.
    if (s.zebra)
        text += "float z = mod((gl_FragCoord.x + uZebraAnimate) - gl_FragCoord.y, 8.0);\n"
                "if (inColor.r >= uZebraUpperLimit || inColor.g >= uZebraUpperLimit || inColor.b >= "
                "uZebraUpperLimit) {\n"
                "  if (z <= 1.0) inColor = vec4(1.0, 0.0, 0.0, 1.0);\n"
                "} else if (inColor.r <= uZebraLowerLimit || inColor.g <= uZebraLowerLimit || inColor.b <= "
                "uZebraLowerLimit) {\n"
                "  if (z <= 1.0) inColor = vec4(0.0, 1.0, 0.0, 1.0);\n"
                "}\n";
    text += "gl_FragColor = inColor;\n}\n";
    return text;
}

float upperLimitUniform(bool enabled, int limit)
{
    return enabled ? static_cast<float>(limit / 65535.0) : 2.0f;
}

float lowerLimitUniform(bool enabled, int limit)
{
    return enabled ? static_cast<float>(limit / 65535.0) : -2.0f;
}

bool isValidRange(double minimum, double maximum)
{
    return !std::isnan(minimum) && !std::isnan(maximum) && maximum > minimum;
}
} // namespace KivoDisplayShader
