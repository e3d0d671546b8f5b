#ifndef OSTRAIP_OSTRAMATCOPY_H
#define OSTRAIP_OSTRAMATCOPY_H

#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "OstraIP/OstraMatrix.h"

// The element conversion and the view copy behind matrix assignment and Ravell::matcopy.
// The template is defined here so that every element pair the library offers can be
// instantiated explicitly next to the operations that need it.

namespace Ravell
{
// A value range: lower end first, then upper end.
struct DRange
{
    double min;
    double max;
};

// Truncation toward zero into a signed integer. NaN and values outside the range give the
// lowest value, as the processor's own conversion does, instead of undefined behaviour.
inline int32_t truncToInt32(double v)
{
    // Written as selects so that loops over planes can be vectorised.
    const bool inRange = v > -2147483649.0 && v < 2147483648.0;
    const int32_t t = static_cast<int32_t>(inRange ? v : 0.0);
    return inRange ? t : std::numeric_limits<int32_t>::min();
}

inline int64_t truncToInt64(double v)
{
    if (!(v >= -9223372036854775808.0 && v < 9223372036854775808.0))
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

// Plain conversion: never saturates. Floating point to integer truncates to a 32-bit (64-bit
// for 8-byte targets) signed integer and keeps its low bits; integers wrap to the target width.
template <class D, class S>
inline D convertElement(S v)
{
    if constexpr (std::is_same<D, S>::value)
        return v;
    else if constexpr (std::is_floating_point<S>::value && std::is_integral<D>::value)
    {
        if constexpr (sizeof(D) <= 4)
            return static_cast<D>(truncToInt32(static_cast<double>(v)));
        else
            return static_cast<D>(truncToInt64(static_cast<double>(v)));
    }
    else
        return static_cast<D>(v);
}

template <class D, class S>
void matcopy(matrix<D>& dst, const matrix<S>& src)
{
    if (dst.DX() != src.DX() || dst.DY() != src.DY())
        throw ErrorValue("%s: matrices differ in size: [%ld][%ld] != [%ld][%ld]", "matcopy", dst.DY(), dst.DX(),
                         src.DY(), src.DX());
    if (static_cast<const void*>(dst.m_aoi_memstart) == static_cast<const void*>(src.m_aoi_memstart) &&
        dst.Offs() == src.Offs())
        return;
    const SInt rows = dst.DY();
    const SInt cols = dst.DX();
    for (SInt r = 0; r < rows; ++r)
    {
        D* d = dst[r];
        const S* s = src[r];
        if constexpr (std::is_same<D, S>::value)
        {
            const char* db = reinterpret_cast<const char*>(d);
            const char* sb = reinterpret_cast<const char*>(s);
            const size_t n = static_cast<size_t>(cols) * sizeof(D);
            // Overlapping rows of one frame are copied forward, element by element.
            if (db + n <= sb || sb + n <= db)
            {
                std::memcpy(d, s, n);
                continue;
            }
        }
        for (SInt c = 0; c < cols; ++c)
            d[c] = convertElement<D, S>(s[c]);
    }
}

// Places src with its first element at (rowOffset, colOffset) of dst; what does not fit is left out.
template <class D, class S>
void matcopy(matrix<D>& dst, const matrix<S>& src, long rowOffset, long colOffset);

// Equally sized copy clamping every value into [lo, hi] first (lo is tested first).
template <class D, class S>
void matcopy_limited(matrix<D>& dst, const matrix<S>& src, D lo, D hi);

// Equally sized copy mapping srcRange linearly onto dstRange, clamped to dstRange.
template <class D, class S>
void matrcopy(matrix<D>& dst, const matrix<S>& src, DRange dstRange, DRange srcRange);

// Equally sized copy from floating point, rounding halves away from zero.
template <class D, class S>
void matround(matrix<D>& dst, const matrix<S>& src);
} // namespace Ravell

#endif
