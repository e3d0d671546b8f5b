#ifndef OSTRAIP_OSTRAIPIFC_OSTRAIPPUREC_OSTRAIPLIBPUREC_MATSHADE_H
#define OSTRAIP_OSTRAIPIFC_OSTRAIPPUREC_OSTRAIPLIBPUREC_MATSHADE_H

// Plain shading (gain 32768 = 1.0) and 3x3 colour matrix on matrices, in double precision.

#include "OstraIP/OstraMatrix.h"

namespace Ravell
{
// 0, or -1 (logged) when the nine matrices differ in size.
SInt LibPureC_MatShade(matrix<unsigned short>& OutR, matrix<unsigned short>& OutG, matrix<unsigned short>& OutB,
                       matrix<unsigned short>& InR, matrix<unsigned short>& InG, matrix<unsigned short>& InB,
                       matrix<unsigned short>& ShdR, matrix<unsigned short>& ShdG, matrix<unsigned short>& ShdB,
                       double (*Matrix)[3]);
} // namespace Ravell

#endif
