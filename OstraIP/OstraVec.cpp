/*
 * Fills, summarises, byte-swaps and stores one-dimensional vectors. The fills compute each element
 * from its index in double and convert it with conv::fromDouble, apart from set, zero and setID.
 * The path functions open and log a file, then pass the stream to the FILE* functions, which throw
 * on failure and return true otherwise. Raw files hold just the elements without a size, so a
 * vector must have its final size before it is read.
 */
#include "OstraIP/OstraVec.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>

#include "OstraIP/OstraElemConvert.h"
#include "foundation/KivoLog.h"

namespace Ravell
{
namespace
{
// Elements ahead of the current block that the blocked loops ask the cache for.
constexpr SInt kPrefetchAhead = 64;

// Looks at the byte stored first for 0x0102: a little-endian host puts the low byte 0x02 there, a
// big-endian one 0x01.
Kivo::ByteOrder hostByteOrder()
{
    const uint16_t probe = 0x0102;
    unsigned char first;
    std::memcpy(&first, &probe, 1);
    return first == 0x02 ? Kivo::ByteOrderLittleEndian : Kivo::ByteOrderBigEndian;
}

// Any order other than "as in memory" and the host's own needs a swap (also invalid values).
bool needsConversion(Kivo::ByteOrder order)
{
    return order != Kivo::ByteOrderNone && order != hostByteOrder();
}

// Variadic-call promotion for the text writer.
template <class T>
auto promoted(T v)
{
    // Variadic arguments arrive as int or wider, or as double. Unary plus turns char and short
    // types into int and leaves int and long types as they are, so the printf format has to match
    // the promoted type.
    if constexpr (std::is_floating_point<T>::value)
        return static_cast<double>(v);
    else
        return +v;
}

// Lets unique_ptr close the stream at the end of the scope, also when an exception leaves it.
struct FileCloser
{
    void operator()(FILE* f) const
    {
        if (f)
            std::fclose(f);
    }
};
typedef std::unique_ptr<FILE, FileCloser> FilePtr;

// Smallest (Largest false) or largest element, 0 when there is none. Only a true comparison
// replaces the running value, so a NaN never does. Integer types go in blocks of eight.
template <bool Largest, class T>
T extremeOf(const T* data, SInt size)
{
    if (data == nullptr || size <= 0)
        return T(0);
    // Both comparisons are strict, so among equal elements the first one stays. With a NaN in
    // element 0 every comparison is false and the NaN is returned.
    auto wins = [](T a, T b) { return Largest ? a > b : a < b; };
    T m = data[0];
    SInt i = 1;
    if constexpr (std::is_integral<T>::value)
    {
        // Element 0 is already in m, so blocks start at 1: with 20 elements they cover 1 to 8 and
        // 9 to 16, and the loop below takes 17 to 19. The prefetch is only a hint and does not
        // fault when its address lies past the end.
        for (; i + 8 <= size; i += 8)
        {
            __builtin_prefetch(data + i + kPrefetchAhead);
            for (SInt k = 0; k < 8; ++k)
                if (wins(data[i + k], m))
                    m = data[i + k];
        }
    }
    for (; i < size; ++i)
        if (wins(data[i], m))
            m = data[i];
    return m;
}

// Opens path with mode for one of the path functions, or throws openFormat filled with the path;
// logs logFormat with the path. The file is closed on every way out of the caller.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
FilePtr openLogged(const std::string& path, const char* mode, const char* openFormat, const char* logFormat)
{
    FilePtr f(std::fopen(path.c_str(), mode));
    if (!f)
        throw ErrorValue(openFormat, path.c_str());
    Kivo::logDbg(logFormat, path.c_str());
    return f;
}
#pragma GCC diagnostic pop
} // namespace

template <class T>
void vec<T>::set(T v)
{
    if (mData == nullptr)
        return;
    if (v == T(0))
    {
        // also -0.0: stored as +0.0
        std::memset(static_cast<void*>(mData), 0, static_cast<size_t>(mSize) * sizeof(T));
        return;
    }
    for (SInt i = 0; i < mSize; ++i)
        mData[i] = v;
}

template <class T>
void vec<T>::zero()
{
    if (mData == nullptr)
        return;
    std::memset(static_cast<void*>(mData), 0, static_cast<size_t>(mSize) * sizeof(T));
}

template <class T>
void vec<T>::setID()
{
    if (mData == nullptr)
        return;
    // The last index has to fit into T: an unsigned char vector of 256 elements ends at 255 and is
    // filled, one of 257 is cleared.
    if (static_cast<double>(mSize - 1) > static_cast<double>(std::numeric_limits<T>::max()))
    {
        zero();
        return;
    }
    for (SInt i = 0; i < mSize; ++i)
        mData[i] = static_cast<T>(i);
}

template <class T>
void vec<T>::setRamp(T start, T end)
{
    if (mData == nullptr)
        return;
    // A single element takes start directly, without the trip through double that can round a long
    // beyond 2^53.
    if (mSize == 1)
    {
        mData[0] = start;
        return;
    }
    const double s = static_cast<double>(start);
    // Dividing by the size and not by size - 1 leaves end out: from 0 to 10 over 5 elements the
    // step is 2 and the values are 0, 2, 4, 6 and 8.
    const double step = (static_cast<double>(end) - s) / static_cast<double>(mSize);
    for (SInt i = 0; i < mSize; ++i)
        mData[i] = conv::fromDouble<T>(static_cast<double>(i) * step + s);
}

template <class T>
void vec<T>::setWedge(T start, double slope)
{
    if (mData == nullptr)
        return;
    const double s = static_cast<double>(start);
    // Each value comes from its index and not from its neighbour, so rounding errors do not add up
    // along the vector. With start 10 and slope 0.5, element 4 is computed as 12.
    for (SInt i = 0; i < mSize; ++i)
        mData[i] = conv::fromDouble<T>(static_cast<double>(i) * slope + s);
}

template <class T>
void vec<T>::setGauss(double centre, double sigma, double amplitude)
{
    if (mData == nullptr)
        return;
    // This is 2 * sigma^2, the divisor in the exponent. The curve reaches amplitude at the centre,
    // and one sigma away exp(-0.5) leaves about 0.607 of it.
    const double d = sigma * (sigma + sigma);
    for (SInt i = 0; i < mSize; ++i)
    {
        const double x = static_cast<double>(i) - centre;
        mData[i] = conv::fromDouble<T>(std::exp(-(x * x / d)) * amplitude);
    }
}

template <class T>
void vec<T>::setGauss(double centre, double sigma)
{
    if (mData == nullptr)
        return;
    // sqrt(2 pi), once per element type (thread-safe static initialisation)
    static const double sqrt2pi = 2.0 * std::sqrt(std::asin(1.0));
    // The factor that scales the area to 1; for sigma 1 the peak is about 0.399.
    const double f = 1.0 / (sigma * sqrt2pi);
    const double d = sigma * (sigma + sigma);
    for (SInt i = 0; i < mSize; ++i)
    {
        const double x = static_cast<double>(i) - centre;
        mData[i] = conv::fromDouble<T>(std::exp(-(x * x / d)) * f);
    }
}

template <class T>
T vec<T>::MinOf() const
{
    return extremeOf<false>(mData, mSize);
}

template <class T>
T vec<T>::MaxOf() const
{
    return extremeOf<true>(mData, mSize);
}

template <class T>
double vec<T>::SumOf_d() const
{
    if (mData == nullptr || mSize <= 0)
        return 0.0;
    // Elements are added in index order to one double, so the blocks change nothing in the result
    // compared with a plain loop. Values of long types beyond 2^53 may be rounded before they are
    // added.
    double s = 0.0;
    SInt i = 0;
    for (; i + 8 <= mSize; i += 8)
    {
        __builtin_prefetch(mData + i + kPrefetchAhead);
        for (SInt k = 0; k < 8; ++k)
            s += static_cast<double>(mData[i + k]);
    }
    for (; i < mSize; ++i)
        s += static_cast<double>(mData[i]);
    return s;
}

// Turns 0x1234 into 0x3412 in place, and a second call restores the old value. One-byte types need
// no work; types wider than two bytes throw, even for an empty vector.
template <class T>
void vec<T>::swapBytes()
{
    if constexpr (sizeof(T) == 1)
        return;
    else if constexpr (sizeof(T) == 2)
    {
        if (mData == nullptr)
            return;
        // Going through uint16_t keeps the right shift free of sign bits when T is short.
        uint16_t* p = reinterpret_cast<uint16_t*>(mData);
        for (SInt i = 0; i < mSize; ++i)
            p[i] = static_cast<uint16_t>((p[i] >> 8) | (p[i] << 8));
    }
    else
        throw ErrorValue("vec<T>::swapBytes() : not implemented for that data type");
}

// Reads exactly mSize elements and converts them afterwards. A short read throws, and the elements
// read up to then have already replaced the old ones.
template <class T>
bool vec<T>::freadRAW(FILE* fin, Kivo::ByteOrder order)
{
    if (fin == nullptr)
        throw ErrorValue("vec<T>::freadRAW : fin == NULL");
    if (mSize == 0 || mData == nullptr)
        throw ErrorValue("vec<T>::freadRAW : no data");
    const size_t n = std::fread(static_cast<void*>(mData), sizeof(T), static_cast<size_t>(mSize), fin);
    if (n < static_cast<size_t>(mSize))
        throw ErrorValue("vec<T>::freadRAW : error reading data");
    if (needsConversion(order))
        swapBytes();
    return true;
}

template <class T>
bool vec<T>::fwriteRAW(FILE* fout, Kivo::ByteOrder order)
{
    if (fout == nullptr)
        throw ErrorValue("vec<T>::fwriteRAW : fout == NULL");
    if (mSize == 0 || mData == nullptr)
        throw ErrorValue("vec<T>::fwriteRAW : no data");
    // One-byte types never need the swap, whatever order is asked for.
    const bool swap = needsConversion(order) && sizeof(T) > 1;
    // Refused before fwrite, so that no elements in the wrong order reach the stream.
    if (swap && sizeof(T) > 2)
        throw ErrorValue("vec<T>::swapBytes() : not implemented for that data type");
    // The vector itself is swapped for the duration of the write, without a second buffer, so no
    // other thread may use it meanwhile.
    if (swap)
        swapBytes();
    const size_t n = std::fwrite(static_cast<const void*>(mData), sizeof(T), static_cast<size_t>(mSize), fout);
    // Swapping back comes before the check of n, so the vector has its old contents again even
    // when the write error is thrown.
    if (swap)
        swapBytes();
    if (n < static_cast<size_t>(mSize))
        throw ErrorValue("vec<T>::fwriteRAW : error writing data");
    return true;
}

template <class T>
bool vec<T>::readRAW(std::string path, Kivo::ByteOrder order)
{
    const FilePtr f =
        openLogged(path, "r", "vec<T>::readRAW: failed to open file %s for reading", "reading vec from %s");
    freadRAW(f.get(), order);
    return true;
}

// Mode "w" empties an existing file on opening, before fwriteRAW checks for data; an empty vector
// therefore throws and leaves an empty file.
template <class T>
bool vec<T>::writeRAW(std::string path, Kivo::ByteOrder order)
{
    const FilePtr f =
        openLogged(path, "w", "vec<T>::writeRAW : failed to open file %s for writing", "writing vec to %s");
    fwriteRAW(f.get(), order);
    return true;
}

// Writes one element per conversion, with the index and three spaces in front on request. The
// caller's format has to take exactly one argument of the promoted type: int for char and short
// types, double for float. An empty vector gives an empty file.
template <class T>
bool vec<T>::writeASCII(std::string path, bool withIndex, const char* format)
{
    const FilePtr f = openLogged(path, "w", "failed to open file %s for writing", "writing vec from %s as ASCII");
    if (mSize > 0)
    {
        const char* fmt = format ? format : _getDefaultASCIIFmt();
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        for (SInt i = 0; i < mSize; ++i)
        {
            if (withIndex)
                std::fprintf(f.get(), "%ld   ", i);
            std::fprintf(f.get(), fmt, promoted(mData[i]));
        }
#pragma GCC diagnostic pop
    }
    return true;
}

// The formats match what promoted() passes. Unsigned char is written as a character and not as a
// number, so 65 appears as A; the last branch serves float and double.
template <class T>
const char* vec<T>::_getDefaultASCIIFmt() const
{
    if constexpr (std::is_same<T, unsigned char>::value)
        return "%c\n";
    else if constexpr (std::is_same<T, short>::value)
        return "%hd\n";
    else if constexpr (std::is_same<T, unsigned short>::value)
        return "%hu\n";
    else if constexpr (std::is_same<T, unsigned int>::value)
        return "%u\n";
    else if constexpr (std::is_same<T, int>::value)
        return "%d\n";
    else if constexpr (std::is_same<T, long>::value)
        return "%ld\n";
    else if constexpr (std::is_same<T, unsigned long>::value)
        return "%lu\n";
    else
        return "%f\n";
}

template class vec<unsigned char>;
template class vec<unsigned short>;
template class vec<short>;
template class vec<unsigned int>;
template class vec<int>;
template class vec<unsigned long>;
template class vec<long>;
template class vec<float>;
template class vec<double>;
// For one-byte elements this is an empty function.
template void vec<signed char>::swapBytes();
} // namespace Ravell
