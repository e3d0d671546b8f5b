/*
 * Applies eight-phase, 24-tap filters to 16-bit images with SSE2, first along rows and then along
 * columns. Both passes are the same template, which writes its output transposed, so running it
 * twice restores the orientation. The horizontal pass halves the samples to fit signed 16-bit
 * multiplication and the vertical pass doubles the result again. The public filter and size query
 * hand this variant's style and passes to the shared entry code. The print functions are separate
 * helpers for dumping vectors and arrays in hexadecimal.
 */
#include "OstraIP/OstraIPIfc/OstraIPSSE/OstraIPLibSSE_Flt88_24.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "OstraIP/OstraIPIfc/OstraIPFlt88Impl.h"
#include "OstraIP/OstraIPIfc/OstraIPSSE/OstraIPSSEUtil.h"

using namespace OstraIPIfc;
using namespace OstraIPSSE;

// Holds 4096 in each 32-bit lane, a quarter of the 16384 that the shift by 14 divides by. A
// fraction of 0.75 or more therefore moves up to the next integer.
alignas(16) const __m128i SseRound = {0x0000100000001000LL, 0x0000100000001000LL};
alignas(16) const __m128i SseZero = {0, 0};

namespace
{
const Flt88Style kSseStyle = {"\nSSE_GetInputSize0808_24:", false};

// Limits the width to 0 to 100 blanks. A negative count has to be caught before the cast, which
// would turn it into a huge size.
std::string separator(SInt blanks)
{
    if (blanks > 100)
        blanks = 100;
    if (blanks < 0)
        blanks = 0;
    return std::string(size_t(blanks), ' ');
}

// The first value, then for each further one the separator and the value; fmt takes both.
template <class T>
void printValues(const T* values, SInt count, SInt blanks, const char* fmt)
{
    const std::string sep = separator(blanks);
    // The first value is printed unconditionally, so count must be at least 1.
    printf(fmt, "", values[0]);
    for (SInt i = 1; i < count; ++i)
        printf(fmt, sep.c_str(), values[i]);
}

enum class PassKind
{
    Horizontal,
    Vertical
};

// Four source lines at a time; each output phase h of a block of 8 is one 24-tap sum.
template <PassKind K, typename Src, typename Dst>
void flt8824(const Src* InBuffer, UInt InPitch, Dst* OutBuffer, UInt OutPitch, UInt LimitX, UInt LimitY,
             const S16 (*Kernel)[24], SInt DbgLvl)
{
    if (DbgLvl > 0)
    {
        printf("\nSSE_Flt8824:");
        printf("   InBuffer = %p,   InPitch = %lu", static_cast<const void*>(InBuffer), InPitch);
        printf("  OutBuffer = %p,  OutPitch = %lu", static_cast<const void*>(OutBuffer), OutPitch);
        printf("  LimitX = %lu,  LimitY = %lu,  DbgLvl = %ld", LimitX, LimitY, DbgLvl);
    }
    // The aligned load below needs 16-byte alignment, which the caller's tap array does not
    // promise, hence the copy.
    alignas(16) S16 tapCopy[8][24];
    memcpy(tapCopy, Kernel, sizeof(tapCopy));
    __m128i taps[8][3];
    for (int h = 0; h < 8; ++h)
        for (int v = 0; v < 3; ++v)
            taps[h][v] = _mm_load_si128(reinterpret_cast<const __m128i*>(tapCopy[h] + 8 * v));
    const __m128i limit = _mm_set1_epi32(32767);
    // Work proceeds in tiles of 256 source lines by 32 blocks, which limits how many output lines
    // are written in turn. Blocks are independent of each other, so the tile size does not affect
    // the result; it must stay a multiple of 8 for the steps below.
    const UInt tile = 256;
    const char* in = reinterpret_cast<const char*>(InBuffer);
    char* out = reinterpret_cast<char*>(OutBuffer);
    // Lines are handled in fours, so a LimitY that is no multiple of 4 would touch up to three
    // lines more. The shared entry passes multiples of 8, for which nothing is added.
    const UInt rows = roundUp(LimitY, 4);
    const UInt blocks = LimitX / 8;
    for (UInt ty = 0; ty < rows; ty += tile)
    {
        const UInt yEnd = ty + tile < rows ? ty + tile : rows;
        for (UInt tb = 0; tb < blocks; tb += tile / 8)
        {
            const UInt bEnd = tb + tile / 8 < blocks ? tb + tile / 8 : blocks;
            for (UInt r = ty; r < yEnd; r += 4)
            {
                for (UInt b = tb; b < bEnd; ++b)
                {
                    __m128i win[4][3];
                    for (int i = 0; i < 4; ++i)
                    {
                        // Block b reads samples 8b to 8b + 23, and all eight phases use this one
                        // window with different taps. The last block thus reaches 16 samples past
                        // its own 8.
                        const __m128i* w = reinterpret_cast<const __m128i*>(in + (r + i) * InPitch) + b;
                        for (int v = 0; v < 3; ++v)
                        {
                            const __m128i x = _mm_loadu_si128(w + v);
                            // The multiply-add takes signed 16-bit values, so 65535 is halved to
                            // 32767; the lowest bit is dropped.
                            win[i][v] = (K == PassKind::Horizontal) ? _mm_srli_epi16(x, 1) : x;
                        }
                    }
                    for (int h = 0; h < 8; ++h)
                    {
                        __m128i part[4];
                        for (int i = 0; i < 4; ++i)
                            part[i] = _mm_add_epi32(_mm_add_epi32(_mm_madd_epi16(win[i][0], taps[h][0]),
                                                                  _mm_madd_epi16(win[i][1], taps[h][1])),
                                                    _mm_madd_epi16(win[i][2], taps[h][2]));
                        __m128i s = sum4x4(part[0], part[1], part[2], part[3]);
                        Dst* dst = reinterpret_cast<Dst*>(out + (8 * b + h) * OutPitch) + r;
                        if (K == PassKind::Horizontal)
                        {
                            // Floor shift, then signed saturation to 16 bits.
                            s = _mm_srai_epi32(_mm_add_epi32(s, SseRound), 14);
                            store4(dst, _mm_packs_epi32(s, s));
                        }
                        else
                        {
                            // Negative sums are zeroed first, because the logical shift that
                            // follows would turn them into large positive numbers.
                            s = _mm_and_si128(s, _mm_cmpgt_epi32(s, SseZero));
                            s = min_epi32(_mm_srli_epi32(_mm_add_epi32(s, SseRound), 14), limit);
                            // Doubling returns to full scale, so results are even and at most
                            // 65534. With taps summing to 16384, a flat 1000 is halved to 500,
                            // stays 500 through both passes and is stored as 1000.
                            store4(dst, _mm_slli_epi16(_mm_packs_epi32(s, s), 1));
                        }
                    }
                }
            }
        }
    }
}
} // namespace

// Lanes are printed from the lowest upward, as the store puts lane 0 first in memory.
void PrintSse16(__m128i v, SInt blanks)
{
    alignas(16) unsigned short lanes[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), v);
    printValues(lanes, 8, blanks, "%s%4.4hx");
}

void PrintSse32(__m128i v, SInt blanks)
{
    alignas(16) unsigned int lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), v);
    printValues(lanes, 4, blanks, "%s%8.8x");
}

// The values are viewed as unsigned, so -1 appears as its bit pattern ffff.
void PrintArrS16(const S16* values, SInt count, SInt blanks)
{
    printValues(reinterpret_cast<const unsigned short*>(values), count, blanks, "%s%4.4hx");
}

void PrintArrS32(const int* values, SInt count, SInt blanks)
{
    printValues(reinterpret_cast<const unsigned int*>(values), count, blanks, "%s%8.8x");
}

// LimitX counts output samples per row and LimitY source rows; both pitches are in bytes. Results
// are half-scale and may be negative.
void SSE_Flt8824H(const unsigned short* InBuffer, UInt InPitch, short* OutBuffer, UInt OutPitch, UInt LimitX,
                  UInt LimitY, const S16 (*Kernel)[24], SInt DbgLvl)
{
    flt8824<PassKind::Horizontal>(InBuffer, InPitch, OutBuffer, OutPitch, LimitX, LimitY, Kernel, DbgLvl);
}

// Expects the transposed, half-scale lines of the horizontal pass, so LimitX counts output rows
// and LimitY output columns.
void SSE_Flt8824V(const short* InBuffer, UInt InPitch, unsigned short* OutBuffer, UInt OutPitch, UInt LimitX,
                  UInt LimitY, const S16 (*Kernel)[24], SInt DbgLvl)
{
    flt8824<PassKind::Vertical>(InBuffer, InPitch, OutBuffer, OutPitch, LimitX, LimitY, Kernel, DbgLvl);
}

SInt LibSSE_GetInputSize0808_24(UInt OutValidX, UInt OutValidY, UInt& OutMinX, UInt& OutMinY, UInt& TempSize,
                                UInt& InValidX, UInt& InValidY, UInt& InMinX, UInt& InMinY, SInt DbgLvl)
{
    return flt88GetInputSize(kSseStyle, OutValidX, OutValidY, OutMinX, OutMinY, TempSize, InValidX, InValidY, InMinX,
                             InMinY, DbgLvl);
}

// Messages and dump lines without a line end, as this variant has always printed them.
SInt LibSSE_Filter0808_24(unsigned short* InBuffer, UInt InSize, UInt InPitch, UInt InValidX, UInt InValidY,
                          UInt InMaxX, UInt InMaxY, unsigned short* OutBuffer, UInt OutSize, UInt OutPitch,
                          UInt OutMaxX, UInt OutMaxY, UInt OutValidX, UInt OutValidY, void* Temp, UInt TempSize,
                          double (*FilterA)[24], double (*FilterB)[24], bool AltiCode, SInt DbgLvl)
{
    // The template argument makes the shared entry treat Temp as signed 16-bit samples, matching
    // what the two passes exchange.
    return flt88Entry<short>(kSseStyle, SSE_Flt8824H, SSE_Flt8824V, InBuffer, InSize, InPitch, InValidX, InValidY,
                             InMaxX, InMaxY, OutBuffer, OutSize, OutPitch, OutMaxX, OutMaxY, OutValidX, OutValidY, Temp,
                             TempSize, FilterA, FilterB, AltiCode, DbgLvl);
}
