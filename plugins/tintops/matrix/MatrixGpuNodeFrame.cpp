/*
 * Builds the fragment shader of the matrix nodes. initializeShader has to run before
 * rebuildShader, which uses gpuMatrix without a null check; rebuildShader then passes the matrix
 * on as text and creates the shader, while the offset follows separately as a uniform.
 */
#include "plugins/tintops/matrix/MatrixGpuNodeFrame.h"

#include <locale>
#include <sstream>

#include "plugins/tintops/matrix/MatrixStripeProcessor.h"

MatrixGpuNodeFrame::MatrixGpuNodeFrame(const ElementIdHashedString& id, velora::Gpu& gpu) : ColorGpuNodeFrame(id, gpu)
{
}

MatrixGpuNodeFrame::~MatrixGpuNodeFrame() {}

std::string MatrixGpuNodeFrame::getFragmentShader()
{
    std::string statement;
    // Before initializeShader there is no matrix object; an identity then stands in, so the shader
    // text is complete at any time.
    if (gpuMatrix)
        statement = gpuMatrix->fragmentCode("vColor", "vColor", false);
    else
    {
        veloraMatrix identity(gpu());
        identity.set("1 0 0\n0 1 0\n0 0 1");
        statement = identity.fragmentCode("vColor", "vColor", false);
    }
    return "uniform sampler2DRect u_sImage;uniform float u_fImageDataOffset;\n"
           "void main(){vec3 vColor = texture2DRect(u_sImage, gl_FragCoord.xy).rgb - vec3(u_fImageDataOffset);" +
           statement + "gl_FragColor = clamp(vec4(vColor + u_fImageDataOffset, 1.0), vec4(0.0), vec4(1.0));}";
}

std::string MatrixGpuNodeFrame::matrixText(const Ravell::matrix<double>& m)
{
    std::ostringstream out;
    // A locale with a decimal comma would otherwise change the text. Default precision keeps six
    // significant digits: 0.123456789 becomes 0.123457.
    out.imbue(std::locale::classic());
    for (int i = 0; i < 3; ++i)
    {
        if (i > 0)
            out << "\n";
        out << m[i][0] << " " << m[i][1] << " " << m[i][2];
    }
    return out.str();
}

void MatrixGpuNodeFrame::initializeShader()
{
    gpuMatrix.reset(new veloraMatrix(gpu()));
    // Only reports GL errors left over from before; nothing to act on.
    gpuMatrix->create();
}

void MatrixGpuNodeFrame::ensureShader() {}

void MatrixGpuNodeFrame::checkInput(velora::Texture& input)
{
    MatrixStripeProcessor::checkPlanes(input.planes());
}

void MatrixGpuNodeFrame::rebuildShader(const Ravell::matrix<double>& m)
{
    ErrorValue e = gpuMatrix->set(matrixText(m));
    if (e.isError())
        throw e;
    e = createShader();
    if (e.isError())
        throw e;
}

void MatrixGpuNodeFrame::setOffsetUniform(int offset)
{
    // Brings the offset to the 0 to 1 scale on which the shader clamps: 13107 becomes 0.2 and
    // 65535 becomes 1.
    shader.setUniform("u_fImageDataOffset", static_cast<double>(offset) * (1.0 / 65535.0));
}
