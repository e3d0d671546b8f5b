#include "plugins/tintops/colorbalance/ColorBalanceKernel.h"

#include "plugins/tintops/frame/SampleConversion.h"

namespace ColorBalanceKernel
{
void scaleRows(const Ravell::matrix<unsigned short>& in, Ravell::matrix<unsigned short>& out, long firstRow,
               long endRow, double gain, int imageDataOffset)
{
    const long columns = static_cast<long>(in.DX());
    if (imageDataOffset == 0)
    {
        // Without an offset the subtraction and addition fall away; the results are the same.
        for (long y = firstRow; y < endRow; ++y)
        {
            const unsigned short* src = in[y];
            unsigned short* dst = out[y];
            for (long x = 0; x < columns; ++x)
                dst[x] = truncateToSample(src[x] * gain + 0.5);
        }
        return;
    }
    const double d = static_cast<double>(imageDataOffset);
    for (long y = firstRow; y < endRow; ++y)
    {
        const unsigned short* src = in[y];
        unsigned short* dst = out[y];
        for (long x = 0; x < columns; ++x)
            dst[x] = truncateToSample((src[x] - d) * gain + d + 0.5);
    }
}

std::string fragmentShader()
{
    return "#extension GL_ARB_texture_rectangle : enable\n"
           "uniform sampler2DRect uImage;\n"
           "uniform float uRed;\n"
           "uniform float uGreen;\n"
           "uniform float uBlue;\n"
           "uniform float uDataOffset;\n"
           "void main()\n"
           "{\n"
           "    vec3 texColor = texture2DRect(uImage, gl_TexCoord[0].st).rgb;\n"
           "    gl_FragColor = clamp(vec4(((texColor - uDataOffset) * vec3(uRed, uGreen, uBlue)) + uDataOffset, 1.0), "
           "vec4(0.0), vec4(1.0));\n"
           "}\n";
}
} // namespace ColorBalanceKernel
