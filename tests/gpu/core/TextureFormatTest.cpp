/*
 * Checks how a plane count and a bit depth turn into an OpenGL internal format and an external
 * format and type, with the error texts, names and pixel sizes that go with them. The table test
 * covers pairs that both classes accept, the next one pairs they refuse and what the objects hold
 * afterwards. The last test also sets formats directly through chooseCustomFormat. The tests
 * compare constants and make no GL calls themselves.
 */
#include "gpu/src/texture/veloraTextureFormat.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

TEST(GpuTextureFormat, ChoiceTable)
{
    struct Case
    {
        int planes, bits;
        int internal;
        unsigned int format, type;
        int externalBytes;
    };
    // Bits are rounded up to bytes and kept within 1 to 4: 0 bits counts as one byte, 9 as two and
    // 40 as four. The external pixel size is planes times bytes, so 3 planes at 16 bits give 3 * 2
    // = 6.
    const Case cases[] = {
        {1, 0, GL_RED, GL_RED, GL_UNSIGNED_BYTE, 1},    {1, 8, GL_RED, GL_RED, GL_UNSIGNED_BYTE, 1},
        {1, 16, GL_R16, GL_RED, GL_UNSIGNED_SHORT, 2},  {1, 32, GL_LUMINANCE32F_ARB, GL_RED, GL_FLOAT, 4},
        {3, 8, GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE, 3},   {3, 16, GL_RGB16, GL_RGB, GL_UNSIGNED_SHORT, 6},
        {3, 32, GL_RGB32F_ARB, GL_RGB, GL_FLOAT, 12},   {4, 9, GL_RGBA16, GL_RGBA, GL_UNSIGNED_SHORT, 8},
        {4, 32, GL_RGBA32F_ARB, GL_RGBA, GL_FLOAT, 16}, {4, 40, GL_RGBA32F_ARB, GL_RGBA, GL_FLOAT, 16},
    };
    for (const Case& c : cases)
    {
        veloraTextureInternalFormat in;
        veloraTextureExternalFormat ex;
        EXPECT_FALSE(in.chooseFormat(c.planes, c.bits).isError()) << c.planes << "/" << c.bits;
        EXPECT_FALSE(ex.chooseFormat(c.planes, c.bits).isError()) << c.planes << "/" << c.bits;
        EXPECT_EQ(in.format(), c.internal) << c.planes << "/" << c.bits;
        EXPECT_EQ(in.planes(), c.planes);
        EXPECT_EQ(ex.format(), c.format);
        EXPECT_EQ(ex.type(), c.type);
        EXPECT_EQ(ex.pixelSizeInBytes(), c.externalBytes);
    }
}

TEST(GpuTextureFormat, UnhandledPlanesAndBytes)
{
    veloraTextureInternalFormat in;
    ErrorValue e = in.chooseFormat(2, 16);
    EXPECT_EQ(e.getMsg(), "Error choosing internal pixel format.\n  - Unhandled color plane count (color planes: 2, "
                          "bytes per color: 2)");
    // A refused choice still records the plane count, while the format of this fresh object reads
    // 0.
    EXPECT_EQ(in.planes(), 2);
    EXPECT_EQ(in.format(), 0);

    e = in.chooseFormat(3, 24);
    EXPECT_EQ(
        e.getMsg(),
        "Error choosing internal pixel format.\n  - Unhandled bytes per color (color planes: 3, bytes per color: 3)");

    veloraTextureExternalFormat ex;
    // Sets a type beforehand to show what a half-failed choice changes: 3 planes are accepted and
    // give GL_RGB, while the refused 3 bytes leave GL_UNSIGNED_SHORT in place.
    ex.chooseCustomFormat(0, GL_UNSIGNED_SHORT);
    e = ex.chooseFormat(3, 24);
    EXPECT_EQ(
        e.getMsg(),
        "Error choosing external pixel format.\n  - Unhandled bytes per color (color planes: 3, bytes per color: 3)");
    EXPECT_EQ(ex.format(), static_cast<unsigned int>(GL_RGB));
    EXPECT_EQ(ex.type(), static_cast<unsigned int>(GL_UNSIGNED_SHORT));

    veloraTextureExternalFormat ex2;
    // The reverse case: 40 bits count as 4 bytes and set GL_FLOAT although the plane count is
    // refused, so callers must look at the error and not at the fields.
    e = ex2.chooseFormat(2, 40);
    EXPECT_EQ(e.getMsg(), "Error choosing external pixel format.\n  - Unhandled color plane count (color planes: 2, "
                          "bytes per color: 4)");
    EXPECT_EQ(ex2.type(), static_cast<unsigned int>(GL_FLOAT));

    // Both parts failing: the bytes message wins.
    veloraTextureExternalFormat ex3;
    e = ex3.chooseFormat(5, 24);
    EXPECT_EQ(
        e.getMsg(),
        "Error choosing external pixel format.\n  - Unhandled bytes per color (color planes: 5, bytes per color: 3)");
}

TEST(GpuTextureFormat, TextsAndSizes)
{
    veloraTextureInternalFormat in;
    in.chooseFormat(1, 32);
    EXPECT_EQ(in.formatStr(), "Unknown");
    EXPECT_EQ(in.pixelSizeInBytes(), 1);
    in.chooseCustomFormat(GL_RGBA16F_ARB);
    EXPECT_EQ(in.formatStr(), "RGBA 16-Bit float");
    EXPECT_EQ(in.pixelSizeInBytes(), 8);
    // The plane count is not derived from a custom format: it reads 1, as after chooseFormat(1,
    // 32), though RGBA has four channels.
    EXPECT_EQ(in.planes(), 1);
    in.chooseCustomFormat(GL_INTENSITY32F_ARB);
    EXPECT_EQ(in.pixelSizeInBytes(), 4);
    EXPECT_EQ(in.formatStr(), "Intensity 32-Bit float");

    veloraTextureExternalFormat ex;
    ex.chooseCustomFormat(GL_BGRA, GL_HALF_FLOAT_ARB);
    EXPECT_EQ(ex.formatStr(), "BGRA");
    EXPECT_EQ(ex.typeStr(), "half float");
    // Four components of 2 bytes each; the luminance case below is one component of 4 bytes.
    EXPECT_EQ(ex.pixelSizeInBytes(), 8);
    ex.chooseCustomFormat(GL_LUMINANCE, GL_UNSIGNED_INT);
    EXPECT_EQ(ex.formatStr(), "Luminance");
    EXPECT_EQ(ex.pixelSizeInBytes(), 4);
}
