/*
 * Typed tests that send a table filled with seeded pseudo-random values through a file and demand
 * the same bits back. fill() makes the values, one of the four forms (raw binary, indexed text,
 * XML, look) carries them, and sameBits() compares the result. Tables read with readFile() are
 * built with the right shape beforehand, while those read with readFileAndAdjust() start at 1 by 1
 * and must take their shape from the file.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "lut/ZRlut.h"
#include "tests/lut/LutTestSupport.h"

namespace
{

// Values every form can carry exactly: integers, and for floating point
// multiples of 1/8 (six decimals in the text forms).
template <typename T>
void fill(ZRlut<T>& lut, unsigned seed, bool textSafe)
{
    std::mt19937_64 gen(seed);
    for (unsigned long c = 0; c < lut.getNoOfChan(); ++c)
        for (unsigned long i = 0; i < lut.getDepth(); ++i)
        {
            const unsigned long long r = gen();
            T v;
            if (std::is_floating_point<T>::value)
            {
                // Both branches compile for every T, so the casts must be valid for integers too.
                // Text-safe values stay below 12500 with at most three decimals: a remainder of
                // 12345 gives 1543.125, which float holds exactly and six decimals print in full.
                // The other formula gives fractions that only a bitwise form can keep.
                if (textSafe)
                    v = T(double(r % 100000) / 8.0);
                else
                    v = T(double(int64_t(r)) / 3.0e9);
            }
            else
                v = T(r);
            lut.setValue(c, i, v);
        }
}

template <typename T>
bool sameBits(const ZRlut<T>& a, const ZRlut<T>& b)
{
    if (a.getNoOfChan() != b.getNoOfChan() || a.getDepth() != b.getDepth())
        return false;
    // The shape check above must come first, since memcmp reads a's depth from both tables.
    // Comparing bytes is stricter than ==, as 0.0 and -0.0 would differ.
    for (unsigned long c = 0; c < a.getNoOfChan(); ++c)
        if (std::memcmp(a.getValue(c), b.getValue(c), a.getDepth() * sizeof(T)) != 0)
            return false;
    return true;
}

template <typename T>
class LutRoundTripTest : public ::testing::Test
{
protected:
    LutTempDir dir;
};

typedef ::testing::Types<unsigned char, unsigned short, unsigned int, unsigned long, float, double> ElementTypes;
TYPED_TEST_SUITE(LutRoundTripTest, ElementTypes);

TYPED_TEST(LutRoundTripTest, Binary)
{
    typedef ZRlut<TypeParam> Lut;
    for (unsigned long chans : {1ul, 3ul, 4ul, 5ul})
    {
        Lut lut(chans, 1000);
        fill(lut, unsigned(chans), false);
        for (const char* name : {"t.binlut", "t.RAWLUT"})
        {
            const std::string file = this->dir.file(name);
            // The binary type is named outright because LUT_AUTO writes text under a .binlut name.
            // Reading can use LUT_AUTO for both names.
            ASSERT_EQ(lut.writeFile(file, Lut::LUT_BINARY), 0);
            // The file is values only, with no header: 3 channels of double take 3 * 1000 * 8 =
            // 24000 bytes. The reader therefore needs a table that already has the shape.
            EXPECT_EQ(readTextFile(file).size(), chans * 1000 * sizeof(TypeParam));
            Lut back(chans, 1000);
            ASSERT_FALSE(back.readFile(file, Lut::LUT_AUTO, Lut::LUT_FROM_DISK).isError());
            EXPECT_TRUE(sameBits(lut, back)) << chans << " " << name;
        }
    }
}

TYPED_TEST(LutRoundTripTest, Text)
{
    typedef ZRlut<TypeParam> Lut;
    for (unsigned long chans : {1ul, 3ul, 4ul})
    {
        Lut lut(chans, 777);
        fill(lut, unsigned(chans) + 10, true);
        const std::string file = this->dir.file("t.lut");
        ASSERT_EQ(lut.writeFile(file, Lut::LUT_AUTO), 0);

        Lut back(chans, 777);
        ASSERT_FALSE(back.readFile(file, Lut::LUT_AUTO, Lut::LUT_FROM_DISK).isError());
        EXPECT_TRUE(sameBits(lut, back)) << chans;

        Lut adjusted(1, 1);
        ASSERT_FALSE(adjusted.readFileAndAdjust(file, Lut::LUT_TEXT, Lut::LUT_FROM_DISK).isError());
        EXPECT_TRUE(sameBits(lut, adjusted)) << chans;
    }
}

// The XML LUT form carries the indexed text table in a CDATA section.
TYPED_TEST(LutRoundTripTest, XmlLut)
{
    typedef ZRlut<TypeParam> Lut;
    Lut lut(3, 500);
    fill(lut, 77, true);
    std::string table;
    ASSERT_EQ(lut.writeToString(table, false), 0);
    const std::string file = this->dir.file("t.xml");
    writeTextFile(file, "<?xml version=\"1.0\"?>\n<luts><section><table><lut><![CDATA[" + table +
                            "]]></lut></table></section></luts>\n");

    Lut back(3, 500);
    ASSERT_FALSE(back.readFile(file, Lut::LUT_AUTO, Lut::LUT_FROM_DISK).isError());
    EXPECT_TRUE(sameBits(lut, back));
    Lut adjusted(1, 1);
    ASSERT_FALSE(adjusted.readFileAndAdjust(file, Lut::LUT_XML, Lut::LUT_FROM_DISK).isError());
    EXPECT_TRUE(sameBits(lut, adjusted));
}

// The look form carries a value list, index by index, channel by channel.
TYPED_TEST(LutRoundTripTest, LookFile)
{
    typedef ZRlut<TypeParam> Lut;
    Lut lut(3, 256);
    fill(lut, 5, true);
    std::string values;
    for (unsigned long i = 0; i < 256; ++i)
        for (unsigned long c = 0; c < 3; ++c)
        {
            std::string line;
            ZRlut<TypeParam> one(1, 1);
            one.setValue(0, 0, lut.getValue(c, i));
            one.writeToString(line, false);
            // Strips the index and the line end to leave the bare value: "0 1000 \n" has 8
            // characters, so substr(2, 4) yields "1000". This holds because the one-entry table
            // always has index 0.
            values += line.substr(2, line.size() - 4) + "\n";
        }
    const std::string file = this->dir.file("t.look");
    writeTextFile(file, "<?xml version=\"1.0\"?>\n<tolvex><ToneMapLut rows=\"256\" cols=\"3\">\n" + values +
                            "</ToneMapLut></tolvex>\n");

    Lut adjusted(1, 1);
    ASSERT_FALSE(adjusted.readFileAndAdjust(file, Lut::LUT_AUTO, Lut::LUT_FROM_DISK).isError());
    EXPECT_TRUE(sameBits(lut, adjusted));
    Lut back(3, 256);
    ASSERT_FALSE(back.readFile(file, Lut::LUT_LOOKXML, Lut::LUT_FROM_DISK).isError());
    EXPECT_TRUE(sameBits(lut, back));
}

} // namespace
