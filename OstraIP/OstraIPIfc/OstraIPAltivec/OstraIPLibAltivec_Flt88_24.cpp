#include "OstraIP/OstraIPIfc/OstraIPAltivec/OstraIPLibAltivec_Flt88_24.h"

#include <cstdint>
#include <cstdio>

#include "OstraIP/Filter/OstraIP_FIR.h"

using namespace OstraIPIfc;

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
} // namespace

SInt LibAltivec_GetInputSize0808_24(UInt OutValidX, UInt OutValidY, UInt& OutMinX, UInt& OutMinY, UInt& TempSize,
                                    UInt& InValidX, UInt& InValidY, UInt& InMinX, UInt& InMinY, SInt DbgLvl)
{
    if (DbgLvl > 0)
    {
        puts("\nGetInputSize0808_24:");
        printf("  OutValidX = %zu,  OutValidY = %zu\n", OutValidX, OutValidY);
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
        printf("  Blk8X/Y = %zu/%zu\n", g.Blk8X, g.Blk8Y);
        printf("  TempX/Y = %zu/%zu\n", g.TempX, OutMinX);
        puts("  GetInputSize0808_24 return values:");
        printf("  OutMinX = %zu,  OutMinY = %zu\n", OutMinX, OutMinY);
        printf("  InValidX = %zu,  InValidY = %zu\n", InValidX, InValidY);
        printf("  InMinX = %zu,  InMinY = %zu\n", InMinX, InMinY);
        printf("  TempSize  = %zu\n", TempSize);
    }
    return 0;
}

void Flt8824(const unsigned short* InBuffer, UInt InPitch, unsigned short* OutBuffer, UInt OutPitch, UInt LimitX,
             UInt LimitY, const S16 (*Kernel)[24], SInt DbgLvl)
{
    if (DbgLvl > 0)
    {
        puts("\nFlt8824:");
        printf("   InBuffer = %p,   InPitch = %zu\n", static_cast<const void*>(InBuffer), InPitch);
        printf("  OutBuffer = %p,  OutPitch = %zu\n", static_cast<void*>(OutBuffer), OutPitch);
        printf("  LimitX = %zu,  LimitY = %zu,  DbgLvl = %ld\n", LimitX, LimitY, DbgLvl);
    }
    const UInt tile = 1024;
    const char* in = reinterpret_cast<const char*>(InBuffer);
    char* out = reinterpret_cast<char*>(OutBuffer);
    const UInt blocks = LimitX / 8;
    for (UInt ty = 0; ty < LimitY; ty += tile)
    {
        const UInt yEnd = ty + tile < LimitY ? ty + tile : LimitY;
        for (UInt tb = 0; tb < blocks; tb += tile / 8)
        {
            const UInt bEnd = tb + tile / 8 < blocks ? tb + tile / 8 : blocks;
            for (UInt r = ty; r < yEnd; ++r)
            {
                const unsigned short* src = reinterpret_cast<const unsigned short*>(in + r * InPitch);
                for (UInt b = tb; b < bEnd; ++b)
                {
                    const unsigned short* w = src + 8 * b;
                    for (int h = 0; h < 8; ++h)
                    {
                        // 32-bit accumulation as in the vector unit (wrapping, not undefined).
                        uint32_t acc = 0;
                        for (int t = 0; t < 24; ++t)
                            acc += uint32_t(int32_t(Kernel[h][t]) * int32_t(w[t] >> 1));
                        const int32_t S = int32_t(acc);
                        unsigned short v;
                        if (S < 0)
                            v = 0;
                        else if (S > 0x1FFFC000)
                            v = 65535;
                        else
                            v = (unsigned short)((S + 4096) >> 13);
                        reinterpret_cast<unsigned short*>(out + (8 * b + h) * OutPitch)[r] = v;
                    }
                }
            }
        }
    }
}

SInt LibAltivec_Filter0808_24(unsigned short* InBuffer, UInt InSize, UInt InPitch, UInt InValidX, UInt InValidY,
                              UInt InMaxX, UInt InMaxY, unsigned short* OutBuffer, UInt OutSize, UInt OutPitch,
                              UInt OutMaxX, UInt OutMaxY, UInt OutValidX, UInt OutValidY, void* Temp,
                              UInt TempSize, double (*FilterA)[24], double (*FilterB)[24], bool AltiCode,
                              SInt DbgLvl)
{
    if (DbgLvl > 0)
    {
        puts("\nFilter0808_24:");
        printf("   InBuffer = %p,     InSize = %zu,   InPitch = %zu\n", static_cast<void*>(InBuffer), InSize,
               InPitch);
        printf("   InValidX = %zu,   InValidY = %zu,    InMaxX = %zu,  InMaxY = %zu\n", InValidX, InValidY, InMaxX,
               InMaxY);
        printf("  OutBuffer = %p,    OutSize = %zu,  OutPitch = %zu\n", static_cast<void*>(OutBuffer), OutSize,
               OutPitch);
        printf("  OutValidX = %zu,  OutValidY = %zu,   OutMaxX = %zu,  OutMaxY = %zu\n", OutValidX, OutValidY,
               OutMaxX, OutMaxY);
        printf("      *Temp = %p,   TempSize = %zu,  AltiCode = %d\n", Temp, TempSize, int((unsigned char)AltiCode));
    }
    if (!aligned16(InBuffer))
        return puts("Filter0808_24: InBuffer not aligned"), -1;
    if (InPitch % 16 != 0)
        return puts("Filter0808_24: InPitch not aligned"), -1;
    if (InValidX > InMaxX)
        return puts("Filter0808_24: InValidX > InMaxX"), -1;
    if (InValidY > InMaxY)
        return puts("Filter0808_24: InValidY > InMaxY"), -1;
    if (InPitch < InValidX)
        return puts("Filter0808_24: InPitch < InValidX"), -1;
    if (InSize < InMaxX + InPitch * (InMaxY - 1))
        return puts("Filter0808_24: InSize invalid"), -1;
    const Geometry0808 g(OutValidX, OutValidY);
    if (DbgLvl > 0)
        printf("  Blk8X/Y = %zu/%zu\n", g.Blk8X, g.Blk8Y);
    if (InValidX < 8 * g.Blk8X + 16)
        return puts("Filter0808_24: InValidX to small"), -1;
    if (InValidY < 8 * g.Blk8Y + 16)
        return puts("Filter0808_24: InValidY to small"), -1;
    if (InMaxY < 8 * g.Blk8Y + 16)
        return puts("Filter0808_24: InMaxY to small"), -1;
    if (DbgLvl > 0)
        printf("  TempX/Y = %zu/%zu,  TempNeed = %zu,  TempSize = %zu\n", g.TempX, 8 * g.Blk8X, g.tempNeed(),
               TempSize);
    if (TempSize < g.tempNeed())
        return puts("Filter0808_24: TempSize to small"), -1;

    S16 tapsH[8][24], tapsV[8][24];
    for (int h = 0; h < 8; ++h)
    {
        if (OstraIP_FIRMapI(FilterA[h], 24, 16384, tapsH[h], 0) != 0)
            return -1;
        if (OstraIP_FIRMapI(FilterB[h], 24, 16384, tapsV[h], 0) != 0)
            return -1;
    }
    unsigned short* tmp = static_cast<unsigned short*>(Temp);
    Flt8824(InBuffer, InPitch, tmp, 2 * g.TempX, 8 * g.Blk8X, 8 * g.Blk8Y + 16, tapsH, DbgLvl);
    Flt8824(tmp, 2 * g.TempX, OutBuffer, OutPitch, 8 * g.Blk8Y, 8 * g.Blk8X, tapsV, DbgLvl);
    return 0;
}
