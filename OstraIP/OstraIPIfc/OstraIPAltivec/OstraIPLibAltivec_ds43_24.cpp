/*
 * Binds the shared 24-tap down-sampling code to the scalar 4:3 case. One constant configuration
 * carries the geometry variant, message names, line bound and pass function, and both the size
 * query and the entry point hand it on, so they work from the same size rules. DwnSmplS4324 is the
 * pass that ds24Entry then calls twice, first into Temp and then into the output.
 */
#include "OstraIP/OstraIPIfc/OstraIPAltivec/OstraIPLibAltivec_ds43_24.h"

#include "OstraIP/OstraIPIfc/OstraIPAltivec/OstraIPAltivecPass24.h"
#include "OstraIP/OstraIPIfc/OstraIPDs24Impl.h"

using namespace OstraIPIfc;
using namespace OstraIPAltivec;

namespace
{
// The size query reports InMinY = 8*Blk8Y + 22 and the pass reads exactly that many lines,
// so the entry point's line bound is the same.
const Ds24Config kAltivecDs43Config = {
    Ds43Scalar, "GetInputSize0403_24", "GetInputSize0403_24", "Downsample0403_24", 22, false, true, DwnSmplS4324};
} // namespace

// Blocks are 8 input to 6 output samples: OutValidX = 10 gives 2 blocks, OutMinX = 12, InValidX =
// 38 and InMinX = 48.
SInt LibAltivec_GetInputSize0403_24(UInt OutValidX, UInt OutValidY, UInt& OutMinX, UInt& OutMinY, UInt& TempSize,
                                    UInt& InValidX, UInt& InValidY, UInt& InMinX, UInt& InMinY, SInt DbgLvl)
{
    return ds24GetInputSize(kAltivecDs43Config, OutValidX, OutValidY, OutMinX, OutMinY, TempSize, InValidX, InValidY,
                            InMinX, InMinY, DbgLvl);
}

// FilterA serves the first pass, along input lines, and FilterB the second, along columns.
SInt LibAltivec_Downsample0403_24(unsigned short* InBuffer, UInt InSize, UInt InPitch, UInt InValidX, UInt InValidY,
                                  UInt InMaxX, UInt InMaxY, unsigned short* OutBuffer, UInt OutSize, UInt OutPitch,
                                  UInt OutMaxX, UInt OutMaxY, UInt OutValidX, UInt OutValidY, void* Temp, UInt TempSize,
                                  double (*FilterA)[24], double (*FilterB)[24], bool AltiCode, SInt DbgLvl)
{
    return ds24Entry(kAltivecDs43Config, InBuffer, InSize, InPitch, InValidX, InValidY, InMaxX, InMaxY, OutBuffer,
                     OutSize, OutPitch, OutMaxX, OutMaxY, OutValidX, OutValidY, Temp, TempSize, FilterA, FilterB,
                     AltiCode, DbgLvl);
}

void DwnSmplS4324(const unsigned short* InBuffer, UInt InPitch, unsigned short* OutBuffer, UInt OutPitch, UInt LimitX,
                  UInt LimitY, const S16 (*Kernel)[24], SInt DbgLvl)
{
    if (DbgLvl > 0)
        ds24PrintPass("DwnSmplS4324", InBuffer, InPitch, OutBuffer, OutPitch, LimitX, LimitY, Kernel, DbgLvl);
    // This pass rounds with half a step (8192), so a flat input keeps its lowest bit set.
    scalarPass24(kLayout43, 8192, InBuffer, InPitch, OutBuffer, OutPitch, LimitX, LimitY, Kernel);
}

// Needs the same arguments as the pass it checks and a source that has not been overwritten since;
// the destination is only read.
void DwnSmpl4324Chk(const unsigned short* InBuffer, UInt InPitch, const unsigned short* OutBuffer, UInt OutPitch,
                    UInt LimitX, UInt LimitY, const S16 (*Kernel)[24], SInt DbgLvl)
{
    if (DbgLvl > 0)
        ds24PrintPass("DwnSmpl4324Chk", InBuffer, InPitch, OutBuffer, OutPitch, LimitX, LimitY, Kernel, DbgLvl);
    checkPass24(kLayout43, "      DIFF: x=%zd, y=%zd, op=%p, *op=%4.4x, w=%4.4x, Diff=$%4.4lx=%ld\n", true, InBuffer,
                InPitch, OutBuffer, OutPitch, LimitX, LimitY, Kernel);
}
