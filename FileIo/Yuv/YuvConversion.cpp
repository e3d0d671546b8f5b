/*
 * Holds the arithmetic between RGB and Y'CbCr, the parser for the user's YUV conversion setting,
 * and two repackers between 4:2:2 and 4:4:4 sample layouts. The setting is parsed once, while the
 * library loads, into a static object that processYuvConversion hands out by const reference. The
 * three parts are independent here: the repackers only move samples and consult neither the
 * factors nor the setting.
 */
#include "FileIo/Yuv/YuvConversion.h"

#include <cmath>
#include <cstdlib>
#include <strings.h>
#include <vector>

namespace Kivo
{
namespace Beam
{
YUV2RGBFactors::YUV2RGBFactors() : kr(0.0), kg(0.0), kb(0.0), cbScale(0.0), crScale(0.0) {}

YUV2RGBFactors::YUV2RGBFactors(double r, double g, double b) : YUV2RGBFactors()
{
    set(r, g, b);
}

void YUV2RGBFactors::set(double r, double g, double b)
{
    kr = r;
    kg = g;
    kb = b;
    // Scales chroma to at most 0.5: pure blue has Y = kb, so cb = (1 - kb) * 0.5 / (1 - kb) = 0.5.
    // A kb or kr of 1 would divide by zero.
    cbScale = 0.5 / (1.0 - kb);
    crScale = 0.5 / (1.0 - kr);
}

void YUV2RGBFactors::setSDTV()
{
    set(0.2125, 0.7154, 0.0721);
}

void YUV2RGBFactors::setHDTV()
{
    set(0.2126, 0.7152, 0.0722);
}

double YUV2RGBFactors::maxDeviationOnRGBCube(int n) const
{
    if (n <= 0)
        return 0.0;
    // n counts points per axis, so n = 3 tests 0, 0.5 and 1 on each axis, 27 colours in total.
    const double d = n - 1;
    double maxDev = 0.0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            for (int k = 0; k < n; ++k)
            {
                const double r = i / d;
                const double g = j / d;
                const double b = k / d;
                const double y = kr * r + kg * g + kb * b;
                const double cr = (r - y) * crScale;
                const double cb = (b - y) * cbScale;
                const double r2 = cr / crScale + y;
                const double b2 = cb / cbScale + y;
                // Green comes last, by solving the luma equation with the recovered red and blue,
                // so kg must not be 0.
                const double g2 = (y - kr * r2 - kb * b2) / kg;
                // a 0/0 grid point (n == 1) gives NaN, which never raises the maximum
                if (std::fabs(r2 - r) > maxDev)
                    maxDev = std::fabs(r2 - r);
                if (std::fabs(g2 - g) > maxDev)
                    maxDev = std::fabs(g2 - g);
                if (std::fabs(b2 - b) > maxDev)
                    maxDev = std::fabs(b2 - b);
            }
    return maxDev;
}

namespace
{
struct Keyword
{
    const char* text;
    int value;
};

// Codes 5 to 9 have two names each: settings written with either name mean the same algorithm.
const Keyword algorithmKeywords[] = {{"old", 1},       {"YUV", 2},       {"reference", 3}, {"reffast", 4},
                                     {"vaskel", 5},    {"durvo444d", 6}, {"durvo444i", 7}, {"durvo422d", 8},
                                     {"durvo422i", 9}, {"brisko", 5},    {"dunal444d", 6}, {"dunal444i", 7},
                                     {"dunal422d", 8}, {"dunal422i", 9}};
const Keyword rangeKeywords[] = {{"videosafe", 1}, {"fullrange", 2}};

// 0 stands for "not found", so a keyword added to either table needs a nonzero value.
int lookup(const Keyword* table, size_t count, const std::string& token)
{
    for (size_t i = 0; i < count; ++i)
        if (strcasecmp(table[i].text, token.c_str()) == 0)
            return table[i].value;
    return 0;
}
} // namespace

yuvconversion_t::yuvconversion_t() : algorithm(0), range(0) {}

yuvconversion_t::yuvconversion_t(get_from_where) : yuvconversion_t()
{
    // An unset variable leaves both codes at 0, while one that is set but empty selects the
    // defaults in setFromString.
    const char* value = std::getenv("ZR_YUV_CONVERSION");
    if (value)
        setFromString(value);
}

void yuvconversion_t::setFromString(const std::string& text)
{
    // Defaults for whatever the text does not name: "vaskel" alone gives algorithm 5 and keeps
    // range 2.
    algorithm = 4;
    range = 2;
    if (text.empty())
        return;

    std::vector<std::string> tokens;
    std::string current;
    for (char c : text)
    {
        if (c == ',' || c == ';' || c == ' ')
        {
            // Empty pieces are dropped, so "vaskel, videosafe" yields two tokens although a comma
            // and a blank adjoin.
            if (!current.empty())
                tokens.push_back(current);
            current.clear();
        }
        else
            current += c;
    }
    if (!current.empty())
        tokens.push_back(current);

    int entries = 0;
    int rangeEntries = 0;
    int algorithmEntries = 0;
    int errors = 0;
    for (const std::string& token : tokens)
    {
        ++entries;
        bool matched = false;
        if (int r = lookup(rangeKeywords, sizeof(rangeKeywords) / sizeof(rangeKeywords[0]), token))
        {
            range = r;
            ++rangeEntries;
            matched = true;
        }
        if (int a = lookup(algorithmKeywords, sizeof(algorithmKeywords) / sizeof(algorithmKeywords[0]), token))
        {
            algorithm = static_cast<unsigned int>(a);
            ++algorithmEntries;
            matched = true;
        }
        if (!matched)
        {
            messages += "invalid value " + token + " ";
            ++errors;
        }
    }
    // Checked after the loop so that keyword order does not matter. "old" alone fails because the
    // range defaults to 2; "old,videosafe" passes.
    if (algorithm == 1 && range != 1)
    {
        messages += "old algorithm can only work with videosafe range ";
        ++errors;
    }
    // Entries are counted, not compared, so "vaskel,brisko" is an error even though both mean 5.
    if (algorithmEntries > 1)
    {
        messages += "YUV conversion algorithm specified more than once";
        ++errors;
    }
    if (rangeEntries > 1)
    {
        messages += "YUV conversion range specified more than once";
        ++errors;
    }
    // No keyword is in both tables, so the counts differ exactly when some token matched neither;
    // the whole text is then reported after the single words.
    if (rangeEntries + algorithmEntries != entries)
    {
        messages += "invalid entries in " + text + " ";
        ++errors;
    }
    if (errors > 0)
    {
        algorithm = 0;
        range = 0;
    }
}

const yuvconversion_t& processYuvConversion()
{
    // Built on the first call, so static initialisers elsewhere that call this also get a finished
    // object.
    static const yuvconversion_t setting(get_from_environment);
    return setting;
}

namespace
{
// Made while the library loads, so later changes of the environment are not seen.
const yuvconversion_t& startupYuvConversion = processYuvConversion();
} // namespace

// Each pixel pair turns 4 samples into 6, with both pixels sharing the chroma: 10 20 30 40 becomes
// 20 10 30 40 10 30. dst needs room for 3 * n samples and must not overlap src, or samples are
// overwritten before they are read.
void Convert422(const unsigned short* src, unsigned short* dst, int n)
{
    if (!src || !dst || n < 2 || (n % 2) != 0)
        return;
    for (int p = 0; p < n / 2; ++p)
    {
        const unsigned short* s = src + 4 * p;
        unsigned short* t = dst + 6 * p;
        t[0] = s[1];
        t[1] = s[0];
        t[2] = s[2];
        t[3] = s[3];
        t[4] = s[0];
        t[5] = s[2];
    }
}

// Chroma is picked, not averaged: a pair keeps C1 of its first pixel and C2 of its second, so 10
// 20 30 40 50 60 becomes 20 10 60 40. Output of Convert422 is restored exactly, because there both
// pixels carry the same chroma.
void Convert444(const unsigned short* src, unsigned short* dst, int n)
{
    if (!src || !dst || n < 2 || (n % 2) != 0)
        return;
    for (int p = 0; p < n / 2; ++p)
    {
        const unsigned short* s = src + 6 * p;
        unsigned short* t = dst + 4 * p;
        t[0] = s[1];
        t[1] = s[0];
        t[2] = s[5];
        t[3] = s[3];
    }
}
} // namespace Beam
} // namespace Kivo
