#ifndef OSTRAIP_OSTRAIPIFC_OSTRAIPALTIVEC_OSTRAIPLIBALTIVEC_FLT88_24_H
#define OSTRAIP_OSTRAIPIFC_OSTRAIPALTIVEC_OSTRAIPLIBALTIVEC_FLT88_24_H

// 8:8 filtering with 24 taps and 8 phases, scalar code in the block layout of a 128-bit vector unit.

#include "OstraIP/OstraIPIfc/OstraIPIfc.h"

SInt LibAltivec_GetInputSize0808_24(UInt OutValidX, UInt OutValidY, UInt& OutMinX, UInt& OutMinY, UInt& TempSize,
                                    UInt& InValidX, UInt& InValidY, UInt& InMinX, UInt& InMinY, SInt DbgLvl);

SInt LibAltivec_Filter0808_24(unsigned short* InBuffer, UInt InSize, UInt InPitch, UInt InValidX, UInt InValidY,
                              UInt InMaxX, UInt InMaxY, unsigned short* OutBuffer, UInt OutSize, UInt OutPitch,
                              UInt OutMaxX, UInt OutMaxY, UInt OutValidX, UInt OutValidY, void* Temp, UInt TempSize,
                              double (*FilterA)[24], double (*FilterB)[24], bool AltiCode, SInt DbgLvl);

// One pass for both directions: filters along the source lines and writes transposed.
void Flt8824(const unsigned short* InBuffer, UInt InPitch, unsigned short* OutBuffer, UInt OutPitch, UInt LimitX,
             UInt LimitY, const S16 (*Kernel)[24], SInt DbgLvl);

#endif
