// The balance and tone GPU colour nodes render on Mesa and agree with their CPU twins wherever
// the two are meant to agree.

#include "tests/plugins/tintops/gl/GpuNodeFixture.h"

#include "gpu/src/shader/Shader.h"
#include "plugins/tintops/bayer/BayerColorBalanceCpuNode.h"
#include "plugins/tintops/bayer/BayerColorBalanceGpuNode.h"
#include "plugins/tintops/brightness/BrightnessCpuNode.h"
#include "plugins/tintops/brightness/BrightnessGpuNode.h"
#include "plugins/tintops/colorbalance/ColorBalanceCpuNode.h"
#include "plugins/tintops/colorbalance/ColorBalanceGpuNode.h"
#include "plugins/tintops/colortemperature/ColorTemperatureCpuNode.h"
#include "plugins/tintops/colortemperature/ColorTemperatureGpuNode.h"
#include "plugins/tintops/monochrome/MonochromeCpuNode.h"
#include "plugins/tintops/monochrome/MonochromeGpuNode.h"
#include "plugins/tintops/saturation/SaturationCpuNode.h"
#include "plugins/tintops/saturation/SaturationGpuNode.h"

#include <algorithm>
#include <functional>

using tintops::difference;
using tintops::makeImage;
using tintops::send;

namespace
{
// The RGBA16 output texture quantises: one code value of 16 bits apart at most; two for the HLS
// saturation, which the GPU computes in single precision.
using tintops::kGpuTolerance;
const int kHlsTolerance = 2;

// Makes the id that replies and errors print as ElementID(type:name). In the comparisons below,
// "c" names the CPU node and "g" the GPU node.
ElementIdHashedString idOf(const char* type, const char* name)
{
    return ElementIdHashedString(type, name);
}

// Every accepted arrangement of one R, two G and one B.
std::vector<std::string> everyValidPattern()
{
    std::vector<std::string> patterns;
    std::string p = "BGGR";
    // next_permutation moves upwards and stops at the last order, so the start has to be the
    // lowest one; "BGGR" already is, and the sort keeps that true if the letters are changed.
    std::sort(p.begin(), p.end());
    // The loop body runs before the first step, so the starting order is included. Equal letters
    // are not swapped with each other, which leaves 4! / 2! = 12 patterns instead of 24.
    do
        patterns.push_back(p);
    while (std::next_permutation(p.begin(), p.end()));
    return patterns;
}

// Opens two inherited members to the tests: the texture that holds the gains and the flag that
// says it must be rewritten.
class BayerProbe : public BayerColorBalanceGpuNode
{
public:
    explicit BayerProbe(velora::Gpu& gpu)
        : BayerColorBalanceGpuNode(ElementIdHashedString("BayerColorBalance", "g"), gpu)
    {
    }
    // Hands out the node's own texture by reference, so a test looks at the very one the shader
    // reads.
    velora::Texture& factors() { return factorTexture; }
    // True from a change of pattern, gain or offset until a render has succeeded in writing the
    // factors.
    bool factorsPending() const { return factorsChanged; }
};
} // namespace

// Adds one step to the shared GPU fixture, render and read back, so that a GPU result can be
// compared directly with a CPU image.
class TintOpsBalanceGpuTest : public TintOpsGpuTest
{
protected:
    // Runs the GPU node and reads its output back.
    Ravell::img<unsigned short> rendered(Node& node, velora::Texture& input,
                                         std::vector<unsigned short>* alpha = nullptr)
    {
        // The alpha values come back through the optional pointer because the image holds just the
        // colour planes.
        velora::Texture out = runGpu(node, input);
        return download(out, alpha);
    }
};

// Compiles the text of each node and pins the decisive parts of it literally, spaces included, so
// even a change of layout in a shader shows up here.
TEST_F(TintOpsBalanceGpuTest, EveryBalanceAndToneFragmentTextCompiles)
{
    ColorBalanceGpuNode balance(idOf("ColorBalance", "g"), gpu);
    ColorTemperatureGpuNode temperature(idOf("ColorTemperature", "g"), gpu);
    BayerColorBalanceGpuNode bayer(idOf("BayerColorBalance", "g"), gpu);
    BrightnessGpuNode brightness(idOf("Brightness", "g"), gpu);
    SaturationGpuNode saturation(idOf("Saturation", "g"), gpu);
    MonochromeGpuNode monochrome(idOf("Monochrome", "g"), gpu);
    for (ColorGpuNodeFrame* node :
         std::vector<ColorGpuNodeFrame*>{&balance, &temperature, &bayer, &brightness, &saturation, &monochrome})
    {
        SCOPED_TRACE(node->getId().asText());
        velora::Shader shader(gpu);
        // No vertex text is supplied, so the fragment code relies on the fixed vertex stage for
        // gl_TexCoord.
        EXPECT_EQ(node->getVertexShader(), "");
        ErrorValue e = shader.apply("", node->getVertexShader(), node->getFragmentShader());
        EXPECT_FALSE(e.isError()) << e.getMsg();
        // Besides the shader built here, the node must also manage to build its own.
        EXPECT_FALSE(node->createShader().isError());
    }
    // A colour temperature ends up as three gains, so both nodes can share one text and differ in
    // the uniform values alone.
    EXPECT_EQ(temperature.getFragmentShader(), balance.getFragmentShader());
    const std::string balanceText = balance.getFragmentShader();
    for (const char* part :
         {"#extension GL_ARB_texture_rectangle : enable", "uniform sampler2DRect uImage;", "uniform float uRed;",
          "uniform float uGreen;", "uniform float uBlue;", "uniform float uDataOffset;",
          "vec3 texColor = texture2DRect(uImage, gl_TexCoord[0].st).rgb;",
          "gl_FragColor = clamp(vec4(((texColor - uDataOffset) * vec3(uRed, uGreen, uBlue)) + uDataOffset, 1.0), "
          "vec4(0.0), vec4(1.0));"})
        EXPECT_NE(balanceText.find(part), std::string::npos) << part;
    // The Bayer text reads just the red channel of the input and writes one result to all three
    // colours. The factor is looked up at half the pixel position.
    const std::string bayerText = bayer.getFragmentShader();
    for (const char* part :
         {"#extension GL_ARB_texture_rectangle : enable", "uniform sampler2DRect uImage;",
          "uniform sampler2D uFactors;", "uniform float uDataOffset;",
          "float texColor = texture2DRect(uImage, gl_TexCoord[0].st).r;",
          "float factor = texture2D(uFactors, gl_TexCoord[0].st / 2.0).r;",
          "gl_FragColor = vec4(vec3(clamp(((texColor - uDataOffset) * factor) + uDataOffset, 0.0, 1.0)), 1.0);"})
        EXPECT_NE(bayerText.find(part), std::string::npos) << part;
    // Position 0 means that the text has to begin with this declaration, while the other searches
    // accept any place.
    EXPECT_EQ(brightness.getFragmentShader().find("uniform sampler2DRect u_sImage;"), 0u);
    EXPECT_NE(brightness.getFragmentShader().find(
                  "gl_FragColor = clamp(vec4(((texture2DRect(u_sImage, gl_TexCoord[0].st).rgb - dataOffset)* "
                  "u_fBrightness) + dataOffset, 1.0), vec4(0.0), vec4(1.0));"),
              std::string::npos);
    EXPECT_EQ(saturation.getFragmentShader().find("uniform sampler2DRect u_sImage;uniform float u_strength;"), 0u);
    // The clamp at 0 turns a negative strength into grey, which is why the CPU and GPU results
    // part below zero.
    EXPECT_NE(saturation.getFragmentShader().find("ColHLS.z = clamp(ColHLS.z * u_strength, 0.0, 1.0);"),
              std::string::npos);
    EXPECT_NE(saturation.getFragmentShader().find("gl_FragColor = vec4(vColor, 1.0);"), std::string::npos);
    const std::string monoText = monochrome.getFragmentShader();
    EXPECT_EQ(monoText.find("uniform sampler2DRect u_sImage;uniform float u_fR;uniform float u_fG;uniform float u_fB;"),
              0u);
    EXPECT_NE(monoText.find("float sum = res.r + res.g + res.b;"), std::string::npos);
    EXPECT_NE(monoText.find("gl_FragColor = clamp(vec4(sum, sum, sum, 1.0), vec4(0.0), vec4(1.0));"),
              std::string::npos);
}

// Sends the same messages to a CPU and a GPU node and compares their images within the tolerance,
// first for explicit gains, then for gains derived from a temperature.
TEST_F(TintOpsBalanceGpuTest, ColorBalanceAndTemperatureMatchTheirCpuTwins)
{
    const Ravell::img<unsigned short> input = makeImage(3, 13, 17, tintops::scrambled);
    // One upload serves every case, so no node may alter its input texture.
    velora::Texture in = upload(input);
    struct Case
    {
        double gains[3];
        int offset;
    };
    // The rows include a gain of zero, a negative one and an offset at full scale. With offset
    // 65535 and gain 2, a sample becomes 2 * in - 65535, so 40000 gives 14465 and anything below
    // 32768 clamps to 0.
    const Case cases[] = {
        {{1.0, 1.0, 1.0}, 4096}, {{1.3, 0.7, 2.4}, 0}, {{0.0, -1.0, 3.0}, 1000}, {{2.0, 2.0, 2.0}, 65535}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.gains[0] << " " << c.gains[1] << " " << c.gains[2] << " " << c.offset);
        ColorBalanceCpuNode cpu(idOf("ColorBalance", "c"), Ravell::Alignment(), allocator);
        ColorBalanceGpuNode gpuNode(idOf("ColorBalance", "g"), gpu);
        // Threading messages go to the CPU node alone, since the GPU nodes do not know them.
        send(cpu, "setThreadingModel", std::string("default"));
        send(cpu, "setNumCpuThreads", 2);
        for (Node* n : std::vector<Node*>{&cpu, &gpuNode})
        {
            send(*n, "setColorBalanceRed", c.gains[0]);
            send(*n, "setColorBalanceGreen", c.gains[1]);
            send(*n, "setColorBalanceBlue", c.gains[2]);
            send(*n, "setImageDataOffsetValue", c.offset);
        }
        std::vector<unsigned short> alpha;
        EXPECT_EQ(difference(rendered(gpuNode, in, &alpha), runCpu(cpu, input), kGpuTolerance), "");
        // Rendering makes every pixel opaque; the expected list takes its length from the one read
        // back.
        EXPECT_EQ(alpha, std::vector<unsigned short>(alpha.size(), 65535));
    }
    // Zero and a value between round steps are included: both nodes must derive the same gains for
    // whatever number is sent.
    for (double kelvin : {3200.0, 2050.0, 4950.0, 1500.0, 20000.0, 0.0, 7321.5})
        for (int offset : {0, 2048})
        {
            SCOPED_TRACE(testing::Message() << kelvin << " K, offset " << offset);
            ColorTemperatureCpuNode cpu(idOf("ColorTemperature", "c"), Ravell::Alignment(), allocator);
            ColorTemperatureGpuNode gpuNode(idOf("ColorTemperature", "g"), gpu);
            for (Node* n : std::vector<Node*>{&cpu, &gpuNode})
            {
                send(*n, "setColorTemperature", kelvin);
                send(*n, "setImageDataOffsetValue", offset);
            }
            EXPECT_EQ(difference(rendered(gpuNode, in), runCpu(cpu, input), kGpuTolerance), "");
        }
    EXPECT_GT(log.countContaining("ColorTemperatureGpuNode set new color temperature 2050.000000 to "
                                  "(1.008250,1.021050,5.561450)"),
              0);
    // The shorter text is the beginning of the longer one, so equal counts mean that each such
    // line goes on to name its gains.
    EXPECT_EQ(log.countContaining("ColorTemperatureGpuNode set new color temperature 2050.000000 to"),
              log.countContaining("ColorTemperatureGpuNode set new color temperature 2050.000000"));
}

// Compares both nodes around the special value 1.0, then checks that the GPU node renders nothing
// at exactly 1.0.
TEST_F(TintOpsBalanceGpuTest, BrightnessMatchesAndPassesTheInputAtOne)
{
    const Ravell::img<unsigned short> input = makeImage(3, 13, 17, tintops::scrambled);
    velora::Texture in = upload(input);
    // 1.0 itself is left out here because it takes the bypass tested further down; 1.0000001 is
    // close to it but still has to render.
    for (double b : {0.0, 0.5, 2.0, 1.0000001, -1.0})
        for (int offset : {0, 4096})
        {
            SCOPED_TRACE(testing::Message() << "b " << b << " offset " << offset);
            BrightnessCpuNode cpu(idOf("Brightness", "c"), Ravell::Alignment(), allocator);
            BrightnessGpuNode gpuNode(idOf("Brightness", "g"), gpu);
            for (Node* n : std::vector<Node*>{&cpu, &gpuNode})
            {
                send(*n, "setBrightness", b);
                send(*n, "setImageDataOffsetValue", offset);
            }
            EXPECT_EQ(difference(rendered(gpuNode, in), runCpu(cpu, input), kGpuTolerance), "");
        }

    // At exactly 1.0 the input texture itself goes on, alpha untouched; just above it renders.
    velora::Texture alphaIn(gpu);
    ASSERT_FALSE(
        alphaIn.create(4, 3, 4, GL_TEXTURE_RECTANGLE_ARB, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE)
            .isError());
    // 4 x 3 pixels with 4 channels make 48 values.
    std::vector<unsigned short> rgba(48);
    // Every fourth value is an alpha of 1234, far from the 65535 that rendering writes, so the
    // alpha shows which way the pixels took.
    for (size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<unsigned short>(i % 4 == 3 ? 1234 : 100 * i);
    ASSERT_FALSE(mapWrite(gpu, alphaIn, rgba).isError());
    BrightnessGpuNode brightness(idOf("Brightness", "g"), gpu);
    // An offset alone must not end the bypass, since at brightness 1.0 it cancels out.
    send(brightness, "setImageDataOffsetValue", 500);
    std::vector<unsigned short> alpha;
    velora::Texture out = runGpu(brightness, alphaIn);
    // The same texture id proves that the input itself was passed on and not an equal copy.
    EXPECT_EQ(out.id(), alphaIn.id());
    download(out, &alpha);
    EXPECT_EQ(alpha, std::vector<unsigned short>(12, 1234));
    EXPECT_EQ(brightness.getOutPort("out")->getMetaData()->count("filename"), 1u);
    send(brightness, "setBrightness", 1.0000001);
    out = runGpu(brightness, alphaIn);
    EXPECT_NE(out.id(), alphaIn.id());
    download(out, &alpha);
    // Alpha 65535 in all 12 pixels shows that the shader has written them.
    EXPECT_EQ(alpha, std::vector<unsigned short>(12, 65535));
    // 0.5 is sent once for each of the two offsets, each time to a new node. The CPU node logs
    // under its own name and is not counted.
    EXPECT_EQ(log.countContaining("BrightnessGpuNode set new brightness 0.500000"), 2);
}

// Uses the wider tolerance, and stops at factor 0 because the two nodes differ by design below it.
TEST_F(TintOpsBalanceGpuTest, SaturationMatchesForFactorsFromZeroOn)
{
    const Ravell::img<unsigned short> input = makeImage(3, 13, 17, tintops::scrambled);
    velora::Texture in = upload(input);
    // 1.7 and 4.0 push many colours to the limit of saturation, where both nodes must cut off
    // alike.
    for (double f : {0.0, 0.5, 1.0, 1.7, 4.0})
    {
        SCOPED_TRACE(f);
        SaturationCpuNode cpu(idOf("Saturation", "c"), Ravell::Alignment(), allocator);
        SaturationGpuNode gpuNode(idOf("Saturation", "g"), gpu);
        for (Node* n : std::vector<Node*>{&cpu, &gpuNode})
            send(*n, "setSaturation", f);
        std::vector<unsigned short> alpha;
        EXPECT_EQ(difference(rendered(gpuNode, in, &alpha), runCpu(cpu, input), kHlsTolerance), "");
        EXPECT_EQ(alpha, std::vector<unsigned short>(alpha.size(), 65535));
    }
    // A negative factor is grey on the GPU, the complementary hue on the CPU.
    const Ravell::img<unsigned short> pixel =
        makeImage(3, 1, 1, [](long p, long, long) { return static_cast<unsigned short>(p == 0 ? 40000 : 20000); });
    SaturationGpuNode negative(idOf("Saturation", "g"), gpu);
    send(negative, "setSaturation", -0.5);
    velora::Texture one = upload(pixel);
    // The lightness of 40000, 20000, 20000 is 30000. The GPU clamps the negative strength to 0, so
    // all three channels end there.
    EXPECT_EQ(
        difference(rendered(negative, one), makeImage(3, 1, 1, [](long, long, long) { return 30000; }), kHlsTolerance),
        "");
    EXPECT_EQ(log.countContaining("SaturationGpuNode set new saturation -0.500000"), 1);
}

// Covers normalised and plain weights, and sums of zero, where the division gives no usable number
// and both nodes must still agree.
TEST_F(TintOpsBalanceGpuTest, MonochromeMatchesIncludingAZeroSum)
{
    const Ravell::img<unsigned short> input = makeImage(3, 13, 17, tintops::scrambled);
    velora::Texture in = upload(input);
    struct Case
    {
        double weights[3];
        bool normalize;
    };
    const Case cases[] = {{{0.2126, 0.7152, 0.0722}, true}, {{1.0, 1.0, 1.0}, false}, {{2.0, 1.0, 1.0}, true},
                          {{-0.5, 0.8, 0.3}, false},        {{1.0, -1.0, 0.0}, true}, {{0.0, 0.0, 0.0}, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.weights[0] << " " << c.weights[1] << " " << c.weights[2]);
        MonochromeCpuNode cpu(idOf("Monochrome", "c"), Ravell::Alignment(), allocator);
        MonochromeGpuNode gpuNode(idOf("Monochrome", "g"), gpu);
        for (Node* n : std::vector<Node*>{&cpu, &gpuNode})
        {
            send(*n, "setMonochromeWeightRed", c.weights[0]);
            send(*n, "setMonochromeWeightGreen", c.weights[1]);
            send(*n, "setMonochromeWeightBlue", c.weights[2]);
            send(*n, "setNormalizeCoeffSum", c.normalize);
        }
        // Kept in a variable because it is needed twice, for the comparison and for the check
        // against black.
        const Ravell::img<unsigned short> cpuOut = runCpu(cpu, input);
        EXPECT_EQ(difference(rendered(gpuNode, in), cpuOut, kGpuTolerance), "");
        // Agreement alone would also hold if both nodes were wrong in the same way, so the
        // zero-sum cases are compared with 0 as well. The exact test against 0.0 works because
        // these weights cancel without rounding.
        if (c.normalize && c.weights[0] + c.weights[1] + c.weights[2] == 0.0)
            EXPECT_EQ(difference(cpuOut, makeImage(3, 13, 17, [](long, long, long) { return 0; })), "");
    }
}

// The factor texture: 2x2 floats on a repeating 2D target, read at half the pixel position, so
// every pixel of a 4x4 mosaic gets its site's gain, for every accepted pattern.
TEST_F(TintOpsBalanceGpuTest, BayerFactorTextureForEveryValidPattern)
{
    // Plane 0 has a different value at each pixel, so a shifted read shows up. The other planes
    // hold 50000 and would stand out if the shader read them. The largest result, 11030 * 2 =
    // 22060, stays clear of the clamp.
    const Ravell::img<unsigned short> raw = makeImage(
        3, 4, 4,
        [](long p, long y, long x) { return static_cast<unsigned short>(p == 0 ? 8000 + 1000 * y + 10 * x : 50000); });
    velora::Texture in = upload(raw);
    const std::vector<std::string> patterns = everyValidPattern();
    // Guards the helper: with fewer patterns the loop below would pass while testing less.
    ASSERT_EQ(patterns.size(), 12u);
    for (const std::string& pattern : patterns)
    {
        SCOPED_TRACE(pattern);
        BayerProbe gpuNode(gpu);
        BayerColorBalanceCpuNode cpu(idOf("BayerColorBalance", "c"), Ravell::Alignment(), allocator);
        send(cpu, "setThreadingModel", std::string("default"));
        send(cpu, "setNumCpuThreads", 1);
        // Gains exact in 13-bit fixed point: the CPU's rounding down is the only difference.
        for (Node* n : std::vector<Node*>{&cpu, &gpuNode})
        {
            send(*n, "bayerPattern", pattern);
            send(*n, "setColorBalanceRed", 2.0);
            send(*n, "setColorBalanceGreen", 0.625);
            send(*n, "setColorBalanceBlue", 1.25);
        }
        // Messages merely mark the factors as outdated; the texture is written by the next render,
        // after which the flag is down.
        EXPECT_TRUE(gpuNode.factorsPending());
        std::vector<unsigned short> alpha;
        const Ravell::img<unsigned short> out = rendered(gpuNode, in, &alpha);
        EXPECT_FALSE(gpuNode.factorsPending());
        EXPECT_EQ(alpha, std::vector<unsigned short>(16, 65535));
        const Ravell::img<unsigned short> mosaic = runCpu(cpu, raw);
        for (long y = 0; y < 4; ++y)
            for (long x = 0; x < 4; ++x)
            {
                const char letter = gpuNode.pattern(static_cast<int>(x), static_cast<int>(y));
                // The four letters describe a 2x2 tile row by row: pixel x 2, y 1 has index 1 * 2
                // + 0 = 2, the third letter.
                EXPECT_EQ(letter, pattern[static_cast<size_t>((y % 2) * 2 + x % 2)]);
                const double gain = letter == 'R' ? 2.0 : letter == 'G' ? 0.625 : 1.25;
                // The cast drops the fraction as the CPU node does: 8010 * 0.625 = 5006.25 becomes
                // 5006. The GPU may differ by the tolerance.
                const int expected = static_cast<int>(raw.m_planes[0][y][x] * gain);
                EXPECT_EQ(mosaic.m_planes[0][y][x], expected) << y << " " << x;
                // The GPU writes the mosaic value to all three channels, so each one is compared
                // with the same number.
                for (long p = 0; p < 3; ++p)
                    EXPECT_NEAR(out.m_planes[p][y][x], expected, kGpuTolerance) << p << " " << y << " " << x;
            }
        velora::Texture& factors = gpuNode.factors();
        EXPECT_EQ(factors.width(), 2);
        EXPECT_EQ(factors.height(), 2);
        EXPECT_EQ(factors.textureType(), static_cast<unsigned>(GL_TEXTURE_2D));
        std::vector<float> texels = mapRead<float>(gpu, factors);
        // Four floats for 2 x 2 texels: a single channel holds the gain.
        ASSERT_EQ(texels.size(), 4u);
        for (size_t k = 0; k < 4; ++k)
            EXPECT_EQ(texels[k], pattern[k] == 'R' ? 2.0f : pattern[k] == 'G' ? 0.625f : 1.25f) << k;
        GLint wrapS = 0, wrapT = 0, filter = 0;
        {
            // These queries answer for the texture bound at the time, so the binding has to last
            // over all three calls.
            velora::scoped_bind bound(factors, 0);
            glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
            glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
            glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
        }
        // Repeating spreads the 2x2 tile over the whole image: the pixel centre 2.5 is read at
        // 1.25, which wraps to 0.25, the first texel again. Nearest filtering keeps neighbouring
        // gains from being mixed.
        EXPECT_EQ(wrapS, GL_REPEAT);
        EXPECT_EQ(wrapT, GL_REPEAT);
        EXPECT_EQ(filter, GL_NEAREST);
    }
}

// Uses the full sample range and an image of odd size, whose last row and column end in the middle
// of a tile.
TEST_F(TintOpsBalanceGpuTest, BayerMatchesTheCpuWithAnOffsetAndFullScale)
{
    const Ravell::img<unsigned short> raw = makeImage(3, 9, 11, tintops::scrambled);
    velora::Texture in = upload(raw);
    for (int offset : {0, 256, 4096})
    {
        SCOPED_TRACE(offset);
        BayerProbe gpuNode(gpu);
        BayerColorBalanceCpuNode cpu(idOf("BayerColorBalance", "c"), Ravell::Alignment(), allocator);
        send(cpu, "setThreadingModel", std::string("default"));
        send(cpu, "setNumCpuThreads", 3);
        for (Node* n : std::vector<Node*>{&cpu, &gpuNode})
        {
            // Lower-case letters are accepted. Green gets no message and keeps its starting gain.
            send(*n, "bayerPattern", std::string("grbg"));
            send(*n, "setColorBalanceRed", 1.5);
            send(*n, "setColorBalanceBlue", 2.25);
            send(*n, "setImageDataOffsetValue", offset);
        }
        // In place the CPU node leaves the other planes as they are: its result is plane 0.
        const Ravell::img<unsigned short> cpuOut = runCpu(cpu, raw);
        const Ravell::img<unsigned short> mosaic =
            makeImage(1, 9, 11, [&](long, long y, long x) { return cpuOut.m_planes[0][y][x]; });
        const Ravell::img<unsigned short> out = rendered(gpuNode, in);
        // Each GPU channel has to match the single CPU mosaic, as the shader writes the same value
        // three times.
        for (long p = 0; p < 3; ++p)
        {
            Ravell::img<unsigned short> channel =
                makeImage(1, 9, 11, [&](long, long y, long x) { return out.m_planes[p][y][x]; });
            EXPECT_EQ(difference(channel, mosaic, kGpuTolerance), "") << p;
        }
        // An offset change alone rewrites the factors on the GPU.
        send(gpuNode, "setImageDataOffsetValue", offset + 1);
        // The render above had to write the factors for the comparison to hold, so the flag can be
        // up again just because of the new offset.
        EXPECT_TRUE(gpuNode.factorsPending());
    }
}

// Walks one node through refused messages, two kinds of pattern error during rendering, and a
// recovery.
TEST_F(TintOpsBalanceGpuTest, BayerGpuMessagesAndPatternErrors)
{
    BayerProbe bayer(gpu);
    Node::MsgReply r = send(bayer, "bitDepth", 12);
    EXPECT_EQ(r.type, Node::MsgUnknown);
    EXPECT_EQ(r.getMsg(), "ElementID(BayerColorBalance:g): unknown message type 'bitDepth'");
    // The string payload does not matter: the reply is "unknown" and not "failed", so the name is
    // what is refused.
    for (const char* name : {"setNumCpuThreads", "setThreadingModel", "setThreadingGroupId"})
        EXPECT_EQ(send(bayer, name, std::string("x")).type, Node::MsgUnknown) << name;
    r = send(bayer, "bayerPattern", 3);
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(), "ElementID(BayerColorBalance:g): invalid data type i in message 'bayerPattern' "
                          "(boost::bad_any_cast: failed conversion using boost::any_cast).");

    velora::Texture in = upload(makeImage(3, 2, 2, [](long, long, long) { return 1000; }));
    // No usable pattern has been accepted so far. The error comes from the render, not from a
    // message, and the log repeats its reason.
    EXPECT_EQ(tintops::thrownBy([&] { runGpu(bayer, in); }),
              "Processing failed in node ElementID(BayerColorBalance:g).\n  - invalid bayer pattern '' (color "
              "specifier ' ' is not allowed, must bei R,G or B");
    EXPECT_EQ(log.countContaining("Process failed: invalid bayer pattern ''"), 1);
    // The message is accepted and makes the node dirty, although the pattern is invalid: the
    // letters are not judged until the next render.
    r = send(bayer, "bayerPattern", std::string("RGGR"));
    EXPECT_TRUE(r.dirty);
    // Every letter is allowed here, but R comes twice and B is missing, so the count check refuses
    // it.
    EXPECT_EQ(tintops::thrownBy([&] { runGpu(bayer, in); }),
              "Processing failed in node ElementID(BayerColorBalance:g).\n  - invalid bayer pattern 'RGGR' "
              "(incorrect color counts)");
    // A failed render must leave the flag up; otherwise the next one would go on with factors that
    // were never written.
    EXPECT_TRUE(bayer.factorsPending());
    send(bayer, "bayerPattern", std::string("bggr"));
    r = send(bayer, "bayerPattern", std::string("BGGR"));
    // Upper and lower case count as the same pattern, so the second message is no change.
    EXPECT_FALSE(r.dirty);
    send(bayer, "setColorBalanceBlue", 3.0);
    const Ravell::img<unsigned short> out = rendered(bayer, in);
    // Pixel 0, 0 is the blue site: 1000 * 3 = 3000, read from the green channel because all three
    // carry the mosaic. Its right neighbour is green and keeps 1000.
    EXPECT_EQ(out.m_planes[1][0][0], 3000);
    EXPECT_EQ(out.m_planes[1][0][1], 1000);
    // Negative positions must wrap into the tile too. A plain -1 % 2 is -1 in C++ and would point
    // outside the pattern; the expected letter is the one at x 1, y 0.
    EXPECT_EQ(bayer.pattern(-1, -2), 'G');
    EXPECT_EQ(bayer.pattern(0, 0), 'B');
}

// The Bayer node has its own check for this above. The reply must begin with the id text of the
// node that was asked.
TEST_F(TintOpsBalanceGpuTest, BalanceAndToneNodesTakeNoThreadingMessages)
{
    ColorBalanceGpuNode balance(idOf("ColorBalance", "g"), gpu);
    ColorTemperatureGpuNode temperature(idOf("ColorTemperature", "g"), gpu);
    BrightnessGpuNode brightness(idOf("Brightness", "g"), gpu);
    SaturationGpuNode saturation(idOf("Saturation", "g"), gpu);
    MonochromeGpuNode monochrome(idOf("Monochrome", "g"), gpu);
    for (Node* n : std::vector<Node*>{&balance, &temperature, &brightness, &saturation, &monochrome})
    {
        Node::MsgReply r = send(*n, "setNumCpuThreads", 4);
        EXPECT_EQ(r.type, Node::MsgUnknown);
        EXPECT_EQ(r.getMsg(), n->getId().asText() + ": unknown message type 'setNumCpuThreads'");
    }
    // The name is known but the type is wrong, so the reply is "failed"; the last check has an
    // unknown name and gets "unknown".
    EXPECT_EQ(send(temperature, "setColorTemperature", 5600).type, Node::MsgFailed);
    EXPECT_EQ(send(balance, "setColorBalanceRed", 2).type, Node::MsgFailed);
    EXPECT_EQ(send(saturation, "setImageDataOffsetValue", 2).type, Node::MsgUnknown);
}

// A disabled node hands on the input texture itself, and an enabled one must render into another,
// which the texture ids tell apart.
TEST_F(TintOpsBalanceGpuTest, DisabledBalanceAndToneNodesPassTheInputTexture)
{
    velora::Texture in = upload(makeImage(3, 4, 4, tintops::scrambled));
    ColorBalanceGpuNode balance(idOf("ColorBalance", "g"), gpu);
    ColorTemperatureGpuNode temperature(idOf("ColorTemperature", "g"), gpu);
    BayerColorBalanceGpuNode bayer(idOf("BayerColorBalance", "g"), gpu);
    BrightnessGpuNode brightness(idOf("Brightness", "g"), gpu);
    SaturationGpuNode saturation(idOf("Saturation", "g"), gpu);
    MonochromeGpuNode monochrome(idOf("Monochrome", "g"), gpu);
    // Without a valid pattern the Bayer node would throw when it renders at the end of the loop.
    send(bayer, "bayerPattern", std::string("RGGB"));
    // At its starting value 1.0 this node passes the input on even when enabled, and the last
    // check of the loop would fail.
    send(brightness, "setBrightness", 0.5);
    for (ColorGpuNodeFrame* node :
         std::vector<ColorGpuNodeFrame*>{&balance, &temperature, &bayer, &brightness, &saturation, &monochrome})
    {
        SCOPED_TRACE(node->getId().asText());
        // GPU nodes render into a texture of their own, so the port stays at read access whether
        // enabled or not, while the CPU nodes switch between write and propagate.
        EXPECT_EQ(node->getInPort("in")->dataAccessPolicy, DataAccessRead);
        EXPECT_TRUE(send(*node, "disable", true).dirty);
        EXPECT_EQ(runGpu(*node, in).id(), in.id());
        send(*node, "disable", false);
        EXPECT_EQ(node->getInPort("in")->dataAccessPolicy, DataAccessRead);
        // The nodes left at their starting gains must render here too; their neutral settings are
        // no bypass.
        EXPECT_NE(runGpu(*node, in).id(), in.id());
    }
}
