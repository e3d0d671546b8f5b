// The vectorised unpacking of 10-bit RGB words through the default table against the table itself,
// on every code, for both byte orders, both filled packings, row widths around the vector step and
// data on and off the 32-bit grid of the file buffer the rows are unpacked from.

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "DpxFileBuilder.h"
#include "DpxTestSupport.h"

using namespace dpxtest;

namespace
{
// The default table entry as the reader builds it.
unsigned short tableValue(uint32_t code)
{
    return static_cast<unsigned short>(static_cast<long long>(static_cast<double>(code) / 1023.0 * 65535.0 + 0.5));
}
} // namespace

TEST(DpxUnpackFastPath, TenBitWordsMatchTheDefaultTableOnEveryCode)
{
    testsupport::ScratchDir dir("dpx-unpack-fast");
    std::mt19937 random(11);
    for (uint32_t width : {1u, 7u, 8u, 9u, 16u, 17u, 1024u})
        for (bool big : {true, false})
            for (uint16_t packing : {1, 2})
                for (uint32_t pad : {0u, 3u})
                {
                    SCOPED_TRACE(testing::Message() << width << " pixels, big-endian " << big << ", packing " << packing
                                                    << ", data offset 2048 + " << pad);
                    const uint32_t rows = 2;
                    std::vector<uint32_t> codes[3];
                    std::vector<uint32_t> words;
                    for (uint32_t k = 0; k < width * rows; ++k)
                    {
                        // Every code appears in the red channel of the widest rows; the rest are random.
                        const uint32_t c[3] = {(k + 5) % 1024, random() % 1024, (1023 - k % 1024)};
                        const uint32_t fill = random() % 4;
                        for (int p = 0; p < 3; ++p)
                            codes[p].push_back(c[p]);
                        words.push_back(packing == 2 ? (c[0] << 20) | (c[1] << 10) | c[2] | (fill << 30)
                                                     : word10(c[0], c[1], c[2], fill));
                    }
                    DpxFileBuilder b(big);
                    b.size(width, rows)
                        .element(0, 50, 10, packing, 2048 + pad)
                        .raw(std::string(pad, '\0'))
                        .words(words);
                    const std::string path = dir.file("unpack.dpx");
                    {
                        std::ofstream out(path, std::ios::binary | std::ios::trunc);
                        out << b.bytes();
                    }
                    ReadResult r = readDpx(path);
                    ASSERT_FALSE(r.ev.isError()) << r.ev.getMsg();
                    long wrong = 0;
                    for (uint32_t y = 0; y < rows; ++y)
                        for (uint32_t x = 0; x < width; ++x)
                            for (int p = 0; p < 3; ++p)
                            {
                                const unsigned short expected = tableValue(codes[p][y * width + x]);
                                const unsigned short got = r.image->m_planes[p][y][x];
                                if (got != expected && ++wrong <= 3)
                                    ADD_FAILURE() << "plane " << p << " [" << y << "][" << x << "]: " << got
                                                  << " instead of " << expected;
                            }
                    EXPECT_EQ(wrong, 0);
                }
}
