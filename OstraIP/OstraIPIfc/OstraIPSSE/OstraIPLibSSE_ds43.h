#ifndef OSTRAIP_OSTRAIPIFC_OSTRAIPSSE_OSTRAIPLIBSSE_DS43_H
#define OSTRAIP_OSTRAIPIFC_OSTRAIPSSE_OSTRAIPLIBSSE_DS43_H

// 4:3 down-sampling with 16 taps, SSE2.

#include "OstraIP/OstraIPIfc/OstraIPIfc.h"

SInt LibSSE_GetInputSize0403_16(UInt OutValidX, UInt OutValidY, UInt& OutMinX, UInt& OutMinY, UInt& TempSize,
                                UInt& InValidX, UInt& InValidY, UInt& InMinX, UInt& InMinY, SInt DbgLvl);

SInt LibSSE_Downsample0403_16(unsigned short* InBuffer, UInt InSize, UInt InPitch, UInt InValidX, UInt InValidY,
                              UInt InMaxX, UInt InMaxY, unsigned short* OutBuffer, UInt OutSize, UInt OutPitch,
                              UInt OutMaxX, UInt OutMaxY, UInt OutValidX, UInt OutValidY, void* Temp, UInt TempSize,
                              double (*FilterA)[16], double (*FilterB)[16], bool AltiCode, SInt DbgLvl);

// One pass, four source lines at a time; the last group may reach past LimitY to a multiple of 4.
void DwnSmplSSE(const unsigned short* InBuffer, UInt InPitch, unsigned short* OutBuffer, UInt OutPitch, UInt LimitX,
                UInt LimitY, const S16 (*Kernel)[16], SInt DbgLvl);

#endif
