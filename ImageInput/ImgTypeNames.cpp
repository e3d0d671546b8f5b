#include "ImageInput/ImgTypeNames.h"

#include <cstring>

namespace Kivo
{
namespace Beam
{
namespace
{
const char* const typeNames[] = {"unknown", "fido",  "pict",    "sgi",      "dpx",       "tiff",    "tga",
                                 "yuv",     "shmem", "ipimg",   "random",   "fullframe", "aquamat", "svimg",
                                 "svyuv",   "hvd",   "kivoraw", "fhgcrraw", "norva"};

// The order in which names are looked up.
const ZRImgType lookupOrder[] = {ZR_FIDO,  ZR_PICT,  ZR_SGI,   ZR_DPX,     ZR_TGA,       ZR_TIFF,
                                 ZR_YUV,   ZR_SHMEM, ZR_IPIMG, ZR_RANDOM,  ZR_FULLFRAME, ZR_AQUAMAT,
                                 ZR_SVIMG, ZR_SVYUV, ZR_HVD,   ZR_KIVORAW, ZR_FHGCRRAW,  ZR_NORVA};
} // namespace

const char* getImgTypeName(int type)
{
    if (type < 0 || type > ZR_NORVA)
        return "unknown";
    return typeNames[type];
}

ZRImgType getImgType(const char* name)
{
    if (!name)
        return ZR_UNKNOWN;
    for (ZRImgType type : lookupOrder)
        if (std::strcmp(name, typeNames[type]) == 0)
            return type;
    return ZR_UNKNOWN;
}
} // namespace Beam
} // namespace Kivo
