/*
 * Checks the table that maps linear samples to logarithmic codes, using values worked out by hand.
 * With set(685, -300, 1000), entry i of a 16-bit table is (685 + 300 * log10(i / 1000)) * 64, cut
 * to the range 0 to 65535. The tests also cover the report of a changed table, the offsets of
 * setIP, copying and the text output.
 */
#include "FileIo/Cin/CCineonLut.h"

#include "../FormatTestSupport.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>

TEST(CCineonLut, SetGivesTheLogCurve)
{
    CCineonLut<unsigned short, 16> lut;
    bool changed = false;
    lut.set(685, -300, 1000, &changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(lut[1000], 43840);
    // One decade below 1000 takes off 300: 385 * 64 = 24640. The next decade leaves 85 * 64 =
    // 5440.
    EXPECT_EQ(lut[100], 24640);
    EXPECT_EQ(lut[10], 5440);
    // At 5 the formula gives about 685 - 690.3, which is negative and is cut to 0; at 6 it would
    // be positive.
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(lut[i], 0) << i;
    EXPECT_LT(lut[13488], 65535);
    // Steps of 997 sample the clamped part and miss the last entry, so that one is checked on its
    // own below.
    for (long i = 13489; i < 65536; i += 997)
        EXPECT_EQ(lut[i], 65535) << i;
    EXPECT_EQ(lut[65535], 65535);
    EXPECT_EQ(lut[0], lut[1]);

    const std::vector<unsigned short> before(lut.data(), lut.data() + 65536);
    lut.set(685, -300, 1000, &changed);
    EXPECT_FALSE(changed);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), lut.data()));

    // The same curve through setIP, whose slope is negated.
    lut.setIP(685, 300, 1000, 0.0, 0.0, &changed);
    EXPECT_FALSE(changed);
    EXPECT_EQ(lut.getParam().slope, -300.0);
    CCineonLut<unsigned short, 16> ip;
    ip.setIP(685, 300, 1000, 0.0, 0.0, &changed);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), ip.data()));
}

TEST(CCineonLut, OffsetsRaiseTheCurve)
{
    CCineonLut<unsigned short, 16> lut;
    bool changed = false;
    lut.setIP(685, 300, 1000, 0.1, 2, &changed);
    EXPECT_TRUE(changed);
    // The offsets add to the logarithm, the second one in steps of 0.025: 685 + 300 * (0.1 + 2 *
    // 0.025) = 730, and 730 * 64 = 46720.
    EXPECT_EQ(lut[1000], 46720);
    lut.setIP(685, 300, 1000, 0.2, 2, &changed);
    EXPECT_TRUE(changed);
    // set clears both offsets, so it counts as a change.
    lut.set(685, -300, 1000, &changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(lut.getParam().logOffset, 0.0);
    EXPECT_EQ(lut.getParam().offsetSteps, 0.0);
    EXPECT_EQ(lut[1000], 43840);
    // The changed pointer may be null.
    lut.set(685, -300, 1000, nullptr);
}

TEST(CCineonLut, ParamDefaultsAndEquality)
{
    CCineonLut<unsigned short, 16>::Param plain;
    CCineonLut<unsigned short, 16> a, b;
    EXPECT_EQ(a.getParam().slope, DBL_MIN);
    EXPECT_EQ(a.getParam().stepSize, 0.025);
    EXPECT_TRUE(plain != a.getParam());
    EXPECT_TRUE(a.getParam() == b.getParam());
    CCineonLut<unsigned short, 16>::Param nan = a.getParam();
    nan.slope = std::nan("");
    // NaN differs from itself, so the comparison has to go by value and not by bytes.
    EXPECT_FALSE(nan == nan);
}

TEST(CCineonLut, CopiesAreIndependent)
{
    CCineonLut<unsigned short, 16> src;
    src.set(685, -300, 1000, nullptr);
    CCineonLut<unsigned short, 16> copy(src);
    CCineonLut<unsigned short, 16> assigned;
    assigned = src;
    // Self-assignment must leave the table intact.
    assigned = assigned;
    EXPECT_EQ(assigned[1000], 43840);
    // Refilling the source afterwards shows whether the copies share its storage.
    src.set(500, -200, 100, nullptr);
    EXPECT_EQ(copy[1000], 43840);
    EXPECT_EQ(assigned[1000], 43840);
    EXPECT_NE(copy.data(), src.data());
    CCineonLut16<unsigned long> wide;
    wide.set(685, -300, 1000, nullptr);
    EXPECT_EQ(wide[1000], 43840u);
}

TEST(CCineonLut, EightBitTablesAndFormats)
{
    CCineonLut<unsigned short, 8> lut;
    lut.set(685, -300, 100, nullptr);
    // S = 0.25 on the 256-entry scale; clamped at 255.
    EXPECT_EQ(lut[100], static_cast<unsigned short>(685 * 0.25));
    // 806.96 * 0.25 is 201.74, and the cast drops the fraction to give 201.
    EXPECT_EQ(lut[255], static_cast<unsigned short>((685 + 300 * std::log10(2.55)) * 0.25));
    // The extra parentheses keep the comma of the template arguments from splitting the macro's
    // arguments.
    EXPECT_STREQ((CCineonLut<unsigned char, 8>::getASCIIFmt()), "%c");
    EXPECT_STREQ((CCineonLut<unsigned short, 16>::getASCIIFmt()), "%hu");
    EXPECT_STREQ((CCineonLut<unsigned long, 8>::getASCIIFmt()), "%zu");
    EXPECT_STREQ((CCineonLut<long, 16>::getASCIIFmt()), "%zd");
    EXPECT_STREQ((CCineonLut<unsigned int, 8>::getASCIIFmt()), "%u");
    EXPECT_STREQ((CCineonLut<float, 16>::getASCIIFmt()), "%f");
    EXPECT_STREQ((CCineonLut<double, 8>::getASCIIFmt()), "%f");
}

TEST(CCineonLut, WriteASCII)
{
    fmttest::TempDir dir;
    CCineonLut<unsigned short, 8> small;
    small.set(685, -300, 100, nullptr);
    std::string path = dir / "small.txt";
    ASSERT_TRUE(small.writeASCII(&path[0]));
    std::istringstream lines(fmttest::readBytes(path));
    std::string line;
    int n = 0;
    std::string first;
    while (std::getline(lines, line))
        if (n++ == 0)
            first = line;
    EXPECT_EQ(n, 256);
    // The index is padded to four digits; larger ones simply grow, as "10000" does below.
    EXPECT_EQ(first, "0000 " + std::to_string(small[0]));

    CCineonLut<unsigned short, 16> big;
    big.set(685, -300, 1000, nullptr);
    std::string bigPath = dir / "big.txt";
    ASSERT_TRUE(big.writeASCII(&bigPath[0]));
    std::istringstream bigLines(fmttest::readBytes(bigPath));
    // Reads 10001 lines, so that line ends up holding the one for index 10000.
    for (int i = 0; i <= 10000; ++i)
        std::getline(bigLines, line);
    EXPECT_EQ(line, "10000 " + std::to_string(big[10000]));

    std::string missing = dir / "no/such/dir.txt";
    EXPECT_FALSE(big.writeASCII(&missing[0]));
}
