#ifndef FILEIO_ZRIMGTYPE_H
#define FILEIO_ZRIMGTYPE_H

namespace Kivo
{
namespace Beam
{
// Image type numbers of the readers; stored in files and settings, so the numbers never change.
enum ZRImgType : int
{
    ZR_UNKNOWN = 0,
    ZR_FIDO = 1,
    ZR_PICT = 2,
    ZR_SGI = 3,
    ZR_DPX = 4,
    ZR_TIFF = 5,
    ZR_TGA = 6,
    ZR_YUV = 7,
    ZR_SHMEM = 8,
    ZR_IPIMG = 9,
    ZR_RANDOM = 10,
    ZR_FULLFRAME = 11,
    ZR_AQUAMAT = 12,
    ZR_SVIMG = 13,
    ZR_SVYUV = 14,
    ZR_HVD = 15,
    ZR_KIVORAW = 16,
    ZR_FHGCRRAW = 17,
    ZR_NORVA = 18
};
} // namespace Beam
} // namespace Kivo

#endif
