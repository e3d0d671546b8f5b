#include "OstraIP/OstraIPIfc/OstraIPPureC/OstraIPLibPureC_downsample0403.h"

#include "OstraIP/OstraIPIfc/OstraIPPureC/OstraIPPureCDownsample.h"

namespace Ravell
{
template <class T>
SInt LibPureC_downsample0403(matrix<T>& out, const matrix<T>& in, const matrix<double>& hf, const matrix<double>& vf)
{
    const PureC::Cycle cycle = {4, {0, 1, 2}};
    PureC::checkArgs(__FILE__, __LINE__, __PRETTY_FUNCTION__, out, in, hf, vf, cycle);
    Kivo::Memory::StandardMemAllocator alloc;
    const SInt n = hf.DX();
    matrix<long> Hq(3, n, PureC::bankAlignment(), alloc);
    matrix<long> Vq(3, n, PureC::bankAlignment(), alloc);
    PureC::quantise(hf, Hq);
    PureC::quantise(vf, Vq);
    if (n == 16 || n == 24)
        PureC::integerPath(out, in, Hq, Vq, cycle, "XXXX timing");
    else
        PureC::floatPath(out, in, hf, vf, cycle);
    return 1;
}

template SInt LibPureC_downsample0403<unsigned short>(matrix<unsigned short>&, const matrix<unsigned short>&,
                                                      const matrix<double>&, const matrix<double>&);
} // namespace Ravell
