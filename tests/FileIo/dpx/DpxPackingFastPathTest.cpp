// The vectorised packing of 10-bit RGB words against the word built one pixel at a time from the
// same samples, for row widths around the vector step, both conversions and both byte orders.

#include <gtest/gtest.h>

#include "DpxTestSupport.h"

using namespace dpxtest;

namespace
{
// Gives the expected word with red in bits 22 to 31, green in 12 to 21, blue in 2 to 11 and the
// lowest two bits zero. Without conversion a sample keeps its low ten bits, with the shift its
// high ten: 0xFFC0 becomes 0x3C0 in the first case and 0x3FF in the second.
uint32_t plainWord(unsigned short r, unsigned short g, unsigned short b, CDPX::Conv16to10_t conv)
{
    auto code = [conv](unsigned short v) -> uint32_t
    { return conv == CDPX::CONV16TO10_NONE ? (v & 0x3FFu) : (static_cast<uint32_t>(v) >> 6); };
    return (code(r) << 22) | (code(g) << 12) | (code(b) << 2);
}
} // namespace

TEST(DpxPackingFastPath, RgbWordsMatchThePlainPackingBitForBit)
{
    testsupport::ScratchDir dir("dpx-pack-fast");
    DirAccessor files(dir.path());
    // Values on both sides of each cut: 0x3F shifts down to 0 and 0x40 to 1, while 0x3FF survives
    // the mask and 0x400 becomes 0. Samples of 0x8000 and more have the sign bit set if taken as
    // signed 16-bit numbers.
    const unsigned short edges[] = {0, 1, 0x3F, 0x40, 0x3FF, 0x400, 0x7FFF, 0x8000, 0xFFC0, 0xFFFF};
    for (unsigned long pixels : {1UL, 7UL, 8UL, 9UL, 15UL, 16UL, 17UL, 19UL, 2048UL})
        for (CDPX::Conv16to10_t conv : {CDPX::CONV16TO10_NONE, CDPX::CONV16TO10_SHIFT6})
            for (Kivo::ByteOrder order : {Kivo::ByteOrderBigEndian, Kivo::ByteOrderIntel})
            {
                SCOPED_TRACE(testing::Message() << pixels << " pixels, conversion " << conv << ", order " << order);
                const unsigned long lines = 3;
                auto im = makeImage(3, static_cast<int>(lines), static_cast<int>(pixels));
                fillPattern(*im, static_cast<int>(pixels));
                // The edge values go into the middle line, one place further along per channel, so
                // that a pixel has three different samples and swapped channels show: pixel 9 gets
                // 0xFFFF, 0 and 1.
                for (int c = 0; c < 3; ++c)
                    for (unsigned long x = 0; x < pixels && x < 10; ++x)
                        im->m_planes[c][1][x] = edges[(x + c) % 10];
                std::vector<unsigned short*> rows[3];
                for (int c = 0; c < 3; ++c)
                    for (unsigned long y = 0; y < lines; ++y)
                        rows[c].push_back(im->m_planes[c][static_cast<long>(y)]);

                CDPX dpx;
                ASSERT_FALSE(dpx.Open(files.accessor(), "fast.dpx", "w").isError());
                ASSERT_FALSE(dpx.WriteDPX10FromSepRGB16(rows[0].data(), rows[1].data(), rows[2].data(), lines, pixels,
                                                        order, conv, nullptr, nullptr, nullptr)
                                 .isError());
                ASSERT_FALSE(dpx.Close().isError());
                const std::string s = testsupport::readFile(dir.file("fast.dpx"));
                const bool big = order == Kivo::ByteOrderBigEndian;
                auto word = [&](size_t o) { return big ? be32(s, o) : le32(s, o); };
                const size_t offset = word(4);
                // An exact size rules out padding after a line and keeps the loop below inside the
                // string; 7 pixels by 3 lines make 84 bytes.
                ASSERT_EQ(s.size(), offset + 4 * pixels * lines);
                long wrong = 0;
                for (unsigned long y = 0; y < lines; ++y)
                    for (unsigned long x = 0; x < pixels; ++x)
                    {
                        const uint32_t expected = plainWord(rows[0][y][x], rows[1][y][x], rows[2][y][x], conv);
                        const uint32_t got = word(offset + 4 * (y * pixels + x));
                        // The count rises for each differing word, but only the first three are
                        // printed.
                        if (got != expected && ++wrong <= 3)
                            ADD_FAILURE() << "line " << y << " pixel " << x << ": " << std::hex << got << " instead of "
                                          << expected;
                    }
                EXPECT_EQ(wrong, 0);
            }
}
