#ifndef FILEIO_KIVO_KIVOIMG_H
#define FILEIO_KIVO_KIVOIMG_H

#include "FileIo/ZRImage.h"

namespace Kivo
{
namespace Beam
{
// Image object of KIVORAW files: one plane of Bayer samples.
class KivoImg : public ZRImage
{
public:
    KivoImg();
    ~KivoImg() override;
};
} // namespace Beam
} // namespace Kivo

#endif
