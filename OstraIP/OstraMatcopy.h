#ifndef OSTRAIP_OSTRAMATCOPY_H
#define OSTRAIP_OSTRAMATCOPY_H

#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "OstraIP/OstraMatrix.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// One row of the 16-bit <-> float conversions, eight elements per step with SSE2; the rest and
// every other pair go through convertElement. Returns the number of elements done.
template <class D, class S>
inline SInt convertRowFast(D* d, const S* s, SInt cols)
{
#if defined(__SSE2__)
    if constexpr (std::is_same<D, float>::value && std::is_same<S, unsigned short>::value)
    {
        const __m128i zero = _mm_setzero_si128();
        SInt c = 0;
        for (; c + 8 <= cols; c += 8)
        {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + c));
            _mm_storeu_ps(d + c, _mm_cvtepi32_ps(_mm_unpacklo_epi16(v, zero)));
            _mm_storeu_ps(d + c + 4, _mm_cvtepi32_ps(_mm_unpackhi_epi16(v, zero)));
        }
        return c;
    }
    else if constexpr (std::is_same<D, unsigned short>::value && std::is_same<S, float>::value)
    {
        // cvttps gives 0x80000000 for NaN and out-of-range values, as truncToInt32 does; the low
        // 16 bits are kept by sign-extending them and packing with (then inactive) saturation.
        SInt c = 0;
        for (; c + 8 <= cols; c += 8)
        {
            __m128i lo = _mm_cvttps_epi32(_mm_loadu_ps(s + c));
            __m128i hi = _mm_cvttps_epi32(_mm_loadu_ps(s + c + 4));
            lo = _mm_srai_epi32(_mm_slli_epi32(lo, 16), 16);
            hi = _mm_srai_epi32(_mm_slli_epi32(hi, 16), 16);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + c), _mm_packs_epi32(lo, hi));
        }
        return c;
    }
    else
#endif
    {
        (void)d;
        (void)s;
        (void)cols;
        return 0;
    }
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
        for (SInt c = convertRowFast<D, S>(d, s, cols); c < cols; ++c)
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
