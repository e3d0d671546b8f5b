#ifndef FILEIO_PICT_IMGREADOPPICT_H
#define FILEIO_PICT_IMGREADOPPICT_H

#include <cstdint>
#include <string>

#include "FileIo/ZRImage.h"
#include "FileIo/ZrImgReadOp.h"
#include "foundation/ErrorObject.h"

namespace Kivo
{
namespace Beam
{
// The Softimage PIC image object.
class PictImg : public ZRImage
{
public:
    PictImg() : ZRImage(ZR_PICT), rgbCompression(0), alphaPresent(false), alphaCompression(0) {}
    ~PictImg() override {}
    int rgbCompression;
    bool alphaPresent;
    int alphaCompression;
};

struct PictLabel
{
    int value;
    const char* text;
};
extern const PictLabel pictByteOrder[];
extern const PictLabel pictFields[];
extern const PictLabel pictRGBPacking[];
const char* pictLabel(const PictLabel* table, int value);

// Reads full-frame Softimage PIC files with 8-bit RGB channels, uncompressed or mixed run-length
// coded, skipping an alpha channel; each sample b becomes b * 256.
class ImgReadOpPict : public ZrImgReadOp<PictImg>, public ErrorObject
{
public:
    ImgReadOpPict(const std::string& path, ZRImage* image);
    ~ImgReadOpPict() override;

    ErrorValue read(bool headerOnly) override;
    ErrorValue readHeader() override;
    ErrorValue readImageToImage(Ravell::img<unsigned short>* image) override;
    ZRImgInfo imgInfo(bool extended) override;

    ErrorValue readPictureInfoSection();
    ErrorValue readChannelInfoSection();
    ErrorValue supportedFileType();
    ErrorValue readDataBuf();
    // The next four throw ErrorValue.
    void tryFillDataBuf();
    void readLineRaw_RGB10Bit(unsigned short* line);
    void readLineMixed_RGB10Bit(unsigned short* line);
    void skipLineRaw_Alpha();
    void skipLineMixed_Alpha();
    void line_ToImage(Ravell::img<unsigned short>* image, const unsigned short* line, int row);

    uint16_t fields() const;

private:
    unsigned char nextByte();

    unsigned char mHeader[104 + 8];
    unsigned char mBuffer[10240];
    int mBytesLeft;
    int mNext;
};
} // namespace Beam
} // namespace Kivo

#endif
