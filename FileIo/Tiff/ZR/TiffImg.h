#ifndef FILEIO_TIFF_ZR_TIFFIMG_H
#define FILEIO_TIFF_ZR_TIFFIMG_H

#include "FileIo/ZRImage.h"

namespace Kivo
{
namespace Beam
{
// The TIFF image object: one plane per sample.
class TiffImg : public ZRImage
{
public:
    TiffImg() : ZRImage(ZR_TIFF) {}
    ~TiffImg() override {}
};
} // namespace Beam
} // namespace Kivo

#endif
