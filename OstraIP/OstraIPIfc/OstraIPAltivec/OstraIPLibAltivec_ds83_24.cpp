/*
 * Sets up the shared 24-tap down-sampling code for the scalar 8:3 case, where 8 input samples
 * become 3 output samples. The constant configuration ties the 8:3 geometry to DwnSmplS8324, and
 * the size query and entry point both pass it on unchanged. The entry point reaches the pass
 * through that configuration, once for each direction.
 */
#include "OstraIP/OstraIPIfc/OstraIPAltivec/OstraIPLibAltivec_ds83_24.h"

#include "OstraIP/OstraIPIfc/OstraIPAltivec/OstraIPAltivecPass24.h"
#include "OstraIP/OstraIPIfc/OstraIPDs24Impl.h"

using namespace OstraIPIfc;
using namespace OstraIPAltivec;

namespace
{
// 22 matches the first pass, which is run over 8 * Blk8Y + 22 lines. The false and true flags keep
// negative levels silent and include AltiCode in the dump.
const Ds24Config kAltivecDs83Config = {
    Ds83Scalar, "GetInputSize0803_24", "GetInputSize0803_24", "Downsample0803_24", 22, false, true, DwnSmplS8324};
} // namespace

// OutValidX = 7 takes 3 blocks of 3, so 9 samples; OutMinX is rounded up to an even 10 and
// InValidX is 3 * 8 + 22 = 46.
SInt LibAltivec_GetInputSize0803_24(UInt OutValidX, UInt OutValidY, UInt& OutMinX, UInt& OutMinY, UInt& TempSize,
                                    UInt& InValidX, UInt& InValidY, UInt& InMinX, UInt& InMinY, SInt DbgLvl)
{
    return ds24GetInputSize(kAltivecDs83Config, OutValidX, OutValidY, OutMinX, OutMinY, TempSize, InValidX, InValidY,
                            InMinX, InMinY, DbgLvl);
}

SInt LibAltivec_Downsample0803_24(unsigned short* InBuffer, UInt InSize, UInt InPitch, UInt InValidX, UInt InValidY,
                                  UInt InMaxX, UInt InMaxY, unsigned short* OutBuffer, UInt OutSize, UInt OutPitch,
                                  UInt OutMaxX, UInt OutMaxY, UInt OutValidX, UInt OutValidY, void* Temp, UInt TempSize,
                                  double (*FilterA)[24], double (*FilterB)[24], bool AltiCode, SInt DbgLvl)
{
    return ds24Entry(kAltivecDs83Config, InBuffer, InSize, InPitch, InValidX, InValidY, InMaxX, InMaxY, OutBuffer,
                     OutSize, OutPitch, OutMaxX, OutMaxY, OutValidX, OutValidY, Temp, TempSize, FilterA, FilterB,
                     AltiCode, DbgLvl);
}

void DwnSmplS8324(const unsigned short* InBuffer, UInt InPitch, unsigned short* OutBuffer, UInt OutPitch, UInt LimitX,
                  UInt LimitY, const S16 (*Kernel)[24], SInt DbgLvl)
{
    if (DbgLvl > 0)
        ds24PrintPass("DwnSmplS8324", InBuffer, InPitch, OutBuffer, OutPitch, LimitX, LimitY, Kernel, DbgLvl);
    // The rounding term is 4096 here but 8192 in the 4:3 pass, so the two calls are not
    // interchangeable even apart from the layout.
    scalarPass24(kLayout83, 4096, InBuffer, InPitch, OutBuffer, OutPitch, LimitX, LimitY, Kernel);
}

void DwnSmpl8324Chk(const unsigned short* InBuffer, UInt InPitch, const unsigned short* OutBuffer, UInt OutPitch,
                    UInt LimitX, UInt LimitY, const S16 (*Kernel)[24], SInt DbgLvl)
{
    if (DbgLvl > 0)
        ds24PrintPass("DwnSmpl8324Chk", InBuffer, InPitch, OutBuffer, OutPitch, LimitX, LimitY, Kernel, DbgLvl);
    checkPass24(kLayout83, "      DIFF: x=%zu, y=%zu, op=%p, *op=%4.4x, w=%4.4x, Diff=$%4.4lx=%ld\n", false, InBuffer,
                InPitch, OutBuffer, OutPitch, LimitX, LimitY, Kernel);
}
