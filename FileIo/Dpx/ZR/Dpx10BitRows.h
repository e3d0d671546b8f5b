#ifndef FILEIO_DPX_ZR_DPX10BITROWS_H
#define FILEIO_DPX_ZR_DPX10BITROWS_H

#include <cstdint>

namespace Kivo
{
namespace Beam
{
// One row of one-word 10-bit RGB pixels (as they lie in the file, swapped when the file's byte
// order is not the machine's) into three 16-bit planes through the default 10-bit table; the
// codes sit at bit positions s0, s1 and s2 of each word.
namespace Dpx10BitRows
{
// The default 10-bit table, round(code / 1023 * 65535), in integers.
unsigned short default10(uint32_t code);

// Every pixel of the row, one at a time.
void unpackPlain(const unsigned char* words, bool swap, int s0, int s1, int s2, unsigned short* p0, unsigned short* p1,
                 unsigned short* p2, long pixels);
// Eight pixels (SSE2) or sixteen (AVX2) per step; they return the pixels done, the caller does the
// rest. unpack takes AVX2 where the processor has it. All give the bits of unpackPlain.
long unpack(const unsigned char* words, bool swap, int s0, int s1, int s2, unsigned short* p0, unsigned short* p1,
            unsigned short* p2, long pixels);
long unpackSse2(const unsigned char* words, bool swap, int s0, int s1, int s2, unsigned short* p0, unsigned short* p1,
                unsigned short* p2, long pixels);
long unpackAvx2(const unsigned char* words, bool swap, int s0, int s1, int s2, unsigned short* p0, unsigned short* p1,
                unsigned short* p2, long pixels);
bool avx2Available();
} // namespace Dpx10BitRows
} // namespace Beam
} // namespace Kivo

#endif
