/*
 * Declares the shading-plus-matrix kernel for three separate 16-bit colour planes.
 */
#ifndef OSTRAIP_OSTRAIPIFC_OSTRAIPALTIVEC_OSTRAIPLIBALTIVEC_MATSHADE_H
#define OSTRAIP_OSTRAIPIFC_OSTRAIPALTIVEC_OSTRAIPLIBALTIVEC_MATSHADE_H

// Per-pixel shading (gain 32768 = 1.0) followed by a 3x3 colour matrix, single precision.

#include "OstraIP/OstraIPIfc/OstraIPIfc.h"

// Any null Shd pointer that gets past the argument check means matrix only, without shading.
// AltiCode does not change the pixels, only the debug output. Returns 0 once the pixels are
// written, otherwise the check's non-zero code.
SInt LibAltivec_MatShade(unsigned short* InBuffR, unsigned short* InBuffG, unsigned short* InBuffB, UInt InSize,
                         UInt InPitch, UInt InMaxX, UInt InMaxY, unsigned short* ShdBuffR, unsigned short* ShdBuffG,
                         unsigned short* ShdBuffB, UInt ShdSize, UInt ShdPitch, UInt ShdMaxX, UInt ShdMaxY,
                         unsigned short* OutBuffR, unsigned short* OutBuffG, unsigned short* OutBuffB, UInt OutSize,
                         UInt OutPitch, UInt OutMaxX, UInt OutMaxY, UInt ValidX, UInt ValidY, double (*Matrix)[3],
                         bool AltiCode, SInt DbgLvl);

#endif
