// The vector rows that pack 10-bit RGB words (the dispatched one, AVX2 where the processor has it,
// and SSE2) against the per-pixel loop: the same bytes for every sample, conversion, byte order
// and row width, also into a block off the 32-bit grid.

#include "FileIo/Dpx/Dpx10BitPackRows.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

TEST(DpxPackRows, VectorRowsGiveThePlainLoopsBytes)
{
    typedef unsigned long (*Row)(unsigned char*, const unsigned short*, const unsigned short*, const unsigned short*,
                                 unsigned long, bool, bool);
    struct Kernel
    {
        const char* name;
        Row row;
    };
    std::vector<Kernel> kernels = {{"dispatched", Dpx10BitPackRows::pack}, {"sse2", Dpx10BitPackRows::packSse2}};
    if (Dpx10BitPackRows::avx2Available())
        kernels.push_back({"avx2", Dpx10BitPackRows::packAvx2});
    // Every 16-bit sample in red, the others shifted and random.
    const unsigned long most = 65536 + 33;
    std::vector<unsigned short> r(most), g(most), b(most);
    std::mt19937 random(9);
    for (unsigned long x = 0; x < most; ++x)
    {
        r[x] = static_cast<unsigned short>(x);
        g[x] = static_cast<unsigned short>(x * 7 + 13);
        b[x] = static_cast<unsigned short>(random());
    }
    for (const Kernel& k : kernels)
        for (unsigned long pixels : {0UL, 1UL, 7UL, 8UL, 15UL, 16UL, 17UL, 31UL, 33UL, most})
            for (int start : {0, 1})
                for (bool topBits : {false, true})
                    for (bool swap : {false, true})
                    {
                        SCOPED_TRACE(testing::Message() << k.name << ", " << pixels << " pixels to byte " << start
                                                        << ", top bits " << topBits << ", swap " << swap);
                        std::vector<unsigned char> want(4 * pixels + 1, 0xA5), got(4 * pixels + 1, 0xA5);
                        Dpx10BitPackRows::packPlain(want.data() + start, r.data(), g.data(), b.data(), pixels, topBits,
                                                    swap);
                        const unsigned long done =
                            k.row(got.data() + start, r.data(), g.data(), b.data(), pixels, topBits, swap);
                        ASSERT_LE(done, pixels);
                        EXPECT_LT(pixels - done, 16u);
                        Dpx10BitPackRows::packPlain(got.data() + start + 4 * done, r.data() + done, g.data() + done,
                                                    b.data() + done, pixels - done, topBits, swap);
                        EXPECT_TRUE(want == got);
                    }
}
