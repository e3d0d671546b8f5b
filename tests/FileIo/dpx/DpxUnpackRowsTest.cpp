// The vector rows that unpack 10-bit RGB words (the dispatched one, AVX2 where the processor has
// it, and SSE2) against the per-pixel loop: the same bits for every code, byte order, packing and
// row width, also from words off the 32-bit grid.

#include "FileIo/Dpx/ZR/Dpx10BitRows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

using namespace Kivo::Beam;

TEST(DpxUnpackRows, VectorRowsGiveThePlainLoopsBits)
{
    typedef long (*Row)(const unsigned char*, bool, int, int, int, unsigned short*, unsigned short*, unsigned short*,
                        long);
    struct Kernel
    {
        const char* name;
        Row row;
    };
    std::vector<Kernel> kernels = {{"dispatched", Dpx10BitRows::unpack}, {"sse2", Dpx10BitRows::unpackSse2}};
    if (Dpx10BitRows::avx2Available())
        kernels.push_back({"avx2", Dpx10BitRows::unpackAvx2});
    // 2048 words hold every code in each position; random fill bits and a spare byte in front let
    // the words start off the grid.
    std::mt19937 random(5);
    const long most = 2048 + 33;
    std::vector<unsigned char> bytes(4 * most + 1);
    for (long x = 0; x < most; ++x)
    {
        const uint32_t c0 = x % 1024, c1 = (x * 7 + 3) % 1024, c2 = 1023 - x % 1024;
        const uint32_t word = (c0 << 22) | (c1 << 12) | (c2 << 2) | (random() & 3u);
        std::memcpy(&bytes[1 + 4 * x], &word, 4);
    }
    const int shifts[2][3] = {{22, 12, 2}, {20, 10, 0}};
    for (const Kernel& k : kernels)
        for (long pixels : {0L, 1L, 7L, 8L, 15L, 16L, 17L, 31L, 33L, most})
            for (int start : {0, 1})
                for (bool swap : {false, true})
                    for (const auto& s : shifts)
                    {
                        SCOPED_TRACE(testing::Message() << k.name << ", " << pixels << " pixels from byte " << start
                                                        << ", swap " << swap << ", shifts " << s[0]);
                        const unsigned char* words = bytes.data() + start;
                        std::vector<unsigned short> want[3], got[3];
                        for (int p = 0; p < 3; ++p)
                        {
                            want[p].assign(pixels, 0);
                            got[p].assign(pixels, 0);
                        }
                        Dpx10BitRows::unpackPlain(words, swap, s[0], s[1], s[2], want[0].data(), want[1].data(),
                                                  want[2].data(), pixels);
                        const long done =
                            k.row(words, swap, s[0], s[1], s[2], got[0].data(), got[1].data(), got[2].data(), pixels);
                        ASSERT_GE(done, 0);
                        ASSERT_LE(done, pixels);
                        EXPECT_LT(pixels - done, 16);
                        Dpx10BitRows::unpackPlain(words + 4 * done, swap, s[0], s[1], s[2], got[0].data() + done,
                                                  got[1].data() + done, got[2].data() + done, pixels - done);
                        for (int p = 0; p < 3; ++p)
                            EXPECT_TRUE(want[p] == got[p]) << "plane " << p;
                    }
}

TEST(DpxUnpackRows, ThePlainLoopIsTheRoundedTable)
{
    for (uint32_t code = 0; code < 1024; ++code)
        ASSERT_EQ(Dpx10BitRows::default10(code),
                  static_cast<unsigned short>(static_cast<long long>(code / 1023.0 * 65535.0 + 0.5)))
            << code;
}
