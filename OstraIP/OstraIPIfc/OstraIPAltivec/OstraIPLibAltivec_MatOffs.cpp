#include "OstraIP/OstraIPIfc/OstraIPAltivec/OstraIPLibAltivec_MatOffs.h"

#include "OstraIP/OstraIPIfc/OstraIPMatKernelCheck.h"

using namespace OstraIPIfc;

SInt LibAltivec_MatOffs(unsigned short* InBuffR, unsigned short* InBuffG, unsigned short* InBuffB, UInt InSize,
                        UInt InPitch, UInt InMaxX, UInt InMaxY, unsigned short* OutBuffR, unsigned short* OutBuffG,
                        unsigned short* OutBuffB, UInt OutSize, UInt OutPitch, UInt OutMaxX, UInt OutMaxY,
                        UInt ValidX, UInt ValidY, double (*Matrix)[3], double* Offsets, bool AltiCode, SInt DbgLvl)
{
    const MatPlaneGroup in = {InBuffR, InBuffG, InBuffB, InSize, InPitch, InMaxX, InMaxY};
    const MatPlaneGroup out = {OutBuffR, OutBuffG, OutBuffB, OutSize, OutPitch, OutMaxX, OutMaxY};
    if (DbgLvl > 0)
    {
        printf("\nLibAltivec_MatOffs:\n");
        matKernelDumpGroup(" In", in);
        matKernelDumpGroup("Out", out);
        printf("  ValidX = %zu,  ValidY = %zu,  AltiCode = %d,  DbgLvl = %ld\n", ValidX, ValidY,
               int((unsigned char)AltiCode), DbgLvl);
        matKernelDumpMatrix(Matrix);
        printf("  Offs[rgb] = [%0.5f %0.5f %0.5f]\n", Offsets[0], Offsets[1], Offsets[2]);
    }
    const SInt rc = matKernelCheck("LibAltivec_MatOffs:", in, nullptr, out, ValidX, ValidY);
    if (rc != 0)
        return rc;

    float m[3][3], o[3];
    for (int r = 0; r < 3; ++r)
    {
        for (int c = 0; c < 3; ++c)
            m[r][c] = float(Matrix[r][c]);
        o[r] = float(Offsets[r]);
    }
    if (DbgLvl > 0)
    {
        printf("  Blk8X = %zu\n", (ValidX + 7) / 8);
        printf("\nSMOfS:\n");
        printf("  In  = %p %p %p,  InPitch = %zu\n", static_cast<void*>(InBuffR), static_cast<void*>(InBuffG),
               static_cast<void*>(InBuffB), InPitch);
        printf("  Out = %p %p %p,  OutPitch = %zu\n", static_cast<void*>(OutBuffR), static_cast<void*>(OutBuffG),
               static_cast<void*>(OutBuffB), OutPitch);
        printf("  AnzX = %zu,  AnzY = %zu,  DbgLvl = %ld\n", ValidX, ValidY, DbgLvl);
        printf("  Matrix = [%0.5f %0.5f %0.5f  %0.5f %0.5f %0.5f  %0.5f %0.5f %0.5f]\n", m[0][0], m[0][1], m[0][2],
               m[1][0], m[1][1], m[1][2], m[2][0], m[2][1], m[2][2]);
        printf("  Offs = [%0.5f %0.5f %0.5f]\n", o[0], o[1], o[2]);
    }

    for (UInt y = 0; y < ValidY; ++y)
    {
        auto line = [y](unsigned short* base, UInt pitch) {
            return reinterpret_cast<unsigned short*>(reinterpret_cast<char*>(base) + y * pitch);
        };
        const unsigned short* iR = line(InBuffR, InPitch);
        const unsigned short* iG = line(InBuffG, InPitch);
        const unsigned short* iB = line(InBuffB, InPitch);
        unsigned short* oR = line(OutBuffR, OutPitch);
        unsigned short* oG = line(OutBuffG, OutPitch);
        unsigned short* oB = line(OutBuffB, OutPitch);
        for (UInt x = 0; x < ValidX; ++x)
        {
            const float r = float(iR[x]), g = float(iG[x]), b = float(iB[x]);
            // The offset joins after the first product, as this kernel has always summed.
            oR[x] = clampRoundHalfUp(((m[0][0] * r + o[0]) + m[0][1] * g) + m[0][2] * b);
            oG[x] = clampRoundHalfUp(((m[1][0] * r + o[1]) + m[1][1] * g) + m[1][2] * b);
            oB[x] = clampRoundHalfUp(((m[2][0] * r + o[2]) + m[2][1] * g) + m[2][2] * b);
        }
    }
    return 0;
}
