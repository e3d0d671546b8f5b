#include "OstraIP/OstraIPIfc/OstraIPSSE/OstraIPLibSSE_MatOffs.h"

#include <cstring>

#include "OstraIP/OstraIPIfc/OstraIPMatKernelCheck.h"
#include "OstraIP/OstraIPIfc/OstraIPSSE/OstraIPSSEMat.h"

using namespace OstraIPIfc;
using namespace OstraIPSSE;

namespace
{
const UInt kChunk = 256;

inline unsigned short* line(unsigned short* base, UInt pitch, UInt y)
{
    return reinterpret_cast<unsigned short*>(reinterpret_cast<char*>(base) + y * pitch);
}
} // namespace

SInt LibSSE_MatOffsClipped(unsigned short* InBuffR, unsigned short* InBuffG, unsigned short* InBuffB, UInt InSize,
                           UInt InPitch, UInt InMaxX, UInt InMaxY, unsigned short* OutBuffR,
                           unsigned short* OutBuffG, unsigned short* OutBuffB, UInt OutSize, UInt OutPitch,
                           UInt OutMaxX, UInt OutMaxY, UInt ValidX, UInt ValidY, double (*Matrix)[3],
                           double* Offsets, bool AltiCode, SInt DbgLvl, UInt OutWritableX)
{
    const MatPlaneGroup in = {InBuffR, InBuffG, InBuffB, InSize, InPitch, InMaxX, InMaxY};
    const MatPlaneGroup out = {OutBuffR, OutBuffG, OutBuffB, OutSize, OutPitch, OutMaxX, OutMaxY};
    if (DbgLvl > 0)
    {
        printf("\nLibSSE_MatOffs:\n");
        matKernelDumpGroup(" In", in);
        matKernelDumpGroup("Out", out);
        printf("  ValidX = %zu,  ValidY = %zu,  AltiCode = %d,  DbgLvl = %ld\n", ValidX, ValidY,
               int((unsigned char)AltiCode), DbgLvl);
        matKernelDumpMatrix(Matrix);
        printf("  Offs[rgb] = [%0.5f %0.5f %0.5f]\n", Offsets[0], Offsets[1], Offsets[2]);
    }
    const SInt rc = matKernelCheck("LibSEE_MatOffs:", in, nullptr, out, ValidX, ValidY);
    if (rc != 0)
        return rc;

    float mf[3][3], of[3];
    for (int r = 0; r < 3; ++r)
    {
        for (int c = 0; c < 3; ++c)
            mf[r][c] = float(Matrix[r][c]);
        of[r] = float(Offsets[r]);
    }
    if (DbgLvl > 0)
    {
        printf("  Blk8X = %zu\n", (ValidX + 7) / 8);
        printf("\nSMOfSEE:\n");
        printf("  In  = %p %p %p,  InPitch = %zu\n", static_cast<void*>(InBuffR), static_cast<void*>(InBuffG),
               static_cast<void*>(InBuffB), InPitch);
        printf("  Out = %p %p %p,  OutPitch = %zu\n", static_cast<void*>(OutBuffR), static_cast<void*>(OutBuffG),
               static_cast<void*>(OutBuffB), OutPitch);
        printf("  AnzX = %zu,  AnzY = %zu,  DbgLvl = %ld\n", ValidX, ValidY, DbgLvl);
        printf("  Matrix = [%0.5f %0.5f %0.5f  %0.5f %0.5f %0.5f  %0.5f %0.5f %0.5f]\n", mf[0][0], mf[0][1],
               mf[0][2], mf[1][0], mf[1][1], mf[1][2], mf[2][0], mf[2][1], mf[2][2]);
        printf("  Offs = [%0.5f %0.5f %0.5f]\n", of[0], of[1], of[2]);
    }

    RoundNearestScope rounding;
    __m128 m[3][3], o[3];
    for (int r = 0; r < 3; ++r)
    {
        for (int c = 0; c < 3; ++c)
            m[r][c] = _mm_set1_ps(mf[r][c]);
        o[r] = _mm_set1_ps(of[r]);
    }
    alignas(16) unsigned short stage[3][kChunk];
    unsigned short* const inPlanes[3] = {InBuffR, InBuffG, InBuffB};
    unsigned short* const outPlanes[3] = {OutBuffR, OutBuffG, OutBuffB};

    for (UInt y = 0; y < ValidY; ++y)
    {
        for (UInt x0 = 0; x0 < ValidX; x0 += kChunk)
        {
            const UInt n = (ValidX - x0 < kChunk) ? ValidX - x0 : kChunk;
            const UInt n8 = roundUp(n, 8);
            for (int c = 0; c < 3; ++c)
                memcpy(stage[c], line(inPlanes[c], InPitch, y) + x0, n8 * 2);
            for (UInt i = 0; i < n8; i += 8)
            {
                __m128 a[3][2];
                for (int c = 0; c < 3; ++c)
                {
                    const __m128i iv = _mm_load_si128(reinterpret_cast<const __m128i*>(stage[c] + i));
                    a[c][0] = lo4(iv);
                    a[c][1] = hi4(iv);
                }
                __m128i res[3];
                for (int r = 0; r < 3; ++r)
                {
                    __m128 v[2];
                    for (int h = 0; h < 2; ++h)
                        v[h] = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(m[r][0], a[0][h]),
                                                                _mm_mul_ps(m[r][1], a[1][h])),
                                                     _mm_mul_ps(m[r][2], a[2][h])),
                                          o[r]);
                    res[r] = toU16(v[0], v[1]);
                }
                // Results go back into the staging area (the inputs of this block are consumed).
                for (int r = 0; r < 3; ++r)
                    _mm_store_si128(reinterpret_cast<__m128i*>(stage[r] + i), res[r]);
            }
            UInt count = n8;
            if (x0 + count > OutWritableX)
                count = OutWritableX > x0 ? OutWritableX - x0 : 0;
            for (int c = 0; c < 3; ++c)
                memcpy(line(outPlanes[c], OutPitch, y) + x0, stage[c], count * 2);
        }
    }
    return 0;
}

SInt LibSSE_MatOffs(unsigned short* InBuffR, unsigned short* InBuffG, unsigned short* InBuffB, UInt InSize,
                    UInt InPitch, UInt InMaxX, UInt InMaxY, unsigned short* OutBuffR, unsigned short* OutBuffG,
                    unsigned short* OutBuffB, UInt OutSize, UInt OutPitch, UInt OutMaxX, UInt OutMaxY, UInt ValidX,
                    UInt ValidY, double (*Matrix)[3], double* Offsets, bool AltiCode, SInt DbgLvl)
{
    return LibSSE_MatOffsClipped(InBuffR, InBuffG, InBuffB, InSize, InPitch, InMaxX, InMaxY, OutBuffR, OutBuffG,
                                 OutBuffB, OutSize, OutPitch, OutMaxX, OutMaxY, ValidX, ValidY, Matrix, Offsets,
                                 AltiCode, DbgLvl, roundUp(ValidX, 8));
}
