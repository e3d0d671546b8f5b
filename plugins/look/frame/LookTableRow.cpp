#include "plugins/look/frame/LookTableRow.h"

#include <emmintrin.h>

#include <cstdint>

namespace LookTableRow
{
void lookupPlain(const unsigned short* src, unsigned short* dst, long columns, const unsigned short* lut, int offset)
{
    for (long x = 0; x < columns; ++x)
    {
        // In 64 bits: no offset overflows the difference.
        int64_t d = static_cast<int64_t>(src[x]) - offset;
        d = d < 0 ? 0 : d > 65535 ? 65535 : d;
        dst[x] = lut[d];
    }
}

void lookup(const unsigned short* src, unsigned short* dst, long columns, const unsigned short* lut, int offset)
{
    // Unsigned saturating subtract or add of at most 65535 clamps exactly like the plain loop; a
    // larger offset sends every sample to the same end.
    const int64_t o = offset;
    const unsigned short step = static_cast<unsigned short>(o < -65535 ? 65535 : o < 0 ? -o : o > 65535 ? 65535 : o);
    const __m128i amount = _mm_set1_epi16(static_cast<short>(step));
    const bool lower = o > 0;
    long x = 0;
    for (; x + 8 <= columns; x += 8)
    {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        if (o != 0)
            v = lower ? _mm_subs_epu16(v, amount) : _mm_adds_epu16(v, amount);
        // The loads of the eight entries go straight into the lanes; no gather beats them here.
        __m128i r = _mm_cvtsi32_si128(lut[static_cast<unsigned short>(_mm_extract_epi16(v, 0))]);
        r = _mm_insert_epi16(r, lut[static_cast<unsigned short>(_mm_extract_epi16(v, 1))], 1);
        r = _mm_insert_epi16(r, lut[static_cast<unsigned short>(_mm_extract_epi16(v, 2))], 2);
        r = _mm_insert_epi16(r, lut[static_cast<unsigned short>(_mm_extract_epi16(v, 3))], 3);
        r = _mm_insert_epi16(r, lut[static_cast<unsigned short>(_mm_extract_epi16(v, 4))], 4);
        r = _mm_insert_epi16(r, lut[static_cast<unsigned short>(_mm_extract_epi16(v, 5))], 5);
        r = _mm_insert_epi16(r, lut[static_cast<unsigned short>(_mm_extract_epi16(v, 6))], 6);
        r = _mm_insert_epi16(r, lut[static_cast<unsigned short>(_mm_extract_epi16(v, 7))], 7);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), r);
    }
    lookupPlain(src + x, dst + x, columns - x, lut, offset);
}
} // namespace LookTableRow
