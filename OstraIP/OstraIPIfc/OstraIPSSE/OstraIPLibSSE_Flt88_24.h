#ifndef OSTRAIP_OSTRAIPIFC_OSTRAIPSSE_OSTRAIPLIBSSE_FLT88_24_H
#define OSTRAIP_OSTRAIPIFC_OSTRAIPSSE_OSTRAIPLIBSSE_FLT88_24_H

// 8:8 filtering with 24 taps and 8 phases, SSE2. The intermediate is signed at half scale.

#include <emmintrin.h>

#include "OstraIP/OstraIPIfc/OstraIPIfc.h"

// Rounding constants: four 32-bit lanes of 4096 and of 0.
extern const __m128i SseRound;
extern const __m128i SseZero;

SInt LibSSE_GetInputSize0808_24(UInt OutValidX, UInt OutValidY, UInt& OutMinX, UInt& OutMinY, UInt& TempSize,
                                UInt& InValidX, UInt& InValidY, UInt& InMinX, UInt& InMinY, SInt DbgLvl);

SInt LibSSE_Filter0808_24(unsigned short* InBuffer, UInt InSize, UInt InPitch, UInt InValidX, UInt InValidY,
                          UInt InMaxX, UInt InMaxY, unsigned short* OutBuffer, UInt OutSize, UInt OutPitch,
                          UInt OutMaxX, UInt OutMaxY, UInt OutValidX, UInt OutValidY, void* Temp, UInt TempSize,
                          double (*FilterA)[24], double (*FilterB)[24], bool AltiCode, SInt DbgLvl);

// Pass 1 reads unsigned samples and writes signed half-scale values; pass 2 the reverse.
void SSE_Flt8824H(const unsigned short* InBuffer, UInt InPitch, short* OutBuffer, UInt OutPitch, UInt LimitX,
                  UInt LimitY, const S16 (*Kernel)[24], SInt DbgLvl);
void SSE_Flt8824V(const short* InBuffer, UInt InPitch, unsigned short* OutBuffer, UInt OutPitch, UInt LimitX,
                  UInt LimitY, const S16 (*Kernel)[24], SInt DbgLvl);

void PrintSse16(__m128i v, SInt blanks);
void PrintSse32(__m128i v, SInt blanks);
void PrintArrS16(const S16* values, SInt count, SInt blanks);
void PrintArrS32(const int* values, SInt count, SInt blanks);

#endif
