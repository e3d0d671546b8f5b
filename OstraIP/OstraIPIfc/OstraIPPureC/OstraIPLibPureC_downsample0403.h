#ifndef OSTRAIP_OSTRAIPIFC_OSTRAIPPUREC_OSTRAIPLIBPUREC_DOWNSAMPLE0403_H
#define OSTRAIP_OSTRAIPIFC_OSTRAIPPUREC_OSTRAIPLIBPUREC_DOWNSAMPLE0403_H

// Plain down-sampling 4:3; phase k of a cycle of 4 reads its window from input sample 4g + k.
// Integer taps scaled by 8192 for the usual lengths, floating point otherwise. Throws ErrorValue.

#include "OstraIP/OstraMatrix.h"

namespace Ravell
{
template <class T>
SInt LibPureC_downsample0403(matrix<T>& out, const matrix<T>& in, const matrix<double>& hf, const matrix<double>& vf);
} // namespace Ravell

#endif
