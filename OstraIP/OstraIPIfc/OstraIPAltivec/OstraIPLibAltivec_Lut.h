#ifndef OSTRAIP_OSTRAIPIFC_OSTRAIPALTIVEC_OSTRAIPLIBALTIVEC_LUT_H
#define OSTRAIP_OSTRAIPIFC_OSTRAIPALTIVEC_OSTRAIPLIBALTIVEC_LUT_H

// Full 65536-entry look-up tables applied to 16-bit planes.

#include "OstraIP/OstraMatrix.h"
#include "OstraIP/OstraVec.h"

namespace Ravell
{
// 0, or -1 (logged, nothing written) for a table of the wrong size or planes of different size.
SInt SlowLut16(matrix<unsigned short>& Out, const matrix<unsigned short>& In, const vec<unsigned short>& Lut);
SInt SlowLut16(matrix<float>& Out, const matrix<unsigned short>& In, const vec<float>& Lut);
// Slot for a vector implementation; uses SlowLut16.
SInt FastLut16(matrix<unsigned short>& Out, const matrix<unsigned short>& In, const vec<unsigned short>& Lut);
} // namespace Ravell

#endif
