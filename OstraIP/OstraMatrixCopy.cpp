// Copies between views of the same or different element types: plain, at an offset, clamped,
// range-mapped and rounded.

// The whole-plane loops (also those of the copy template) are worth vectorising even where that
// needs a scalar tail.
#pragma GCC optimize("vect-cost-model=dynamic")

#include <algorithm>
#include <type_traits>

#include "OstraIP/OstraMatcopy.h"
#include "OstraIP/OstraMatrix.h"


namespace Ravell
{
namespace
{
// The loops that follow this check index both views with the same row and column, so unequal
// shapes would run past the smaller one. The copy at an offset does without it, because it clips
// to the destination.
template <class D, class S>
inline void checkSize(const char* name, const matrix<D>& dst, const matrix<S>& src)
{
    if (dst.DX() != src.DX() || dst.DY() != src.DY())
        throw ErrorValue("%s: matrices differ in size: [%ld][%ld] != [%ld][%ld]", name, dst.DY(), dst.DX(), src.DY(),
                         src.DX());
}

// A double stored into an element: integers through a 32-bit signed truncation, low bits kept.
template <class D>
inline D storeDouble(double v)
{
    // The clamping callers limit the value before they get here. Without that, an integer
    // destination keeps only low bits: 70000.9 is cut to 70000, which an unsigned short stores as
    // 4464.
    if constexpr (std::is_floating_point<D>::value)
        return static_cast<D>(v);
    else
        return static_cast<D>(truncToInt32(v));
}
} // namespace

// Places src inside dst, with the first element of src at the given offset when both offsets are
// non-negative, and drops what does not fit. With rowOffset 3, 10 source rows and 8 destination
// rows, y0 is 3 and y1 is min(13, 8) = 8, so source rows 0 to 4 land in rows 3 to 7. An offset
// beyond dst leaves the range empty and copies nothing, without an error.
template <class D, class S>
void matcopy(matrix<D>& dst, const matrix<S>& src, long rowOffset, long colOffset)
{
    // Ends in 128 bits: offsets near the largest long must not overflow.
    const long y0 = std::max(0L, rowOffset);
    const long y1 = static_cast<long>(std::min<__int128>(static_cast<__int128>(rowOffset) + src.DY(), dst.DY()));
    const long x0 = std::max(0L, colOffset);
    const long x1 = static_cast<long>(std::min<__int128>(static_cast<__int128>(colOffset) + src.DX(), dst.DX()));
    for (long i = 0; y0 + i < y1; ++i)
    {
        D* d = dst[y0 + i];
        const S* s = src[i];
        for (long x = x0; x < x1; ++x)
            d[x] = convertElement<D, S>(s[x - x0]);
    }
}

// Copies with each element held between lo and hi, both inclusive. With lo 10 and hi 1000, a
// double of 5.7 becomes 10, 1000.5 becomes 1000 and 12.9 is cut to 12. The bounds are expected in
// order, lo not above hi.
template <class D, class S>
void matcopy_limited(matrix<D>& dst, const matrix<S>& src, D lo, D hi)
{
    checkSize("matcopy_limited", dst, src);
    for (SInt y = 0; y < dst.DY(); ++y)
    {
        D* d = dst[y];
        const S* s = src[y];
        for (SInt x = 0; x < dst.DX(); ++x)
        {
            const S v = s[x];
            if constexpr (std::is_floating_point<S>::value)
            {
                // The bounds are tested before the conversion, while the value still has its full
                // range. A NaN fails both comparisons and goes on to storeDouble.
                const double dv = static_cast<double>(v);
                d[x] = dv < static_cast<double>(lo) ? lo : (dv > static_cast<double>(hi) ? hi : storeDouble<D>(dv));
            }
            else
            {
                using W = typename std::common_type<S, D, int>::type;
                // Comparing in the common type keeps the sign: an int of -5 is below lo 0 and
                // gives 0, whereas a cast to unsigned short first would turn it into 65531.
                d[x] = static_cast<W>(v) < static_cast<W>(lo)
                           ? lo
                           : (static_cast<W>(v) > static_cast<W>(hi) ? hi : static_cast<D>(v));
            }
        }
    }
}

template <class D, class S>
void matrcopy(matrix<D>& dst, const matrix<S>& src, DRange dstRange, DRange srcRange)
{
    // Equal ranges need no scaling, so this path is a plain element copy and does not clamp to the
    // range. It also keeps two identical ranges of zero width away from the division below.
    if (dstRange.min == srcRange.min && dstRange.max == srcRange.max)
    {
        matcopy(dst, src);
        return;
    }
    checkSize("matrcopy", dst, src);
    // Requires srcRange.max to differ from srcRange.min; otherwise the scale is infinite or NaN.
    const double s = (dstRange.max - dstRange.min) / (srcRange.max - srcRange.min);
    const double o = dstRange.min - srcRange.min * s;
    for (SInt y = 0; y < dst.DY(); ++y)
    {
        D* d = dst[y];
        const S* p = src[y];
        for (SInt x = 0; x < dst.DX(); ++x)
        {
            double v = static_cast<double>(p[x]) * s + o;
            if (v < dstRange.min)
                v = dstRange.min;
            else if (v > dstRange.max)
                v = dstRange.max;
            d[x] = storeDouble<D>(v);
        }
    }
}

// Rounds to the nearest integer with halves going away from zero: 2.5 becomes 3 and -2.5 becomes
// -3. The half takes the sign of the value because the conversion truncates towards zero. Nothing
// is clamped to the range of D.
template <class D, class S>
void matround(matrix<D>& dst, const matrix<S>& src)
{
    checkSize("matround", dst, src);
    for (SInt y = 0; y < dst.DY(); ++y)
    {
        D* d = dst[y];
        const S* p = src[y];
        for (SInt x = 0; x < dst.DX(); ++x)
        {
            // The half is added in double: in float, 0.49999997 + 0.5 would round up to 1.0 and
            // the element would become 1 instead of 0.
            const double v = static_cast<double>(p[x]);
            d[x] = static_cast<D>(truncToInt32(v >= 0 ? v + 0.5 : v - 0.5));
        }
    }
}

// Provides both forms of matcopy for one pair of types, destination first.
#define OSTRA_MATCOPY_PAIR(D, S)                                                                                       \
    template void matcopy<D, S>(matrix<D>&, const matrix<S>&);                                                         \
    template void matcopy<D, S>(matrix<D>&, const matrix<S>&, long, long);
OSTRA_MATCOPY_PAIR(double, double)
OSTRA_MATCOPY_PAIR(double, float)
OSTRA_MATCOPY_PAIR(double, int)
OSTRA_MATCOPY_PAIR(double, unsigned int)
OSTRA_MATCOPY_PAIR(double, short)
OSTRA_MATCOPY_PAIR(double, unsigned short)
OSTRA_MATCOPY_PAIR(double, signed char)
OSTRA_MATCOPY_PAIR(double, unsigned char)
OSTRA_MATCOPY_PAIR(float, int)
OSTRA_MATCOPY_PAIR(float, unsigned int)
OSTRA_MATCOPY_PAIR(float, unsigned short)
OSTRA_MATCOPY_PAIR(int, int)
OSTRA_MATCOPY_PAIR(int, unsigned short)
OSTRA_MATCOPY_PAIR(int, unsigned char)
OSTRA_MATCOPY_PAIR(unsigned int, unsigned int)
OSTRA_MATCOPY_PAIR(unsigned int, unsigned short)
OSTRA_MATCOPY_PAIR(unsigned int, unsigned char)
OSTRA_MATCOPY_PAIR(unsigned short, double)
OSTRA_MATCOPY_PAIR(unsigned short, float)
OSTRA_MATCOPY_PAIR(unsigned short, unsigned long)
OSTRA_MATCOPY_PAIR(unsigned short, int)
OSTRA_MATCOPY_PAIR(unsigned short, unsigned int)
OSTRA_MATCOPY_PAIR(unsigned short, unsigned short)
OSTRA_MATCOPY_PAIR(unsigned short, unsigned char)
OSTRA_MATCOPY_PAIR(short, short)
OSTRA_MATCOPY_PAIR(unsigned char, unsigned char)
#undef OSTRA_MATCOPY_PAIR

template void matcopy_limited(matrix<unsigned short>&, const matrix<double>&, unsigned short, unsigned short);
template void matcopy_limited(matrix<unsigned short>&, const matrix<int>&, unsigned short, unsigned short);

#define OSTRA_MATRCOPY_PAIR(D, S) template void matrcopy<D, S>(matrix<D>&, const matrix<S>&, DRange, DRange);
OSTRA_MATRCOPY_PAIR(unsigned short, unsigned short)
OSTRA_MATRCOPY_PAIR(unsigned short, unsigned int)
OSTRA_MATRCOPY_PAIR(unsigned short, int)
OSTRA_MATRCOPY_PAIR(unsigned short, float)
OSTRA_MATRCOPY_PAIR(unsigned short, double)
OSTRA_MATRCOPY_PAIR(unsigned char, unsigned short)
OSTRA_MATRCOPY_PAIR(unsigned char, unsigned int)
OSTRA_MATRCOPY_PAIR(unsigned char, int)
OSTRA_MATRCOPY_PAIR(unsigned char, float)
OSTRA_MATRCOPY_PAIR(unsigned char, double)
OSTRA_MATRCOPY_PAIR(int, int)
OSTRA_MATRCOPY_PAIR(float, float)
OSTRA_MATRCOPY_PAIR(double, double)
#undef OSTRA_MATRCOPY_PAIR

template void matround(matrix<unsigned short>&, const matrix<float>&);
template void matround(matrix<unsigned short>&, const matrix<double>&);
template void matround(matrix<int>&, const matrix<float>&);
template void matround(matrix<int>&, const matrix<double>&);
} // namespace Ravell
