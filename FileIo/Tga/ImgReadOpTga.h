#ifndef FILEIO_TGA_IMGREADOPTGA_H
#define FILEIO_TGA_IMGREADOPTGA_H

#include <cstdint>
#include <string>
#include <vector>

#include "FileIo/ZRImage.h"
#include "FileIo/ZrImgReadOp.h"
#include "foundation/ErrorObject.h"

namespace tga
{
struct rgb
{
    unsigned char r, g, b;
};
} // namespace tga

namespace Kivo
{
namespace Beam
{
// The Targa image object; samples are 8 bits (5-bit components of 15/16-bit pixels are widened to 8).
class TgaImg : public ZRImage
{
public:
    TgaImg() : ZRImage(ZR_TGA) { mBitDepth = 8; }
    ~TgaImg() override {}
};

// Label tables of the extended information; a table ends with a null text.
struct TgaLabel
{
    int value;
    const char* text;
    const char* text2;
};
extern const TgaLabel tgaDescr[];
extern const TgaLabel tgaIntrl[];
extern const TgaLabel tgaOrien[];
const char* tgaLabel(const TgaLabel* table, int value, int column = 0);

// Reads colour-mapped, true-colour and grey Targa files, plain or run-length coded, into three planes.
class ImgReadOpTga : public ZrImgReadOp<TgaImg>, public ErrorObject
{
public:
    ImgReadOpTga(const std::string& path, ZRImage* image);
    ~ImgReadOpTga() override;

    ErrorValue read(bool headerOnly) override;
    ErrorValue readHeader() override;
    ErrorValue readImageToImage(Ravell::img<unsigned short>* image) override;
    ZRImgInfo imgInfo(bool extended) override;

    ErrorValue decodeInit();
    ErrorValue getNextPixel(tga::rgb& pixel);
    ErrorValue decodeNextScanline(int& imageRow);

    int maxVal() const { return mMaxVal; }

private:
    bool nextByte(unsigned char& b);
    void readPixel(int size, unsigned char* p, bool storeIndex);

    unsigned char mHeader[18];
    int mAttributes, mBit4, mOrigin, mInterleave;
    unsigned char mId[256];
    tga::rgb mColorMap[16384];
    int mMapFirst, mMapEnd; // entries stored by the file
    int mBaseRow, mCurrentRow, mRunCount, mRunFlag;
    bool mMapped, mRle;
    int mMaxVal;
    std::vector<tga::rgb> mScanline;
    unsigned char Red, Grn, Blu, Alpha;
    int l;
    // The pixel data, from the data offset to the end of the file.
    std::vector<unsigned char> mData;
    size_t mDataPos;
};
} // namespace Beam
} // namespace Kivo

#endif
