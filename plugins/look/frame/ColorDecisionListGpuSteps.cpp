/*
 * Sends red, green and blue through three one-dimensional table textures on the GPU. The text
 * written by fragmentShader is built into a program by createShader, and render draws with that
 * program. The stages are tied by uniform names: the samplers named in the text are the ones
 * render points at units 1 to 3, while u_sImage stays on unit 0.
 */
#include "plugins/look/frame/ColorDecisionListGpuSteps.h"

#include "gpu/src/buffer/FrameBuffer.h"
#include "gpu/src/property/BindableProperty.h"

namespace ColorDecisionListGpuSteps
{
namespace
{
const char* const kLookups[3][2] = {
    {"v1DLookup.r", "vColor.r"}, {"v1DLookup.g", "vColor.g"}, {"v1DLookup.b", "vColor.b"}};
} // namespace

std::string fragmentShader(velora1DLUT* const luts[3], bool allOrNone)
{
    std::string text = "uniform sampler2DRect u_sImage;";
    for (int c = 0; c < 3; ++c)
        text += "uniform sampler2DRect " + (luts[c] ? luts[c]->uniformName() : std::string("uTex0")) + ";";
    // Turns a normalised channel into its 16-bit code divided by 256: code 32768 gives 128.0 and
    // code 65535 about 255.996.
    text += "void main(){vec3 vColor = texture2DRect(u_sImage, gl_TexCoord[0].st).rgb;vec3 v1DLookup = vColor * "
            "(65535.0 / 256.0);";
    // With two tables present, allOrNone leaves all three channels merely clamped; without it only
    // the channel lacking a table skips its look-up.
    const bool all = luts[0] && luts[1] && luts[2];
    for (int c = 0; c < 3; ++c)
        if (luts[c] && (all || !allOrNone))
            text += luts[c]->fragmentCode(kLookups[c][0], kLookups[c][1]);
    text += "gl_FragColor = vec4(clamp(vColor, vec3(0.0), vec3(1.0)), 1.0);}";
    return text;
}

ErrorValue createShader(velora::Shader& shader, velora::Gpu& gpu, const std::string& fragment)
{
    ErrorValue e = shader.apply("", std::string(), fragment);
    if (e.isError())
    {
        // A program whose build failed would refuse every later build: start from a new one.
        shader = velora::Shader(gpu);
        return e.propagate("Internal shader error.");
    }
    velora::scoped_bind bound(shader);
    shader.setUniform("u_sImage", 0);
    return e;
}

void render(velora::Texture& output, velora::Shader& shader, velora1DLUT* const luts[3], velora::Texture& input)
{
    velora::scoped_bind target(*output.frameBuffer());
    velora::scoped_bind program(shader);
    // Every entry of luts is dereferenced here and below, so all three tables must exist before
    // this is called.
    for (int c = 0; c < 3; ++c)
        shader.setUniform(luts[c]->uniformName(), c + 1);
    velora::scoped_bind red(*luts[0], 1);
    velora::scoped_bind green(*luts[1], 2);
    velora::scoped_bind blue(*luts[2], 3);
    ErrorValue e = input.render(0, velora::Texture::MirrorNone);
    if (e.isError())
        throw e;
}
} // namespace ColorDecisionListGpuSteps
