/*
 * Binds the 24-tap 4:3 down-sampler to the shared 24-tap driver. The size query and the
 * down-sampling entry only forward their arguments together with one constant configuration, which
 * also names the SSE pass the driver is to use. Both must use the same configuration so that
 * reported sizes match what the filter run expects.
 */
#include "OstraIP/OstraIPIfc/OstraIPSSE/OstraIPLibSSE_ds43_24.h"

#include "OstraIP/OstraIPIfc/OstraIPDs24Impl.h"
#include "OstraIP/OstraIPIfc/OstraIPSSE/OstraIPSSEPass24.h"

using namespace OstraIPIfc;

namespace
{
// Phase for each of the 6 outputs of a block of 8 source samples, the three phases being used
// twice.
const int kDs43Rows[6] = {0, 1, 2, 0, 1, 2};
// The last member is the pass defined at the end, which must keep the signature the driver
// expects.
const Ds24Config kSseDs43Config = {
    Ds43SSE, "LibSSE_GetInputSize0403_24", "LibSSE_GetInputSize0403_24", "Downsample0403_24", 24, true,
    true,    LibSSE_DwnSmplS4324};
} // namespace

SInt LibSSE_GetInputSize0403_24(UInt OutValidX, UInt OutValidY, UInt& OutMinX, UInt& OutMinY, UInt& TempSize,
                                UInt& InValidX, UInt& InValidY, UInt& InMinX, UInt& InMinY, SInt DbgLvl)
{
    return ds24GetInputSize(kSseDs43Config, OutValidX, OutValidY, OutMinX, OutMinY, TempSize, InValidX, InValidY,
                            InMinX, InMinY, DbgLvl);
}

SInt LibSSE_Downsample0403_24(unsigned short* InBuffer, UInt InSize, UInt InPitch, UInt InValidX, UInt InValidY,
                              UInt InMaxX, UInt InMaxY, unsigned short* OutBuffer, UInt OutSize, UInt OutPitch,
                              UInt OutMaxX, UInt OutMaxY, UInt OutValidX, UInt OutValidY, void* Temp, UInt TempSize,
                              double (*FilterA)[24], double (*FilterB)[24], bool AltiCode, SInt DbgLvl)
{
    return ds24Entry(kSseDs43Config, InBuffer, InSize, InPitch, InValidX, InValidY, InMaxX, InMaxY, OutBuffer, OutSize,
                     OutPitch, OutMaxX, OutMaxY, OutValidX, OutValidY, Temp, TempSize, FilterA, FilterB, AltiCode,
                     DbgLvl);
}

// Any non-zero debug level, even a negative one, prints the arguments first. LimitX is handed on
// in samples, not in blocks.
void LibSSE_DwnSmplS4324(const unsigned short* InBuffer, UInt InPitch, unsigned short* OutBuffer, UInt OutPitch,
                         UInt LimitX, UInt LimitY, const S16 (*Kernel)[24], SInt DbgLvl)
{
    if (DbgLvl != 0)
        ds24PrintPass("LibSSE_DwnSmplS4324", InBuffer, InPitch, OutBuffer, OutPitch, LimitX, LimitY, Kernel, DbgLvl);
    OstraIPSSE::ssePass24<6>(OstraIPSSE::kDs43Offsets, kDs43Rows, InBuffer, InPitch, OutBuffer, OutPitch, LimitX,
                             LimitY, Kernel);
}
