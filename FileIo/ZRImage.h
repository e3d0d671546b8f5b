#ifndef FILEIO_ZRIMAGE_H
#define FILEIO_ZRIMAGE_H

#include "FileIo/ZRImgType.h"
#include "OstraIP/OstraImg.h"

namespace Kivo
{
namespace Beam
{
// Typed image object of the readers: 16-bit planes, one per channel, and the description of the
// file they came from. Each format derives its own class and sets the image type.
class ZRImage : public Ravell::img<unsigned short>
{
public:
    ZRImage();
    explicit ZRImage(ZRImgType type);
    ~ZRImage() override;

    int mImgType;   // ZRImgType of the subclass
    int mMagic;     // magic number as read from the file
    int mStorage;   // storage or compression code of the format; -1 when none
    int mDimension; // dimension count of the format
    int mWidth;     // pixels per line
    int mHeight;    // lines
    int mChannels;  // samples per pixel
    int mBitDepth;  // bits per sample
    int mColorMap;  // colour-map code of the format
    bool mSwapped;  // the file's byte order is opposite to the machine's

private:
    ZRImage(const ZRImage&) = delete;
    ZRImage& operator=(const ZRImage&) = delete;
};
} // namespace Beam
} // namespace Kivo

#endif
