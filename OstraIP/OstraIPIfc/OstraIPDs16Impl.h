#ifndef OSTRAIP_OSTRAIPIFC_OSTRAIPDS16IMPL_H
#define OSTRAIP_OSTRAIPIFC_OSTRAIPDS16IMPL_H

// Size rule and argument checks shared by the scalar and SSE2 4:3 16-tap kernels. Internal header.

#include <cstdio>

#include "OstraIP/OstraIPIfc/OstraIPKernelChecks.h"

namespace OstraIPIfc
{
// The SSE2 variant pads its output lines, input lines and temporary lines for its wider loads.
struct Ds16Geometry
{
    UInt Blk8X, Blk8Y, OutMinX, OutMinY, InValidX, InValidY, InMinX, InMinY, TempX, TempY;

    Ds16Geometry(bool sse, UInt outValidX, UInt outValidY)
        : Blk8X(ceilDiv(outValidX, 6)), Blk8Y(ceilDiv(outValidY, 6)), OutMinX(sse ? roundUp(6 * Blk8X, 4) : 6 * Blk8X),
          OutMinY(6 * Blk8Y), InValidX(8 * Blk8X + 14), InValidY(8 * Blk8Y + 14),
          InMinX(sse ? roundDown(InValidX + 63, 64) : roundDown(InValidX + 23, 16)), InMinY(roundUp(InValidY, 4)),
          TempX(sse ? roundDown(8 * Blk8Y + 77, 64) : roundDown(8 * Blk8Y + 37, 16)), TempY(roundUp(6 * Blk8X, 4))
    {
    }
    UInt tempNeed() const { return 2 * TempX * TempY; }
};

// The five argument lines of the entry point's dump (both variants print them alike).
inline void ds16DumpArgs(const unsigned short* InBuffer, UInt InSize, UInt InPitch, UInt InValidX, UInt InValidY,
                         UInt InMaxX, UInt InMaxY, const unsigned short* OutBuffer, UInt OutSize, UInt OutPitch,
                         UInt OutMaxX, UInt OutMaxY, UInt OutValidX, UInt OutValidY, const void* Temp, UInt TempSize,
                         bool AltiCode)
{
    printf("  InBuffer = %p,  InSize = %lu,  InPitch = %lu\n", static_cast<const void*>(InBuffer), InSize, InPitch);
    printf("  InValidX = %lu,  InValidY = %lu,  InMaxX = %lu,  InMaxY = %lu\n", InValidX, InValidY, InMaxX, InMaxY);
    printf("  OutBuffer = %p,  OutSize = %lu,  OutPitch = %lu\n", static_cast<const void*>(OutBuffer), OutSize,
           OutPitch);
    printf("  OutValidX = %lu,  OutValidY = %lu,  OutMaxX = %lu,  OutMaxY = %lu\n", OutValidX, OutValidY, OutMaxX,
           OutMaxY);
    printf("  *Temp = %p,  TempSize = %lu,  AltiCode = %d\n", Temp, TempSize, int((unsigned char)AltiCode));
}

// Checks 1 to 10 of the entry point with the block counts and temporary geometry printed between
// them (DbgLvl above 0); 0 when all pass.
inline SInt ds16CheckArgs(const Ds16Geometry& g, const unsigned short* InBuffer, UInt InSize, UInt InPitch,
                          UInt InValidX, UInt InValidY, UInt InMaxX, UInt InMaxY, UInt TempSize, SInt DbgLvl)
{
    const KernelMsg msg = {"Downsample0403", true};
    if (checkInputBuffer(msg, InBuffer, InSize, InPitch, InValidX, InValidY, InMaxX, InMaxY) != 0)
        return -1;
    if (DbgLvl > 0)
        printf("  Blk8X/Y = %lu/%lu\n", g.Blk8X, g.Blk8Y);
    if (checkInputBlocks(msg, InValidX, InValidY, InMaxY, 8 * g.Blk8X + 14, 8 * g.Blk8Y + 14, 8 * g.Blk8Y + 16) != 0)
        return -1;
    if (DbgLvl > 0)
        printf("  TempX/Y = %lu/%lu,  TempNeed = %lu,  TempSize = %lu\n", g.TempX, g.TempY, g.tempNeed(), TempSize);
    return checkTemp(msg, TempSize, g.tempNeed());
}
} // namespace OstraIPIfc

#endif
