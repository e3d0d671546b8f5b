#ifndef OSTRAIP_OSTRAMATRIXIP_DOWNSAMPLE_INTERP_H
#define OSTRAIP_OSTRAMATRIXIP_DOWNSAMPLE_INTERP_H

// Shared by the down-sampling front ends: band-limited interpolation of a prototype filter and
// the error helpers. Internal header.

#include <cmath>

#include "OstraIP/OstraTypes.h"

#define DS_ERR(kind, ...) ReturnErrorValue(kind, __FILE__, __LINE__, __PRETTY_FUNCTION__, __VA_ARGS__)
// Passes a received error on with this unit, line and caller appended.
#define DS_WRAP(ev)                                                                                                    \
    ErrorValue((ev).getCode(), "%s\n  (called by %s:%d %s)", (ev).getMsg().c_str(),                                    \
               getFileNameFromPath(__FILE__).c_str(), __LINE__,                                                        \
               PrettyFunctionToClassMethod(__PRETTY_FUNCTION__).c_str())

namespace Ravell
{
namespace DownsampleDetail
{
// Sum of p[m] * sinc(x - m) over the n taps, in order from 0.
inline double interp(const double* p, SInt n, double x)
{
    const double pi = 3.141592653589793;
    double sum = 0.0;
    for (SInt m = 0; m < n; ++m)
    {
        const double d = x - double(m);
        if (std::fabs(d) < 1e-10)
            sum += p[m];
        else
        {
            const double pd = pi * d;
            sum += std::sin(pd) * p[m] / pd;
        }
    }
    return sum;
}
} // namespace DownsampleDetail
} // namespace Ravell

#endif
