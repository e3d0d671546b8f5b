/*
 * Scales each 16-bit RGB pixel by its own per-channel shading gain, then applies a 3x3 matrix and
 * stores the clamped result. Input, shading and output planes each have their own pitch and are
 * walked line by line in step. Without a full set of shading planes the gain step drops out and
 * the matrix works on the raw samples.
 */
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
        matKernelDumpArgs("LibAltivec_MatShade", in, &shd, out, ValidX, ValidY, AltiCode, DbgLvl, Matrix, nullptr);
    // A non-zero code ends the call before any line pointer is formed or pixel is written.
    const SInt rc = matKernelCheck("LibAltivec_Mat33Shade:", in, &shd, out, ValidX, ValidY);
    if (rc != 0)
        return rc;
    // One null plane is enough to turn shading off for all three channels.
    const bool shade = ShdBuffR && ShdBuffG && ShdBuffB;
    if (!shade && AltiCode)
        puts("LibAltivec_Mat33Shade: ShdBuff == NULL && AltiCode --> use C function");

    const MatFloat f(Matrix);
    if (DbgLvl > 0)
    {
        printf("  Blk8X = %zu\n", (ValidX + 7) / 8);
        matKernelDumpConverted("\nSM33S:\n", in, &shd, out, ValidX, ValidY, DbgLvl, f, false);
    }

    // 2^-15 is exact in float, so a shading value of 32768 leaves the sample unchanged; 65535, the
    // largest, gives a gain just under 2.
    const float gainScale = 1.0f / 32768.0f;
    const float(&m)[3][3] = f.m;
    for (UInt y = 0; y < ValidY; ++y)
    {
        const unsigned short* iR = planeLine(InBuffR, InPitch, y);
        const unsigned short* iG = planeLine(InBuffG, InPitch, y);
        const unsigned short* iB = planeLine(InBuffB, InPitch, y);
        // These stay null without shading and are then not read, since the pixel loop tests the
        // same flag.
        const unsigned short* sR = shade ? planeLine(ShdBuffR, ShdPitch, y) : nullptr;
        const unsigned short* sG = shade ? planeLine(ShdBuffG, ShdPitch, y) : nullptr;
        const unsigned short* sB = shade ? planeLine(ShdBuffB, ShdPitch, y) : nullptr;
        unsigned short* oR = planeLine(OutBuffR, OutPitch, y);
        unsigned short* oG = planeLine(OutBuffG, OutPitch, y);
        unsigned short* oB = planeLine(OutBuffB, OutPitch, y);
        for (UInt x = 0; x < ValidX; ++x)
        {
            float a[3] = {float(iR[x]), float(iG[x]), float(iB[x])};
            if (shade)
            {
                // Sample 1000 with shading value 16384 becomes 1000 * 0.5 = 500. The product is
                // neither rounded nor clamped here, so values above 65535 still reach the matrix
                // at full size.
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
