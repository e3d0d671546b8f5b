#ifndef OSTRAIP_OSTRAIPIFC_OSTRAIPSSE_OSTRAIPSSEMAT_H
#define OSTRAIP_OSTRAIPIFC_OSTRAIPSSE_OSTRAIPSSEMAT_H

// Helpers of the SSE2 shading and offset kernels. Internal header.

#include <emmintrin.h>

namespace OstraIPSSE
{
// Sets round-to-nearest for the kernel's lifetime and gives the caller's mode back afterwards.
class RoundNearestScope
{
public:
    RoundNearestScope() : m_saved(_mm_getcsr()) { _mm_setcsr(m_saved & ~0x6000u); }
    ~RoundNearestScope() { _mm_setcsr(m_saved); }
    RoundNearestScope(const RoundNearestScope&) = delete;
    RoundNearestScope& operator=(const RoundNearestScope&) = delete;

private:
    unsigned int m_saved;
};

inline __m128 lo4(__m128i v8)
{
    return _mm_cvtepi32_ps(_mm_unpacklo_epi16(v8, _mm_setzero_si128()));
}
inline __m128 hi4(__m128i v8)
{
    return _mm_cvtepi32_ps(_mm_unpackhi_epi16(v8, _mm_setzero_si128()));
}

// Clamps to 0..65535 (NaN gives 0), rounds with the current mode and packs 2x4 values into 8 samples.
inline __m128i toU16(__m128 a, __m128 b)
{
    const __m128 zero = _mm_setzero_ps();
    const __m128 top = _mm_set1_ps(65535.0f);
    const __m128i ia = _mm_cvtps_epi32(_mm_min_ps(_mm_max_ps(a, zero), top));
    const __m128i ib = _mm_cvtps_epi32(_mm_min_ps(_mm_max_ps(b, zero), top));
    const __m128i bias = _mm_set1_epi32(32768);
    const __m128i p = _mm_packs_epi32(_mm_sub_epi32(ia, bias), _mm_sub_epi32(ib, bias));
    return _mm_xor_si128(p, _mm_set1_epi16(short(0x8000)));
}
// Samples of a chunk's n8 results that may be copied out at x0 without reaching OutWritableX.
inline unsigned long writableCount(unsigned long x0, unsigned long n8, unsigned long outWritableX)
{
    if (x0 + n8 <= outWritableX)
        return n8;
    return outWritableX > x0 ? outWritableX - x0 : 0;
}
} // namespace OstraIPSSE

#endif
