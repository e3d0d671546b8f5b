#ifndef PLUGINS_TINTOPS_ADAPTIVEMATRIX_ADAPTIVEMATRIXKERNEL_H
#define PLUGINS_TINTOPS_ADAPTIVEMATRIX_ADAPTIVEMATRIXKERNEL_H

#include "OstraIP/OstraImg.h"
#include "OstraIP/OstraMatrix.h"

// The per-pixel work of the adaptive colour matrices: the matrix acts fully on weakly saturated
// pixels and fades out towards the input colour as saturation rises. Rows [firstRow, endRow) of
// planes 0 to 2 are read from `input` and written to `output` (which may be the input itself).
namespace AdaptiveMatrixKernel
{
// 0.5 / 65535^2: the saturation of a full-range primary is 1.
const double kSaturationScale = 1.1641887462193043e-10;

// The nine elements row by row.
void copyMatrix(const Ravell::matrix<double>& from, double to[9]);

// Floating point: full matrix result for saturation at or below `low`, the input colour at or
// above `high`, a linear mix between; about the offset d. With `scaleNegatives`, channel results
// that are not >= 0 are multiplied by `negativeValueGain`. Rounded half up, clamped to 16 bits.
void blendRows(const Ravell::img<unsigned short>& input, Ravell::img<unsigned short>& output, long firstRow,
               long endRow, const double m[9], double low, double high, int offset, bool scaleNegatives,
               double negativeValueGain);

// Integer fade weight out of 4096 from 12-bit values: a = clamp(((s * gain) >> 9) - offs, 0, 4095)
// with s the sum of the squared channel differences; each channel is
// ((4096 - a) * matrix result + a * input) >> 12 about the offset. Products are formed in 64 bits.
void integerBlendRows(const Ravell::img<unsigned short>& input, Ravell::img<unsigned short>& output, long firstRow,
                      long endRow, const double m[9], double gain, double offs, int offset);
} // namespace AdaptiveMatrixKernel

#endif
