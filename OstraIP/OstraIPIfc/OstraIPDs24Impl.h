/*
 * Works out buffer sizes for 24-tap down-sampling and runs the two filter passes over checked
 * arguments. A kernel supplies a Ds24Config with its variant and pass function; ds24GetInputSize
 * and ds24Entry both build a Ds24Geometry from it, so the sizes reported and the sizes required
 * come from one rule. The natural order is to query, allocate, then call the entry point with a
 * Temp of the reported size. No state is kept between calls.
 */
#ifndef OSTRAIP_OSTRAIPIFC_OSTRAIPDS24IMPL_H
#define OSTRAIP_OSTRAIPIFC_OSTRAIPDS24IMPL_H

// Shared body of the 24-tap 4:3 and 8:3 down-sampling kernels (scalar and SSE2 variants):
// geometry of each variant, the size query and the checked entry point. Internal header.

#include <cstdio>

#include "OstraIP/OstraIPIfc/OstraIPKernelChecks.h"

namespace OstraIPIfc
{
// Pitches are bytes. ds24Entry relies on the pass swapping lines and columns, as it calls the same
// function for both directions.
typedef void (*Ds24PassFn)(const unsigned short* InBuffer, UInt InPitch, unsigned short* OutBuffer, UInt OutPitch,
                           UInt LimitX, UInt LimitY, const S16 (*Kernel)[24], SInt DbgLvl);

// The scalar and SSE members of a ratio share block counts and valid input sizes and differ only
// in padding.
enum Ds24Variant
{
    Ds43Scalar,
    Ds43SSE,
    Ds83Scalar,
    Ds83SSE
};

// Derived from the variant and the wanted output size alone. TempSize is in bytes, the other sizes
// in blocks, samples or lines. InValid sizes are what the filters need, InMin sizes add the
// variant's padding.
struct Ds24Geometry
{
    UInt Blk8X, Blk8Y, OutMinX, OutMinY, InValidX, InValidY, InMinX, InMinY, TempSize, TempX, TempY;

    Ds24Geometry(Ds24Variant v, UInt outValidX, UInt outValidY)
    {
        const bool is43 = (v == Ds43Scalar || v == Ds43SSE);
        const UInt n = is43 ? 6 : 3;
        // 4:3 with outValidX = 10: ceilDiv(10, 6) = 2 blocks, InValidX = 38, and the scalar case
        // rounds 38 + 8 up to InMinX = 48.
        Blk8X = ceilDiv(outValidX, n);
        Blk8Y = ceilDiv(outValidY, n);
        InValidX = 8 * Blk8X + 22;
        InValidY = 8 * Blk8Y + 22;
        OutMinY = n * Blk8Y;
        switch (v)
        {
            case Ds43Scalar:
                OutMinX = 6 * Blk8X;
                InMinX = roundUp(InValidX + 8, 16);
                InMinY = roundUp(InValidY, 2);
                // Equals tempNeed() in this case, as InValidY + 8 is 8 * Blk8Y + 30, the value
                // TempX is rounded from.
                TempSize = 2 * OutMinX * roundUp(InValidY + 8, 16);
                TempX = roundUp(8 * Blk8Y + 30, 16);
                TempY = 6 * Blk8X;
                break;
            case Ds43SSE:
                OutMinX = roundUp(6 * Blk8X, 4);
                InMinX = roundUp(InValidX + 8, 64);
                InMinY = roundUp(InValidY, 4);
                // Can exceed tempNeed(): for Blk8Y = 5 this rounds 70 up to 128, while TempX
                // rounds 62 up to 64.
                TempSize = 2 * OutMinX * roundUp(InValidY + 8, 64);
                TempX = roundUp(8 * Blk8Y + 22, 64);
                TempY = roundUp(6 * Blk8X, 4);
                break;
            case Ds83Scalar:
                OutMinX = roundUp(3 * Blk8X, 2);
                InMinX = roundUp(InValidX + 8, 16);
                InMinY = roundUp(InValidY, 4);
                TempSize = 2 * OutMinX * roundUp(InValidY + 8, 16);
                TempX = roundUp(8 * Blk8Y + 30, 16);
                TempY = roundUp(3 * Blk8X, 2);
                break;
            // Shares the default branch, so the fields are set whatever value v has.
            case Ds83SSE:
            default:
                OutMinX = roundUp(3 * Blk8X, 4);
                InMinX = roundUp(InValidX, 8);
                InMinY = roundUp(InValidY, 4);
                TempSize = 2 * OutMinX * roundUp(InValidY, 8);
                TempX = roundUp(8 * Blk8Y + 22, 8);
                TempY = roundUp(3 * Blk8X, 4);
                break;
        }
    }
    // Bytes for TempX samples on each of TempY lines. Temp is transposed, so a Temp line holds one
    // output column.
    UInt tempNeed() const { return 2 * TempX * TempY; }
};

// The variant must be paired with a pass of the same ratio, since the geometry sizes the buffers
// that the pass writes.
struct Ds24Config
{
    Ds24Variant variant;
    const char* queryName; // header of the size query's dump
    const char* queryErr;  // prefix of the size query's messages
    const char* entryName; // "Downsample0403_24" or "Downsample0803_24"
    UInt inMaxYExtra;      // check 9 bound: 8*Blk8Y + this
    bool printNegative;    // the 4:3 SSE2 dump also prints for a negative level
    bool printAltiCode;
    Ds24PassFn pass;
};

// With printNegative set, only level 0 is silent; block counts and TempX/Y still need a level
// above 0.
inline bool ds24Dump(const Ds24Config& c, SInt dbg)
{
    return dbg > 0 || (c.printNegative && dbg < 0);
}

inline SInt ds24GetInputSize(const Ds24Config& c, UInt OutValidX, UInt OutValidY, UInt& OutMinX, UInt& OutMinY,
                             UInt& TempSize, UInt& InValidX, UInt& InValidY, UInt& InMinX, UInt& InMinY, SInt DbgLvl)
{
    const bool dump = ds24Dump(c, DbgLvl);
    if (dump)
    {
        printf("\n%s:\n", c.queryName);
        printf("  OutValidX = %lu,  OutValidY = %lu\n", OutValidX, OutValidY);
    }
    // Returns before any reference is assigned, so the caller's variables keep their old values.
    if (OutValidX == 0)
    {
        printf("%s: OutValidX < 1\n", c.queryErr);
        return -1;
    }
    if (OutValidY == 0)
    {
        printf("%s: OutValidY < 1\n", c.queryErr);
        return -1;
    }
    const Ds24Geometry g(c.variant, OutValidX, OutValidY);
    if (DbgLvl > 0)
        printf("  Blk8X/Y = %lu/%lu\n", g.Blk8X, g.Blk8Y);
    OutMinX = g.OutMinX;
    OutMinY = g.OutMinY;
    TempSize = g.TempSize;
    InValidX = g.InValidX;
    InValidY = g.InValidY;
    InMinX = g.InMinX;
    InMinY = g.InMinY;
    if (dump)
    {
        if (DbgLvl > 0 && (c.variant == Ds83Scalar || c.variant == Ds83SSE))
            printf("  TempX/Y = %lu/%lu\n", g.TempX, g.TempY);
        printf("  OutMinX = %lu,  OutMinY = %lu\n", OutMinX, OutMinY);
        printf("  InValidX = %lu,  InValidY = %lu\n", InValidX, InValidY);
        printf("  InMinX = %lu,  InMinY = %lu\n", InMinX, InMinY);
        printf("  TempSize = %lu\n", TempSize);
    }
    return 0;
}

// Each failure returns -1 before the first pass starts, so no filtered sample has been written to
// Temp or OutBuffer by then.
inline SInt ds24Entry(const Ds24Config& c, unsigned short* InBuffer, UInt InSize, UInt InPitch, UInt InValidX,
                      UInt InValidY, UInt InMaxX, UInt InMaxY, unsigned short* OutBuffer, UInt OutSize, UInt OutPitch,
                      UInt OutMaxX, UInt OutMaxY, UInt OutValidX, UInt OutValidY, void* Temp, UInt TempSize,
                      double (*FilterA)[24], double (*FilterB)[24], bool AltiCode, SInt DbgLvl)
{
    const bool dump = ds24Dump(c, DbgLvl);
    const char* n = c.entryName;
    if (dump)
    {
        printf("\n%s:\n", n);
        printf("   InBuffer = %p,     InSize = %lu,   InPitch = %lu\n", static_cast<void*>(InBuffer), InSize, InPitch);
        printf("   InValidX = %lu,   InValidY = %lu,    InMaxX = %lu,  InMaxY = %lu\n", InValidX, InValidY, InMaxX,
               InMaxY);
        printf("  OutBuffer = %p,    OutSize = %lu,  OutPitch = %lu\n", static_cast<void*>(OutBuffer), OutSize,
               OutPitch);
        printf("  OutValidX = %lu,  OutValidY = %lu,   OutMaxX = %lu,  OutMaxY = %lu\n", OutValidX, OutValidY, OutMaxX,
               OutMaxY);
        if (c.printAltiCode)
            printf("      *Temp = %p,   TempSize = %lu,  AltiCode = %d\n", Temp, TempSize,
                   int((unsigned char)AltiCode));
        else
            printf("      *Temp = %p,   TempSize = %lu\n", Temp, TempSize);
    }
    const KernelMsg msg = {n, true};
    if (checkInputBuffer(msg, InBuffer, InSize, InPitch, InValidX, InValidY, InMaxX, InMaxY) != 0)
        return -1;

    const Ds24Geometry g(c.variant, OutValidX, OutValidY);
    if (DbgLvl > 0)
        printf("  Blk8X/Y = %lu/%lu\n", g.Blk8X, g.Blk8Y);
    // An inMaxYExtra of 22 with Blk8Y = 2 makes the InMaxY bound 16 + 22 = 38 lines.
    if (checkInputBlocks(msg, InValidX, InValidY, InMaxY, 8 * g.Blk8X + 22, 8 * g.Blk8Y + 22,
                         8 * g.Blk8Y + c.inMaxYExtra) != 0)
        return -1;
    if (DbgLvl > 0)
        printf("  TempX/Y = %lu/%lu,  TempNeed = %lu,  TempSize = %lu\n", g.TempX, g.TempY, g.tempNeed(), TempSize);
    // Must precede the passes, which write to Temp without being told its size.
    if (checkTemp(msg, TempSize, g.tempNeed()) != 0)
        return -1;

    S16 tapsA[3][24], tapsB[3][24];
    if (!mapBanks(FilterA, FilterB, tapsA, tapsB, 0))
        return -1;
    const bool is43 = (c.variant == Ds43Scalar || c.variant == Ds43SSE);
    unsigned short* tmp = static_cast<unsigned short*>(Temp);
    // Resamples x. The 22 extra lines become 22 extra samples per Temp line, which the 24-tap
    // windows of the second pass need past 8 * Blk8Y.
    c.pass(InBuffer, InPitch, tmp, 2 * g.TempX, 8 * g.Blk8X, 8 * g.Blk8Y + 22, tapsA, DbgLvl);
    // Resamples y from the transposed Temp and turns the image upright again. LimitY counts output
    // columns, 6 or 3 per block, without the padding in TempY.
    c.pass(tmp, 2 * g.TempX, OutBuffer, OutPitch, 8 * g.Blk8Y, (is43 ? 6 : 3) * g.Blk8X, tapsB, DbgLvl);
    return 0;
}

inline void ds24PrintPass(const char* name, const unsigned short* InBuffer, UInt InPitch,
                          const unsigned short* OutBuffer, UInt OutPitch, UInt LimitX, UInt LimitY,
                          const S16 (*Kernel)[24], SInt DbgLvl)
{
    printf("\n%s:\n", name);
    printf("   InBuffer = %p,   InPitch = %lu\n", static_cast<const void*>(InBuffer), InPitch);
    printf("  OutBuffer = %p,  OutPitch = %lu\n", static_cast<const void*>(OutBuffer), OutPitch);
    printf("  LimitX = %lu,  LimitY = %lu,  DbgLvl = %ld\n", LimitX, LimitY, DbgLvl);
    for (long k = 0; k < 3; ++k)
    {
        printf("  Kernel%ld = [", k);
        for (int t = 0; t < 24; ++t)
            printf(t < 23 ? "%d, " : "%d]\n", int(Kernel[k][t]));
    }
}
} // namespace OstraIPIfc

#endif
