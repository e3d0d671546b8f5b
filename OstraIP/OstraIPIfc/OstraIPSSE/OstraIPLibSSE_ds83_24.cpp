/*
 * Binds the 24-tap 8:3 down-sampler to the shared 24-tap driver. Both public entries forward to
 * the driver with the same constant configuration, and the pass it names runs the common SSE
 * template with the offset and phase tables below.
 */
#include "OstraIP/OstraIPIfc/OstraIPSSE/OstraIPLibSSE_ds83_24.h"

#include "OstraIP/OstraIPIfc/OstraIPDs24Impl.h"
#include "OstraIP/OstraIPIfc/OstraIPSSE/OstraIPSSEPass24.h"

using namespace OstraIPIfc;

namespace
{
// First source sample for each of the 3 outputs of a block of 8. The ideal steps are 0, 2.67 and
// 5.33, and these are their whole parts. The next block starts at 8.
const int kDs83Offs[3] = {0, 2, 5};
// Each output of a block has its own phase, so none repeats.
const int kDs83Rows[3] = {0, 1, 2};
const Ds24Config kSseDs83Config = {
    Ds83SSE, "LibSSE_GetInputSize0803_24", "GetInputSize0803_24", "Downsample0803_24", 24, false,
    false,   LibSSE_DwnSmplS8324};
} // namespace

SInt LibSSE_GetInputSize0803_24(UInt OutValidX, UInt OutValidY, UInt& OutMinX, UInt& OutMinY, UInt& TempSize,
                                UInt& InValidX, UInt& InValidY, UInt& InMinX, UInt& InMinY, SInt DbgLvl)
{
    return ds24GetInputSize(kSseDs83Config, OutValidX, OutValidY, OutMinX, OutMinY, TempSize, InValidX, InValidY,
                            InMinX, InMinY, DbgLvl);
}

SInt LibSSE_Downsample0803_24(unsigned short* InBuffer, UInt InSize, UInt InPitch, UInt InValidX, UInt InValidY,
                              UInt InMaxX, UInt InMaxY, unsigned short* OutBuffer, UInt OutSize, UInt OutPitch,
                              UInt OutMaxX, UInt OutMaxY, UInt OutValidX, UInt OutValidY, void* Temp, UInt TempSize,
                              double (*FilterA)[24], double (*FilterB)[24], bool AltiCode, SInt DbgLvl)
{
    return ds24Entry(kSseDs83Config, InBuffer, InSize, InPitch, InValidX, InValidY, InMaxX, InMaxY, OutBuffer, OutSize,
                     OutPitch, OutMaxX, OutMaxY, OutValidX, OutValidY, Temp, TempSize, FilterA, FilterB, AltiCode,
                     DbgLvl);
}

// No debug dump in this pass.
void LibSSE_DwnSmplS8324(const unsigned short* InBuffer, UInt InPitch, unsigned short* OutBuffer, UInt OutPitch,
                         UInt LimitX, UInt LimitY, const S16 (*Kernel)[24], SInt)
{
    // The unnamed last parameter stays in the signature because the configuration stores this
    // function as its pass.
    OstraIPSSE::ssePass24<3>(kDs83Offs, kDs83Rows, InBuffer, InPitch, OutBuffer, OutPitch, LimitX, LimitY, Kernel);
}
