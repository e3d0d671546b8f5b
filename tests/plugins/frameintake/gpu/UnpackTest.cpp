#include "plugins/frameintake/GpuReaderNode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
// Three ten-bit fields per word, field 0 in the low bits.
std::vector<uint32_t> packFields(const std::vector<uint32_t>& fields)
{
    std::vector<uint32_t> words(fields.size() / 3);
    for (size_t w = 0; w < words.size(); ++w)
        words[w] = fields[w * 3] | (fields[w * 3 + 1] << 10) | (fields[w * 3 + 2] << 20);
    return words;
}
} // namespace

TEST(FrameIntakeUnpack, LineDataGivesThreeTenBitSamplesPerWord)
{
    struct Case
    {
        uint32_t word;
        uint16_t s0, s1, s2;
    };
    const Case cases[] = {
        {0x3FFFFFFFu, 1023, 1023, 1023},
        {0xC0000000u, 0, 0, 0},
        {0x00302001u, 1, 8, 3},
        {0x2AAAAAAAu, 0x2AA, 0x2AA, 0x2AA},
    };
    for (const Case& c : cases)
    {
        uint16_t out[4] = {7, 7, 7, 7};
        GpuReaderNode::unpack_line_data(&c.word, out, 1);
        EXPECT_EQ(c.s0, out[0]) << std::hex << c.word;
        EXPECT_EQ(c.s1, out[1]);
        EXPECT_EQ(c.s2, out[2]);
        EXPECT_EQ(7, out[3]);
    }
}

TEST(FrameIntakeUnpack, YcbcrGroupsGiveEighteenTwelveBitSamples)
{
    // bit 9 of every field carries nothing
    std::vector<uint32_t> ones = packFields(std::vector<uint32_t>(24, 0x200));
    std::vector<uint16_t> out(19, 5);
    GpuReaderNode::decode_ycbcr(ones.data(), out.data(), 1);
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(0, out[i]) << i;
    EXPECT_EQ(5, out[18]);

    // a, b, c, d = 0x104, 0x157, 0x1ED, 0x11F give 0xABC, 0x123, 0xFED; with bit 9 set the same
    const uint32_t w0 = 0x104u | (0x157u << 10) | (0x1EDu << 20);
    const uint32_t w1 = 0x11Fu | (0x104u << 10) | (0x157u << 20);
    const uint32_t w2 = 0x1EDu | (0x11Fu << 10) | (0x104u << 20);
    const uint32_t w3 = 0x157u | (0x1EDu << 10) | (0x11Fu << 20);
    std::vector<uint32_t> words = {w0, w1, w2, w3, w0, w1, w2, w3};
    words[7] |= 0x200u | (0x200u << 10) | (0x200u << 20);
    std::vector<uint16_t> samples(36, 0);
    GpuReaderNode::decode_ycbcr(words.data(), samples.data(), 1);
    for (int run = 0; run < 6; ++run)
    {
        EXPECT_EQ(0xABC, samples[run * 3]) << run;
        EXPECT_EQ(0x123, samples[run * 3 + 1]) << run;
        EXPECT_EQ(0xFED, samples[run * 3 + 2]) << run;
    }
    for (int i = 18; i < 36; ++i)
        EXPECT_EQ(0, samples[i]); // one group writes 18 samples

    // two groups: 36 samples
    std::vector<uint32_t> two(words);
    two.insert(two.end(), ones.begin(), ones.end());
    GpuReaderNode::decode_ycbcr(two.data(), samples.data(), 2);
    EXPECT_EQ(0xFED, samples[17]);
    EXPECT_EQ(0, samples[18]);
}

TEST(FrameIntakeUnpack, BayerGroupsOfThreeWords)
{
    const uint32_t words[3] = {0x12345678u, 0x9ABCDEF0u, 0x0FEDCBA9u};
    const uint16_t expected[8] = {0x456, 0x123, 0xABC, 0x789, 0x00F, 0xDEF, 0xBA9, 0xEDC};
    // 3 x 3 samples make one whole group; the ninth sample is not written
    std::vector<uint16_t> out(9, 0xFFFF);
    GpuReaderNode::unpack12BitTo16BitBayerPattern(reinterpret_cast<const uint16_t*>(words), out.data(), 3, 3, 12);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(expected[i], out[i]) << i;
    EXPECT_EQ(0xFFFF, out[8]);

    // 8 x 2 samples: two groups from six words
    const uint32_t six[6] = {words[0], words[1], words[2], words[0], words[1], words[2]};
    std::vector<uint16_t> sixteen(17, 0xFFFF);
    GpuReaderNode::unpack12BitTo16BitBayerPattern(reinterpret_cast<const uint16_t*>(six), sixteen.data(), 8, 2, 12);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(expected[i % 8], sixteen[i]) << i;
    EXPECT_EQ(0xFFFF, sixteen[16]);
}

TEST(FrameIntakeUnpack, DpxHalvesComeFromTheirRegions)
{
    const int width = GpuReaderNode::stwoWidth, height = 4;
    // every 32-byte group of the source is decoded from its own pseudo-random words
    std::vector<uint32_t> source(static_cast<size_t>(height) * 5120 / 4);
    uint32_t x = 2463534242u;
    for (uint32_t& w : source)
    {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        w = x;
    }
    std::vector<uint16_t> target(static_cast<size_t>(width) * height, 0);
    GpuReaderNode::unpackDPXData(reinterpret_cast<const uint16_t*>(source.data()), target.data(), width, height);

    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(source.data());
    for (int row = 0; row < height; ++row)
    {
        const size_t pair = static_cast<size_t>(row / 2) * 5120 + static_cast<size_t>(row % 2) * 2560;
        std::vector<uint16_t> left(1440), right(1440);
        GpuReaderNode::decode_ycbcr(reinterpret_cast<const uint32_t*>(bytes + pair), left.data(), 80);
        GpuReaderNode::decode_ycbcr(reinterpret_cast<const uint32_t*>(bytes + height * 2560 + pair), right.data(), 80);
        for (int i = 0; i < 1440; ++i)
        {
            ASSERT_EQ(left[i], target[row * width + i]) << row << " " << i;
            ASSERT_EQ(right[i], target[row * width + 1440 + i]) << row << " " << i;
        }
    }
}
