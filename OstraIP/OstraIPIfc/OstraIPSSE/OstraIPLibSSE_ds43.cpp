/*
 * Reduces a 16-bit plane by 4:3 in both directions with 16-tap filters. A caller first asks for
 * the input and scratch sizes, then passes buffers of those sizes to the down-sampling call. That
 * call checks the arguments and coefficients, converts both filter banks to 16-bit taps and runs
 * the same pass twice through the scratch buffer. Each pass filters along its source lines and
 * writes the result transposed, so the second pass filters vertically and restores the
 * orientation.
 */
#include "OstraIP/OstraIPIfc/OstraIPSSE/OstraIPLibSSE_ds43.h"

#include <cmath>
#include <cstdio>

#include "OstraIP/OstraIPIfc/OstraIPDs16Impl.h"
#include "OstraIP/OstraIPIfc/OstraIPSSE/OstraIPSSEPass24.h"

using namespace OstraIPIfc;
using namespace OstraIPSSE;

namespace
{
const char* const kBanner = "\n\n  ==================================================\n";
const char* const kClose = "  ==================================================\n\n";

} // namespace

// Returns -1 for a zero width or height and leaves the reference arguments untouched. Otherwise it
// fills them from the same geometry class that the down-sampling call uses, so the two agree on
// block counts and scratch size.
SInt LibSSE_GetInputSize0403_16(UInt OutValidX, UInt OutValidY, UInt& OutMinX, UInt& OutMinY, UInt& TempSize,
                                UInt& InValidX, UInt& InValidY, UInt& InMinX, UInt& InMinY, SInt DbgLvl)
{
    if (DbgLvl > 0)
    {
        printf("%s", kBanner);
        printf("  LibSSE_GetInputSize0403_16\n");
        printf("  --------------------------------------------------\n");
        printf("  OutValidX = %lu,  OutValidY = %lu\n", OutValidX, OutValidY);
    }
    if (OutValidX == 0)
    {
        puts("LibSSE_GetInputSize0403_16: OutValidX < 1");
        return -1;
    }
    if (OutValidY == 0)
    {
        puts("LibSSE_GetInputSize0403_16: OutValidY < 1");
        return -1;
    }
    const Ds16Geometry g(true, OutValidX, OutValidY);
    if (DbgLvl > 0)
        printf("  Blk8X/Y = %lu/%lu\n", g.Blk8X, g.Blk8Y);
    OutMinX = g.OutMinX;
    OutMinY = g.OutMinY;
    InValidX = g.InValidX;
    InValidY = g.InValidY;
    InMinX = g.InMinX;
    InMinY = g.InMinY;
    TempSize = g.tempNeed();
    if (DbgLvl > 0)
    {
        printf("  OutMinX = %lu, OutMinY = %lu\n", OutMinX, OutMinY);
        printf("  InValidX = %lu, InValidY = %lu\n", InValidX, InValidY);
        printf("  InMinX = %lu, InMinY = %lu\n", InMinX, InMinY);
        printf("  TempSize = %lu\n", TempSize);
        printf("%s", kClose);
    }
    return 0;
}

void DwnSmplSSE(const unsigned short* InBuffer, UInt InPitch, unsigned short* OutBuffer, UInt OutPitch, UInt LimitX,
                UInt LimitY, const S16 (*Kernel)[16], SInt DbgLvl)
{
    if (DbgLvl != 0)
    {
        printf("\n  -- DwnSmplSSE\n");
        printf("  InBuffer = $%p,  InPitch = %lu\n", static_cast<const void*>(InBuffer), InPitch);
        printf("  OutBuffer = $%p,  OutPitch = %lu\n", static_cast<void*>(OutBuffer), OutPitch);
        printf("  LimitX = %lu, LimitY = %lu,  DbgLvl = %ld\n\n", LimitX, LimitY, DbgLvl);
        for (long k = 0; k < 3; ++k)
        {
            printf("  Kernel%ld = [", k);
            for (int t = 0; t < 16; ++t)
            {
                printf("%d", int(Kernel[k][t]));
                printf(t == 7 ? "\n    " : (t < 15 ? ", " : "]"));
            }
        }
    }
    // Filter phase of each of the 6 outputs made from 8 source samples. Four samples give three
    // outputs, so the phases repeat once within a block.
    static const int kRow[6] = {0, 1, 2, 0, 1, 2};
    // The pass counts blocks of 8 source samples, so a remainder in LimitX would be dropped. Both
    // calls below pass multiples of 8.
    ssePass<2, 6>(kDs43Offsets, kRow, InBuffer, InPitch, OutBuffer, OutPitch, LimitX / 8, LimitY, Kernel);
    if (DbgLvl != 0)
        printf("  -- EO DwnSmplSSE\n");
}

SInt LibSSE_Downsample0403_16(unsigned short* InBuffer, UInt InSize, UInt InPitch, UInt InValidX, UInt InValidY,
                              UInt InMaxX, UInt InMaxY, unsigned short* OutBuffer, UInt OutSize, UInt OutPitch,
                              UInt OutMaxX, UInt OutMaxY, UInt OutValidX, UInt OutValidY, void* Temp, UInt TempSize,
                              double (*FilterA)[16], double (*FilterB)[16], bool AltiCode, SInt DbgLvl)
{
    if (DbgLvl != 0)
    {
        printf("%s", kBanner);
        printf("  Downsample0403\n");
        printf("  --------------------------------------------------\n");
        ds16DumpArgs(InBuffer, InSize, InPitch, InValidX, InValidY, InMaxX, InMaxY, OutBuffer, OutSize, OutPitch,
                     OutMaxX, OutMaxY, OutValidX, OutValidY, Temp, TempSize, AltiCode);
    }
    const Ds16Geometry g(true, OutValidX, OutValidY);
    if (ds16CheckArgs(g, InBuffer, InSize, InPitch, InValidX, InValidY, InMaxX, InMaxY, TempSize, DbgLvl) != 0)
        return -1;

    // Coefficient limits checked on single-precision sums, phase by phase.
    for (int k = 0; k < 3; ++k)
    {
        // FilterA is the horizontal bank and FilterB the vertical one. The limits hold for each
        // phase alone, so an excess in one phase is not hidden by another.
        float sumH = 0.0f, sumV = 0.0f, absH = 0.0f, absV = 0.0f;
        for (int t = 0; t < 16; ++t)
        {
            const double h = FilterA[k][t], v = FilterB[k][t];
            if (h < -2.001 || v < -2.001)
                return printf("Downsample0403: coefficient < -2.001"), -1;
            if (h > 2.001 || v > 2.001)
                return printf("Downsample0403: coefficient >  2.001"), -1;
            sumH += float(h);
            sumV += float(v);
            absH += float(std::fabs(h));
            absV += float(std::fabs(v));
        }
        if (std::fabs(sumH) > 1.001f || std::fabs(sumV) > 1.001f)
            return printf("Downsample0403: |sum of coefficient| > 1.001"), -1;
        // Bounds the gain when positive and negative taps meet extreme samples. Taps 2, -2 and 1
        // sum to 1 and pass the test above, but their absolute sum of 5 is rejected.
        if (absH > 4.0f || absV > 4.0f)
            return printf("Downsample0403: sum of |coefficient| > 4.0"), -1;
    }

    // Taps for both directions are prepared before the first pass, so a bank that cannot be
    // converted fails with nothing written to the scratch or output buffer.
    S16 tapsH[3][16], tapsV[3][16];
    if (!mapBanks(FilterA, FilterB, tapsH, tapsV, 0))
        return -1;

    unsigned short* tmp = static_cast<unsigned short*>(Temp);
    // The 14 extra lines feed the 16 taps of the vertical pass beyond its last block. With Blk8X =
    // 2 and Blk8Y = 3 this pass reads 16 sample positions on 38 lines, which the groups of four
    // extend to 40.
    DwnSmplSSE(InBuffer, InPitch, tmp, 2 * g.TempX, 8 * g.Blk8X, 8 * g.Blk8Y + 14, tapsH, DbgLvl);
    // Source lines are now the columns of the image, hence the swapped limits. In the same
    // example, 12 lines of 24 positions become an output 12 samples wide and 18 lines high.
    DwnSmplSSE(tmp, 2 * g.TempX, OutBuffer, OutPitch, 8 * g.Blk8Y, 6 * g.Blk8X, tapsV, DbgLvl);
    if (DbgLvl > 0)
        printf("%s", kClose);
    return 0;
}
