#ifndef FILEIO_NORVA_NORVARAWIMG_H
#define FILEIO_NORVA_NORVARAWIMG_H

#include "FileIo/ZRImage.h"

namespace Kivo
{
namespace Beam
{
// Image object of Norva raw-buffer files.
class NorvaRawImg : public ZRImage
{
public:
    NorvaRawImg();
    ~NorvaRawImg() override;
};
} // namespace Beam
} // namespace Kivo

#endif
