#pragma once

#include "lut/ZRlut.h"

namespace KivoLook
{

// The built-in tone curve of the tone-map choice "VQC": output code per
// 12-bit input code, in 12-bit codes.
extern const unsigned short vqcLutData[4096];

// A new 1 x 4096 LUT holding the VQC curve; every call returns an independent copy.
ZRlut<unsigned short> getCopyOfVQCLut();

} // namespace KivoLook
