#ifndef PLUGINS_TINTOPS_COLORBALANCE_COLORBALANCEKERNEL_H
#define PLUGINS_TINTOPS_COLORBALANCE_COLORBALANCEKERNEL_H

#include <string>

#include "OstraIP/OstraMatrix.h"

// The colour balance formula on the CPU and its fragment shader, shared with the colour
// temperature nodes.
namespace ColorBalanceKernel
{
// Rows [firstRow, endRow) of one plane: v = (c - d) * gain + d + 0.5, truncated and clamped to
// 16 bits (a NaN gives 0). `in` and `out` may be the same plane.
void scaleRows(const Ravell::matrix<unsigned short>& in, Ravell::matrix<unsigned short>& out, long firstRow,
               long endRow, double gain, int imageDataOffset);

// Uniforms "uImage", "uRed", "uGreen", "uBlue" and "uDataOffset".
std::string fragmentShader();
} // namespace ColorBalanceKernel

#endif
