#ifndef OSTRAIP_OSTRAMATRIXIP_MICROSCAN_H
#define OSTRAIP_OSTRAMATRIXIP_MICROSCAN_H

#include "OstraIP/OstraMatrix.h"

namespace Ravell
{
// Four part images and the large image of twice their size: large (2y, 2x) m00, (2y, 2x+1) m01,
// (2y+1, 2x+1) m10, (2y+1, 2x) m11. Size mismatches are thrown (InternErr) before anything is written.
// Instantiated for unsigned short on both sides.
template <class TL, class TS>
bool microscan_weave4(matrix<TL>& large, const matrix<TS>& m00, const matrix<TS>& m01, const matrix<TS>& m10,
                      const matrix<TS>& m11);
// Scales every part by (darkest mean / its mean) before weaving.
template <class TL, class TS>
bool microscan_weave4_bcorr(matrix<TL>& large, const matrix<TS>& m00, const matrix<TS>& m01, const matrix<TS>& m10,
                            const matrix<TS>& m11);
template <class TL, class TS>
bool microscan_deweave4(matrix<TS>& m00, matrix<TS>& m01, matrix<TS>& m10, matrix<TS>& m11, const matrix<TL>& large);
} // namespace Ravell

#endif
