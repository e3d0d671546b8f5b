/*
 * Feeds small images with known samples to a Histogram and checks its bins, its summaries and its
 * drawing. create must come first, then update with a 16-bit image; bin, the summaries, data and
 * render then reflect that image. A sample is counted in the bin of its high byte, so 0x1234 lands
 * in bin 0x12, and channels 0 to 3 are red, green, blue and alpha. Source images come from
 * uploaded, and drawn targets and the bin texture are read back with mapRead.
 */
#include "tests/gpu/support/GlTestEnvironment.h"

#include "gpu/src/analyze/Histogram.h"

namespace
{
// Builds a 16-bit rectangle texture from interleaved samples; data must hold width * height *
// planes values, as only its pointer is passed on. The checks are EXPECT and not ASSERT because
// ASSERT returns without a value, which a function returning a texture cannot do. downloadData
// here copies from memory into the texture.
velora::Texture uploaded(velora::Gpu& gpu, int width, int height, int planes, const std::vector<unsigned short>& data)
{
    velora::Texture t(gpu);
    EXPECT_FALSE(t.create(width, height, planes, GL_TEXTURE_RECTANGLE_ARB, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE,
                          GL_CLAMP_TO_EDGE)
                     .isError());
    EXPECT_FALSE(t.downloadData(data.data()).isError());
    return t;
}
} // namespace

TEST_F(GpuGlTest, HistogramBinsAndSummaries)
{
    velora::Histogram histogram(gpu);
    velora::Texture none(gpu);
    // The histogram's own state is checked before the image: the same invalid texture gives
    // another message once create has succeeded.
    EXPECT_EQ(histogram.update(none).getMsg(), "Error updating histogram.\n  - Histogram is invalid.");
    ErrorValue e = histogram.create();
    ASSERT_FALSE(e.isError()) << e.getMsg();
    EXPECT_EQ(histogram.update(none).getMsg(), "Error updating histogram.\n  - Input image is invalid.");

    // Odd width, three planes: 0x1234 in red, 0x00FF/0x0100 alternating in green, a ramp in blue.
    const int w = 7, h = 3;
    std::vector<unsigned short> data;
    uint64_t blueSum = 0;
    for (int i = 0; i < w * h; ++i)
    {
        // The largest value is 20 * 3000 = 60000, which still fits in 16 bits.
        unsigned short blue = static_cast<unsigned short>(i * 3000);
        blueSum += blue;
        data.insert(data.end(), {0x1234, static_cast<unsigned short>(i % 2 ? 0x0100 : 0x00FF), blue});
    }
    velora::Texture image = uploaded(gpu, w, h, 3, data);
    e = histogram.update(image);
    ASSERT_FALSE(e.isError()) << e.getMsg();

    EXPECT_EQ(histogram.totalPixelCount(), 21u);
    EXPECT_EQ(histogram.bin(0x12, 0), 21.0f);
    // Indices 0 to 20 hold 11 even and 10 odd numbers. 0x00FF and 0x0100 differ by one but lie on
    // either side of a bin border.
    EXPECT_EQ(histogram.bin(0, 1), 11.0f);
    EXPECT_EQ(histogram.bin(1, 1), 10.0f);
    float alpha = 0, blue = 0;
    for (int b = 0; b < 256; ++b)
    {
        alpha += histogram.bin(b, 3);
        blue += histogram.bin(b, 2);
    }
    // An image without an alpha plane leaves the alpha bins empty instead of counting its pixels
    // as opaque.
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_EQ(blue, 21.0f);
    // 60000 >> 8 is 234. The blue samples lie 3000 apart and a bin spans 256 values, so no two
    // share a bin.
    EXPECT_EQ(histogram.bin(60000 >> 8, 2), 1.0f);

    Tuple3<float> red = histogram.colorMinMaxAvgRed();
    // The summaries hold minimum, maximum and average in x, y and z, on the full 16-bit scale:
    // 0x1234 is 4660, not bin 18.
    EXPECT_EQ(red.x, 4660.0f);
    EXPECT_EQ(red.y, 4660.0f);
    EXPECT_EQ(red.z, 4660.0f);
    Tuple3<float> green = histogram.colorMinMaxAvgGreen();
    EXPECT_EQ(green.x, 255.0f);
    EXPECT_EQ(green.y, 256.0f);
    EXPECT_EQ(green.z, 255.0f); // (11 * 255 + 10 * 256) / 21 truncated
    Tuple3<float> blueSummary = histogram.colorMinMaxAvgBlue();
    EXPECT_EQ(blueSummary.x, 0.0f);
    EXPECT_EQ(blueSummary.y, 60000.0f);
    // The blue samples add up to 3000 * 210 = 630000, so the average is 30000.
    EXPECT_EQ(blueSummary.z, static_cast<float>(static_cast<int>(blueSum / 21.0)));

    // The bin texture holds the same counts, bin i in texel i.
    std::vector<float> texels = mapRead<float>(gpu, histogram.data());
    // 256 bins with four channels each; a count is found at bin * 4 + channel.
    ASSERT_EQ(texels.size(), 1024u);
    EXPECT_EQ(texels[0x12 * 4 + 0], 21.0f);
    EXPECT_EQ(texels[0 * 4 + 1], 11.0f);
    EXPECT_EQ(texels[1 * 4 + 1], 10.0f);
    EXPECT_EQ(texels[0x12 * 4 + 3], 0.0f);
}

TEST_F(GpuGlTest, HistogramOneAndFourPlanes)
{
    velora::Histogram histogram(gpu);
    ASSERT_FALSE(histogram.create().isError());
    // The high bytes are 0, 255 and 128, so both end bins are covered.
    velora::Texture grey = uploaded(gpu, 3, 1, 1, {0, 0xFFFF, 0x8000});
    ASSERT_FALSE(histogram.update(grey).isError());
    EXPECT_EQ(histogram.bin(0, 0), 1.0f);
    EXPECT_EQ(histogram.bin(255, 0), 1.0f);
    EXPECT_EQ(histogram.bin(128, 0), 1.0f);
    EXPECT_EQ(histogram.colorMinMaxAvgRed().y, 65535.0f);

    velora::Texture rgba = uploaded(gpu, 1, 1, 4, {1, 2, 3, 0x4000});
    ASSERT_FALSE(histogram.update(rgba).isError());
    EXPECT_EQ(histogram.bin(0x40, 3), 1.0f);
    // The count is in pixels, not samples, and the second update replaces the three pixels of the
    // grey image.
    EXPECT_EQ(histogram.totalPixelCount(), 1u);

    // A float texture cannot be read as 16-bit samples.
    velora::Texture floats(gpu);
    veloraTextureInternalFormat in;
    veloraTextureExternalFormat ex;
    // Four planes at 32 bits choose float formats. The texture itself is created without error, so
    // the refusal below is due to its sample type.
    in.chooseFormat(4, 32);
    ex.chooseFormat(4, 32);
    ASSERT_FALSE(
        floats
            .create(2, 2, in, ex, GL_TEXTURE_RECTANGLE_ARB, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE)
            .isError());
    EXPECT_EQ(histogram.update(floats).getMsg(), "Error updating histogram.\n  - Input image is invalid.");
}

TEST_F(GpuGlTest, HistogramRendersIntoATarget)
{
    velora::Histogram histogram(gpu);
    ASSERT_FALSE(histogram.create().isError());
    // A black image: scaled to its peak of 0 it must still draw with a finite matrix.
    velora::Texture black = uploaded(gpu, 4, 4, 3, std::vector<unsigned short>(48, 0));
    ASSERT_FALSE(histogram.update(black).isError());

    velora::Texture target(gpu);
    ASSERT_FALSE(
        target.create(64, 32, 4, GL_TEXTURE_RECTANGLE_ARB, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE)
            .isError());
    GLfloat modelview[16];
    {
        velora::scoped_bind fb(*target.frameBuffer());
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        // Runs both styles with both scale methods on the same all-zero bins.
        for (int style : {0, 1})
            for (int scale : {0, 1})
            {
                ErrorValue e =
                    histogram.render(64, 32, true, true, true, static_cast<velora::Histogram::ScaleMethod>(scale),
                                     static_cast<velora::Histogram::Style>(style));
                ASSERT_FALSE(e.isError()) << e.getMsg();
            }
        glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    }
    // Indices 0, 5, 10 and 15 are the diagonal, so this expects the identity matrix after four
    // renders. A NaN would fail too, since it equals nothing.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(modelview[i], (i % 5 == 0) ? 1.0f : 0.0f);
    std::vector<unsigned short> pixels = mapRead<unsigned short>(gpu, target);
    int grid = 0;
    // Counts dim pixels with equal red and green, which are taken as grid lines; the bins are not
    // checked here.
    for (size_t i = 0; i < pixels.size(); i += 4)
        if (pixels[i] > 0 && pixels[i] == pixels[i + 1] && pixels[i] < 20000)
            ++grid;
    EXPECT_GT(grid, 0);

    // 512 samples per bin and channel: with the viewer's bottom-left projection and the fixed
    // scale (1024 counts fill the height) the areas of all three channels add up to white over
    // the lower half, all across.
    std::vector<unsigned short> ramp;
    // The column sets the high byte and thus the bin, while the row changes only the low byte.
    // Each of the 512 rows therefore adds one sample to every bin, in all three channels.
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 256; ++x)
            ramp.insert(ramp.end(), 3, static_cast<unsigned short>(x << 8 | (y & 0xFF)));
    velora::Texture even = uploaded(gpu, 256, 512, 3, ramp);
    ASSERT_FALSE(histogram.update(even).isError());
    EXPECT_EQ(histogram.bin(77, 1), 512.0f);
    {
        velora::scoped_bind fb(*target.frameBuffer());
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Here y grows upwards, so row 0 is the base line of the histogram.
        glOrtho(0, 64, 0, 32, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        ASSERT_FALSE(
            histogram.render(64, 32, true, true, true, velora::Histogram::ScaleFixed, velora::Histogram::StyleArea)
                .isError());
    }
    pixels = mapRead<unsigned short>(gpu, target);
    int white = 0, top = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
        {
            const unsigned short* p = &pixels[(y * 64 + x) * 4];
            if (p[0] == 65535 && p[1] == 65535 && p[2] == 65535)
            {
                ++white;
                top = std::max(top, y);
            }
        }
    // 512 of 1024 counts fill 16 of the 32 rows, ideally 64 * 16 = 1024 white pixels. The bound of
    // 840 allows for losses at the edges, and the highest white row may be off by one.
    EXPECT_GT(white, 60 * 14);
    EXPECT_LE(top, 16);
}
