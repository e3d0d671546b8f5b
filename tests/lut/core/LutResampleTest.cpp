/*
 * Checks ZRlut::interpolate, which resamples the channels of a source table to a requested depth.
 * The helpers build a ramp as the source and copy a channel out for comparison. In these cases
 * destination entry i reads the source at position i / (new depth - 1) * (old depth - 1), so the
 * first and last entries of both tables coincide. Linear mode blends the two neighbours, while
 * nearest mode takes the entry at or below the position. Empty inputs, an unknown mode and a table
 * resampled onto itself are covered as well.
 */
#include <gtest/gtest.h>

#include <vector>

#include "lut/ZRlut.h"

namespace
{

typedef ZRlut<unsigned short> Lut16;

Lut16 ramp(unsigned long depth, unsigned long chans = 1)
{
    Lut16 lut(chans, depth);
    // The cast wraps at 16 bits: index 65535 of channel 2 would be 65549 and is stored as 13.
    for (unsigned long c = 0; c < chans; ++c)
        for (unsigned long i = 0; i < depth; ++i)
            lut.setValue(c, i, (unsigned short)(i + 7 * c));
    return lut;
}

std::vector<unsigned short> values(const Lut16& lut, unsigned long chan = 0)
{
    return std::vector<unsigned short>(lut.getValue(chan), lut.getValue(chan) + lut.getDepth());
}

TEST(LutResampleTest, TwoEntriesToFour)
{
    Lut16 src(1, 2);
    src.setValue(0, 1, 65535);
    Lut16 dst(1, 1);
    // The four positions are 0, 1/3, 2/3 and 1. Linear mode gives 65535 / 3 = 21845 at entry 1,
    // while nearest mode stays on source entry 0 until the last position.
    ASSERT_FALSE(dst.interpolate(src, 4, Lut16::LUT_LINEAR).isError());
    EXPECT_EQ(values(dst), (std::vector<unsigned short>{0, 21845, 43690, 65535}));
    ASSERT_FALSE(dst.interpolate(src, 4, Lut16::LUT_NEAREST).isError());
    EXPECT_EQ(values(dst), (std::vector<unsigned short>{0, 0, 0, 65535}));
}

TEST(LutResampleTest, UpTo65536Linear)
{
    Lut16 src = ramp(4096);
    Lut16 dst(1, 1);
    ASSERT_FALSE(dst.interpolate(src, 65536, Lut16::LUT_LINEAR).isError());
    ASSERT_EQ(dst.getDepth(), 65536u);
    EXPECT_EQ(dst.getValue(0, 0), 0);
    // Entry 8 lies at 8 * 4095 / 65535, about 0.4999, and rounds to 0; entry 9 lies at about
    // 0.5624 and rounds to 1.
    EXPECT_EQ(dst.getValue(0, 8), 0);
    EXPECT_EQ(dst.getValue(0, 9), 1);
    EXPECT_EQ(dst.getValue(0, 65535), 4095);
    // rounded blend never leaves the two neighbours
    for (unsigned long i = 1; i < 65536; ++i)
        ASSERT_LE(dst.getValue(0, i - 1), dst.getValue(0, i));
}

TEST(LutResampleTest, DownTo4096Nearest)
{
    Lut16 src = ramp(65536, 3);
    Lut16 dst(1, 1);
    ASSERT_FALSE(dst.interpolate(src, 4096, Lut16::LUT_NEAREST).isError());
    ASSERT_EQ(dst.getNoOfChan(), 3u);
    ASSERT_EQ(dst.getDepth(), 4096u);
    // One step is 65535 / 4095, about 16.004 source entries, so entry 1 picks source entry 16.
    EXPECT_EQ(dst.getValue(0, 1), src.getValue(0, 16));
    EXPECT_EQ(dst.getValue(0, 4095), src.getValue(0, 65535));
    EXPECT_EQ(dst.getValue(2, 1), src.getValue(2, 16));
    EXPECT_EQ(dst.getValue(2, 4095), src.getValue(2, 65535));
}

TEST(LutResampleTest, SingleSourceEntryFillsEverything)
{
    // With a single source entry the source span is 0, so each position is 0 and linear mode has
    // no upper neighbour to read.
    Lut16 src(1, 1);
    src.setValue(0, 0, 1234);
    for (Lut16::LutInterpolation mode : {Lut16::LUT_NEAREST, Lut16::LUT_LINEAR})
    {
        Lut16 dst(1, 1);
        ASSERT_FALSE(dst.interpolate(src, 100, mode).isError());
        EXPECT_EQ(values(dst), std::vector<unsigned short>(100, 1234));
    }
}

// The position is divided before it is multiplied, so 1/49*49 falls just below 1.
TEST(LutResampleTest, EqualSizesPickBelowInNearestMode)
{
    Lut16 src = ramp(50);
    Lut16 dst(1, 1);
    ASSERT_FALSE(dst.interpolate(src, 50, Lut16::LUT_NEAREST).isError());
    EXPECT_EQ(dst.getValue(0, 1), src.getValue(0, 0));
    EXPECT_EQ(dst.getValue(0, 49), src.getValue(0, 49));
    // Linear mode blends at almost 1 and rounds to the exact source value, so the shortfall seen
    // in nearest mode disappears.
    ASSERT_FALSE(dst.interpolate(src, 50, Lut16::LUT_LINEAR).isError());
    EXPECT_EQ(values(dst), values(src));
}

TEST(LutResampleTest, NothingToResample)
{
    Lut16 noChannels(0, 0);
    Lut16 src = ramp(10);
    // Mode 2 is invalid, yet it succeeds here: an empty source or a zero depth drops the old
    // storage and returns without a complaint about the mode.
    for (int mode : {0, 1, 2})
    {
        Lut16 dst(1, 5);
        ErrorValue err = dst.interpolate(noChannels, 100, Lut16::LutInterpolation(mode));
        EXPECT_FALSE(err.isError());
        EXPECT_EQ(dst.getValues(), nullptr);

        err = dst.interpolate(src, 0, Lut16::LutInterpolation(mode));
        EXPECT_FALSE(err.isError());
        EXPECT_EQ(dst.getValues(), nullptr);
        EXPECT_EQ(dst.getNoOfChan(), 1u);
    }
}

TEST(LutResampleTest, InvalidModeLeavesZeroedDestination)
{
    Lut16 src = ramp(10, 3);
    Lut16 dst(1, 5);
    dst.setValue(0, 0, 9);
    dst.setName("old");
    // The error does not protect the destination: it already has the new dimensions and zeroed
    // values, and the old 9 and the name are lost.
    ErrorValue err = dst.interpolate(src, 20, Lut16::LutInterpolation(2));
    ASSERT_TRUE(err.isError());
    EXPECT_EQ(err.getMsg(), "invalid lut interpolation mode 2");
    EXPECT_EQ(dst.getNoOfChan(), 3u);
    EXPECT_EQ(dst.getDepth(), 20u);
    EXPECT_EQ(dst.getName(), "");
    EXPECT_EQ(values(dst, 2), std::vector<unsigned short>(20, 0));
}

TEST(LutResampleTest, ResultHasEmptyNameAndKeepsSource)
{
    Lut16 src = ramp(16, 3);
    src.setName("source");
    Lut16 dst(1, 1);
    dst.setName("dest");
    // 31 is 2 * 15 + 1, so positions advance by half a source entry.
    ASSERT_FALSE(dst.interpolate(src, 31, Lut16::LUT_LINEAR).isError());
    EXPECT_EQ(dst.getName(), "");
    EXPECT_EQ(src.getName(), "source");
    EXPECT_EQ(src.getDepth(), 16u);
    // every second destination entry lands on a source entry
    for (unsigned long c = 0; c < 3; ++c)
        for (unsigned long i = 0; i < 16; ++i)
            EXPECT_EQ(dst.getValue(c, 2 * i), src.getValue(c, i));
}

TEST(LutResampleTest, FloatTablesKeepFractions)
{
    ZRlut<float> src(1, 2);
    src.setValue(0, 1, 1.0f);
    ZRlut<float> dst(1, 1);
    // Five entries across one source interval give steps of 0.25, and a float result is not
    // rounded to a whole number.
    ASSERT_FALSE(dst.interpolate(src, 5, ZRlut<float>::LUT_LINEAR).isError());
    EXPECT_FLOAT_EQ(dst.getValue(0, 1), 0.25f);
    EXPECT_FLOAT_EQ(dst.getValue(0, 4), 1.0f);
}

// Resampling a table onto itself must read the old values, not freed storage.
TEST(LutResampleTest, OntoItself)
{
    Lut16 lut(1, 2);
    lut.setValue(0, 1, 65535);
    lut.setName("self");
    ASSERT_FALSE(lut.interpolate(lut, 4, Lut16::LUT_LINEAR).isError());
    EXPECT_EQ(values(lut), (std::vector<unsigned short>{0, 21845, 43690, 65535}));
    EXPECT_EQ(lut.getName(), "");

    Lut16 ramped = ramp(65536, 3);
    ASSERT_FALSE(ramped.interpolate(ramped, 4096, Lut16::LUT_NEAREST).isError());
    EXPECT_EQ(ramped.getNoOfChan(), 3u);
    EXPECT_EQ(ramped.getDepth(), 4096u);
    EXPECT_EQ(ramped.getValue(0, 1), 16);
    EXPECT_EQ(ramped.getValue(2, 4095), (unsigned short)(65535 + 14));
}

} // namespace
