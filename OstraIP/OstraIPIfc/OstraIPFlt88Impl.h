/*
 * Drives a separable 24-tap filter whose output is rounded up to blocks of 8 in both directions.
 * The size query and the entry point take their numbers from the same geometry, so an input and a
 * temp buffer sized by the query meet the entry's size checks. The entry checks input and temp,
 * maps both tap banks to 16 bits and calls two passes supplied by the variant. The first pass
 * leaves its result transposed in the temp buffer, one line per output column, and the second
 * works along those lines.
 */
#ifndef OSTRAIP_OSTRAIPIFC_OSTRAIPFLT88IMPL_H
#define OSTRAIP_OSTRAIPIFC_OSTRAIPFLT88IMPL_H

// Size rule, size query and checked entry point shared by the scalar and SSE2 8:8 filter kernels;
// the variants differ in their passes and in whether their messages end their lines. Internal header.

#include <cstdio>

#include "OstraIP/OstraIPIfc/OstraIPKernelChecks.h"

namespace OstraIPIfc
{
// TempX is the temp line length in samples: a multiple of 16 that leaves at least 8 samples beyond
// the 8 * Blk8Y + 16 input rows a line has to hold. For an output of 100 x 50, Blk8X = 13, Blk8Y =
// 7 and TempX = roundDown(95, 16) = 80 for 72 rows.
struct Flt88Geometry
{
    UInt Blk8X, Blk8Y, TempX;
    Flt88Geometry(UInt outValidX, UInt outValidY)
        : Blk8X(ceilDiv(outValidX, 8)), Blk8Y(ceilDiv(outValidY, 8)), TempX(roundDown(8 * Blk8Y + 16 + 23, 16))
    {
    }
    // In bytes: 2 per sample, TempX samples per line, 8 * Blk8X lines. The 100 x 50 example needs
    // 2 * 80 * 104 = 16640.
    UInt tempNeed() const { return 2 * TempX * 8 * Blk8X; }
};

struct Flt88Style
{
    const char* queryHeading; // first line of the size query's dump
    bool lineEnd;             // dump lines and check messages end their lines
    const char* eol() const { return lineEnd ? "\n" : ""; }
};

// The 16 extra input samples in each direction come from the window: a block of 8 outputs reads 24
// inputs and the next block starts 8 later, so n blocks span 8n + 16. A zero output size returns
// -1 before any of the output references is written.
inline SInt flt88GetInputSize(const Flt88Style& st, UInt OutValidX, UInt OutValidY, UInt& OutMinX, UInt& OutMinY,
                              UInt& TempSize, UInt& InValidX, UInt& InValidY, UInt& InMinX, UInt& InMinY, SInt DbgLvl)
{
    const char* eol = st.eol();
    if (DbgLvl > 0)
    {
        printf("%s%s", st.queryHeading, eol);
        printf("  OutValidX = %lu,  OutValidY = %lu%s", OutValidX, OutValidY, eol);
    }
    if (OutValidX == 0)
        return puts("GetInputSize0808_24: OutValidX < 1"), -1;
    if (OutValidY == 0)
        return puts("GetInputSize0808_24: OutValidY < 1"), -1;
    const Flt88Geometry g(OutValidX, OutValidY);
    OutMinX = 8 * g.Blk8X;
    OutMinY = 8 * g.Blk8Y;
    InValidX = 8 * g.Blk8X + 16;
    InValidY = 8 * g.Blk8Y + 16;
    InMinX = InValidX + 8;
    InMinY = InValidY;
    TempSize = g.tempNeed();
    if (DbgLvl > 0)
    {
        printf("  Blk8X/Y = %lu/%lu%s", g.Blk8X, g.Blk8Y, eol);
        printf("  TempX/Y = %lu/%lu%s", g.TempX, OutMinX, eol);
        printf("  GetInputSize0808_24 return values:%s", eol);
        printf("  OutMinX = %lu,  OutMinY = %lu%s", OutMinX, OutMinY, eol);
        printf("  InValidX = %lu,  InValidY = %lu%s", InValidX, InValidY, eol);
        printf("  InMinX = %lu,  InMinY = %lu%s", InMinX, InMinY, eol);
        printf("  TempSize  = %lu%s", TempSize, eol);
    }
    return 0;
}

// The passes read TempT samples from the temporary buffer (full-scale unsigned in the scalar
// variant, half-scale signed in SSE2).
template <class TempT>
using Flt88Pass1 = void (*)(const unsigned short*, UInt, TempT*, UInt, UInt, UInt, const S16 (*)[24], SInt);
template <class TempT>
using Flt88Pass2 = void (*)(const TempT*, UInt, unsigned short*, UInt, UInt, UInt, const S16 (*)[24], SInt);

// Checks and tap mapping come before the first pass, so every -1 is returned with temp and output
// still untouched.
template <class TempT>
SInt flt88Entry(const Flt88Style& st, Flt88Pass1<TempT> pass1, Flt88Pass2<TempT> pass2, unsigned short* InBuffer,
                UInt InSize, UInt InPitch, UInt InValidX, UInt InValidY, UInt InMaxX, UInt InMaxY,
                unsigned short* OutBuffer, UInt OutSize, UInt OutPitch, UInt OutMaxX, UInt OutMaxY, UInt OutValidX,
                UInt OutValidY, void* Temp, UInt TempSize, double (*FilterA)[24], double (*FilterB)[24], bool AltiCode,
                SInt DbgLvl)
{
    const char* eol = st.eol();
    if (DbgLvl > 0)
    {
        printf("\nFilter0808_24:%s", eol);
        printf("   InBuffer = %p,     InSize = %lu,   InPitch = %lu%s", static_cast<void*>(InBuffer), InSize, InPitch,
               eol);
        printf("   InValidX = %lu,   InValidY = %lu,    InMaxX = %lu,  InMaxY = %lu%s", InValidX, InValidY, InMaxX,
               InMaxY, eol);
        printf("  OutBuffer = %p,    OutSize = %lu,  OutPitch = %lu%s", static_cast<void*>(OutBuffer), OutSize,
               OutPitch, eol);
        printf("  OutValidX = %lu,  OutValidY = %lu,   OutMaxX = %lu,  OutMaxY = %lu%s", OutValidX, OutValidY, OutMaxX,
               OutMaxY, eol);
        printf("      *Temp = %p,   TempSize = %lu,  AltiCode = %d%s", Temp, TempSize, int((unsigned char)AltiCode),
               eol);
    }
    const KernelMsg msg = {"Filter0808_24", st.lineEnd};
    if (checkInputBuffer(msg, InBuffer, InSize, InPitch, InValidX, InValidY, InMaxX, InMaxY) != 0)
        return -1;
    const Flt88Geometry g(OutValidX, OutValidY);
    if (DbgLvl > 0)
        printf("  Blk8X/Y = %lu/%lu%s", g.Blk8X, g.Blk8Y, eol);
    if (checkInputBlocks(msg, InValidX, InValidY, InMaxY, 8 * g.Blk8X + 16, 8 * g.Blk8Y + 16, 8 * g.Blk8Y + 16) != 0)
        return -1;
    if (DbgLvl > 0)
        printf("  TempX/Y = %lu/%lu,  TempNeed = %lu,  TempSize = %lu%s", g.TempX, 8 * g.Blk8X, g.tempNeed(), TempSize,
               eol);
    if (checkTemp(msg, TempSize, g.tempNeed()) != 0)
        return -1;

    S16 tapsH[8][24], tapsV[8][24];
    if (!mapBanks(FilterA, FilterB, tapsH, tapsV, 0))
        return -1;
    TempT* tmp = static_cast<TempT*>(Temp);
    // Pitches are in bytes, hence 2 * TempX. Pass 1 must also filter the 16 extra input rows,
    // since the vertical windows reach into them. Pass 2 gets its two limits swapped because a
    // temp line runs down the image.
    pass1(InBuffer, InPitch, tmp, 2 * g.TempX, 8 * g.Blk8X, 8 * g.Blk8Y + 16, tapsH, DbgLvl);
    pass2(tmp, 2 * g.TempX, OutBuffer, OutPitch, 8 * g.Blk8Y, 8 * g.Blk8X, tapsV, DbgLvl);
    return 0;
}
} // namespace OstraIPIfc

#endif
