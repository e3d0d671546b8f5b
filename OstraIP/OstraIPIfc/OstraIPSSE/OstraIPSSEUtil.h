#ifndef OSTRAIP_OSTRAIPIFC_OSTRAIPSSE_OSTRAIPSSEUTIL_H
#define OSTRAIP_OSTRAIPIFC_OSTRAIPSSE_OSTRAIPSSEUTIL_H

// Small SSE2 building blocks shared by the SSE2 kernels (SSE2 lacks 32-bit min/max).

#include <emmintrin.h>

namespace OstraIPSSE
{
// Lane i of the result is the sum of the four 32-bit lanes of argument i.
inline __m128i sum4x4(__m128i a, __m128i b, __m128i c, __m128i d)
{
    const __m128i ab = _mm_add_epi32(_mm_unpacklo_epi32(a, b), _mm_unpackhi_epi32(a, b));
    const __m128i cd = _mm_add_epi32(_mm_unpacklo_epi32(c, d), _mm_unpackhi_epi32(c, d));
    return _mm_add_epi32(_mm_unpacklo_epi64(ab, cd), _mm_unpackhi_epi64(ab, cd));
}

inline __m128i max0_epi32(__m128i x)
{
    return _mm_and_si128(x, _mm_cmpgt_epi32(x, _mm_setzero_si128()));
}

inline __m128i min_epi32(__m128i x, __m128i limit)
{
    const __m128i gt = _mm_cmpgt_epi32(x, limit);
    return _mm_or_si128(_mm_and_si128(gt, limit), _mm_andnot_si128(gt, x));
}

// Packs four 32-bit values in 0..65535 into the low four 16-bit lanes.
inline __m128i packu16(__m128i x)
{
    const __m128i bias = _mm_set1_epi32(32768);
    const __m128i p = _mm_packs_epi32(_mm_sub_epi32(x, bias), _mm_sub_epi32(x, bias));
    return _mm_xor_si128(p, _mm_set1_epi16(short(0x8000)));
}

inline void store4(unsigned short* dst, __m128i v)
{
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst), v);
}
inline void store4(short* dst, __m128i v)
{
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst), v);
}
} // namespace OstraIPSSE

#endif
