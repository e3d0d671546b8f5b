#ifndef OSTRAIP_OSTRAIPIFC_OSTRAIPALTIVEC_OSTRAIPLIBALTIVEC_DS43_24_H
#define OSTRAIP_OSTRAIPIFC_OSTRAIPALTIVEC_OSTRAIPLIBALTIVEC_DS43_24_H

// 4:3 down-sampling with 24 taps, scalar code in the block layout of a 128-bit vector unit.

#include "OstraIP/OstraIPIfc/OstraIPIfc.h"

SInt LibAltivec_GetInputSize0403_24(UInt OutValidX, UInt OutValidY, UInt& OutMinX, UInt& OutMinY, UInt& TempSize,
                                    UInt& InValidX, UInt& InValidY, UInt& InMinX, UInt& InMinY, SInt DbgLvl);

SInt LibAltivec_Downsample0403_24(unsigned short* InBuffer, UInt InSize, UInt InPitch, UInt InValidX, UInt InValidY,
                                  UInt InMaxX, UInt InMaxY, unsigned short* OutBuffer, UInt OutSize, UInt OutPitch,
                                  UInt OutMaxX, UInt OutMaxY, UInt OutValidX, UInt OutValidY, void* Temp, UInt TempSize,
                                  double (*FilterA)[24], double (*FilterB)[24], bool AltiCode, SInt DbgLvl);

void DwnSmplS4324(const unsigned short* InBuffer, UInt InPitch, unsigned short* OutBuffer, UInt OutPitch, UInt LimitX,
                  UInt LimitY, const S16 (*Kernel)[24], SInt DbgLvl);

// Diagnostic: recomputes a pass and prints where the destination disagrees by more than 2.
void DwnSmpl4324Chk(const unsigned short* InBuffer, UInt InPitch, const unsigned short* OutBuffer, UInt OutPitch,
                    UInt LimitX, UInt LimitY, const S16 (*Kernel)[24], SInt DbgLvl);

#endif
