#ifndef OSTRAIP_OSTRAIPIFC_OSTRAIPPUREC_OSTRAIPLIBPUREC_DOWNSAMPLE0803_H
#define OSTRAIP_OSTRAIPIFC_OSTRAIPPUREC_OSTRAIPLIBPUREC_DOWNSAMPLE0803_H

// Plain down-sampling 8:3; offsets are the window starts of the three phases within a cycle of 8.
// Integer taps scaled by 8192 for the usual lengths, floating point otherwise. Throws ErrorValue.

#include "OstraIP/OstraMatrix.h"

namespace Ravell
{
template <class T>
SInt LibPureC_downsample0803(matrix<T>& out, const matrix<T>& in, const matrix<double>& hf, const matrix<double>& vf,
                             SInt* offsets);
} // namespace Ravell

#endif
