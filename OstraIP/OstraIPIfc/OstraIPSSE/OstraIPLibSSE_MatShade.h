#ifndef OSTRAIP_OSTRAIPIFC_OSTRAIPSSE_OSTRAIPLIBSSE_MATSHADE_H
#define OSTRAIP_OSTRAIPIFC_OSTRAIPSSE_OSTRAIPLIBSSE_MATSHADE_H

// Per-pixel shading and 3x3 colour matrix, SSE2, four pixels per vector, rounding to nearest even.

#include "OstraIP/OstraIPIfc/OstraIPIfc.h"

// Works in whole blocks of 8 pixels: up to 7 samples after ValidX of every output line are written.
SInt LibSSE_MatShade(unsigned short* InBuffR, unsigned short* InBuffG, unsigned short* InBuffB, UInt InSize,
                     UInt InPitch, UInt InMaxX, UInt InMaxY, unsigned short* ShdBuffR, unsigned short* ShdBuffG,
                     unsigned short* ShdBuffB, UInt ShdSize, UInt ShdPitch, UInt ShdMaxX, UInt ShdMaxY,
                     unsigned short* OutBuffR, unsigned short* OutBuffG, unsigned short* OutBuffB, UInt OutSize,
                     UInt OutPitch, UInt OutMaxX, UInt OutMaxY, UInt ValidX, UInt ValidY, double (*Matrix)[3],
                     bool AltiCode, SInt DbgLvl);

// The same, writing no output sample at or beyond OutWritableX of a line (for outputs that are
// views inside a larger frame, where the block tail would land on foreign pixels).
SInt LibSSE_MatShadeClipped(unsigned short* InBuffR, unsigned short* InBuffG, unsigned short* InBuffB, UInt InSize,
                            UInt InPitch, UInt InMaxX, UInt InMaxY, unsigned short* ShdBuffR, unsigned short* ShdBuffG,
                            unsigned short* ShdBuffB, UInt ShdSize, UInt ShdPitch, UInt ShdMaxX, UInt ShdMaxY,
                            unsigned short* OutBuffR, unsigned short* OutBuffG, unsigned short* OutBuffB, UInt OutSize,
                            UInt OutPitch, UInt OutMaxX, UInt OutMaxY, UInt ValidX, UInt ValidY, double (*Matrix)[3],
                            bool AltiCode, SInt DbgLvl, UInt OutWritableX);

#endif
