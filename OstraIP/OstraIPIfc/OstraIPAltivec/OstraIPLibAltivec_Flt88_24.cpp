/*
 * Filters with 24 taps in 8 phases, giving eight output samples for each eight input samples.
 * Flt8824 does the arithmetic for one direction and writes its result transposed; the filter entry
 * hands it to the shared flt88Entry twice, as the routine of both passes, so the second
 * transposition restores rows and columns. The size query and the filter pass the same style
 * constant to the shared code.
 */
#include "OstraIP/OstraIPIfc/OstraIPAltivec/OstraIPLibAltivec_Flt88_24.h"

#include <cstdint>
#include <cstdio>

#include "OstraIP/OstraIPIfc/OstraIPFlt88Impl.h"
#include "OstraIP/OstraIPIfc/OstraIPTiles.h"

using namespace OstraIPIfc;

namespace
{
const Flt88Style kAltivecStyle = {"\nGetInputSize0808_24:", true};
} // namespace

SInt LibAltivec_GetInputSize0808_24(UInt OutValidX, UInt OutValidY, UInt& OutMinX, UInt& OutMinY, UInt& TempSize,
                                    UInt& InValidX, UInt& InValidY, UInt& InMinX, UInt& InMinY, SInt DbgLvl)
{
    return flt88GetInputSize(kAltivecStyle, OutValidX, OutValidY, OutMinX, OutMinY, TempSize, InValidX, InValidY,
                             InMinX, InMinY, DbgLvl);
}

void Flt8824(const unsigned short* InBuffer, UInt InPitch, unsigned short* OutBuffer, UInt OutPitch, UInt LimitX,
             UInt LimitY, const S16 (*Kernel)[24], SInt DbgLvl)
{
    if (DbgLvl > 0)
    {
        puts("\nFlt8824:");
        printf("   InBuffer = %p,   InPitch = %zu\n", static_cast<const void*>(InBuffer), InPitch);
        printf("  OutBuffer = %p,  OutPitch = %zu\n", static_cast<void*>(OutBuffer), OutPitch);
        printf("  LimitX = %zu,  LimitY = %zu,  DbgLvl = %ld\n", LimitX, LimitY, DbgLvl);
    }
    const char* in = reinterpret_cast<const char*>(InBuffer);
    char* out = reinterpret_cast<char*>(OutBuffer);
    // Only whole blocks are filtered: LimitX 20 gives 2 blocks and 16 output lines.
    forEachBlock(LimitY, LimitX / 8, 1024, 1,
                 [&](UInt r, UInt b)
                 {
                     // All eight phases read the same 24 samples and differ only in their tap row.
                     // Block b reads inputs 8 * b to 8 * b + 23, so a line must be readable 16
                     // samples past its last block.
                     const unsigned short* w = reinterpret_cast<const unsigned short*>(in + r * InPitch) + 8 * b;
                     for (int h = 0; h < 8; ++h)
                     {
                         // 32-bit accumulation as in the vector unit (wrapping, not undefined).
                         uint32_t acc = 0;
                         // Halving keeps a sample within 32767, so one product fits 32 bits.
                         // Partial sums may leave the signed range as long as the total is inside
                         // it.
                         for (int t = 0; t < 24; ++t)
                             acc += uint32_t(int32_t(Kernel[h][t]) * int32_t(w[t] >> 1));
                         const int32_t S = int32_t(acc);
                         unsigned short v;
                         // With taps summing to 16384, sample 1000 gives 500 * 16384 = 8192000,
                         // and (8192000 + 4096) >> 13 is 1000 again; sample 1001 gives 1000 too.
                         if (S < 0)
                             v = 0;
                         else if (S > 0x1FFFC000)
                             v = 65535;
                         else
                             v = (unsigned short)((S + 4096) >> 13);
                         reinterpret_cast<unsigned short*>(out + (8 * b + h) * OutPitch)[r] = v;
                     }
                     return true;
                 });
}

SInt LibAltivec_Filter0808_24(unsigned short* InBuffer, UInt InSize, UInt InPitch, UInt InValidX, UInt InValidY,
                              UInt InMaxX, UInt InMaxY, unsigned short* OutBuffer, UInt OutSize, UInt OutPitch,
                              UInt OutMaxX, UInt OutMaxY, UInt OutValidX, UInt OutValidY, void* Temp, UInt TempSize,
                              double (*FilterA)[24], double (*FilterB)[24], bool AltiCode, SInt DbgLvl)
{
    // One routine for both passes: the intermediate stays unsigned at full scale.
    return flt88Entry<unsigned short>(kAltivecStyle, Flt8824, Flt8824, InBuffer, InSize, InPitch, InValidX, InValidY,
                                      InMaxX, InMaxY, OutBuffer, OutSize, OutPitch, OutMaxX, OutMaxY, OutValidX,
                                      OutValidY, Temp, TempSize, FilterA, FilterB, AltiCode, DbgLvl);
}
