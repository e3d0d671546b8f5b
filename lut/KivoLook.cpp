/*
 * Copies the built-in VQC curve into a new table, if its storage exists.
 */
#include "lut/KivoLook.h"

#include <cstring>

namespace KivoLook
{

ZRlut<unsigned short> getCopyOfVQCLut()
{
    ZRlut<unsigned short> lut(1, 4096);
    if (lut.getValue(0))
        std::memcpy(lut.getValue(0), vqcLutData, sizeof(vqcLutData));
    return lut;
}

} // namespace KivoLook
