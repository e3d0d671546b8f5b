/*
 * Holds the header fields of a DPX file and gives access to the raw element records. The record
 * readers copy from fixed byte positions and do no swapping, so the records must already be in
 * host order, as readHeader leaves them.
 */
#include "FileIo/Dpx/ZR/DpxImg.h"

#include <cstring>

namespace dpx
{
void ZRDpxKeyKode::setFromDpxHeader(const DpxMotionPictureFilm& film)
{
    // The lengths are given because the stored fields have no room for a terminating NUL; NUL
    // bytes inside a field are kept.
    filmMfgId.assign(film.filmMfgId, sizeof(film.filmMfgId));
    filmType.assign(film.filmType, sizeof(film.filmType));
    offset.assign(film.offset, sizeof(film.offset));
    prefix.assign(film.prefix, sizeof(film.prefix));
    count.assign(film.count, sizeof(film.count));
}

void ZRDpxKeyKode::clear()
{
    filmMfgId.clear();
    filmType.clear();
    offset.clear();
    prefix.clear();
    count.clear();
}
} // namespace dpx

namespace Kivo
{
namespace Beam
{
DpxImg::DpxImg()
    : ZRImage(ZR_DPX), mNumberOfElements(0), mPackingRead(0), mPacking(0), mDescriptor(0), mTransfer(0),
      mColorimetric(0), mEncoding(0), mEolPaddingRead(0), mEolPadding(0), mTotalFileSize(0), mTimeCode(0), mUserBits(0),
      mFrameRate(0.0f), mDataSign(0), mRefLowData(0), mRefLowQuantity(0.0f), mRefHighData(0), mRefHighQuantity(0.0f),
      mOrientation(0)
{
    std::memset(mElements, 0, sizeof(mElements));
    std::memset(mVersion, 0, sizeof(mVersion));
}

DpxImg::~DpxImg() {}

// n is not checked; the caller keeps it within 0..7.
uint32_t DpxImg::elementDataOffset(int n) const
{
    uint32_t v;
    std::memcpy(&v, mElements[n] + 28, 4);
    return v;
}

uint8_t DpxImg::elementBitDepth(int n) const
{
    // A single byte, so byte order does not matter.
    return mElements[n][23];
}

uint16_t DpxImg::elementPacking(int n) const
{
    uint16_t v;
    std::memcpy(&v, mElements[n] + 24, 2);
    return v;
}
} // namespace Beam
} // namespace Kivo
