#ifndef FILEIO_DPX_DPX10BITPACKROWS_H
#define FILEIO_DPX_DPX10BITPACKROWS_H

namespace Dpx10BitPackRows
{
// One row of three 16-bit planes into one-word 10-bit RGB pixels (red in the top bits, the two
// lowest bits zero), each sample taken as its low 10 bits or, with topBits, its top 10 bits; the
// words are byte-swapped with swap.
void packPlain(unsigned char* block, const unsigned short* r, const unsigned short* g, const unsigned short* b,
               unsigned long pixels, bool topBits, bool swap);
// Eight pixels (SSE2) or sixteen (AVX2) per step; they return the pixels done, the caller does the
// rest. pack takes AVX2 where the processor has it. All give the bytes of packPlain.
unsigned long pack(unsigned char* block, const unsigned short* r, const unsigned short* g, const unsigned short* b,
                   unsigned long pixels, bool topBits, bool swap);
unsigned long packSse2(unsigned char* block, const unsigned short* r, const unsigned short* g, const unsigned short* b,
                       unsigned long pixels, bool topBits, bool swap);
unsigned long packAvx2(unsigned char* block, const unsigned short* r, const unsigned short* g, const unsigned short* b,
                       unsigned long pixels, bool topBits, bool swap);
bool avx2Available();
} // namespace Dpx10BitPackRows

#endif
