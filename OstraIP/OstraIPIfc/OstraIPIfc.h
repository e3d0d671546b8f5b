#ifndef OSTRAIP_OSTRAIPIFC_OSTRAIPIFC_H
#define OSTRAIP_OSTRAIPIFC_OSTRAIPIFC_H

// Calling convention of the pointer kernels of the kernel library: every down-sampling and
// filter kernel takes the same 20 arguments, every size query the same 10.

#include <cstddef>

#include "OstraIP/OstraTypes.h"

// Size query: OutValidX, OutValidY, then OutMinX, OutMinY, TempSize, InValidX, InValidY,
// InMinX, InMinY (outputs), DbgLvl. 0 on success, -1 on failure (nothing stored).
typedef SInt (*OstraIPGetInputSizeFn)(UInt OutValidX, UInt OutValidY, UInt& OutMinX, UInt& OutMinY, UInt& TempSize,
                                      UInt& InValidX, UInt& InValidY, UInt& InMinX, UInt& InMinY, SInt DbgLvl);

// Filter kernel with 24 tap rows (4:3, 8:3 and 8:8).
typedef SInt (*OstraIPFilter24Fn)(unsigned short* InBuffer, UInt InSize, UInt InPitch, UInt InValidX, UInt InValidY,
                                  UInt InMaxX, UInt InMaxY, unsigned short* OutBuffer, UInt OutSize, UInt OutPitch,
                                  UInt OutMaxX, UInt OutMaxY, UInt OutValidX, UInt OutValidY, void* Temp, UInt TempSize,
                                  double (*FilterA)[24], double (*FilterB)[24], bool AltiCode, SInt DbgLvl);

// Filter kernel with 16 tap rows (4:3).
typedef SInt (*OstraIPFilter16Fn)(unsigned short* InBuffer, UInt InSize, UInt InPitch, UInt InValidX, UInt InValidY,
                                  UInt InMaxX, UInt InMaxY, unsigned short* OutBuffer, UInt OutSize, UInt OutPitch,
                                  UInt OutMaxX, UInt OutMaxY, UInt OutValidX, UInt OutValidY, void* Temp, UInt TempSize,
                                  double (*FilterA)[16], double (*FilterB)[16], bool AltiCode, SInt DbgLvl);

namespace OstraIPIfc
{
inline UInt roundUp(UInt v, UInt k)
{
    return (v + k - 1) / k * k;
}
inline UInt roundDown(UInt v, UInt k)
{
    return v / k * k;
}
inline UInt ceilDiv(UInt v, UInt k)
{
    return (v + k - 1) / k;
}
inline bool aligned16(const void* p)
{
    return (reinterpret_cast<std::size_t>(p) & 15) == 0;
}
} // namespace OstraIPIfc

#endif
