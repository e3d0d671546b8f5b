// Gamma, colour offsets, highlight desaturation and the adaptive colour matrices on Mesa, against
// their CPU twins wherever both promise the same result.

#include "tests/plugins/tintops/gl/GpuNodeFixture.h"

#include "gpu/src/shader/Shader.h"
#include "plugins/tintops/adaptivematrix/AdaptiveColorMatrixCpuNode.h"
#include "plugins/tintops/adaptivematrix/AdaptiveColorMatrixGainOffsCpuNode.h"
#include "plugins/tintops/adaptivematrix/AdaptiveColorMatrixGainOffsGpuNode.h"
#include "plugins/tintops/adaptivematrix/AdaptiveColorMatrixGpuNode.h"
#include "plugins/tintops/coloroffset/ColorOffsetCpuNode.h"
#include "plugins/tintops/coloroffset/ColorOffsetGpuNode.h"
#include "plugins/tintops/gamma/GammaCpuNode.h"
#include "plugins/tintops/gamma/GammaGpuNode.h"
#include "plugins/tintops/highlightdesaturation/HighlightDesaturationCpuNode.h"
#include "plugins/tintops/highlightdesaturation/HighlightDesaturationGpuNode.h"

#include <cmath>

using tintops::difference;
using tintops::makeImage;
using tintops::send;

namespace
{
using tintops::kGpuTolerance;
// The adaptive blends mix two float results on the GPU: two code values.
const int kAdaptiveTolerance = 2;

using tintops::kElements;
// At most six significant digits: the GPU receives the matrix as text.
const double kMatrix[9] = {0.5, 0.3, 0.1, 0.25, 0.9, -0.2, -0.5, 0.1, 1.4};

using tintops::Probe;

using tintops::setMatrix;

Ravell::img<unsigned short> largeTestImage()
{
    return makeImage(3, 23, 29, tintops::scrambled);
}

// The CPU node's luminance (weights / 65536 on code values) and the GPU's (weights on values
// normalised by 65535).
double cpuLuminance(const Ravell::img<unsigned short>& in, long y, long x)
{
    return in.m_planes[1][y][x] * (0.587 / 65536.0) + in.m_planes[0][y][x] * (0.299 / 65536.0) +
           in.m_planes[2][y][x] * (0.114 / 65536.0);
}

bool onARamp(double y, const double t[4])
{
    return (y >= t[0] && y < t[1]) || (y > t[2] && y < t[3]);
}
} // namespace

class TintOpsToneGpuTest : public TintOpsGpuTest
{
protected:
    // Runs the GPU node and downloads its output.
    Ravell::img<unsigned short> rendered(Node& node, velora::Texture& input,
                                         std::vector<unsigned short>* alpha = nullptr)
    {
        velora::Texture out = runGpu(node, input);
        return download(out, alpha);
    }

    // A four-channel texture with its own alpha.
    velora::Texture uploadRgba(long w, long h, const std::vector<unsigned short>& rgba)
    {
        velora::Texture texture(gpu);
        ErrorValue e = texture.create(static_cast<int>(w), static_cast<int>(h), 4, GL_TEXTURE_RECTANGLE_ARB, GL_NEAREST,
                                      GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
        EXPECT_FALSE(e.isError()) << e.getMsg();
        e = texture.downloadData(rgba.data());
        EXPECT_FALSE(e.isError()) << e.getMsg();
        return texture;
    }
};

TEST_F(TintOpsToneGpuTest, EveryFragmentTextCompiles)
{
    GammaGpuNode gamma(ElementIdHashedString("Gamma", "g"), gpu);
    ColorOffsetGpuNode offset(ElementIdHashedString("ColorOffset", "o"), gpu);
    HighlightDesaturationGpuNode highlight(ElementIdHashedString("HighlightDesaturation", "h"), gpu);
    AdaptiveColorMatrixGpuNode adaptive(ElementIdHashedString("ColorMatrixAdaptive", "a"), gpu);
    AdaptiveColorMatrixGainOffsGpuNode gainOffs(ElementIdHashedString("ColorMatrixAdaptiveGainOffs", "b"), gpu);
    for (ColorGpuNodeFrame* node : std::vector<ColorGpuNodeFrame*>{&gamma, &offset, &highlight, &adaptive, &gainOffs})
    {
        velora::Shader shader(gpu);
        EXPECT_EQ(node->getVertexShader(), "");
        ErrorValue e = shader.apply("", node->getVertexShader(), node->getFragmentShader());
        EXPECT_FALSE(e.isError()) << e.getMsg();
    }
    EXPECT_EQ(gamma.getFragmentShader(),
              "uniform sampler2DRect u_sImage;uniform float gamma;void main(){gl_FragColor = "
              "pow(texture2DRect(u_sImage, gl_TexCoord[0].st), vec4(gamma));}");
    EXPECT_EQ(offset.getFragmentShader(),
              "uniform sampler2DRect u_sImage;uniform float redOffset;uniform float greenOffset;uniform float "
              "blueOffset;void main(){gl_FragColor = clamp(texture2DRect(u_sImage, gl_TexCoord[0].st) + "
              "vec4(redOffset, greenOffset, blueOffset, 0.0), vec4(0.0), vec4(1.0));}");
    const std::string h = highlight.getFragmentShader();
    EXPECT_EQ(h.find('\n'), std::string::npos);
    EXPECT_NE(h.find("float alpha(float Y){float a;if   (Y  <= u_dark) a =  1.0;"), std::string::npos) << h;
    const std::string a = adaptive.getFragmentShader();
    EXPECT_EQ(a.find("uniform sampler2DRect u_sImage;\n"), 0u);
    EXPECT_NE(a.find("vec3 vColor = vOrig;\nvColor *= mat3(1.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,1.0);\n"), std::string::npos)
        << a;
    EXPECT_NE(a.find("gl_FragColor = clamp(vec4(mixed + u_fImageDataOffset, 1.0), vec4(0.0), vec4(1.0));\n}"),
              std::string::npos);
    EXPECT_EQ(a, gainOffs.getFragmentShader());
}

TEST_F(TintOpsToneGpuTest, GammaMatchesTheCpuNodeAndRaisesAlpha)
{
    const Ravell::img<unsigned short> input = largeTestImage();
    for (double g : {2.2, 0.45, 1.0, 3.7})
    {
        SCOPED_TRACE(g);
        GammaCpuNode cpu(ElementIdHashedString("Gamma", "c"), Ravell::Alignment(), allocator);
        GammaGpuNode gpuNode(ElementIdHashedString("Gamma", "g"), gpu);
        send(cpu, "setGamma", g);
        send(gpuNode, "setGamma", g);
        velora::Texture in = upload(input);
        velora::Texture out = runGpu(gpuNode, in);
        EXPECT_EQ(difference(download(out), runCpu(cpu, input), kGpuTolerance), "");
    }
    EXPECT_GT(log.countContaining("GammaGpuNode processing 23x29, gamma 2.200000"), 0);

    // Alpha is raised like the colour channels: 0.25^2 = 0.0625.
    GammaGpuNode square(ElementIdHashedString("Gamma", "g"), gpu);
    send(square, "setGamma", 2.0);
    velora::Texture in = uploadRgba(2, 1, {32768, 65535, 0, 16384, 65535, 16384, 32768, 65535});
    std::vector<unsigned short> alpha;
    const Ravell::img<unsigned short> out = rendered(square, in, &alpha);
    EXPECT_EQ(difference(out,
                         makeImage(3, 1, 2,
                                   [](long p, long, long x)
                                   {
                                       const unsigned short v[2][3] = {{16384, 65535, 0}, {65535, 4096, 16384}};
                                       return v[x][p];
                                   }),
                         kGpuTolerance),
              "");
    ASSERT_EQ(alpha.size(), 2u);
    EXPECT_NEAR(alpha[0], 4096, kGpuTolerance);
    EXPECT_EQ(alpha[1], 65535);
}

TEST_F(TintOpsToneGpuTest, ColorOffsetMatchesTheCpuNodeAndPassesAlpha)
{
    const Ravell::img<unsigned short> input = largeTestImage();
    const int offsets[][3] = {{0, 0, 0}, {1000, -2000, 30000}, {-65535, 65535, 7}};
    for (const auto& o : offsets)
    {
        SCOPED_TRACE(testing::Message() << o[0] << " " << o[1] << " " << o[2]);
        ColorOffsetCpuNode cpu(ElementIdHashedString("ColorOffsetRGB", "c"), Ravell::Alignment(), allocator);
        ColorOffsetGpuNode gpuNode(ElementIdHashedString("ColorOffsetRGB", "g"), gpu);
        for (Node* n : std::vector<Node*>{&cpu, &gpuNode})
        {
            send(*n, "setRedColorOffset", o[0]);
            send(*n, "setGreenColorOffset", o[1]);
            send(*n, "setBlueColorOffset", o[2]);
        }
        velora::Texture in = upload(input);
        EXPECT_EQ(difference(rendered(gpuNode, in), runCpu(cpu, input), kGpuTolerance), "");
    }
    EXPECT_GT(log.countContaining("ColorOffsetGpuNode processing 23x29, offsets: r 1000, g -2000, b 30000"), 0);

    // A red offset of 65535 gives red 1.0 everywhere; alpha passes through.
    ColorOffsetGpuNode full(ElementIdHashedString("ColorOffset", "g"), gpu);
    send(full, "setRedColorOffset", 65535);
    velora::Texture in = uploadRgba(2, 1, {0, 10, 20, 1000, 40000, 50000, 60000, 0});
    std::vector<unsigned short> alpha;
    const Ravell::img<unsigned short> out = rendered(full, in, &alpha);
    EXPECT_EQ(out.m_planes[0][0][0], 65535);
    EXPECT_EQ(out.m_planes[0][0][1], 65535);
    EXPECT_EQ(out.m_planes[1][0][1], 50000);
    EXPECT_EQ(alpha, (std::vector<unsigned short>{1000, 0}));
}

// Outside the ramps both nodes give the same result; on the ramps the GPU's luminance of
// normalised values (full white 1.0, not 65535/65536) moves the fade weight a little, and the
// GPU then follows its own formula.
TEST_F(TintOpsToneGpuTest, HighlightDesaturationMatchesTheCpuNodeOffTheRamps)
{
    const Ravell::img<unsigned short> input = makeImage(3, 40, 50, tintops::scrambled);
    const double sets[][4] = {{0.0, 0.05, 0.85, 0.95}, {0.1, 0.3, 0.5, 0.7}, {0.2, 0.2, 0.6, 0.6}};
    for (const auto& t : sets)
    {
        SCOPED_TRACE(testing::Message() << t[0] << " " << t[1] << " " << t[2] << " " << t[3]);
        HighlightDesaturationCpuNode cpu(ElementIdHashedString("HighlightDesaturation", "c"), Ravell::Alignment(),
                                         allocator);
        HighlightDesaturationGpuNode gpuNode(ElementIdHashedString("HighlightDesaturation", "g"), gpu);
        const char* names[4] = {"setDarkThreshold", "setLowThreshold", "setMidThreshold", "setHighThreshold"};
        for (Node* n : std::vector<Node*>{&cpu, &gpuNode})
            for (int i = 0; i < 4; ++i)
                send(*n, names[i], t[i]);
        velora::Texture in = upload(input);
        const Ravell::img<unsigned short> fromGpu = rendered(gpuNode, in);
        const Ravell::img<unsigned short> fromCpu = runCpu(cpu, input);
        int compared = 0;
        for (long y = 0; y < 40; ++y)
            for (long x = 0; x < 50; ++x)
            {
                const double cpuY = cpuLuminance(input, y, x);
                const double gpuY = cpuY * (65536.0 / 65535.0);
                for (int p = 0; p < 3; ++p)
                {
                    const double v[3] = {static_cast<double>(input.m_planes[0][y][x]),
                                         static_cast<double>(input.m_planes[1][y][x]),
                                         static_cast<double>(input.m_planes[2][y][x])};
                    // The GPU formula in double precision.
                    double a = gpuY <= t[0]   ? 1.0
                               : gpuY < t[1]  ? (t[1] - gpuY) / (t[1] - t[0])
                               : gpuY <= t[2] ? 0.0
                               : gpuY < t[3]  ? (gpuY - t[2]) / (t[3] - t[2])
                                              : 1.0;
                    const double model = v[p] * (1.0 - a) + gpuY * 65535.0 * a;
                    EXPECT_NEAR(fromGpu.m_planes[p][y][x], model, kGpuTolerance + 0.5) << y << " " << x << " " << p;
                    if (!onARamp(cpuY, t) && !onARamp(gpuY, t) && std::fabs(cpuY - t[0]) > 1e-9)
                    {
                        ++compared;
                        EXPECT_NEAR(fromGpu.m_planes[p][y][x], fromCpu.m_planes[p][y][x], kGpuTolerance)
                            << y << " " << x << " " << p;
                    }
                }
            }
        EXPECT_GT(compared, 1500);
    }
}

TEST_F(TintOpsToneGpuTest, HighlightDesaturationChecksTheOrderNotThePlanes)
{
    HighlightDesaturationGpuNode node(ElementIdHashedString("HighlightDesaturation", "g"), gpu);
    velora::Texture grey = upload(makeImage(1, 2, 3, tintops::scrambled), 1);
    EXPECT_EQ(tintops::thrownBy([&] { runGpu(node, grey); }), "(nothing thrown)");
    send(node, "setDarkThreshold", 0.1);
    velora::Texture in = upload(largeTestImage());
    EXPECT_EQ(tintops::thrownBy([&] { runGpu(node, in); }),
              "Processing failed in node ElementID(HighlightDesaturation:g).\n  - thresholds (0.100000, "
              "0.050000,0.850000,0.950000) are not monotone");
    EXPECT_EQ(log.countContaining("Process failed: thresholds (0.100000, 0.050000,0.850000,0.950000) are not monotone"),
              1);
}

TEST_F(TintOpsToneGpuTest, AdaptiveMatricesMatchTheirCpuTwins)
{
    const Ravell::img<unsigned short> input = largeTestImage();
    for (int offset : {0, 2048})
    {
        SCOPED_TRACE(offset);
        AdaptiveColorMatrixCpuNode cpu(ElementIdHashedString("ColorMatrixAdaptive", "c"), Ravell::Alignment(),
                                       allocator);
        AdaptiveColorMatrixGpuNode gpuNode(ElementIdHashedString("ColorMatrixAdaptive", "g"), gpu);
        send(cpu, "setThreadingModel", std::string("default"));
        send(cpu, "setNumCpuThreads", 2);
        for (Node* n : std::vector<Node*>{&cpu, &gpuNode})
        {
            setMatrix(*n, kMatrix);
            send(*n, "setImageDataOffsetValue", offset);
            send(*n, "setSaturationLowThreshold", 0.02);
            send(*n, "setSaturationHighThreshold", 0.2);
        }
        velora::Texture in = upload(input);
        std::vector<unsigned short> alpha;
        EXPECT_EQ(difference(rendered(gpuNode, in, &alpha), runCpu(cpu, input), kAdaptiveTolerance), "");
        EXPECT_EQ(alpha, std::vector<unsigned short>(alpha.size(), 65535));

        // The gain-offset type: the GPU follows algorithm 1 whatever the algorithm, 2 included.
        AdaptiveColorMatrixGainOffsCpuNode cpuGainOffs(ElementIdHashedString("ColorMatrixAdaptiveGainOffs", "c"),
                                                       Ravell::Alignment(), allocator);
        AdaptiveColorMatrixGainOffsGpuNode gpuGainOffs(ElementIdHashedString("ColorMatrixAdaptiveGainOffs", "g"), gpu);
        for (Node* n : std::vector<Node*>{&cpuGainOffs, &gpuGainOffs})
        {
            setMatrix(*n, kMatrix);
            send(*n, "setImageDataOffsetValue", offset);
            send(*n, "setGain", 0.25);
            send(*n, "setOffs", 100.0);
            send(*n, "setAlgorithm", 1);
        }
        const Ravell::img<unsigned short> floating = runCpu(cpuGainOffs, input);
        send(gpuGainOffs, "setAlgorithm", 2);
        EXPECT_EQ(difference(rendered(gpuGainOffs, in), floating, kAdaptiveTolerance), "");
    }
    EXPECT_GT(log.countContaining("ColorMatrixGpuNode processing 23x29"), 0);
}

// The matrix is baked into the shader: a matrix change rebuilds it once, at the next run;
// thresholds, gain, offs and the offset are uniforms.
TEST_F(TintOpsToneGpuTest, AdaptiveShaderRebuiltOnMatrixChangesOnly)
{
    velora::Texture in = upload(largeTestImage());
    Probe<AdaptiveColorMatrixGpuNode> adaptive("ColorMatrixAdaptive", gpu);
    send(adaptive, "set01", 0.125);
    runGpu(adaptive, in);
    EXPECT_EQ(adaptive.builds, 1);
    send(adaptive, "setSaturationLowThreshold", 0.125);
    send(adaptive, "setSaturationHighThreshold", 0.625);
    send(adaptive, "setImageDataOffsetValue", 65535);
    send(adaptive, "setNegativeValueGain", 0.5);
    runGpu(adaptive, in);
    EXPECT_EQ(adaptive.builds, 1);
    EXPECT_EQ(adaptive.uniform("u_satLowThres"), 0.125f);
    EXPECT_EQ(adaptive.uniform("u_satHighThres"), 0.625f);
    EXPECT_EQ(adaptive.uniform("u_fImageDataOffset"), 1.0f);
    send(adaptive, "set20", 0.25);
    send(adaptive, "set21", 0.25);
    runGpu(adaptive, in);
    runGpu(adaptive, in);
    EXPECT_EQ(adaptive.builds, 2);

    Probe<AdaptiveColorMatrixGainOffsGpuNode> gainOffs("ColorMatrixAdaptiveGainOffs", gpu);
    send(gainOffs, "set01", 0.125);
    runGpu(gainOffs, in);
    EXPECT_FLOAT_EQ(gainOffs.uniform("u_satLowThres"), static_cast<float>(0.0039081580473521865));
    EXPECT_FLOAT_EQ(gainOffs.uniform("u_satHighThres"), static_cast<float>(0.035165789304983444));
    send(gainOffs, "setGain", 0.0);
    send(gainOffs, "setOffs", 100.0);
    send(gainOffs, "setAlgorithm", 1);
    runGpu(gainOffs, in);
    EXPECT_EQ(gainOffs.uniform("u_satLowThres"), 1.0f);
    EXPECT_EQ(gainOffs.builds, 1);
    send(gainOffs, "set01", 0.25);
    runGpu(gainOffs, in);
    EXPECT_EQ(gainOffs.builds, 2);
}

// A failed render is reported as every GPU node reports it, and the output port keeps its
// previous texture.
TEST_F(TintOpsToneGpuTest, AdaptiveRenderFailureIsReported)
{
    velora::Texture in = upload(largeTestImage());
    AdaptiveColorMatrixGpuNode adaptive(ElementIdHashedString("ColorMatrixAdaptive", "g"), gpu);
    AdaptiveColorMatrixGainOffsGpuNode gainOffs(ElementIdHashedString("ColorMatrixAdaptiveGainOffs", "g"), gpu);
    for (ColorGpuNodeFrame* node : std::vector<ColorGpuNodeFrame*>{&adaptive, &gainOffs})
    {
        const std::string type = node->getId().asText();
        SCOPED_TRACE(type);
        const unsigned before = runGpu(*node, in).id();
        send(*node, "set00", 0.5);
        std::string text;
        {
            // The input held on another texture unit cannot be rendered from unit 0.
            velora::scoped_bind held(in, 1);
            text = tintops::thrownBy([&] { runGpu(*node, in); });
        }
        EXPECT_EQ(text.find("Processing failed in node " + type + ".\n  - Error rendering texture."), 0u) << text;
        EXPECT_NE(text.find("Property is already bound on a different unit."), std::string::npos) << text;
        EXPECT_EQ(static_cast<NodePortOutTexture*>(node->getOutPort("out"))->getTexture().id(), before);
        EXPECT_EQ(tintops::thrownBy([&] { runGpu(*node, in); }), "(nothing thrown)");
    }
    EXPECT_EQ(log.countContaining("Process failed: Error rendering texture."), 2);
}

TEST_F(TintOpsToneGpuTest, AdaptiveNeedsThreeChannels)
{
    velora::Texture grey = upload(makeImage(1, 2, 2, tintops::scrambled), 1);
    AdaptiveColorMatrixGpuNode adaptive(ElementIdHashedString("ColorMatrixAdaptive", "g"), gpu);
    EXPECT_EQ(tintops::thrownBy([&] { runGpu(adaptive, grey); }),
              "Processing failed in node ElementID(ColorMatrixAdaptive:g).\n  - Minimum 3 color channels required "
              "(input image has only 1)");
    AdaptiveColorMatrixGainOffsGpuNode gainOffs(ElementIdHashedString("ColorMatrixAdaptiveGainOffs", "g"), gpu);
    EXPECT_NE(tintops::thrownBy([&] { runGpu(gainOffs, grey); }).find("(input image has only 1)"), std::string::npos);
}
