#ifndef FILEIO_DPX_ZR_DPXIMG_H
#define FILEIO_DPX_ZR_DPXIMG_H

#include <cstdint>
#include <string>

#include "FileIo/ZRImage.h"

namespace dpx
{
// The motion-picture film industry header as stored (offset 1664 of the file, 256 bytes).
struct DpxMotionPictureFilm
{
    char filmMfgId[2];
    char filmType[2];
    char offset[2];
    char prefix[6];
    char count[4];
    char format[32];
    uint32_t framePosition;
    uint32_t sequenceLen;
    uint32_t heldCount;
    float frameRate;
    float shutterAngle;
    char frameId[32];
    char slateInfo[100];
    char reserved[56];
};
static_assert(sizeof(DpxMotionPictureFilm) == 256, "film header is 256 bytes");

// Film key code of a DPX file as the five digit texts of the film header.
class ZRDpxKeyKode
{
public:
    void setFromDpxHeader(const DpxMotionPictureFilm& film);
    void clear();

    std::string filmMfgId; // 2 characters
    std::string filmType;  // 2
    std::string offset;    // 2, perforations
    std::string prefix;    // 6
    std::string count;     // 4
};
} // namespace dpx

namespace Kivo
{
namespace Beam
{
// The DPX image object: decoded planes and the header fields the read operation keeps.
class DpxImg : public ZRImage
{
public:
    DpxImg();
    ~DpxImg() override;

    uint16_t mNumberOfElements;
    uint16_t mPackingRead;
    uint16_t mPacking; // in use: 0, 1 or 2
    uint8_t mDescriptor;
    uint8_t mTransfer;
    uint8_t mColorimetric;
    uint16_t mEncoding;
    uint32_t mEolPaddingRead;
    uint32_t mEolPadding; // in use: 0 where the file holds 0xFFFFFFFF
    uint32_t mTotalFileSize;
    uint32_t mTimeCode; // BCD
    uint32_t mUserBits;
    float mFrameRate;
    uint32_t mDataSign;
    uint32_t mRefLowData;
    float mRefLowQuantity;
    uint32_t mRefHighData;
    float mRefHighQuantity;
    uint8_t mOrientation;
    std::string mFileName;     // 100 bytes as stored
    std::string mCreationTime; // 24 bytes
    std::string mCreator;      // 100 bytes
    std::string mProjectName;  // 200 bytes
    dpx::ZRDpxKeyKode mKeyCode;
    unsigned char mElements[8][72]; // element records, multi-byte fields in host order
    char mVersion[8];               // not NUL-terminated

    // Fields of element record n (0..7) in host order.
    uint32_t elementDataOffset(int n) const;
    uint8_t elementBitDepth(int n) const;
    uint16_t elementPacking(int n) const;
};
} // namespace Beam
} // namespace Kivo

#endif
