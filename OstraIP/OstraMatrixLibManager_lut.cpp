// Look-up-table entry points of the kernel manager.

#include "OstraIP/OstraIPIfc/OstraIPAltivec/OstraIPLibAltivec_Lut.h"
#include "OstraIP/OstraMatrixLibManager.h"
#include "foundation/KivoLog.h"

namespace Ravell
{
SInt LibManager::SlowLut16(matrix<float>& Out, const matrix<unsigned short>& In, const vec<float>& Lut)
{
    // The Ravell:: prefix selects the free function. Without it the name would resolve to this
    // static member, which would call itself.
    return Ravell::SlowLut16(Out, In, Lut);
}

SInt LibManager::SlowLut16(matrix<unsigned short>& Out, const matrix<unsigned short>& In,
                           const vec<unsigned short>& Lut)
{
    return Ravell::SlowLut16(Out, In, Lut);
}

SInt LibManager::FastLut16(matrix<float>& Out, const matrix<unsigned short>& In, const vec<float>& Lut)
{
    // No fast path exists for float output, whichever library is set; each call logs this warning.
    Kivo::logWar("FastLut16<U16> for float image : not implemented, using SlowLut16.");
    return Ravell::SlowLut16(Out, In, Lut);
}

SInt LibManager::FastLut16(matrix<unsigned short>& Out, const matrix<unsigned short>& In,
                           const vec<unsigned short>& Lut)
{
    // Only LibAltivec takes the fast path. LibAltivecInC falls through to the slow look-up with a
    // warning, like the other ids.
    if (m_LibID == LibAltivec)
        return Ravell::FastLut16(Out, In, Lut);
    Kivo::logWar("FastLut16<U16>: Library is not Altivec, using SlowLut16.");
    return Ravell::SlowLut16(Out, In, Lut);
}
} // namespace Ravell
