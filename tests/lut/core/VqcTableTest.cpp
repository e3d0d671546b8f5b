/*
 * Pins down the shape of the 4096-entry curve in KivoLook::vqcLutData. Two helpers express it as a
 * distance from the identity and as an average rise, and the tests use them, along with direct
 * comparisons, to fix its limits, step sizes, crossings and extremes. A list of sampled entries
 * fixes exact values. The last test checks that tables from getCopyOfVQCLut are separate from the
 * shared data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "lut/KivoLook.h"

namespace
{

const unsigned short* const vqc = KivoLook::vqcLutData;

// Positive above the identity and negative below it: dev(892) is 666 - 892 = -226.
int dev(int i)
{
    return int(vqc[i]) - i;
}

// Uses just the two end entries, which must have different indices: slope(3, 128) is (112 - 61) /
// 125 = 0.408.
double slope(int from, int to)
{
    return double(vqc[to] - vqc[from]) / double(to - from);
}

TEST(VqcTableTest, Bounds)
{
    EXPECT_EQ(*std::min_element(vqc, vqc + 4096), 60);
    EXPECT_EQ(*std::max_element(vqc, vqc + 4096), 4095);
    for (int i = 0; i < 4096; ++i)
    {
        EXPECT_EQ(vqc[i] == 60, i <= 2) << i;
        EXPECT_EQ(vqc[i] == 4095, i == 4095) << i;
    }
}

TEST(VqcTableTest, StepsAndPlateaus)
{
    for (int i = 1; i < 4096; ++i)
    {
        ASSERT_GE(vqc[i], vqc[i - 1]) << i;
        ASSERT_LE(vqc[i] - vqc[i - 1], 3) << i;
    }
    // Looking back three entries rejects runs of four equal values; the three 60s at the start are
    // still allowed.
    for (int i = 3; i < 4096; ++i)
        ASSERT_FALSE(vqc[i] == vqc[i - 1] && vqc[i] == vqc[i - 2] && vqc[i] == vqc[i - 3]) << i;
    // As the curve does not fall, 3397 distinct values in 4096 entries mean that 699 entries
    // repeat their predecessor.
    EXPECT_EQ(std::set<unsigned short>(vqc, vqc + 4096).size(), 3397u);
}

TEST(VqcTableTest, CrossingsOfTheIdentity)
{
    // The ranges checked here meet without gaps from 0 to 4095, so each entry is classed as above,
    // on or below the identity.
    for (int i = 0; i <= 100; ++i)
        EXPECT_GT(dev(i), 0) << i;
    for (int i : {101, 102, 1719, 1720, 4094, 4095})
        EXPECT_EQ(dev(i), 0) << i;
    for (int i = 103; i <= 1718; ++i)
        EXPECT_LT(dev(i), 0) << i;
    for (int i = 1721; i <= 4093; ++i)
        EXPECT_GT(dev(i), 0) << i;
}

TEST(VqcTableTest, FurthestFromTheIdentity)
{
    int lowest = 0;
    int lowestAt = -1;
    // The strict comparison keeps the first index if the extreme occurs more than once.
    for (int i = 103; i <= 1718; ++i)
        if (dev(i) < lowest)
            lowest = dev(i), lowestAt = i;
    EXPECT_EQ(lowest, -226);
    EXPECT_EQ(lowestAt, 892);

    int highest = 0;
    int highestAt = -1;
    for (int i = 1721; i <= 4093; ++i)
        if (dev(i) > highest)
            highest = dev(i), highestAt = i;
    EXPECT_EQ(highest, 400);
    EXPECT_EQ(highestAt, 2883);
}

TEST(VqcTableTest, ShapeOfTheCurve)
{
    EXPECT_NEAR(slope(3, 128), 0.4, 0.03);
    EXPECT_GE(slope(1600, 1950), 1.45);
    EXPECT_LE(slope(1600, 1950), 1.48);
    EXPECT_NEAR(slope(3840, 4094), 0.44, 0.03);
}

TEST(VqcTableTest, TellingEntries)
{
    const std::vector<std::pair<int, int>> entries = {
        {0, 60},      {3, 61},      {64, 86},     {101, 101},   {128, 112},   {256, 167},   {512, 337},
        {768, 551},   {892, 666},   {1024, 798},  {1280, 1099}, {1536, 1454}, {1720, 1720}, {1792, 1826},
        {2048, 2202}, {2304, 2550}, {2560, 2909}, {2816, 3214}, {2883, 3283}, {3072, 3462}, {3328, 3670},
        {3584, 3842}, {3840, 3980}, {4032, 4067}, {4094, 4094}, {4095, 4095}};
    for (const auto& e : entries)
        EXPECT_EQ(vqc[e.first], e.second) << "entry " << e.first;
}

TEST(VqcTableTest, CopiesAreIndependent)
{
    ZRlut<unsigned short> lut = KivoLook::getCopyOfVQCLut();
    EXPECT_EQ(lut.getNoOfChan(), 1u);
    EXPECT_EQ(lut.getDepth(), 4096u);
    EXPECT_EQ(lut.getName(), "");
    EXPECT_EQ(lut.getValue(0, 0), 60);
    EXPECT_EQ(lut.getValue(0, 2048), 2202);
    EXPECT_EQ(lut.getValue(0, 4095), 4095);
    EXPECT_TRUE(std::equal(vqc, vqc + 4096, lut.getValue(0)));

    // Neither the shared table nor a later copy may see this write.
    lut.setValue(0, 0, 1);
    ZRlut<unsigned short> next = KivoLook::getCopyOfVQCLut();
    EXPECT_EQ(next.getValue(0, 0), 60);
    EXPECT_EQ(vqc[0], 60);
}

} // namespace
