#ifndef FILEIO_KIVO_IMGREADOPSTWODPX_H
#define FILEIO_KIVO_IMGREADOPSTWODPX_H

#include <cstdint>
#include <string>

#include "FileIo/Dpx/ZR/ImgReadOpDpx.h"
#include "FileIo/HeaderSize.h"

namespace Kivo
{
namespace Beam
{
// Read operation of R-48 camera raw stored in S.two DPX files: the DPX header describes a
// W x H image of descriptor 100; the payload decodes into one 16-bit Bayer plane of
// 3W/2 x 2H samples.
class ImgReadOpStwoDpx : public ImgReadOpDpx
{
public:
    ImgReadOpStwoDpx(const std::string& path, ZRImage* image);
    ~ImgReadOpStwoDpx() override;

    ErrorValue read(bool headerOnly) override;
    ErrorValue readImageToImage(Ravell::img<unsigned short>* image) override;
    ZRImgInfo imgInfo(bool withExtended) override;

private:
    // The header must describe an S.two payload that lies inside the file.
    ErrorValue checkFormat() const;
    HeaderSize payloadBytes() const;
};
} // namespace Beam
} // namespace Kivo

#endif
