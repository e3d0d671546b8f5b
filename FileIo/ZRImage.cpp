/*
 * Gives the description fields neutral start values; the typed constructor delegates to the
 * default one, then replaces mImgType.
 */
#include "FileIo/ZRImage.h"

namespace Kivo
{
namespace Beam
{
ZRImage::ZRImage()
    : mImgType(ZR_UNKNOWN), mMagic(0), mStorage(-1), mDimension(0), mWidth(0), mHeight(0), mChannels(0), mBitDepth(0),
      mColorMap(0), mSwapped(false)
{
}

ZRImage::ZRImage(ZRImgType type) : ZRImage()
{
    mImgType = type;
}

ZRImage::~ZRImage() {}
} // namespace Beam
} // namespace Kivo
