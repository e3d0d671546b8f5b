/*
 * Packs rows of three 16-bit channels into 32-bit words of three 10-bit codes. pack() picks the
 * AVX2 or the SSE2 loop by a processor check made at start-up; both return how many pixels they
 * did and leave the rest to the caller, while packPlain() does a whole row one pixel at a time.
 * The three loops have to yield the same bytes for the same input, so a change to the bit layout
 * or to the meaning of topBits belongs in each.
 */
#include "FileIo/Dpx/Dpx10BitPackRows.h"

#include <cstdint>
#include <cstring>

#include <immintrin.h>

namespace Dpx10BitPackRows
{
void packPlain(unsigned char* block, const unsigned short* r, const unsigned short* g, const unsigned short* b,
               unsigned long pixels, bool topBits, bool swap)
{
    auto code = [topBits](unsigned short v) -> uint32_t
    { return topBits ? static_cast<uint32_t>(v) >> 6 : (v & 0x3FFu); };
    for (unsigned long x = 0; x < pixels; ++x)
    {
        uint32_t word = (code(r[x]) << 22) | (code(g[x]) << 12) | (code(b[x]) << 2);
        if (swap)
            word = __builtin_bswap32(word);
        std::memcpy(block + 4 * x, &word, 4);
    }
}

unsigned long packSse2(unsigned char* block, const unsigned short* r, const unsigned short* g, const unsigned short* b,
                       unsigned long pixels, bool topBits, bool swap)
{
    const __m128i low10 = _mm_set1_epi16(0x3FF);
    const __m128i zero = _mm_setzero_si128();
    unsigned long x = 0;
    // Stops when fewer than eight pixels remain, so no load or store runs past the row; 20 pixels
    // give two rounds and a return value of 16.
    for (; x + 8 <= pixels; x += 8)
    {
        __m128i vr = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r + x));
        __m128i vg = _mm_loadu_si128(reinterpret_cast<const __m128i*>(g + x));
        __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x));
        if (topBits)
        {
            vr = _mm_srli_epi16(vr, 6);
            vg = _mm_srli_epi16(vg, 6);
            vb = _mm_srli_epi16(vb, 6);
        }
        else
        {
            vr = _mm_and_si128(vr, low10);
            vg = _mm_and_si128(vg, low10);
            vb = _mm_and_si128(vb, low10);
        }
        for (int half = 0; half < 2; ++half)
        {
            // Interleaving with zero widens the codes to 32 bits, the lower four pixels first and
            // then the upper four, so the words are stored in pixel order.
            const __m128i r32 = half ? _mm_unpackhi_epi16(vr, zero) : _mm_unpacklo_epi16(vr, zero);
            const __m128i g32 = half ? _mm_unpackhi_epi16(vg, zero) : _mm_unpacklo_epi16(vg, zero);
            const __m128i b32 = half ? _mm_unpackhi_epi16(vb, zero) : _mm_unpacklo_epi16(vb, zero);
            __m128i w =
                _mm_or_si128(_mm_or_si128(_mm_slli_epi32(r32, 22), _mm_slli_epi32(g32, 12)), _mm_slli_epi32(b32, 2));
            if (swap)
            {
                // Bytes within each 16-bit half, then the halves.
                w = _mm_or_si128(_mm_slli_epi16(w, 8), _mm_srli_epi16(w, 8));
                // For example, 0x11223344 is 0x22114433 after the first step and 0x44332211 after
                // this one.
                w = _mm_shufflehi_epi16(_mm_shufflelo_epi16(w, _MM_SHUFFLE(2, 3, 0, 1)), _MM_SHUFFLE(2, 3, 0, 1));
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(block + 4 * (x + 4 * half)), w);
        }
    }
    return x;
}

namespace
{
// Eight pixels' codes (16-bit lanes) into their words; plain functions, as lambdas would not take
// the target.
__attribute__((target("avx2"))) inline __m256i words(__m128i r, __m128i g, __m128i b, bool swap, __m256i byteSwap)
{
    // The widening keeps the eight codes in order across the whole register, so no reordering is
    // needed afterwards.
    const __m256i w = _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(_mm256_cvtepu16_epi32(r), 22),
                                                      _mm256_slli_epi32(_mm256_cvtepu16_epi32(g), 12)),
                                      _mm256_slli_epi32(_mm256_cvtepu16_epi32(b), 2));
    return swap ? _mm256_shuffle_epi8(w, byteSwap) : w;
}

__attribute__((target("avx2"))) inline __m256i codes(const unsigned short* p, bool topBits)
{
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    return topBits ? _mm256_srli_epi16(v, 6) : _mm256_and_si256(v, _mm256_set1_epi16(0x3FF));
}

// Set during static initialisation. A call made before that reads false and takes the SSE2 loop,
// which gives the same words.
const bool haveAvx2 = __builtin_cpu_supports("avx2");
} // namespace

// Runs AVX2 instructions without asking the processor, so a direct caller must check
// avx2Available() first.
__attribute__((target("avx2"))) unsigned long packAvx2(unsigned char* block, const unsigned short* r,
                                                       const unsigned short* g, const unsigned short* b,
                                                       unsigned long pixels, bool topBits, bool swap)
{
    // The byte shuffle works within each 128-bit half, so the same sixteen indices appear twice.
    const __m256i byteSwap = _mm256_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12, 3, 2, 1, 0, 7, 6, 5,
                                              4, 11, 10, 9, 8, 15, 14, 13, 12);
    unsigned long x = 0;
    for (; x + 16 <= pixels; x += 16)
    {
        const __m256i vr = codes(r + x, topBits);
        const __m256i vg = codes(g + x, topBits);
        const __m256i vb = codes(b + x, topBits);
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(block + 4 * x),
            words(_mm256_castsi256_si128(vr), _mm256_castsi256_si128(vg), _mm256_castsi256_si128(vb), swap, byteSwap));
        // The upper eight pixels of the group go 32 bytes on, after eight words of four bytes.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(block + 4 * x + 32),
                            words(_mm256_extracti128_si256(vr, 1), _mm256_extracti128_si256(vg, 1),
                                  _mm256_extracti128_si256(vb, 1), swap, byteSwap));
    }
    return x;
}

bool avx2Available()
{
    return haveAvx2;
}

unsigned long pack(unsigned char* block, const unsigned short* r, const unsigned short* g, const unsigned short* b,
                   unsigned long pixels, bool topBits, bool swap)
{
    return haveAvx2 ? packAvx2(block, r, g, b, pixels, topBits, swap) : packSse2(block, r, g, b, pixels, topBits, swap);
}
} // namespace Dpx10BitPackRows
