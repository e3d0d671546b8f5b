#include "GpuNodes/OutputTexture.h"
#include "tests/gpu/support/GlTestEnvironment.h"
#include "tests/support/ThrownBy.h"

namespace
{
const unsigned int RECT = GL_TEXTURE_RECTANGLE_ARB;

velora::Texture makeInput(velora::Gpu& gpu, int w, int h, int planes, int bits = 16)
{
    velora::Texture t(gpu);
    veloraTextureInternalFormat internal;
    veloraTextureExternalFormat external;
    EXPECT_FALSE(internal.chooseFormat(planes, bits).isError());
    EXPECT_FALSE(external.chooseFormat(planes, bits).isError());
    ErrorValue e = t.create(w, h, internal, external, RECT, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
    EXPECT_FALSE(e.isError()) << e.getMsg();
    return t;
}
} // namespace

// The output follows the input's width, height and plane count; while they stay it is the same
// texture, and a texture it replaced lives on for whoever still holds it.
TEST_F(GpuGlTest, OutputTextureIsKeptWhileSizeAndPlanesStay)
{
    velora::Texture first = makeInput(gpu, 8, 4, 4);
    velora::Texture output(gpu);
    fitOutputTexture(gpu, output, first);
    ASSERT_TRUE(output.isValid());
    EXPECT_EQ(output.width(), 8);
    EXPECT_EQ(output.height(), 4);
    EXPECT_EQ(output.planes(), 4);
    EXPECT_EQ(output.internalFormat().format(), first.internalFormat().format());
    EXPECT_EQ(output.textureType(), RECT);
    EXPECT_NE(output.id(), first.id());

    const unsigned int kept = output.id();
    fitOutputTexture(gpu, output, first);
    EXPECT_EQ(output.id(), kept);
    // Another pixel format alone keeps the texture.
    velora::Texture eightBit = makeInput(gpu, 8, 4, 4, 8);
    ASSERT_NE(eightBit.internalFormat().format(), first.internalFormat().format());
    fitOutputTexture(gpu, output, eightBit);
    EXPECT_EQ(output.id(), kept);
    EXPECT_EQ(output.internalFormat().format(), first.internalFormat().format());

    struct Change
    {
        int w, h, planes;
    };
    for (const Change& c : {Change{9, 4, 4}, Change{9, 5, 4}, Change{9, 5, 1}, Change{9, 5, 3}})
    {
        velora::Texture input = makeInput(gpu, c.w, c.h, c.planes);
        velora::Texture held = output; // as an out port holds it
        const int heldWidth = held.width(), heldHeight = held.height(), heldPlanes = held.planes();
        fitOutputTexture(gpu, output, input);
        const std::string where = std::to_string(c.w) + "x" + std::to_string(c.h) + "x" + std::to_string(c.planes);
        ASSERT_TRUE(output.isValid()) << where;
        EXPECT_NE(output.id(), held.id()) << where;
        EXPECT_EQ(output.width(), c.w) << where;
        EXPECT_EQ(output.height(), c.h) << where;
        EXPECT_EQ(output.planes(), c.planes) << where;
        EXPECT_EQ(output.internalFormat().format(), input.internalFormat().format()) << where;
        EXPECT_TRUE(held.isValid()) << where;
        EXPECT_EQ(held.width(), heldWidth) << where;
        EXPECT_EQ(held.height(), heldHeight) << where;
        EXPECT_EQ(held.planes(), heldPlanes) << where;
    }
}

// A texture that cannot be made is thrown as the texture's error and leaves the output empty, so
// that the next frame tries again.
TEST_F(GpuGlTest, OutputTextureThatCannotBeMadeStaysEmpty)
{
    velora::Texture input = makeInput(gpu, 8, 4, 4);
    velora::Texture output(gpu);
    fitOutputTexture(gpu, output, input);
    velora::Texture held = output;
    velora::Texture uncreated(gpu);
    const std::string error = testsupport::thrownBy([&] { fitOutputTexture(gpu, output, uncreated); });
    EXPECT_EQ(error.rfind("Error creating texture.", 0), 0u) << error;
    EXPECT_FALSE(output.isValid());
    EXPECT_TRUE(held.isValid());
    velora::Gpu::returnError();

    fitOutputTexture(gpu, output, input);
    EXPECT_TRUE(output.isValid());
    EXPECT_EQ(output.width(), 8);
}
