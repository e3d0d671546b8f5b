#ifndef OSTRAIP_OSTRAMATRIXIP_FASTFUNC_H
#define OSTRAIP_OSTRAMATRIXIP_FASTFUNC_H

#include "OstraIP/OstraMatrix.h"
#include "OstraIP/OstraVec.h"

namespace Ravell
{
// Fast statistics of a 16-bit view. Failures are logged and reported as -1 (-1.0), never thrown.

// One bin per value, values from N - 1 up in the last bin; N at most 65536.
template <class H>
SInt FastMatHist(const matrix<unsigned short>& src, vec<H>& hist);
// 4096 coarse bins of 16 values, each coarse count spread evenly (truncated) over its 16 fine bins.
template <class H>
SInt FastMatHist65K(const matrix<unsigned short>& src, vec<H>& hist);
SInt FastAverageMatrix(const matrix<unsigned short>& src, double& average);
// Mean of |v - m| with m the truncated mean.
double MeanDiffMatrix(const matrix<unsigned short>& src, double& meanDiff);

// Weaves four sub-images into one of twice their size: (2i, 2j) m00, (2i, 2j+1) m01,
// (2i+1, 2j) m11, (2i+1, 2j+1) m10.
SInt FastMicroWeave(matrix<unsigned short>& out, const matrix<unsigned short>& m00, const matrix<unsigned short>& m01,
                    const matrix<unsigned short>& m10, const matrix<unsigned short>& m11);
// The same after scaling every sub-image to the mean brightness of the darkest one.
SInt FastMicroWeaveBCorr(matrix<unsigned short>& out, const matrix<unsigned short>& m00,
                         const matrix<unsigned short>& m01, const matrix<unsigned short>& m10,
                         const matrix<unsigned short>& m11);
// irOut = ir * (base / red) ^ exponent through a shared 65536-entry gain table (rebuilt when the
// parameters change); irOut may be ir or red itself.
EVT RemoveRIRCrosstalkNew(matrix<unsigned short>& irOut, matrix<unsigned short>& ir, matrix<unsigned short>& red,
                          double base, double exponent);
} // namespace Ravell

#endif
