/*
 * Applies a 3x3 matrix and a per-channel offset to three 16-bit planes. After the shared argument
 * check, each line is cut into chunks that are copied to aligned staging planes, computed there
 * eight pixels at a time, and copied out. The clipped entry does the work, and the plain one calls
 * it with a write limit rounded up to whole blocks. A non-zero code from the check is returned
 * before any output sample is written.
 */
#include "OstraIP/OstraIPIfc/OstraIPSSE/OstraIPLibSSE_MatOffs.h"

#include <cstring>

#include "OstraIP/OstraIPIfc/OstraIPMatKernelCheck.h"
#include "OstraIP/OstraIPIfc/OstraIPSSE/OstraIPSSEMat.h"

using namespace OstraIPIfc;
using namespace OstraIPSSE;

namespace
{
// Pixels per staging chunk. It must stay a multiple of 8, or rounding a full chunk up to whole
// blocks would overrun the staging planes.
const UInt kOffsChunk = 256;

} // namespace

SInt LibSSE_MatOffsClipped(unsigned short* InBuffR, unsigned short* InBuffG, unsigned short* InBuffB, UInt InSize,
                           UInt InPitch, UInt InMaxX, UInt InMaxY, unsigned short* OutBuffR, unsigned short* OutBuffG,
                           unsigned short* OutBuffB, UInt OutSize, UInt OutPitch, UInt OutMaxX, UInt OutMaxY,
                           UInt ValidX, UInt ValidY, double (*Matrix)[3], double* Offsets, bool AltiCode, SInt DbgLvl,
                           UInt OutWritableX)
{
    const MatPlaneGroup in = {InBuffR, InBuffG, InBuffB, InSize, InPitch, InMaxX, InMaxY};
    const MatPlaneGroup out = {OutBuffR, OutBuffG, OutBuffB, OutSize, OutPitch, OutMaxX, OutMaxY};
    if (DbgLvl > 0)
        matKernelDumpArgs("LibSSE_MatOffs", in, nullptr, out, ValidX, ValidY, AltiCode, DbgLvl, Matrix, Offsets);
    const SInt rc = matKernelCheck("LibSEE_MatOffs:", in, nullptr, out, ValidX, ValidY);
    if (rc != 0)
        return rc;

    const MatFloat f(Matrix, Offsets);
    if (DbgLvl > 0)
    {
        printf("  Blk8X = %zu\n", (ValidX + 7) / 8);
        matKernelDumpConverted("\nSMOfSEE:\n", in, nullptr, out, ValidX, ValidY, DbgLvl, f, true);
    }

    // Has to live until the loops end, because toU16 converts with the current rounding mode: 2.5
    // becomes 2 and 3.5 becomes 4. The destructor restores the caller's mode on return.
    RoundNearestScope rounding;
    __m128 m[3][3], o[3];
    for (int r = 0; r < 3; ++r)
    {
        for (int c = 0; c < 3; ++c)
            m[r][c] = _mm_set1_ps(f.m[r][c]);
        o[r] = _mm_set1_ps(f.o[r]);
    }
    alignas(16) unsigned short stage[3][kOffsChunk];
    unsigned short* const inPlanes[3] = {InBuffR, InBuffG, InBuffB};
    unsigned short* const outPlanes[3] = {OutBuffR, OutBuffG, OutBuffB};

    for (UInt y = 0; y < ValidY; ++y)
    {
        for (UInt x0 = 0; x0 < ValidX; x0 += kOffsChunk)
        {
            const UInt n = (ValidX - x0 < kOffsChunk) ? ValidX - x0 : kOffsChunk;
            const UInt n8 = roundUp(n, 8);
            // Copies whole blocks, so up to 7 samples after ValidX are read from each input line.
            // The staging copy also permits aligned loads whatever the alignment of the caller's
            // planes.
            for (int c = 0; c < 3; ++c)
                memcpy(stage[c], planeLine(inPlanes[c], InPitch, y) + x0, n8 * 2);
            for (UInt i = 0; i < n8; i += 8)
            {
                __m128 a[3][2];
                for (int c = 0; c < 3; ++c)
                {
                    const __m128i iv = _mm_load_si128(reinterpret_cast<const __m128i*>(stage[c] + i));
                    a[c][0] = lo4(iv);
                    a[c][1] = hi4(iv);
                }
                // All three rows are computed before any is stored, since each output channel
                // needs all three inputs and the store overwrites them.
                __m128i res[3];
                for (int r = 0; r < 3; ++r)
                {
                    __m128 v[2];
                    for (int h = 0; h < 2; ++h)
                        v[h] = _mm_add_ps(
                            _mm_add_ps(_mm_add_ps(_mm_mul_ps(m[r][0], a[0][h]), _mm_mul_ps(m[r][1], a[1][h])),
                                       _mm_mul_ps(m[r][2], a[2][h])),
                            o[r]);
                    res[r] = toU16(v[0], v[1]);
                }
                // Results go back into the staging area (the inputs of this block are consumed).
                for (int r = 0; r < 3; ++r)
                    _mm_store_si128(reinterpret_cast<__m128i*>(stage[r] + i), res[r]);
            }
            // With ValidX = 300 the second chunk has x0 = 256, n = 44 and n8 = 48. A limit of 300
            // lets 44 samples out, a limit of 304 all 48.
            const UInt count = writableCount(x0, n8, OutWritableX);
            for (int c = 0; c < 3; ++c)
                memcpy(planeLine(outPlanes[c], OutPitch, y) + x0, stage[c], count * 2);
        }
    }
    return 0;
}

SInt LibSSE_MatOffs(unsigned short* InBuffR, unsigned short* InBuffG, unsigned short* InBuffB, UInt InSize,
                    UInt InPitch, UInt InMaxX, UInt InMaxY, unsigned short* OutBuffR, unsigned short* OutBuffG,
                    unsigned short* OutBuffB, UInt OutSize, UInt OutPitch, UInt OutMaxX, UInt OutMaxY, UInt ValidX,
                    UInt ValidY, double (*Matrix)[3], double* Offsets, bool AltiCode, SInt DbgLvl)
{
    // The rounded limit lets the last block go out whole, so output lines need room up to the next
    // multiple of 8.
    return LibSSE_MatOffsClipped(InBuffR, InBuffG, InBuffB, InSize, InPitch, InMaxX, InMaxY, OutBuffR, OutBuffG,
                                 OutBuffB, OutSize, OutPitch, OutMaxX, OutMaxY, ValidX, ValidY, Matrix, Offsets,
                                 AltiCode, DbgLvl, roundUp(ValidX, 8));
}
