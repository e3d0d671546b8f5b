/*
 * Builds the fragment shader that applies a colour matrix and fades it out by saturation, and
 * feeds its uniforms. The shader text is a fixed head, a matrix statement that rewrites vColor in
 * place, and a fixed tail that mixes vColor with the untouched vOrig. Only the matrix is part of
 * the text, so prepareAdaptiveRender rebuilds it on a matrix change and setAdaptiveUniforms covers
 * the rest.
 */
#include "plugins/tintops/adaptivematrix/AdaptiveMatrixGpuNodeFrame.h"

#include <cstdio>

namespace
{
// The saturation formula is the CPU kernel's with 0.5 in place of 0.5 / 65535^2, since samples and
// offset are on a 0 to 1 scale here. alpha divides only when low < sat < high, so the divisor is
// never zero.
const char* const kAdaptiveHead = "uniform sampler2DRect u_sImage;\n"
                                  "uniform float u_satLowThres;\n"
                                  "uniform float u_satHighThres;\n"
                                  "uniform float u_fImageDataOffset;\n"
                                  "float saturation(vec3 c){\n"
                                  "return 0.5 * ((c.r - c.g) * (c.r - c.g) + (c.b - c.g) * (c.b - c.g) + "
                                  "(c.r - c.b) * (c.r - c.b));\n"
                                  "}\n"
                                  "float alpha(float sat){\n"
                                  "if (sat <= u_satLowThres) return 0.0;\n"
                                  "if (sat < u_satHighThres) return (sat - u_satLowThres) / (u_satHighThres - "
                                  "u_satLowThres);\n"
                                  "return 1.0;\n"
                                  "}\n"
                                  "void main(){\n"
                                  "vec3 vOrig = texture2DRect(u_sImage, gl_FragCoord.xy).rgb - "
                                  "vec3(u_fImageDataOffset);\n"
                                  "vec3 vColor = vOrig;\n";

// Alpha 0 keeps the matrix result and alpha 1 the input colour; the offset is added back before
// the clamp.
const char* const kAdaptiveTail = "\nvec3 mixed = mix(vColor, vOrig, alpha(saturation(vOrig)));\n"
                                  "gl_FragColor = clamp(vec4(mixed + u_fImageDataOffset, 1.0), vec4(0.0), "
                                  "vec4(1.0));\n"
                                  "}\n";
} // namespace

AdaptiveMatrixGpuNodeFrame::AdaptiveMatrixGpuNodeFrame(const ElementIdHashedString& id, velora::Gpu& gpu)
    : MatrixGpuNodeFrame(id, gpu)
{
}

AdaptiveMatrixGpuNodeFrame::~AdaptiveMatrixGpuNodeFrame() {}

std::string AdaptiveMatrixGpuNodeFrame::getFragmentShader()
{
    std::string statement;
    // Source and target are both vColor, the variable the head declares and the tail reads.
    if (gpuMatrix)
        statement = gpuMatrix->fragmentCode("vColor", "vColor", false);
    else
    {
        // Before initialize: the identity.
        veloraMatrix identity(gpu());
        identity.set("1 0 0\n0 1 0\n0 0 1");
        statement = identity.fragmentCode("vColor", "vColor", false);
    }
    const std::string text = kAdaptiveHead + statement + kAdaptiveTail;
    std::printf("\n=== SHADER ===\n%s\n", text.c_str());
    std::fflush(stdout);
    return text;
}

void AdaptiveMatrixGpuNodeFrame::prepareAdaptiveRender(velora::Texture& input, const Ravell::matrix<double>& m,
                                                       bool& matrixChanged)
{
    // If rebuildShader throws, the flag stays set and the next render tries again.
    if (matrixChanged)
    {
        rebuildShader(m);
        matrixChanged = false;
    }
    logDebug("ColorMatrixGpuNode processing %dx%d", input.height(), input.width());
}

void AdaptiveMatrixGpuNodeFrame::setAdaptiveUniforms(double low, double high, int offset)
{
    // The names must match the uniform declarations in kAdaptiveHead.
    shader.setUniform("u_satLowThres", low);
    shader.setUniform("u_satHighThres", high);
    setOffsetUniform(offset);
}
