/*
 * Reduces each group of 4 input samples to 3 outputs in both directions, with argument errors
 * thrown before any output is written.
 */
#include "OstraIP/OstraIPIfc/OstraIPPureC/OstraIPLibPureC_downsample0403.h"

#include "OstraIP/OstraIPIfc/OstraIPPureC/OstraIPPureCDownsample.h"

namespace Ravell
{
template <class T>
SInt LibPureC_downsample0403(matrix<T>& out, const matrix<T>& in, const matrix<double>& hf, const matrix<double>& vf)
{
    const PureC::Cycle cycle = {4, {0, 1, 2}};
    PureC::checkArgs(__FILE__, __LINE__, __PRETTY_FUNCTION__, out, in, hf, vf, cycle);
    const PureC::FixedBanks q(hf, vf);
    const SInt n = hf.DX();
    // The bank length picks the path: 16 or 24 taps run in integers, any other count in floating
    // point.
    if (n == 16 || n == 24)
        PureC::integerPath(out, in, q.Hq, q.Vq, cycle, "XXXX timing");
    else
        PureC::floatPath(out, in, hf, vf, cycle);
    return 1;
}

template SInt LibPureC_downsample0403<unsigned short>(matrix<unsigned short>&, const matrix<unsigned short>&,
                                                      const matrix<double>&, const matrix<double>&);
} // namespace Ravell
