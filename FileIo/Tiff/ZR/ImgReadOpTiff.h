#ifndef FILEIO_TIFF_ZR_IMGREADOPTIFF_H
#define FILEIO_TIFF_ZR_IMGREADOPTIFF_H

#include <string>

#include "FileIo/Tiff/CTiff.h"
#include "FileIo/Tiff/ZR/TiffImg.h"
#include "FileIo/ZrImgReadOp.h"
#include "foundation/ErrorObject.h"

namespace Kivo
{
namespace Beam
{
// Reads 8- and 16-bit TIFF files through libtiff straight from the path, one 16-bit plane per sample.
class ImgReadOpTiff : public ZrImgReadOp<TiffImg>, public ErrorObject
{
public:
    ImgReadOpTiff(const std::string& path, ZRImage* image);
    ~ImgReadOpTiff() override;

    ErrorValue open() override;
    ErrorValue close() override;
    ErrorValue read(bool headerOnly) override;
    // Throws the ErrorValue of CTiff::tags when there is no handle or the tags cannot be read.
    ErrorValue readHeader() override;
    ErrorValue readImageToImage(Ravell::img<unsigned short>* image) override;
    // Throws like readHeader.
    ZRImgInfo imgInfo(bool extended) override;

    Ravell::CTiff& tiff() { return mTiff; }

private:
    Ravell::CTiff mTiff;
};
} // namespace Beam
} // namespace Kivo

#endif
