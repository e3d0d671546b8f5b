/*
 * Writes small flat images as JPEG, then decodes the files with outside tools or compares the text
 * of the returned error. A test opens a file in a temporary directory, writes planes through row
 * pointers and closes before decoding, so that the finished file is read. Colours are compared
 * with a small tolerance because JPEG is lossy. A refused call leaves the writer usable, and
 * several tests go on with the same object.
 */
#include "FileIo/Jpeg/CJpeg.h"

#include "OstraIP/OstraImg.h"
#include "tests/support/TestAllocator.h"

#include "../FormatTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using fmttest::TempDir;

namespace
{
using testsupport::allocator;

// Three flat 16-bit planes of h x w with a value per channel.
struct Rgb16
{
    Rgb16(int h, int w, unsigned short r, unsigned short g, unsigned short b)
        : image(3, h, w, Ravell::Alignment(), allocator)
    {
        const unsigned short v[3] = {r, g, b};
        for (int c = 0; c < 3; ++c)
        {
            // The unique_ptr takes over the array of row pointers. The rows themselves belong to
            // image, so the pointers are good just as long as image lives, and the fill below
            // shows through them.
            rows[c].reset(image.m_planes[c].getLPA());
            image.m_planes[c] = v[c];
        }
    }
    Ravell::img<unsigned short> image;
    std::unique_ptr<unsigned short*[]> rows[3];
};
} // namespace

TEST(CJpeg, QualityAndOpen)
{
    CJpeg jpeg;
    EXPECT_EQ(jpeg.quality, 88);
    EXPECT_FALSE(jpeg.huffmanOptimization);
    EXPECT_EQ(jpeg.setQuality(101).getMsg(), "invalid jpeg quality value 101 (must be 0..100)");
    EXPECT_EQ(jpeg.setQuality(-1).getMsg(), "invalid jpeg quality value -1 (must be 0..100)");
    EXPECT_EQ(jpeg.quality, 88);
    EXPECT_FALSE(jpeg.setQuality(0).isError());
    EXPECT_FALSE(jpeg.setQuality(100).isError());
    EXPECT_EQ(jpeg.quality, 100);
    EXPECT_EQ(jpeg.open("/no/such/dir/x.jpg", "w").getMsg(), "failed to open Jpeg file '/no/such/dir/x.jpg'");
    EXPECT_EQ(jpeg.file, nullptr);
    Rgb16 im(2, 2, 0, 0, 0);
    EXPECT_EQ(jpeg.writeJpegFromSepRGB16(im.rows[0].get(), im.rows[1].get(), im.rows[2].get(), 2, 2, nullptr, nullptr,
                                         nullptr, 0)
                  .getMsg(),
              "no open file");
}

TEST(CJpeg, ShiftModeGivesTheTopByte)
{
    TempDir dir;
    struct Case
    {
        // Without tables the expected code is the high byte of the sample: 0xC000 >> 8 is 192, and
        // 0x00FF gives 0 because its low byte is dropped.
        unsigned short r, g, b;
        int R, G, B;
    } cases[] = {{0xFFFF, 0x00FF, 0x8000, 255, 0, 128}, {0x4000, 0xC000, 0x2000, 64, 192, 32}};
    for (const Case& c : cases)
    {
        Rgb16 im(8, 8, c.r, c.g, c.b);
        CJpeg jpeg;
        ASSERT_FALSE(jpeg.open((dir / "s.jpg").c_str(), "w").isError());
        ASSERT_FALSE(jpeg.setQuality(100).isError());
        ASSERT_FALSE(jpeg.writeJpegFromSepRGB16(im.rows[0].get(), im.rows[1].get(), im.rows[2].get(), 8, 8, nullptr,
                                                nullptr, nullptr, 0)
                         .isError());
        jpeg.close();
        fmttest::Dump d = fmttest::oiioDump(dir, dir / "s.jpg");
        ASSERT_EQ(d.width, 8);
        EXPECT_NEAR(d.code(3, 3, 0, 255), c.R, 2);
        EXPECT_NEAR(d.code(3, 3, 1, 255), c.G, 2);
        EXPECT_NEAR(d.code(3, 3, 2, 255), c.B, 2);
        fmttest::Pnm m = fmttest::magickPixels(dir, dir / "s.jpg");
        EXPECT_NEAR(m.at(3, 3, 0) >> 8, c.R, 2);
    }
}

TEST(CJpeg, LutRules)
{
    TempDir dir;
    Rgb16 im(4, 4, 100, 200, 300);
    // The table is indexed by the whole 16-bit sample, hence 65536 entries. All three planes share
    // it: 100 becomes 10, 200 becomes 250 and 300 becomes 128.
    std::vector<unsigned char> lut(65536, 0);
    lut[100] = 10;
    lut[200] = 250;
    lut[300] = 128;
    CJpeg jpeg;
    ASSERT_FALSE(jpeg.open((dir / "l.jpg").c_str(), "w").isError());
    auto write = [&](unsigned char* r, unsigned char* g, unsigned char* b, int n)
    { return jpeg.writeJpegFromSepRGB16(im.rows[0].get(), im.rows[1].get(), im.rows[2].get(), 4, 4, r, g, b, n); };
    // Both refusals must leave the open file unspoiled, because the third call writes to it and
    // that output is decoded.
    EXPECT_EQ(write(lut.data(), nullptr, nullptr, 65536).getMsg(), "partial luts");
    EXPECT_EQ(write(lut.data(), lut.data(), lut.data(), 65535).getMsg(),
              "lut of size 65535 is not suitable to convert 16bit data to linear data");
    ASSERT_FALSE(write(lut.data(), lut.data(), lut.data(), 65536).isError());
    jpeg.close();
    fmttest::Dump d = fmttest::oiioDump(dir, dir / "l.jpg");
    EXPECT_NEAR(d.code(1, 1, 0, 255), 10, 3);
    EXPECT_NEAR(d.code(1, 1, 1, 255), 250, 3);
    EXPECT_NEAR(d.code(1, 1, 2, 255), 128, 3);
}

TEST(CJpeg, CineonWords)
{
    TempDir dir;
    // Three 10-bit codes sit at bits 22, 12 and 2 of the word. Without tables they lose two low
    // bits: 1020 becomes 255, 512 becomes 128, 4 becomes 1. The arithmetic is unsigned because
    // 1020 << 22 does not fit a signed 32-bit int.
    std::vector<int> words(16, static_cast<int>((1020u << 22) | (512u << 12) | (4u << 2)));
    CJpeg jpeg;
    ASSERT_FALSE(jpeg.open((dir / "c.jpg").c_str(), "w").isError());
    std::vector<unsigned int> lut(1023);
    EXPECT_EQ(jpeg.write8BitFromCineon(words.data(), 4, 4, 2, lut.data(), lut.data(), lut.data(), 1023).getMsg(),
              "lut of size 1023 is not suitable to convert cineon data to linear data");
    ASSERT_FALSE(jpeg.write8BitFromCineon(words.data(), 4, 4, 2, nullptr, nullptr, nullptr, 0).isError());
    jpeg.close();
    fmttest::Dump d = fmttest::oiioDump(dir, dir / "c.jpg");
    EXPECT_NEAR(d.code(0, 0, 0, 255), 255, 3);
    EXPECT_NEAR(d.code(0, 0, 1, 255), 128, 3);
    EXPECT_NEAR(d.code(0, 0, 2, 255), 1, 3);
}

TEST(CJpeg, LibraryErrorsComeBackAsText)
{
    TempDir dir;
    Rgb16 im(1, 1, 0, 0, 0);
    CJpeg jpeg;
    ASSERT_FALSE(jpeg.open((dir / "e.jpg").c_str(), "w").isError());
    // A zero-width image is refused by libjpeg itself through its error exit.
    ErrorValue ev = jpeg.writeJpegFromSepRGB16(im.rows[0].get(), im.rows[1].get(), im.rows[2].get(), 1, 0, nullptr,
                                               nullptr, nullptr, 0);
    ASSERT_TRUE(ev.isError());
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
    // The wording of libjpeg is left open; the size check just asks for some.
    EXPECT_EQ(ev.getMsg().rfind("jpeg error writting file: ", 0), 0u) << ev.getMsg();
    EXPECT_GT(ev.getMsg().size(), strlen("jpeg error writting file: "));
}
