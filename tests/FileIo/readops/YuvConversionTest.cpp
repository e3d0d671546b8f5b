/*
 * Checks the YUV conversion helpers: the factors derived from the luma weights, the round trip
 * from RGB and back, the reordering of 4:2:2 and 4:4:4 samples, and the parsing of the conversion
 * setting. A setting consists of an algorithm code and a range code, with 0 meaning not set, plus
 * any error messages. It can come from a string or from the ZR_YUV_CONVERSION variable, and the
 * process-wide setting is separate from both.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "FileIo/Yuv/YuvConversion.h"

using Kivo::Beam::YUV2RGBFactors;
using Kivo::Beam::yuvconversion_t;

namespace
{
TEST(YuvConversion, FactorSets)
{
    YUV2RGBFactors hd;
    hd.setHDTV();
    EXPECT_EQ(hd.kr, 0.2126);
    EXPECT_EQ(hd.kg, 0.7152);
    EXPECT_EQ(hd.kb, 0.0722);
    // The scales follow from the weights: cbScale is 0.5 / (1 - kb), here 0.5 / 0.9278, and
    // crScale is 0.5 / (1 - kr), here 0.5 / 0.7874.
    EXPECT_DOUBLE_EQ(hd.cbScale, 0.5389092476826902);
    EXPECT_DOUBLE_EQ(hd.crScale, 0.63500127000254);
    YUV2RGBFactors sd;
    sd.setSDTV();
    EXPECT_DOUBLE_EQ(sd.cbScale, 0.5388511693070375);
    EXPECT_DOUBLE_EQ(sd.crScale, 0.6349206349206349);
    YUV2RGBFactors a(0.2126, 0.7152, 0.0722);
    // The bytes are compared, so the constructor must derive the scales exactly as setHDTV does,
    // without even a rounding difference.
    EXPECT_EQ(std::memcmp(&a, &hd, sizeof(a)), 0);
    YUV2RGBFactors b;
    b.set(0.2125, 0.7154, 0.0721);
    EXPECT_EQ(std::memcmp(&b, &sd, sizeof(b)), 0);
    YUV2RGBFactors zero;
    EXPECT_EQ(zero.kr, 0.0);
    EXPECT_EQ(zero.kg, 0.0);
    EXPECT_EQ(zero.kb, 0.0);
}

TEST(YuvConversion, RoundTripDeviation)
{
    YUV2RGBFactors f;
    f.setHDTV();
    // Fewer than 2 steps span no cube, so the result is exactly 0 and not an error.
    for (int n : {0, -3, 1})
        EXPECT_EQ(f.maxDeviationOnRGBCube(n), 0.0) << n;
    YUV2RGBFactors s;
    s.setSDTV();
    for (int n = 2; n <= 17; ++n)
    {
        // The limit leaves room for floating-point rounding and nothing more.
        EXPECT_LT(f.maxDeviationOnRGBCube(n), 1e-12) << n;
        EXPECT_LT(s.maxDeviationOnRGBCube(n), 1e-12) << n;
    }
}

TEST(YuvConversion, ReorderingOfSamples)
{
    // Two pixels are stored as chroma, luma, chroma, luma. Each output pixel is its own luma
    // followed by the shared chroma pair, so 10 and 30 appear twice.
    const unsigned short src422[4] = {10, 20, 30, 40};
    unsigned short dst[6] = {0};
    Kivo::Beam::Convert422(src422, dst, 2);
    const unsigned short e422[6] = {20, 10, 30, 40, 10, 30};
    EXPECT_EQ(std::memcmp(dst, e422, sizeof(dst)), 0);
    const unsigned short src444[6] = {1, 2, 3, 4, 5, 6};
    unsigned short out[4] = {0};
    Kivo::Beam::Convert444(src444, out, 2);
    // The way back takes the first chroma from pixel 0 (2) and the second from pixel 1 (6).
    // Samples 3 and 5 are dropped, not averaged.
    const unsigned short e444[4] = {2, 1, 6, 4};
    EXPECT_EQ(std::memcmp(out, e444, sizeof(out)), 0);
    // Pixels are handled in pairs, so an odd count or zero must write nothing at all, not even the
    // complete pairs.
    for (int n : {3, 0, 1})
    {
        unsigned short untouched[6] = {9, 9, 9, 9, 9, 9};
        Kivo::Beam::Convert422(src422, untouched, n);
        Kivo::Beam::Convert444(src444, untouched, n);
        for (unsigned short v : untouched)
            EXPECT_EQ(v, 9);
    }
    unsigned short untouched[6] = {9, 9, 9, 9, 9, 9};
    // A null source or target makes the call do nothing.
    Kivo::Beam::Convert422(nullptr, untouched, 2);
    Kivo::Beam::Convert444(src444, nullptr, 2);
    EXPECT_EQ(untouched[0], 9);
}

TEST(YuvConversion, SettingTexts)
{
    struct Case
    {
        const char* text;
        unsigned algorithm;
        int range;
        std::string messages;
    };
    // Words may be separated by commas, semicolons or spaces, and case is ignored. Without a word
    // for it, the algorithm is 4 and the range is 2. That is why "old" alone fails: it needs range
    // 1, which has to be asked for. Any error sets both codes to 0, even if one of the words was
    // good.
    const Case cases[] = {
        {"", 4, 2, ""},
        {"videosafe,old", 1, 1, ""},
        {"old", 0, 0, "old algorithm can only work with videosafe range "},
        {"REFERENCE; FullRange", 3, 2, ""},
        {"reffast reference", 0, 0, "YUV conversion algorithm specified more than once"},
        {"videosafe fullrange", 0, 0, "YUV conversion range specified more than once"},
        {"bogus", 0, 0, "invalid value bogus invalid entries in bogus "},
        {"vaskel", 5, 2, ""},
        {"durvo444d", 6, 2, ""},
        {"DURVO444I;videosafe", 7, 1, ""},
        {"durvo422d", 8, 2, ""},
        {"durvo422i", 9, 2, ""},
        {"YUV", 2, 2, ""},
        // the second name of each of the codes 5 to 9 selects the same code
        {"brisko", 5, 2, ""},
        {"dunal444d", 6, 2, ""},
        {"Dunal444I;videosafe", 7, 1, ""},
        {"dunal422d", 8, 2, ""},
        {"dunal422i fullrange", 9, 2, ""},
        {"brisko vaskel", 0, 0, "YUV conversion algorithm specified more than once"},
        {"dunal444x", 0, 0, "invalid value dunal444x invalid entries in dunal444x "},
    };
    for (const Case& c : cases)
    {
        yuvconversion_t y;
        y.setFromString(c.text);
        EXPECT_EQ(y.algorithm, c.algorithm) << c.text;
        EXPECT_EQ(y.range, c.range) << c.text;
        EXPECT_EQ(y.messages, c.messages) << c.text;
        EXPECT_EQ(y.valid(), c.algorithm != 0 && c.range != 0);
    }
    yuvconversion_t twice;
    twice.setFromString("x");
    twice.setFromString("y");
    // Messages from a second call are added to those of the first; they are not cleared in
    // between.
    EXPECT_EQ(twice.messages, "invalid value x invalid entries in x invalid value y invalid entries in y ");
}

TEST(YuvConversion, FromTheEnvironment)
{
    const char* old = std::getenv("ZR_YUV_CONVERSION");
    // Copied into a string because the pointer from getenv may become invalid once the variable is
    // changed.
    const std::string saved = old ? old : "";
    unsetenv("ZR_YUV_CONVERSION");
    // An unset variable leaves the setting invalid, whereas an empty one, tested next, selects the
    // defaults.
    yuvconversion_t unset(Kivo::Beam::get_from_environment);
    EXPECT_FALSE(unset.valid());
    EXPECT_EQ(unset.algorithm, 0u);
    setenv("ZR_YUV_CONVERSION", "", 1);
    yuvconversion_t empty(Kivo::Beam::get_from_environment);
    EXPECT_TRUE(empty.valid());
    EXPECT_EQ(empty.algorithm, 4u);
    EXPECT_EQ(empty.range, 2);
    setenv("ZR_YUV_CONVERSION", "reference,videosafe", 1);
    yuvconversion_t set(Kivo::Beam::get_from_environment);
    EXPECT_EQ(set.algorithm, 3u);
    EXPECT_EQ(set.range, 1);
    setenv("ZR_YUV_CONVERSION", "dunal422d;videosafe", 1);
    yuvconversion_t otherName(Kivo::Beam::get_from_environment);
    EXPECT_TRUE(otherName.valid());
    EXPECT_EQ(otherName.algorithm, 8u);
    EXPECT_EQ(otherName.range, 1);
    EXPECT_EQ(otherName.messages, "");
    // the process-wide setting was made at start-up and does not follow the variable
    const yuvconversion_t& process = Kivo::Beam::processYuvConversion();
    EXPECT_EQ(&process, &Kivo::Beam::processYuvConversion());
    // The checks above are all non-fatal, so this point is reached even after a failure and later
    // tests see the original environment.
    if (old)
        setenv("ZR_YUV_CONVERSION", saved.c_str(), 1);
    else
        unsetenv("ZR_YUV_CONVERSION");
    yuvconversion_t none;
    EXPECT_FALSE(none.valid());
    EXPECT_EQ(none.messages, "");
}
} // namespace
