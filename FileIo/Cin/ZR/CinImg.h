#ifndef FILEIO_CIN_ZR_CINIMG_H
#define FILEIO_CIN_ZR_CINIMG_H

#include "FileIo/ZRImage.h"

namespace Kivo
{
namespace Beam
{
// The Cineon image object (image type 1, "fido").
class CinImg : public ZRImage
{
public:
    CinImg() : ZRImage(ZR_FIDO) {}
    ~CinImg() override {}
};
} // namespace Beam
} // namespace Kivo

#endif
