/*
 * Interface of the 24-tap 4:3 down-sampler. Call the size query first, because it reports the
 * input extent and the scratch size that the down-sampling call needs for the same output size.
 */
#ifndef OSTRAIP_OSTRAIPIFC_OSTRAIPSSE_OSTRAIPLIBSSE_DS43_24_H
#define OSTRAIP_OSTRAIPIFC_OSTRAIPSSE_OSTRAIPLIBSSE_DS43_24_H

// 4:3 down-sampling with 24 taps, SSE2.

#include "OstraIP/OstraIPIfc/OstraIPIfc.h"

SInt LibSSE_GetInputSize0403_24(UInt OutValidX, UInt OutValidY, UInt& OutMinX, UInt& OutMinY, UInt& TempSize,
                                UInt& InValidX, UInt& InValidY, UInt& InMinX, UInt& InMinY, SInt DbgLvl);

SInt LibSSE_Downsample0403_24(unsigned short* InBuffer, UInt InSize, UInt InPitch, UInt InValidX, UInt InValidY,
                              UInt InMaxX, UInt InMaxY, unsigned short* OutBuffer, UInt OutSize, UInt OutPitch,
                              UInt OutMaxX, UInt OutMaxY, UInt OutValidX, UInt OutValidY, void* Temp, UInt TempSize,
                              double (*FilterA)[24], double (*FilterB)[24], bool AltiCode, SInt DbgLvl);

// A single filter pass, exposed so that the driver configuration can point to it. It takes taps
// already converted to 16 bits.
void LibSSE_DwnSmplS4324(const unsigned short* InBuffer, UInt InPitch, unsigned short* OutBuffer, UInt OutPitch,
                         UInt LimitX, UInt LimitY, const S16 (*Kernel)[24], SInt DbgLvl);

#endif
