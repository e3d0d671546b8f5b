/*
 * Unpacks rows of 32-bit words holding three 10-bit codes into three 16-bit planes, scaling
 * 0..1023 to 0..65535. unpack chooses the AVX2 or the SSE2 row by a processor flag looked up at
 * start-up. Both handle whole blocks and return how many pixels they did, so the caller must
 * finish the row, for example with unpackPlain. The three versions share one formula and have to
 * be changed together to keep their results equal.
 */
#include "FileIo/Dpx/ZR/Dpx10BitRows.h"

#include <cstring>

#include <immintrin.h>

namespace Kivo
{
namespace Beam
{
namespace Dpx10BitRows
{
// 64 code + floor((63 code + 511) / 1023), the quotient taken as (x + (x >> 10) + 1) >> 10, which is
// exact for x < 65024; the vector rows compute the same in 16-bit lanes.
unsigned short default10(uint32_t code)
{
    // Code 1023 gives x = 64960, quotient (64960 + 63 + 1) >> 10 = 63 and result 65472 + 63 =
    // 65535. Code 512 gives x = 32767, quotient 32 and result 32800.
    const uint32_t x = 63 * code + 511;
    return static_cast<unsigned short>((code << 6) + ((x + (x >> 10) + 1) >> 10));
}

void unpackPlain(const unsigned char* words, bool swap, int s0, int s1, int s2, unsigned short* p0, unsigned short* p1,
                 unsigned short* p2, long pixels)
{
    for (long x = 0; x < pixels; ++x)
    {
        uint32_t v;
        // memcpy because the row may start at an address not aligned for uint32_t.
        std::memcpy(&v, words + 4 * x, 4);
        if (swap)
            v = __builtin_bswap32(v);
        p0[x] = default10((v >> s0) & 0x3FF);
        p1[x] = default10((v >> s1) & 0x3FF);
        p2[x] = default10((v >> s2) & 0x3FF);
    }
}

long unpackSse2(const unsigned char* words, bool swap, int s0, int s1, int s2, unsigned short* p0, unsigned short* p1,
                unsigned short* p2, long pixels)
{
    const __m128i low10 = _mm_set1_epi32(0x3FF);
    // The largest sum in a lane is 65024, for code 1023, so 16 bits just hold it when read as
    // unsigned.
    const __m128i k63 = _mm_set1_epi16(63);
    const __m128i k511 = _mm_set1_epi16(511);
    const __m128i one = _mm_set1_epi16(1);
    // The bit positions are known only at run time, so the shifts take their counts from a
    // register.
    const __m128i sh0 = _mm_cvtsi32_si128(s0);
    const __m128i sh1 = _mm_cvtsi32_si128(s1);
    const __m128i sh2 = _mm_cvtsi32_si128(s2);
    auto load = [swap](const unsigned char* p)
    {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        if (swap)
        {
            // SSE2 has no byte shuffle, so the swap takes two steps: bytes within each 16-bit
            // half, then the halves of each word. 0x11223344 becomes 0x22114433, then 0x44332211.
            v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
            v = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(2, 3, 0, 1)), _MM_SHUFFLE(2, 3, 0, 1));
        }
        return v;
    };
    auto to16 = [&](__m128i codes)
    {
        const __m128i x = _mm_add_epi16(_mm_mullo_epi16(codes, k63), k511);
        // The shifts must be the logical ones: sums above 32767 would count as negative in an
        // arithmetic shift.
        const __m128i q = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 10)), one), 10);
        return _mm_add_epi16(_mm_slli_epi16(codes, 6), q);
    };
    long x = 0;
    // Stops before a partial block, so neither the reads nor the stores pass the end of the row;
    // 21 pixels give 16 done.
    for (; x + 8 <= pixels; x += 8)
    {
        const __m128i a = load(words + 4 * x);
        const __m128i b = load(words + 4 * x + 16);
        // The pack saturates to signed 16 bits, which leaves codes unchanged as they are at most
        // 1023.
        const __m128i c0 =
            _mm_packs_epi32(_mm_and_si128(_mm_srl_epi32(a, sh0), low10), _mm_and_si128(_mm_srl_epi32(b, sh0), low10));
        const __m128i c1 =
            _mm_packs_epi32(_mm_and_si128(_mm_srl_epi32(a, sh1), low10), _mm_and_si128(_mm_srl_epi32(b, sh1), low10));
        const __m128i c2 =
            _mm_packs_epi32(_mm_and_si128(_mm_srl_epi32(a, sh2), low10), _mm_and_si128(_mm_srl_epi32(b, sh2), low10));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p0 + x), to16(c0));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p1 + x), to16(c1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p2 + x), to16(c2));
    }
    return x;
}

namespace
{
// The steps of the SSE2 row on sixteen lanes; plain functions, as lambdas would not take the target.
__attribute__((target("avx2"))) inline __m256i loadWords(const unsigned char* p, bool swap, __m256i byteSwap)
{
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    // byteSwap reverses the four bytes of each word.
    return swap ? _mm256_shuffle_epi8(v, byteSwap) : v;
}

// The codes at one bit position of sixteen words, in pixel order (the packing works per 128-bit
// half, the permutation puts the halves back in order).
__attribute__((target("avx2"))) inline __m256i codesAt(__m256i a, __m256i b, __m128i shift)
{
    const __m256i low10 = _mm256_set1_epi32(0x3FF);
    // Packing gives a0-3, b0-3, a4-7, b4-7.
    const __m256i packed = _mm256_packs_epi32(_mm256_and_si256(_mm256_srl_epi32(a, shift), low10),
                                              _mm256_and_si256(_mm256_srl_epi32(b, shift), low10));
    // Swaps the two middle quarters, giving a0-7, b0-7.
    return _mm256_permute4x64_epi64(packed, _MM_SHUFFLE(3, 1, 2, 0));
}

__attribute__((target("avx2"))) inline __m256i to16(__m256i codes)
{
    const __m256i x = _mm256_add_epi16(_mm256_mullo_epi16(codes, _mm256_set1_epi16(63)), _mm256_set1_epi16(511));
    const __m256i q =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 10)), _mm256_set1_epi16(1)), 10);
    return _mm256_add_epi16(_mm256_slli_epi16(codes, 6), q);
}

// Set during static initialisation. Until then it reads as false, and unpack takes the SSE2 row
// with the same values.
const bool haveAvx2 = __builtin_cpu_supports("avx2");
} // namespace

// Call only where avx2Available is true; elsewhere the instructions are illegal.
__attribute__((target("avx2"))) long unpackAvx2(const unsigned char* words, bool swap, int s0, int s1, int s2,
                                                unsigned short* p0, unsigned short* p1, unsigned short* p2, long pixels)
{
    const __m128i sh0 = _mm_cvtsi32_si128(s0);
    const __m128i sh1 = _mm_cvtsi32_si128(s1);
    const __m128i sh2 = _mm_cvtsi32_si128(s2);
    // The shuffle works per 128-bit half, so the pattern stands there twice with indices 0 to 15.
    const __m256i byteSwap = _mm256_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12, 3, 2, 1, 0, 7, 6, 5,
                                              4, 11, 10, 9, 8, 15, 14, 13, 12);
    long x = 0;
    for (; x + 16 <= pixels; x += 16)
    {
        const __m256i a = loadWords(words + 4 * x, swap, byteSwap);
        const __m256i b = loadWords(words + 4 * x + 32, swap, byteSwap);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p0 + x), to16(codesAt(a, b, sh0)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p1 + x), to16(codesAt(a, b, sh1)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p2 + x), to16(codesAt(a, b, sh2)));
    }
    return x;
}

bool avx2Available()
{
    return haveAvx2;
}

long unpack(const unsigned char* words, bool swap, int s0, int s1, int s2, unsigned short* p0, unsigned short* p1,
            unsigned short* p2, long pixels)
{
    // The count returned depends on the branch: for 40 pixels AVX2 does 32 and SSE2 all 40.
    return haveAvx2 ? unpackAvx2(words, swap, s0, s1, s2, p0, p1, p2, pixels)
                    : unpackSse2(words, swap, s0, s1, s2, p0, p1, p2, pixels);
}
} // namespace Dpx10BitRows
} // namespace Beam
} // namespace Kivo
