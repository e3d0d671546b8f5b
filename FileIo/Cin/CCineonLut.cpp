/*
 * Builds a lookup table that turns a linear input value into a log code and recomputes it when a
 * setter receives new parameters. Both setters compare their arguments with the stored parameters,
 * return early on a match, and otherwise store them and call recalc(), which fills the table from
 * the parameters alone. The two differ in the sign they store for the slope and in the two
 * offsets, which set() resets to zero. Copies get their own array, so changing one table leaves
 * the other as it was.
 */
#include "FileIo/Cin/CCineonLut.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
// Declared without a body, so a table type that has no specialization below fails to compile
// instead of printing with a wrong format.
template <class T>
struct AsciiFormat;
template <>
struct AsciiFormat<unsigned char>
{
    static const char* text() { return "%c"; }
};
template <>
struct AsciiFormat<unsigned short>
{
    static const char* text() { return "%hu"; }
};
template <>
struct AsciiFormat<unsigned int>
{
    static const char* text() { return "%u"; }
};
template <>
struct AsciiFormat<unsigned long>
{
    static const char* text() { return "%zu"; }
};
template <>
struct AsciiFormat<long>
{
    static const char* text() { return "%zd"; }
};
template <>
struct AsciiFormat<float>
{
    static const char* text() { return "%f"; }
};
template <>
struct AsciiFormat<double>
{
    static const char* text() { return "%f"; }
};
} // namespace

template <class T, int bits>
CCineonLut<T, bits>::Param::Param()
    : refCode(0), slope(0.0), refLinear(0.0), logOffset(0.0), offsetSteps(0.0), stepSize(0.0)
{
}

// Compares stepSize too, which the setters' own checks leave out because they have no argument for
// it. The doubles must match exactly.
template <class T, int bits>
bool CCineonLut<T, bits>::Param::operator==(const Param& other) const
{
    return refCode == other.refCode && refLinear == other.refLinear && slope == other.slope &&
           logOffset == other.logOffset && offsetSteps == other.offsetSteps && stepSize == other.stepSize;
}

template <class T, int bits>
CCineonLut<T, bits>::CCineonLut() : table(new T[Entries])
{
    // Not computed until the first setter; zeros stand in until then.
    memset(table.get(), 0, sizeof(T) * Entries);
    // Keeps even set(0, 0.0, 0) from matching the fresh parameters, so that such a first call
    // still computes the table.
    param.slope = DBL_MIN;
    param.stepSize = 0.025;
}

// Copies the entries because copying the shared_array itself would make both objects write to one
// array.
template <class T, int bits>
CCineonLut<T, bits>::CCineonLut(const CCineonLut& other) : table(new T[Entries]), param(other.param)
{
    for (long i = 0; i < Entries; ++i)
        table[i] = other.table[i];
}

template <class T, int bits>
CCineonLut<T, bits>& CCineonLut<T, bits>::operator=(const CCineonLut& other)
{
    if (this == &other)
        return *this;
    param = other.param;
    // Filling a new array before replacing the old one leaves other holders of the old array
    // undisturbed. A pointer taken from data() before the assignment no longer refers to this
    // table.
    boost::shared_array<T> fresh(new T[Entries]);
    for (long i = 0; i < Entries; ++i)
        fresh[i] = other.table[i];
    table = fresh;
    return *this;
}

template <class T, int bits>
CCineonLut<T, bits>::~CCineonLut()
{
}

template <class T, int bits>
void CCineonLut<T, bits>::recalc()
{
    // Codes are worked out on the 1024-step scale and then stretched: S is 64 for 16 bits and 0.25
    // for 8 bits.
    const double S = static_cast<double>(Entries) / 1024.0;
    const double M = static_cast<double>(Entries - 1);
    // The absolute slope makes a positive offset raise the codes whichever sign the setter stored.
    // With slope 500, four offset steps of 0.025 are 0.1 decades and add 50 codes.
    const double K = std::fabs(param.slope) * (param.offsetSteps * param.stepSize + param.logOffset) +
                     static_cast<double>(param.refCode);
    const double L = std::log10(param.refLinear);
    for (long i = 0; i < Entries; ++i)
    {
        // Log10 of 0 is minus infinity, so entry 0 gets the same value as entry 1.
        const double d = i == 0 ? 0.0 : std::log10(static_cast<double>(i));
        // With refCode 685, refLinear 10000 and stored slope -500, input 1000 gives (4 - 3) * -500
        // + 685 = 185, or 11840 in a 16-bit table.
        double v = ((L - d) * param.slope + K) * S;
        // The limits also catch infinities: a refLinear of 0 with a negative slope gives plus
        // infinity, which becomes the top entry value.
        if (v < 0.0)
            v = 0.0;
        if (v > M)
            v = M;
        // NaN (a negative reference value) stays out of the conversion.
        table[i] = v == v ? static_cast<T>(v) : T(0);
    }
}

template <class T, int bits>
void CCineonLut<T, bits>::set(T refCode, double slope, long refLinear, bool* changed)
{
    const double r = static_cast<double>(refLinear);
    if (param.refCode == refCode && param.slope == slope && param.refLinear == r && param.offsetSteps == 0.0 &&
        param.logOffset == 0.0)
    {
        if (changed)
            *changed = false;
        return;
    }
    param.refCode = refCode;
    param.slope = slope;
    param.refLinear = r;
    param.offsetSteps = 0.0;
    param.logOffset = 0.0;
    recalc();
    if (changed)
        *changed = true;
}

template <class T, int bits>
void CCineonLut<T, bits>::setIP(T refCode, double slope, long refLinear, double logOffset, double offsetSteps,
                                bool* changed)
{
    // Negating the slope here means a positive argument gives codes that rise with the input,
    // where set() needs a negative one for the same line.
    const double r = static_cast<double>(refLinear);
    const double s = -slope;
    if (param.refCode == refCode && param.slope == s && param.refLinear == r && param.logOffset == logOffset &&
        param.offsetSteps == offsetSteps)
    {
        if (changed)
            *changed = false;
        return;
    }
    param.refCode = refCode;
    param.slope = s;
    param.refLinear = r;
    param.logOffset = logOffset;
    param.offsetSteps = offsetSteps;
    recalc();
    if (changed)
        *changed = true;
}

template <class T, int bits>
bool CCineonLut<T, bits>::writeASCII(char* path)
{
    FILE* f = fopen(path, "w");
    if (!f)
        return false;
    const char* fmt = getASCIIFmt();
    for (long i = 0; i < Entries; ++i)
    {
        // Four digits are a minimum width, so indices from 10000 up in a 16-bit table simply print
        // wider.
        fprintf(f, "%04ld ", i);
        fprintf(f, fmt, table[i]);
        fputc('\n', f);
    }
    fclose(f);
    return true;
}

template <class T, int bits>
const char* CCineonLut<T, bits>::getASCIIFmt()
{
    return AsciiFormat<T>::text();
}

// The member bodies live in this source file, so a type and size used elsewhere must be
// instantiated here or it won't link.
template class CCineonLut<unsigned char, 8>;
template class CCineonLut<unsigned short, 8>;
template class CCineonLut<unsigned short, 16>;
template class CCineonLut<unsigned long, 8>;
template class CCineonLut<unsigned long, 16>;
template class CCineonLut<long, 8>;
template class CCineonLut<long, 16>;

template const char* CCineonLut<unsigned int, 8>::getASCIIFmt();
template const char* CCineonLut<unsigned int, 16>::getASCIIFmt();
template const char* CCineonLut<float, 8>::getASCIIFmt();
template const char* CCineonLut<float, 16>::getASCIIFmt();
template const char* CCineonLut<double, 8>::getASCIIFmt();
template const char* CCineonLut<double, 16>::getASCIIFmt();
