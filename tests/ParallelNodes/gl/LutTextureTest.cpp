/*
 * Checks a 65536-entry lookup table stored as a 256 x 256 one-plane texture, from upload to use in
 * a shader. Tables come from memory through setData() or from a text file through load(), and are
 * read back either directly with table() or through the GPU with lookUpAllCodes(). The second way
 * draws every 16-bit code through the GLSL line that the table itself generates, so storage layout
 * and shader addressing must agree. Each test needs create() to succeed before it fills the table.
 */
#include "tests/gpu/support/GlTestEnvironment.h"

#include "ParallelNodes/velora1DLUT.h"
#include "gpu/src/manager/veloraMemoryManager.h"
#include "gpu/src/manager/veloraShaderManager.h"
#include "gpu/src/shader/Shader.h"
#include "tests/support/TestFiles.h"

#include <string>
#include <vector>

namespace
{
class LutTextureTest : public GpuGlTest
{
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without the
    // shader manager.
    void SetUp() override
    {
        GpuGlTest::SetUp();
        ASSERT_FALSE(veloraShaderManager().create().isError());
    }

    // Reads the stored entries back without a shader. The size check is an EXPECT because ASSERT
    // macros need a function returning void.
    std::vector<unsigned short> table(velora1DLUT& lut)
    {
        std::vector<unsigned short> t = mapRead<unsigned short>(gpu, lut);
        EXPECT_EQ(t.size(), 65536u);
        return t;
    }

    // Every 16-bit code through the lookup on the GPU: input texel (x, y) holds code y * 256 + x.
    std::vector<unsigned short> lookUpAllCodes(velora1DLUT& lut)
    {
        std::vector<unsigned short> codes(65536);
        for (size_t i = 0; i < codes.size(); ++i)
            codes[i] = static_cast<unsigned short>(i);
        velora::Texture input(gpu);
        EXPECT_FALSE(input
                         .create(256, 256, 1, GL_TEXTURE_RECTANGLE_ARB, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE,
                                 GL_CLAMP_TO_EDGE)
                         .isError());
        EXPECT_FALSE(gpu.memoryManager()->copyDataToTexture(input, codes.data()).isError());

        // Reading the input gives code / 65535, and the factor turns that into code / 256, the
        // scale fragmentCode() expects. Code 4660 becomes 18.203125; the generated line multiplies
        // by 256 and rounds to 4660 again, then takes column 4660 mod 256 = 52 and row 4660 / 256
        // = 18.
        const std::string fragment = "#version 120\n#extension GL_ARB_texture_rectangle : enable\n"
                                     "uniform sampler2DRect uIn;\nuniform sampler2DRect " +
                                     lut.uniformName() +
                                     ";\nvoid main() {\n  vec4 vColor = vec4(0.0, 0.0, 0.0, 1.0);\n"
                                     "  vec4 v1DLookup = texture2DRect(uIn, gl_FragCoord.xy) * (65535.0 / 256.0);\n  " +
                                     lut.fragmentCode("v1DLookup.r", "vColor.r") + "\n  gl_FragColor = vColor;\n}\n";
        velora::Shader shader(gpu);
        ErrorValue e = shader.apply("", "#version 120\nvoid main() { gl_Position = ftransform(); }\n", fragment);
        EXPECT_FALSE(e.isError()) << e.getMsg();

        velora::Texture target(gpu);
        EXPECT_FALSE(target
                         .create(256, 256, 4, GL_TEXTURE_RECTANGLE_ARB, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE,
                                 GL_CLAMP_TO_EDGE)
                         .isError());
        {
            // The block ends the binds before the target is read back. The units 0 and 1 given
            // here must match the values of the two sampler uniforms below.
            velora::scoped_bind fb(*target.frameBuffer());
            velora::scoped_bind in(input, 0);
            velora::scoped_bind table(lut, 1);
            velora::scoped_bind program(shader);
            shader.setUniform("uIn", 0);
            shader.setUniform(lut.uniformName(), 1);
            // The vertex shader uses ftransform(), so the quad relies on the current matrices
            // mapping one unit to one pixel. Fragment centres such as (52.5, 18.5) then read input
            // texel (52, 18).
            glBegin(GL_QUADS);
            glVertex2i(256, 0);
            glVertex2i(0, 0);
            glVertex2i(0, 256);
            glVertex2i(256, 256);
            glEnd();
        }
        std::vector<unsigned short> rgba = mapRead<unsigned short>(gpu, target);
        // The target has four planes, so the red value of code i sits at i * 4; for code 4660 that
        // is index 18640.
        std::vector<unsigned short> out(65536);
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = rgba[i * 4];
        return out;
    }
};
} // namespace

TEST_F(LutTextureTest, LayoutAndFragmentCode)
{
    velora1DLUT lut(gpu);
    EXPECT_FALSE(lut.isValid());
    ASSERT_FALSE(lut.create().isError());
    EXPECT_EQ(lut.width(), 256);
    EXPECT_EQ(lut.height(), 256);
    EXPECT_EQ(lut.planes(), 1);
    EXPECT_EQ(lut.textureType(), static_cast<unsigned>(GL_TEXTURE_RECTANGLE_ARB));
    const std::string u = lut.uniformName();
    // The first 0.5 rounds to the nearest whole code, and the later ones move column and row to
    // the texel centre.
    EXPECT_EQ(lut.fragmentCode("v1DLookup.r", "vColor.r"),
              "vColor.r = texture2DRect(" + u +
                  ", vec2(mod(floor((v1DLookup.r) * 256.0 + 0.5), 256.0) + 0.5, floor(floor((v1DLookup.r) * 256.0 + "
                  "0.5) / 256.0) + 0.5)).r;");
    // A second create() is refused, and each layer adds its own line above the cause.
    EXPECT_EQ(lut.create().getMsg(),
              "Error creating 1d lut.\n  - Error creating texture.\n  - Texture has already been created.");
}

// Texel centres: an identity table gives back every one of the 65536 codes exactly.
TEST_F(LutTextureTest, IdentityReturnsEveryCodeExactly)
{
    velora1DLUT lut(gpu);
    ASSERT_FALSE(lut.create().isError());
    std::vector<unsigned short> identity(65536);
    for (size_t i = 0; i < identity.size(); ++i)
        identity[i] = static_cast<unsigned short>(i);
    ASSERT_FALSE(lut.setData(identity.data()).isError());
    std::vector<unsigned short> out = lookUpAllCodes(lut);
    // Counting mismatches keeps a failure message short where comparing the vectors would print
    // thousands of values.
    size_t wrong = 0;
    for (size_t i = 0; i < out.size(); ++i)
        wrong += out[i] != identity[i];
    EXPECT_EQ(wrong, 0u) << "code 4660 gave " << out[4660];
}

TEST_F(LutTextureTest, EveryCodeFindsItsOwnEntry)
{
    velora1DLUT lut(gpu);
    ASSERT_FALSE(lut.create().isError());
    std::vector<unsigned short> scrambled(65536);
    // The factor is odd, so multiplying modulo 65536 gives each code a different entry and a
    // lookup that lands on a wrong texel shows up. Entry 0 is 12345 and entry 4660 is 12645.
    for (size_t i = 0; i < scrambled.size(); ++i)
        scrambled[i] = static_cast<unsigned short>((i * 40503u + 12345u) & 0xffff);
    ASSERT_FALSE(lut.setData(scrambled.data()).isError());
    // Checked before the shader lookup so that a wrong upload can be told from wrong addressing.
    EXPECT_EQ(table(lut), scrambled);
    std::vector<unsigned short> out = lookUpAllCodes(lut);
    EXPECT_EQ(out, scrambled);
    // 4660 = 0x1234: column 0x34, row 0x12.
    EXPECT_EQ(out[4660], scrambled[18 * 256 + 52]);
}

TEST_F(LutTextureTest, LoadCrLfFile)
{
    testsupport::ScratchDir dir("lut1d");
    testsupport::writeFile(dir.file("crlf.txt"), "10 a\r\n20 b\r\n30 c\r\n");
    velora1DLUT lut(gpu);
    ASSERT_FALSE(lut.create().isError());
    ASSERT_FALSE(lut.load(dir.file("crlf.txt")).isError());
    std::vector<unsigned short> t = table(lut);
    EXPECT_EQ(t[0], 10);
    EXPECT_EQ(t[1], 20);
    EXPECT_EQ(t[2], 30);
    // The empty piece after the last line end counts as a line and reads as 0; entries past the
    // file's lines hold their own index.
    EXPECT_EQ(t[3], 0);
    EXPECT_EQ(t[4], 4);
    EXPECT_EQ(t[65535], 65535);
}

// Only a CR is dropped at a line end: LF-only lines keep their last digit.
TEST_F(LutTextureTest, LoadLfFileKeepsLastDigit)
{
    testsupport::ScratchDir dir("lut1d");
    testsupport::writeFile(dir.file("lf.txt"), "10\n20\n300\n-1\n70000\n 7 x");
    velora1DLUT lut(gpu);
    ASSERT_FALSE(lut.create().isError());
    ASSERT_FALSE(lut.load(dir.file("lf.txt")).isError());
    std::vector<unsigned short> t = table(lut);
    // Values wrap to 16 bits: -1 becomes 65535 and 70000 becomes 4464. Leading blanks and text
    // after the number are ignored. The file has no final newline, so entry 6 is already an
    // identity entry.
    EXPECT_EQ((std::vector<unsigned short>(t.begin(), t.begin() + 7)),
              (std::vector<unsigned short>{10, 20, 300, 65535, 70000 - 65536, 7, 6}));
}

TEST_F(LutTextureTest, LoadEmptyAndMissingFiles)
{
    testsupport::ScratchDir dir("lut1d");
    testsupport::writeFile(dir.file("empty.txt"), "");
    velora1DLUT lut(gpu);
    ASSERT_FALSE(lut.create().isError());
    ASSERT_FALSE(lut.load(dir.file("empty.txt")).isError());
    std::vector<unsigned short> t = table(lut);
    // An empty file is not an error and leaves the identity table.
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[1], 1);
    EXPECT_EQ(t[40000], 40000);

    // The marker 9 differs from the identity value 0 of the first entry, so the last check shows
    // that a failed load did not reset the table.
    std::vector<unsigned short> marker(65536, 9);
    ASSERT_FALSE(lut.setData(marker.data()).isError());
    const std::string missing = dir.file("nothere.txt");
    EXPECT_EQ(lut.load(missing).getMsg(),
              "Failed to load 1D LUT file " + missing + ".\n  - LUT file not found '" + missing + "'.");
    EXPECT_EQ(table(lut)[0], 9);
}
