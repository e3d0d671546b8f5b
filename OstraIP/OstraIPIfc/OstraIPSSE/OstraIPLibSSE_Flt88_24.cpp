#include "OstraIP/OstraIPIfc/OstraIPSSE/OstraIPLibSSE_Flt88_24.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "OstraIP/Filter/OstraIP_FIR.h"
#include "OstraIP/OstraIPIfc/OstraIPSSE/OstraIPSSEUtil.h"

using namespace OstraIPIfc;
using namespace OstraIPSSE;

alignas(16) const __m128i SseRound = {0x0000100000001000LL, 0x0000100000001000LL};
alignas(16) const __m128i SseZero = {0, 0};

namespace
{
struct Geometry0808
{
    UInt Blk8X, Blk8Y, TempX;
    Geometry0808(UInt outValidX, UInt outValidY)
        : Blk8X(ceilDiv(outValidX, 8)), Blk8Y(ceilDiv(outValidY, 8)), TempX(roundDown(8 * Blk8Y + 16 + 23, 16))
    {
    }
    UInt tempNeed() const { return 2 * TempX * 8 * Blk8X; }
};

std::string separator(SInt blanks)
{
    if (blanks > 100)
        blanks = 100;
    if (blanks < 0)
        blanks = 0;
    return std::string(size_t(blanks), ' ');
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
    alignas(16) S16 tapCopy[8][24];
    memcpy(tapCopy, Kernel, sizeof(tapCopy));
    __m128i taps[8][3];
    for (int h = 0; h < 8; ++h)
        for (int v = 0; v < 3; ++v)
            taps[h][v] = _mm_load_si128(reinterpret_cast<const __m128i*>(tapCopy[h] + 8 * v));
    const __m128i limit = _mm_set1_epi32(32767);
    const UInt tile = 256;
    const char* in = reinterpret_cast<const char*>(InBuffer);
    char* out = reinterpret_cast<char*>(OutBuffer);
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
                        const __m128i* w = reinterpret_cast<const __m128i*>(in + (r + i) * InPitch) + b;
                        for (int v = 0; v < 3; ++v)
                        {
                            const __m128i x = _mm_loadu_si128(w + v);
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
                            s = _mm_and_si128(s, _mm_cmpgt_epi32(s, SseZero));
                            s = min_epi32(_mm_srli_epi32(_mm_add_epi32(s, SseRound), 14), limit);
                            store4(dst, _mm_slli_epi16(_mm_packs_epi32(s, s), 1));
                        }
                    }
                }
            }
        }
    }
}
} // namespace

void PrintSse16(__m128i v, SInt blanks)
{
    alignas(16) unsigned short lanes[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), v);
    const std::string sep = separator(blanks);
    for (int i = 0; i < 8; ++i)
        printf("%s%4.4hx", i ? sep.c_str() : "", lanes[i]);
}

void PrintSse32(__m128i v, SInt blanks)
{
    alignas(16) unsigned int lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), v);
    const std::string sep = separator(blanks);
    for (int i = 0; i < 4; ++i)
        printf("%s%8.8x", i ? sep.c_str() : "", lanes[i]);
}

void PrintArrS16(const S16* values, SInt count, SInt blanks)
{
    const std::string sep = separator(blanks);
    printf("%4.4hx", (unsigned short)values[0]);
    for (SInt i = 1; i < count; ++i)
        printf("%s%4.4hx", sep.c_str(), (unsigned short)values[i]);
}

void PrintArrS32(const int* values, SInt count, SInt blanks)
{
    const std::string sep = separator(blanks);
    printf("%8.8x", (unsigned)values[0]);
    for (SInt i = 1; i < count; ++i)
        printf("%s%8.8x", sep.c_str(), (unsigned)values[i]);
}

void SSE_Flt8824H(const unsigned short* InBuffer, UInt InPitch, short* OutBuffer, UInt OutPitch, UInt LimitX,
                  UInt LimitY, const S16 (*Kernel)[24], SInt DbgLvl)
{
    flt8824<PassKind::Horizontal>(InBuffer, InPitch, OutBuffer, OutPitch, LimitX, LimitY, Kernel, DbgLvl);
}

void SSE_Flt8824V(const short* InBuffer, UInt InPitch, unsigned short* OutBuffer, UInt OutPitch, UInt LimitX,
                  UInt LimitY, const S16 (*Kernel)[24], SInt DbgLvl)
{
    flt8824<PassKind::Vertical>(InBuffer, InPitch, OutBuffer, OutPitch, LimitX, LimitY, Kernel, DbgLvl);
}

SInt LibSSE_GetInputSize0808_24(UInt OutValidX, UInt OutValidY, UInt& OutMinX, UInt& OutMinY, UInt& TempSize,
                                UInt& InValidX, UInt& InValidY, UInt& InMinX, UInt& InMinY, SInt DbgLvl)
{
    if (DbgLvl > 0)
    {
        printf("\nSSE_GetInputSize0808_24:");
        printf("  OutValidX = %lu,  OutValidY = %lu", OutValidX, OutValidY);
    }
    if (OutValidX == 0)
        return puts("GetInputSize0808_24: OutValidX < 1"), -1;
    if (OutValidY == 0)
        return puts("GetInputSize0808_24: OutValidY < 1"), -1;
    const Geometry0808 g(OutValidX, OutValidY);
    OutMinX = 8 * g.Blk8X;
    OutMinY = 8 * g.Blk8Y;
    InValidX = 8 * g.Blk8X + 16;
    InValidY = 8 * g.Blk8Y + 16;
    InMinX = InValidX + 8;
    InMinY = InValidY;
    TempSize = g.tempNeed();
    if (DbgLvl > 0)
    {
        printf("  Blk8X/Y = %lu/%lu", g.Blk8X, g.Blk8Y);
        printf("  TempX/Y = %lu/%lu", g.TempX, OutMinX);
        printf("  GetInputSize0808_24 return values:");
        printf("  OutMinX = %lu,  OutMinY = %lu", OutMinX, OutMinY);
        printf("  InValidX = %lu,  InValidY = %lu", InValidX, InValidY);
        printf("  InMinX = %lu,  InMinY = %lu", InMinX, InMinY);
        printf("  TempSize  = %lu", TempSize);
    }
    return 0;
}

SInt LibSSE_Filter0808_24(unsigned short* InBuffer, UInt InSize, UInt InPitch, UInt InValidX, UInt InValidY,
                          UInt InMaxX, UInt InMaxY, unsigned short* OutBuffer, UInt OutSize, UInt OutPitch,
                          UInt OutMaxX, UInt OutMaxY, UInt OutValidX, UInt OutValidY, void* Temp, UInt TempSize,
                          double (*FilterA)[24], double (*FilterB)[24], bool AltiCode, SInt DbgLvl)
{
    if (DbgLvl > 0)
    {
        printf("\nFilter0808_24:");
        printf("   InBuffer = %p,     InSize = %lu,   InPitch = %lu", static_cast<void*>(InBuffer), InSize, InPitch);
        printf("   InValidX = %lu,   InValidY = %lu,    InMaxX = %lu,  InMaxY = %lu", InValidX, InValidY, InMaxX,
               InMaxY);
        printf("  OutBuffer = %p,    OutSize = %lu,  OutPitch = %lu", static_cast<void*>(OutBuffer), OutSize,
               OutPitch);
        printf("  OutValidX = %lu,  OutValidY = %lu,   OutMaxX = %lu,  OutMaxY = %lu", OutValidX, OutValidY, OutMaxX,
               OutMaxY);
        printf("      *Temp = %p,   TempSize = %lu,  AltiCode = %ld", Temp, TempSize, long((unsigned char)AltiCode));
    }
    // Messages without a line end, as this variant has always printed them.
    if (!aligned16(InBuffer))
        return printf("Filter0808_24: InBuffer not aligned"), -1;
    if (InPitch % 16 != 0)
        return printf("Filter0808_24: InPitch not aligned"), -1;
    if (InValidX > InMaxX)
        return printf("Filter0808_24: InValidX > InMaxX"), -1;
    if (InValidY > InMaxY)
        return printf("Filter0808_24: InValidY > InMaxY"), -1;
    if (InPitch < InValidX)
        return printf("Filter0808_24: InPitch < InValidX"), -1;
    if (InSize < InMaxX + InPitch * (InMaxY - 1))
        return printf("Filter0808_24: InSize invalid"), -1;
    const Geometry0808 g(OutValidX, OutValidY);
    if (DbgLvl > 0)
        printf("  Blk8X/Y = %lu/%lu", g.Blk8X, g.Blk8Y);
    if (InValidX < 8 * g.Blk8X + 16)
        return printf("Filter0808_24: InValidX to small"), -1;
    if (InValidY < 8 * g.Blk8Y + 16)
        return printf("Filter0808_24: InValidY to small"), -1;
    if (InMaxY < 8 * g.Blk8Y + 16)
        return printf("Filter0808_24: InMaxY to small"), -1;
    if (DbgLvl > 0)
        printf("  TempX/Y = %lu/%lu,  TempNeed = %lu,  TempSize = %lu", g.TempX, 8 * g.Blk8X, g.tempNeed(), TempSize);
    if (TempSize < g.tempNeed())
        return printf("Filter0808_24: TempSize to small"), -1;

    S16 tapsH[8][24], tapsV[8][24];
    for (int h = 0; h < 8; ++h)
    {
        if (OstraIP_FIRMapI(FilterA[h], 24, 16384, tapsH[h], 0) != 0)
            return -1;
        if (OstraIP_FIRMapI(FilterB[h], 24, 16384, tapsV[h], 0) != 0)
            return -1;
    }
    short* tmp = static_cast<short*>(Temp);
    SSE_Flt8824H(InBuffer, InPitch, tmp, 2 * g.TempX, 8 * g.Blk8X, 8 * g.Blk8Y + 16, tapsH, DbgLvl);
    SSE_Flt8824V(tmp, 2 * g.TempX, OutBuffer, OutPitch, 8 * g.Blk8Y, 8 * g.Blk8X, tapsV, DbgLvl);
    return 0;
}
