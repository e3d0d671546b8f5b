/*
 * Compares the generated display shader source with expected text, and checks the numbers that go
 * with it: the zebra limits and the rule for a valid range. The fragment text is a fixed head,
 * optional pieces chosen by the settings, and a fixed tail. No OpenGL context is used, so the
 * tests show what is written, not that it compiles.
 */
#include "gui/viewer/KivoDisplayShader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using KivoDisplayShader::Settings;

namespace
{
// The zebra uniforms are declared even when no zebra code follows. The comparison is exact, so
// spaces and line ends count.
const std::string head = "uniform sampler2DRect uImage;\n"
                         "uniform float uZebraAnimate;\n"
                         "uniform float uZebraUpperLimit;\n"
                         "uniform float uZebraLowerLimit;\n"
                         "void main(){\n"
                         "vec4 inColor = vec4(texture2DRect(uImage, gl_TexCoord[0].st).rgb, 1.0);\n";
const std::string tail = "gl_FragColor = inColor;\n}\n";
} // namespace

TEST(DisplayShaderText, VertexProgramIsFixed)
{
    EXPECT_EQ(KivoDisplayShader::vertexText(),
              "void main(){gl_Position = ftransform();gl_TexCoord[0] = gl_MultiTexCoord0;}");
}

TEST(DisplayShaderText, PlainSettingsGiveOnlyHeadAndTail)
{
    // Default settings need no conversion, so no piece is written between head and tail.
    EXPECT_EQ(KivoDisplayShader::fragmentText(Settings()), head + tail);
}

TEST(DisplayShaderText, PiecesInOrder)
{
    struct Case
    {
        int planes;
        double minimum, maximum;
        int channel;
        std::string body;
    };
    // The range piece scales by 1 / (maximum - minimum) and adds -minimum times that scale. For
    // 0.1 to 0.9 this is 1 / 0.8 = 1.25 and -0.125. Whole numbers are written as 2.0 and others
    // with six decimals, and a zero offset has no minus sign. The last case fixes the order: grey
    // spread, range, channel. Channel 3 adds no piece.
    const Case cases[] = {
        {1, 0.0, 1.0, 3, "inColor = vec4(inColor.rrr, 1.0);\n"},
        {3, 0.1, 0.9, 3, "inColor = inColor * 1.250000 + -0.125000;\n"},
        {3, 0.0, 0.5, 3, "inColor = inColor * 2.0 + 0.0;\n"},
        {3, 0.25, 0.75, 3, "inColor = inColor * 2.0 + -0.500000;\n"},
        {3, 0.0, 1.0, 0, "inColor = inColor.rrra;\n"},
        {3, 0.0, 1.0, 1, "inColor = inColor.ggga;\n"},
        {3, 0.0, 1.0, 2, "inColor = inColor.bbba;\n"},
        {1, 0.0, 0.5, 1,
         "inColor = vec4(inColor.rrr, 1.0);\ninColor = inColor * 2.0 + 0.0;\ninColor = inColor.ggga;\n"},
    };
    for (const Case& c : cases)
    {
        Settings s;
        s.planes = c.planes;
        s.minimum = c.minimum;
        s.maximum = c.maximum;
        s.channelView = c.channel;
        EXPECT_EQ(KivoDisplayShader::fragmentText(s), head + c.body + tail);
    }
}

TEST(DisplayShaderText, ZebraComesLastBeforeTheTail)
{
    Settings s;
    s.zebra = true;
    s.channelView = 2;
    const std::string text = KivoDisplayShader::fragmentText(s);
    const size_t channel = text.find("inColor = inColor.bbba;\n");
    const size_t zebra = text.find("float z = mod((gl_FragCoord.x + uZebraAnimate) - gl_FragCoord.y, 8.0);");
    // A missing piece gives npos, the largest size_t, which would let the order check below pass
    // wrongly.
    ASSERT_NE(channel, std::string::npos);
    ASSERT_NE(zebra, std::string::npos);
    EXPECT_LT(channel, zebra);
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_NE(text.find("vec4(1.0, 0.0, 0.0, 1.0)"), std::string::npos);
    EXPECT_NE(text.find("vec4(0.0, 1.0, 0.0, 1.0)"), std::string::npos);
}

TEST(DisplayShaderText, ZebraLimitUniforms)
{
    // When switched off, the given limit of 1000 is ignored, and 2 and -2 lie outside the 0 to 1
    // that 16-bit limits map to.
    EXPECT_FLOAT_EQ(KivoDisplayShader::upperLimitUniform(false, 1000), 2.0f);
    EXPECT_FLOAT_EQ(KivoDisplayShader::lowerLimitUniform(false, 1000), -2.0f);
    EXPECT_FLOAT_EQ(KivoDisplayShader::upperLimitUniform(true, 65535), 1.0f);
    EXPECT_FLOAT_EQ(KivoDisplayShader::lowerLimitUniform(true, 0), 0.0f);
    EXPECT_FLOAT_EQ(KivoDisplayShader::upperLimitUniform(true, 32768), static_cast<float>(32768 / 65535.0));
}

TEST(DisplayShaderText, RangeRule)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(KivoDisplayShader::isValidRange(0.25, 0.75));
    // Equal ends are refused too, as the scale would divide by zero. Comparisons with NaN are
    // false, so a NaN at either end must also end in refusal.
    EXPECT_FALSE(KivoDisplayShader::isValidRange(0.5, 0.5));
    EXPECT_FALSE(KivoDisplayShader::isValidRange(0.75, 0.25));
    EXPECT_FALSE(KivoDisplayShader::isValidRange(nan, 1.0));
    EXPECT_FALSE(KivoDisplayShader::isValidRange(0.0, nan));
}
