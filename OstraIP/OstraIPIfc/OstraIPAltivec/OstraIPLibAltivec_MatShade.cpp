#include "OstraIP/OstraIPIfc/OstraIPAltivec/OstraIPLibAltivec_MatShade.h"

#include "OstraIP/OstraIPIfc/OstraIPMatKernelCheck.h"

using namespace OstraIPIfc;

SInt LibAltivec_MatShade(unsigned short* InBuffR, unsigned short* InBuffG, unsigned short* InBuffB, UInt InSize,
                         UInt InPitch, UInt InMaxX, UInt InMaxY, unsigned short* ShdBuffR, unsigned short* ShdBuffG,
                         unsigned short* ShdBuffB, UInt ShdSize, UInt ShdPitch, UInt ShdMaxX, UInt ShdMaxY,
                         unsigned short* OutBuffR, unsigned short* OutBuffG, unsigned short* OutBuffB, UInt OutSize,
                         UInt OutPitch, UInt OutMaxX, UInt OutMaxY, UInt ValidX, UInt ValidY, double (*Matrix)[3],
                         bool AltiCode, SInt DbgLvl)
{
    const MatPlaneGroup in = {InBuffR, InBuffG, InBuffB, InSize, InPitch, InMaxX, InMaxY};
    const MatPlaneGroup shd = {ShdBuffR, ShdBuffG, ShdBuffB, ShdSize, ShdPitch, ShdMaxX, ShdMaxY};
    const MatPlaneGroup out = {OutBuffR, OutBuffG, OutBuffB, OutSize, OutPitch, OutMaxX, OutMaxY};
    if (DbgLvl > 0)
    {
        printf("\nLibAltivec_MatShade:\n");
        matKernelDumpGroup(" In", in);
        matKernelDumpGroup("Shd", shd);
        matKernelDumpGroup("Out", out);
        printf("  ValidX = %zu,  ValidY = %zu,  AltiCode = %d,  DbgLvl = %ld\n", ValidX, ValidY,
               int((unsigned char)AltiCode), DbgLvl);
        matKernelDumpMatrix(Matrix);
    }
    const SInt rc = matKernelCheck("LibAltivec_Mat33Shade:", in, &shd, out, ValidX, ValidY);
    if (rc != 0)
        return rc;
    const bool shade = ShdBuffR && ShdBuffG && ShdBuffB;
    if (!shade && AltiCode)
        puts("LibAltivec_Mat33Shade: ShdBuff == NULL && AltiCode --> use C function");

    float m[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m[r][c] = float(Matrix[r][c]);
    if (DbgLvl > 0)
    {
        printf("  Blk8X = %zu\n", (ValidX + 7) / 8);
        printf("\nSM33S:\n");
        printf("  In  = %p %p %p,  InPitch = %zu\n", static_cast<void*>(InBuffR), static_cast<void*>(InBuffG),
               static_cast<void*>(InBuffB), InPitch);
        printf("  Shd = %p %p %p,  ShdPitch = %zu\n", static_cast<void*>(ShdBuffR), static_cast<void*>(ShdBuffG),
               static_cast<void*>(ShdBuffB), ShdPitch);
        printf("  Out = %p %p %p,  OutPitch = %zu\n", static_cast<void*>(OutBuffR), static_cast<void*>(OutBuffG),
               static_cast<void*>(OutBuffB), OutPitch);
        printf("  AnzX = %zu,  AnzY = %zu,  DbgLvl = %ld\n", ValidX, ValidY, DbgLvl);
        printf("  Matrix = [%0.5f %0.5f %0.5f  %0.5f %0.5f %0.5f  %0.5f %0.5f %0.5f]\n", m[0][0], m[0][1], m[0][2],
               m[1][0], m[1][1], m[1][2], m[2][0], m[2][1], m[2][2]);
    }

    const float gainScale = 1.0f / 32768.0f;
    auto row = [](const unsigned short* base, UInt pitch, UInt y) {
        return reinterpret_cast<const unsigned short*>(reinterpret_cast<const char*>(base) + y * pitch);
    };
    for (UInt y = 0; y < ValidY; ++y)
    {
        const unsigned short* iR = row(InBuffR, InPitch, y);
        const unsigned short* iG = row(InBuffG, InPitch, y);
        const unsigned short* iB = row(InBuffB, InPitch, y);
        const unsigned short* sR = shade ? row(ShdBuffR, ShdPitch, y) : nullptr;
        const unsigned short* sG = shade ? row(ShdBuffG, ShdPitch, y) : nullptr;
        const unsigned short* sB = shade ? row(ShdBuffB, ShdPitch, y) : nullptr;
        unsigned short* oR = const_cast<unsigned short*>(row(OutBuffR, OutPitch, y));
        unsigned short* oG = const_cast<unsigned short*>(row(OutBuffG, OutPitch, y));
        unsigned short* oB = const_cast<unsigned short*>(row(OutBuffB, OutPitch, y));
        for (UInt x = 0; x < ValidX; ++x)
        {
            float a[3] = {float(iR[x]), float(iG[x]), float(iB[x])};
            if (shade)
            {
                a[0] = a[0] * (float(sR[x]) * gainScale);
                a[1] = a[1] * (float(sG[x]) * gainScale);
                a[2] = a[2] * (float(sB[x]) * gainScale);
            }
            oR[x] = clampRoundHalfUp(m[0][0] * a[0] + m[0][1] * a[1] + m[0][2] * a[2]);
            oG[x] = clampRoundHalfUp(m[1][0] * a[0] + m[1][1] * a[1] + m[1][2] * a[2]);
            oB[x] = clampRoundHalfUp(m[2][0] * a[0] + m[2][1] * a[1] + m[2][2] * a[2]);
        }
    }
    return 0;
}
