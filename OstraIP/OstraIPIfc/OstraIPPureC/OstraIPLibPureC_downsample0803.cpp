/*
 * Reduces each group of 8 input samples to 3 outputs in both directions, with window starts chosen
 * by the caller.
 */
#include "OstraIP/OstraIPIfc/OstraIPPureC/OstraIPLibPureC_downsample0803.h"

#include "OstraIP/OstraIPIfc/OstraIPPureC/OstraIPPureCDownsample.h"

namespace Ravell
{
template <class T>
SInt LibPureC_downsample0803(matrix<T>& out, const matrix<T>& in, const matrix<double>& hf, const matrix<double>& vf,
                             SInt* offsets)
{
    // offsets is read before any check, so it must point to at least three values.
    const PureC::Cycle cycle = {8, {offsets[0], offsets[1], offsets[2]}};
    PureC::checkArgs(__FILE__, __LINE__, __PRETTY_FUNCTION__, out, in, hf, vf, cycle);
    const PureC::FixedBanks q(hf, vf);
    const SInt n = hf.DX();
    // Only 24 taps take the integer path here; 16 taps run in floating point.
    if (n == 24)
        PureC::integerPath(out, in, q.Hq, q.Vq, cycle, "LibPureC_downsample0803 XXXX timing");
    else
        PureC::floatPath(out, in, hf, vf, cycle);
    return 1;
}

template SInt LibPureC_downsample0803<unsigned short>(matrix<unsigned short>&, const matrix<unsigned short>&,
                                                      const matrix<double>&, const matrix<double>&, SInt*);
} // namespace Ravell
