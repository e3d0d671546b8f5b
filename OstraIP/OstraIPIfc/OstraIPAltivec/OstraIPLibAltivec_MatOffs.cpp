/*
 * Multiplies each RGB pixel of three separate 16-bit planes by a 3x3 matrix, adds a per-channel
 * offset and stores the clamped result in three output planes. Arguments are dumped on request,
 * then checked, then the double matrix and offsets are turned into floats once before the pixel
 * loop. AltiCode only reaches the dump; the same scalar loop runs for either value.
 */
#include "OstraIP/OstraIPIfc/OstraIPAltivec/OstraIPLibAltivec_MatOffs.h"

#include "OstraIP/OstraIPIfc/OstraIPMatKernelCheck.h"

using namespace OstraIPIfc;

SInt LibAltivec_MatOffs(unsigned short* InBuffR, unsigned short* InBuffG, unsigned short* InBuffB, UInt InSize,
                        UInt InPitch, UInt InMaxX, UInt InMaxY, unsigned short* OutBuffR, unsigned short* OutBuffG,
                        unsigned short* OutBuffB, UInt OutSize, UInt OutPitch, UInt OutMaxX, UInt OutMaxY, UInt ValidX,
                        UInt ValidY, double (*Matrix)[3], double* Offsets, bool AltiCode, SInt DbgLvl)
{
    const MatPlaneGroup in = {InBuffR, InBuffG, InBuffB, InSize, InPitch, InMaxX, InMaxY};
    const MatPlaneGroup out = {OutBuffR, OutBuffG, OutBuffB, OutSize, OutPitch, OutMaxX, OutMaxY};
    // Dumped before the check, so the arguments are on record even when the call is rejected.
    if (DbgLvl > 0)
        matKernelDumpArgs("LibAltivec_MatOffs", in, nullptr, out, ValidX, ValidY, AltiCode, DbgLvl, Matrix, Offsets);
    const SInt rc = matKernelCheck("LibAltivec_MatOffs:", in, nullptr, out, ValidX, ValidY);
    if (rc != 0)
        return rc;

    const MatFloat f(Matrix, Offsets);
    if (DbgLvl > 0)
    {
        // Printed figure only, ValidX = 17 shows 3; the loop below stops at exactly ValidX.
        printf("  Blk8X = %zu\n", (ValidX + 7) / 8);
        matKernelDumpConverted("\nSMOfS:\n", in, nullptr, out, ValidX, ValidY, DbgLvl, f, true);
    }

    const float(&m)[3][3] = f.m;
    const float(&o)[3] = f.o;
    for (UInt y = 0; y < ValidY; ++y)
    {
        const unsigned short* iR = planeLine(InBuffR, InPitch, y);
        const unsigned short* iG = planeLine(InBuffG, InPitch, y);
        const unsigned short* iB = planeLine(InBuffB, InPitch, y);
        unsigned short* oR = planeLine(OutBuffR, OutPitch, y);
        unsigned short* oG = planeLine(OutBuffG, OutPitch, y);
        unsigned short* oB = planeLine(OutBuffB, OutPitch, y);
        for (UInt x = 0; x < ValidX; ++x)
        {
            // All three inputs are read before any output is stored, so an output plane may be the
            // input plane itself when the pitch matches.
            const float r = float(iR[x]), g = float(iG[x]), b = float(iB[x]);
            // The offset joins after the first product, as this kernel has always summed.
            oR[x] = clampRoundHalfUp(((m[0][0] * r + o[0]) + m[0][1] * g) + m[0][2] * b);
            oG[x] = clampRoundHalfUp(((m[1][0] * r + o[1]) + m[1][1] * g) + m[1][2] * b);
            oB[x] = clampRoundHalfUp(((m[2][0] * r + o[2]) + m[2][1] * g) + m[2][2] * b);
        }
    }
    return 0;
}
