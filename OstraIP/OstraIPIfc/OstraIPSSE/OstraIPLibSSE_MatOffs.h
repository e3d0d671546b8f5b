#ifndef OSTRAIP_OSTRAIPIFC_OSTRAIPSSE_OSTRAIPLIBSSE_MATOFFS_H
#define OSTRAIP_OSTRAIPIFC_OSTRAIPSSE_OSTRAIPLIBSSE_MATOFFS_H

// 3x3 colour matrix plus per-channel offset, SSE2, four pixels per vector, rounding to nearest even.

#include "OstraIP/OstraIPIfc/OstraIPIfc.h"

// Works in whole blocks of 8 pixels: up to 7 samples after ValidX of every output line are written.
SInt LibSSE_MatOffs(unsigned short* InBuffR, unsigned short* InBuffG, unsigned short* InBuffB, UInt InSize,
                    UInt InPitch, UInt InMaxX, UInt InMaxY, unsigned short* OutBuffR, unsigned short* OutBuffG,
                    unsigned short* OutBuffB, UInt OutSize, UInt OutPitch, UInt OutMaxX, UInt OutMaxY, UInt ValidX,
                    UInt ValidY, double (*Matrix)[3], double* Offsets, bool AltiCode, SInt DbgLvl);

// The same, writing no output sample at or beyond OutWritableX of a line.
SInt LibSSE_MatOffsClipped(unsigned short* InBuffR, unsigned short* InBuffG, unsigned short* InBuffB, UInt InSize,
                           UInt InPitch, UInt InMaxX, UInt InMaxY, unsigned short* OutBuffR, unsigned short* OutBuffG,
                           unsigned short* OutBuffB, UInt OutSize, UInt OutPitch, UInt OutMaxX, UInt OutMaxY,
                           UInt ValidX, UInt ValidY, double (*Matrix)[3], double* Offsets, bool AltiCode, SInt DbgLvl,
                           UInt OutWritableX);

#endif
