/*
 * Declares the matrix-plus-offset kernel for three separate 16-bit colour planes.
 */
#ifndef OSTRAIP_OSTRAIPIFC_OSTRAIPALTIVEC_OSTRAIPLIBALTIVEC_MATOFFS_H
#define OSTRAIP_OSTRAIPIFC_OSTRAIPALTIVEC_OSTRAIPLIBALTIVEC_MATOFFS_H

// 3x3 colour matrix plus per-channel offset, single precision.

#include "OstraIP/OstraIPIfc/OstraIPIfc.h"

// Returns 0, or the non-zero code of the argument check, which ends the call before the pixel
// loop. Offsets holds one value per output channel, in sample units.
SInt LibAltivec_MatOffs(unsigned short* InBuffR, unsigned short* InBuffG, unsigned short* InBuffB, UInt InSize,
                        UInt InPitch, UInt InMaxX, UInt InMaxY, unsigned short* OutBuffR, unsigned short* OutBuffG,
                        unsigned short* OutBuffB, UInt OutSize, UInt OutPitch, UInt OutMaxX, UInt OutMaxY, UInt ValidX,
                        UInt ValidY, double (*Matrix)[3], double* Offsets, bool AltiCode, SInt DbgLvl);

#endif
