/*
 * Shrinks a 16-bit plane to three quarters in both directions with 16-tap filters. The size query
 * tells the caller how much input, output and temporary room a wanted output size needs; the entry
 * point checks its arguments against the same geometry and runs one pass function twice. The pass
 * filters along lines and writes its result transposed, so the first run resamples x into Temp and
 * the second resamples y and restores the orientation.
 */
#include "OstraIP/OstraIPIfc/OstraIPAltivec/OstraIPLibAltivec_ds43.h"

#include <cstdio>

#include "OstraIP/OstraIPIfc/OstraIPAltivec/OstraIPAltivecPass24.h"
#include "OstraIP/OstraIPIfc/OstraIPDs16Impl.h"

using namespace OstraIPIfc;


SInt LibAltivec_GetInputSize0403_16(UInt OutValidX, UInt OutValidY, UInt& OutMinX, UInt& OutMinY, UInt& TempSize,
                                    UInt& InValidX, UInt& InValidY, UInt& InMinX, UInt& InMinY, SInt DbgLvl)
{
    if (DbgLvl > 0)
    {
        puts("\nLibAltivecGetInputSize0403_16:");
        printf("  OutValidX = %zu,  OutValidY = %zu\n", OutValidX, OutValidY);
    }
    if (OutValidX == 0)
    {
        puts("LibAltivec_GetInputSize0403_16: OutValidX < 1");
        return -1;
    }
    if (OutValidY == 0)
    {
        puts("LibAltivec_GetInputSize0403_16: OutValidY < 1");
        return -1;
    }
    // Sizes come in whole blocks of 8 input to 6 output samples: OutValidX = 10 needs 2 blocks, so
    // OutMinX = 12 and InValidX = 2 * 8 + 14 = 30.
    const Ds16Geometry g(false, OutValidX, OutValidY);
    if (DbgLvl > 0)
        printf("  Blk8X/Y = %zu/%zu\n", g.Blk8X, g.Blk8Y);
    OutMinX = g.OutMinX;
    OutMinY = g.OutMinY;
    InValidX = g.InValidX;
    InValidY = g.InValidY;
    InMinX = g.InMinX;
    InMinY = g.InMinY;
    TempSize = g.tempNeed();
    if (DbgLvl > 0)
    {
        puts("  GetInputSize return values:");
        printf("  OutMinX = %zu,  OutMinY = %zu\n", OutMinX, OutMinY);
        printf("  InValidX = %zu,  InValidY = %zu\n", InValidX, InValidY);
        printf("  InMinX = %zu,  InMinY = %zu\n", InMinX, InMinY);
        printf("  TempX = %zu,  TempY = %zu,  TempSize  = %zu\n", g.TempX, g.TempY, TempSize);
    }
    return 0;
}

// Pitches are in bytes, LimitX in samples and LimitY in lines. A line must hold LimitX + 14
// readable samples, as the last window of the last block starts at offset 6 and spans 16.
void DwnSmplS(const unsigned short* InBuffer, UInt InPitch, unsigned short* OutBuffer, UInt OutPitch, UInt LimitX,
              UInt LimitY, const S16 (*Kernel)[16], SInt DbgLvl)
{
    if (DbgLvl > 0)
    {
        puts("\nDwnSmplS:");
        printf("   InBuffer = %p ,  InPitch = %zu\n", static_cast<const void*>(InBuffer), InPitch);
        printf("  OutBuffer = %p,  OutPitch = %zu\n", static_cast<void*>(OutBuffer), OutPitch);
        printf("  LimitX = %zu,  LimitY = %zu,  DbgLvl = %ld\n", LimitX, LimitY, DbgLvl);
        for (long k = 0; k < 3; ++k)
        {
            printf("  Kernel%ld = [", k);
            for (int t = 0; t < 16; ++t)
                printf(t < 15 ? "%d, " : "%d]\n", int(Kernel[k][t]));
        }
    }
    // Window starts inside a block of 8; offsets 3 and 7 are skipped, which turns 4 samples into
    // 3.
    static const int kOffs[6] = {0, 1, 2, 4, 5, 6};
    const char* in = reinterpret_cast<const char*>(InBuffer);
    char* out = reinterpret_cast<char*>(OutBuffer);
    forEachBlock(LimitY, LimitX / 8, 1024, 1,
                 [&](UInt r, UInt b)
                 {
                     const unsigned short* src = reinterpret_cast<const unsigned short*>(in + r * InPitch);
                     for (int j = 0; j < 6; ++j)
                     {
                         // Outputs j and j + 3 share a tap set because their windows lie exactly 4
                         // samples apart.
                         const S16* tap = Kernel[j % 3];
                         const unsigned short* w = src + 8 * b + kOffs[j];
                         long long S = 0;
                         // Halving brings each sample to 0..32767, the positive range of a signed
                         // 16-bit value.
                         for (int t = 0; t < 16; ++t)
                             S += (long long)tap[t] * (long long)(w[t] >> 1);
                         reinterpret_cast<unsigned short*>(out + (6 * b + j) * OutPitch)[r] =
                             OstraIPAltivec::limitSum(S, 4096);
                     }
                     return true;
                 });
}

SInt LibAltivec_Downsample0403_16(unsigned short* InBuffer, UInt InSize, UInt InPitch, UInt InValidX, UInt InValidY,
                                  UInt InMaxX, UInt InMaxY, unsigned short* OutBuffer, UInt OutSize, UInt OutPitch,
                                  UInt OutMaxX, UInt OutMaxY, UInt OutValidX, UInt OutValidY, void* Temp, UInt TempSize,
                                  double (*FilterA)[16], double (*FilterB)[16], bool AltiCode, SInt DbgLvl)
{
    if (DbgLvl > 0)
    {
        puts("\nDownsample0403:");
        ds16DumpArgs(InBuffer, InSize, InPitch, InValidX, InValidY, InMaxX, InMaxY, OutBuffer, OutSize, OutPitch,
                     OutMaxX, OutMaxY, OutValidX, OutValidY, Temp, TempSize, AltiCode);
    }
    const Ds16Geometry g(false, OutValidX, OutValidY);
    if (ds16CheckArgs(g, InBuffer, InSize, InPitch, InValidX, InValidY, InMaxX, InMaxY, TempSize, DbgLvl) != 0)
        return -1;

    // This variant lets the mapping trace at its own debug level.
    S16 tapsH[3][16], tapsV[3][16];
    // A negative DbgLvl is turned into 0 first, since as UInt it would become a huge level.
    if (!mapBanks(FilterA, FilterB, tapsH, tapsV, UInt(DbgLvl > 0 ? DbgLvl : 0)))
        return -1;

    unsigned short* tmp = static_cast<unsigned short*>(Temp);
    // The 14 extra lines give the second pass the samples its 16-tap windows need beyond 8 *
    // Blk8Y.
    DwnSmplS(InBuffer, InPitch, tmp, 2 * g.TempX, 8 * g.Blk8X, 8 * g.Blk8Y + 14, tapsH, DbgLvl);
    // Reads what the first call left in Temp, so the order is fixed. Whole blocks are written, 6 *
    // Blk8X by 6 * Blk8Y samples, even if OutValidX or OutValidY is smaller.
    DwnSmplS(tmp, 2 * g.TempX, OutBuffer, OutPitch, 8 * g.Blk8Y, 6 * g.Blk8X, tapsV, DbgLvl);
    return 0;
}
