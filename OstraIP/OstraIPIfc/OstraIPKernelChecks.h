#ifndef OSTRAIP_OSTRAIPIFC_OSTRAIPKERNELCHECKS_H
#define OSTRAIP_OSTRAIPIFC_OSTRAIPKERNELCHECKS_H

// Argument checks and tap mapping shared by the pointer down-sampling and filter kernels, in the
// order every kernel tests them. Internal header.

#include <cstdio>

#include "OstraIP/Filter/OstraIP_FIR.h"
#include "OstraIP/OstraIPIfc/OstraIPIfc.h"

namespace OstraIPIfc
{
// A failed check prints "<name>: <text>", as one line or, for kernels that never ended their
// messages, without a line end.
struct KernelMsg
{
    const char* name;
    bool lineEnd;

    SInt fail(const char* text) const
    {
        printf(lineEnd ? "%s: %s\n" : "%s: %s", name, text);
        return -1;
    }
};

// Checks 1 to 6: alignment and the input's own geometry.
inline SInt checkInputBuffer(const KernelMsg& m, const void* InBuffer, UInt InSize, UInt InPitch, UInt InValidX,
                             UInt InValidY, UInt InMaxX, UInt InMaxY)
{
    if (!aligned16(InBuffer))
        return m.fail("InBuffer not aligned");
    if (InPitch % 16 != 0)
        return m.fail("InPitch not aligned");
    if (InValidX > InMaxX)
        return m.fail("InValidX > InMaxX");
    if (InValidY > InMaxY)
        return m.fail("InValidY > InMaxY");
    if (InPitch < InValidX) // a byte count against a sample count, as the kernels always compared
        return m.fail("InPitch < InValidX");
    if (InSize < InMaxX + InPitch * (InMaxY - 1))
        return m.fail("InSize invalid");
    return 0;
}

// Checks 7 to 9: the input against what the wanted output's blocks read.
inline SInt checkInputBlocks(const KernelMsg& m, UInt InValidX, UInt InValidY, UInt InMaxY, UInt needValidX,
                             UInt needValidY, UInt needMaxY)
{
    if (InValidX < needValidX)
        return m.fail("InValidX to small");
    if (InValidY < needValidY)
        return m.fail("InValidY to small");
    if (InMaxY < needMaxY)
        return m.fail("InMaxY to small");
    return 0;
}

// Check 10.
inline SInt checkTemp(const KernelMsg& m, UInt TempSize, UInt TempNeed)
{
    return TempSize < TempNeed ? m.fail("TempSize to small") : 0;
}

// Maps both banks to 16-bit taps summing to 16384, row by row in the order A0, B0, A1, B1, ...;
// false at the first row that cannot be mapped.
template <int Rows, int Taps>
bool mapBanks(double (*FilterA)[Taps], double (*FilterB)[Taps], S16 (&tapsA)[Rows][Taps], S16 (&tapsB)[Rows][Taps],
              UInt mapDbgLvl)
{
    for (int k = 0; k < Rows; ++k)
    {
        if (OstraIP_FIRMapI(FilterA[k], Taps, 16384, tapsA[k], mapDbgLvl) != 0)
            return false;
        if (OstraIP_FIRMapI(FilterB[k], Taps, 16384, tapsB[k], mapDbgLvl) != 0)
            return false;
    }
    return true;
}
} // namespace OstraIPIfc

#endif
