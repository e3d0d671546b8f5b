/*
 * Scales three 16-bit planes by per-pixel shading factors and then mixes them with a 3x3 matrix.
 * Chunks of each line pass through aligned staging planes, where samples are widened to float,
 * shaded, multiplied by the matrix, and then rounded and clamped back to 16 bits. Shading is
 * optional, and without it the matrix works on the plain samples. The clipped entry holds the
 * whole kernel, and the plain one only supplies a write limit rounded up to whole blocks of 8.
 */
#include "OstraIP/OstraIPIfc/OstraIPSSE/OstraIPLibSSE_MatShade.h"

#include <cstring>

#include "OstraIP/OstraIPIfc/OstraIPMatKernelCheck.h"
#include "OstraIP/OstraIPIfc/OstraIPSSE/OstraIPSSEMat.h"

using namespace OstraIPIfc;
using namespace OstraIPSSE;

namespace
{
// Pixels per staging chunk, a multiple of 8 so that the rounded-up count of the last chunk still
// fits the arrays.
const UInt kShadeChunk = 64;

} // namespace

SInt LibSSE_MatShadeClipped(unsigned short* InBuffR, unsigned short* InBuffG, unsigned short* InBuffB, UInt InSize,
                            UInt InPitch, UInt InMaxX, UInt InMaxY, unsigned short* ShdBuffR, unsigned short* ShdBuffG,
                            unsigned short* ShdBuffB, UInt ShdSize, UInt ShdPitch, UInt ShdMaxX, UInt ShdMaxY,
                            unsigned short* OutBuffR, unsigned short* OutBuffG, unsigned short* OutBuffB, UInt OutSize,
                            UInt OutPitch, UInt OutMaxX, UInt OutMaxY, UInt ValidX, UInt ValidY, double (*Matrix)[3],
                            bool AltiCode, SInt DbgLvl, UInt OutWritableX)
{
    const MatPlaneGroup in = {InBuffR, InBuffG, InBuffB, InSize, InPitch, InMaxX, InMaxY};
    const MatPlaneGroup shd = {ShdBuffR, ShdBuffG, ShdBuffB, ShdSize, ShdPitch, ShdMaxX, ShdMaxY};
    const MatPlaneGroup out = {OutBuffR, OutBuffG, OutBuffB, OutSize, OutPitch, OutMaxX, OutMaxY};
    if (DbgLvl > 0)
        matKernelDumpArgs("LibSSE_MatShade", in, &shd, out, ValidX, ValidY, AltiCode, DbgLvl, Matrix, nullptr);
    const SInt rc = matKernelCheck("LibSSE_MatShade:", in, &shd, out, ValidX, ValidY);
    if (rc != 0)
        return rc;
    // Shading needs all three planes. If one pointer is null, the step is skipped for all channels
    // and the shading part of the staging area is neither filled nor read.
    const bool shade = ShdBuffR && ShdBuffG && ShdBuffB;
    if (!shade && AltiCode)
        puts("LibSSE_MatShade: ShdBuff == NULL && AltiCode --> use C function");
    if (DbgLvl > 0)
        printf("  Blk8X = %zu\n", (ValidX + 7) / 8);

    // Stays in scope for all the conversions in toU16, and restores the caller's rounding mode on
    // return.
    RoundNearestScope rounding;
    __m128 m[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m[r][c] = _mm_set1_ps(float(Matrix[r][c]));
    // A shading value of 32768 means a gain of 1.0, so the largest, 65535, gives just under 2.
    const __m128 k32768 = _mm_set1_ps(32768.0f);

    // Staging area: three input and three shading planes of one chunk.
    alignas(16) unsigned short stage[6][kShadeChunk];
    // Kept apart from the staging planes, so a row can be stored at once without destroying inputs
    // the next rows still need.
    alignas(16) unsigned short result[3][kShadeChunk];
    const unsigned short* const inPlanes[3] = {InBuffR, InBuffG, InBuffB};
    const unsigned short* const shdPlanes[3] = {ShdBuffR, ShdBuffG, ShdBuffB};
    unsigned short* const outPlanes[3] = {OutBuffR, OutBuffG, OutBuffB};

    for (UInt y = 0; y < ValidY; ++y)
    {
        for (UInt x0 = 0; x0 < ValidX; x0 += kShadeChunk)
        {
            const UInt n = (ValidX - x0 < kShadeChunk) ? ValidX - x0 : kShadeChunk;
            const UInt n8 = roundUp(n, 8);
            for (int c = 0; c < 3; ++c)
            {
                // Copies n8 samples rather than n, so both input and shading lines are read up to
                // 7 samples past ValidX.
                memcpy(stage[c], planeLine(inPlanes[c], InPitch, y) + x0, n8 * 2);
                if (shade)
                    memcpy(stage[3 + c], planeLine(shdPlanes[c], ShdPitch, y) + x0, n8 * 2);
            }
            for (UInt i = 0; i < n8; i += 8)
            {
                __m128 a[3][2];
                for (int c = 0; c < 3; ++c)
                {
                    const __m128i iv = _mm_load_si128(reinterpret_cast<const __m128i*>(stage[c] + i));
                    a[c][0] = lo4(iv);
                    a[c][1] = hi4(iv);
                    if (shade)
                    {
                        const __m128i sv = _mm_load_si128(reinterpret_cast<const __m128i*>(stage[3 + c] + i));
                        // A sample of 1000 with shading 49152 gives 1000 * 49152 / 32768 = 1500.
                        // Nothing is rounded to an integer or clamped here, so a shaded value
                        // above 65535 enters the matrix as it is.
                        a[c][0] = _mm_div_ps(_mm_mul_ps(a[c][0], lo4(sv)), k32768);
                        a[c][1] = _mm_div_ps(_mm_mul_ps(a[c][1], hi4(sv)), k32768);
                    }
                }
                for (int r = 0; r < 3; ++r)
                {
                    __m128 v[2];
                    for (int h = 0; h < 2; ++h)
                        v[h] = _mm_add_ps(_mm_add_ps(_mm_mul_ps(m[r][0], a[0][h]), _mm_mul_ps(m[r][1], a[1][h])),
                                          _mm_mul_ps(m[r][2], a[2][h]));
                    // The aligned store relies on the 16-byte alignment of the array and on i
                    // advancing by 8 samples, which is 16 bytes.
                    _mm_store_si128(reinterpret_cast<__m128i*>(result[r] + i), toU16(v[0], v[1]));
                }
            }
            // With ValidX = 70 the second chunk has x0 = 64, n = 6 and n8 = 8. A limit of 70
            // copies 6 samples, a limit of 72 copies 8, and a limit of 64 or less copies none.
            const UInt count = writableCount(x0, n8, OutWritableX);
            for (int c = 0; c < 3; ++c)
                memcpy(planeLine(outPlanes[c], OutPitch, y) + x0, result[c], count * 2);
        }
    }
    return 0;
}

SInt LibSSE_MatShade(unsigned short* InBuffR, unsigned short* InBuffG, unsigned short* InBuffB, UInt InSize,
                     UInt InPitch, UInt InMaxX, UInt InMaxY, unsigned short* ShdBuffR, unsigned short* ShdBuffG,
                     unsigned short* ShdBuffB, UInt ShdSize, UInt ShdPitch, UInt ShdMaxX, UInt ShdMaxY,
                     unsigned short* OutBuffR, unsigned short* OutBuffG, unsigned short* OutBuffB, UInt OutSize,
                     UInt OutPitch, UInt OutMaxX, UInt OutMaxY, UInt ValidX, UInt ValidY, double (*Matrix)[3],
                     bool AltiCode, SInt DbgLvl)
{
    // Passing the rounded-up width means the tail of the last block is written too. Callers whose
    // line ends at ValidX need the clipped entry.
    return LibSSE_MatShadeClipped(InBuffR, InBuffG, InBuffB, InSize, InPitch, InMaxX, InMaxY, ShdBuffR, ShdBuffG,
                                  ShdBuffB, ShdSize, ShdPitch, ShdMaxX, ShdMaxY, OutBuffR, OutBuffG, OutBuffB, OutSize,
                                  OutPitch, OutMaxX, OutMaxY, ValidX, ValidY, Matrix, AltiCode, DbgLvl,
                                  roundUp(ValidX, 8));
}
