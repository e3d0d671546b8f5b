#include "FileIo/Pict/ImgReadOpPict.h"
#include "FileIo/LabelTable.h"
#include "FileIo/ReadGuard.h"

#include "foundation/FileSystem/SingleReadFileAccessor.h"
#include "foundation/KivoMem/StandardMemAllocator.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace Kivo
{
namespace Beam
{
const PictLabel pictByteOrder[] = {{0, "Intel"}, {1, "Motorola"}, {0, nullptr}};
const PictLabel pictFields[] = {{0, "no field"}, {1, "odd field"}, {2, "even field"}, {3, "full frame"}, {0, nullptr}};
const PictLabel pictRGBPacking[] = {{0, "uncompressed"}, {1, "pure run length"}, {2, "mixed run length"}, {0, nullptr}};

const char* pictLabel(const PictLabel* table, int value)
{
    return labelText(table, value);
}

namespace
{
const unsigned OFS_FIELDS = 100;
const unsigned OFS_PACKET1 = 104;
const unsigned OFS_PACKET2 = 108;
} // namespace

ImgReadOpPict::ImgReadOpPict(const std::string& path, ZRImage* image)
    : ZrImgReadOp<PictImg>(path, image), ErrorObject(ErrorObject::Plain, "ReadOpPict"), mBytesLeft(0), mNext(0)
{
    if (!mTypedImage)
        throw ErrorValue("ImgReadOp: Internal error, could not cast internal image.");
    memset(mHeader, 0, sizeof(mHeader));
    if (const char* lut = std::getenv("ZR_PICT_LUT_FILE"))
        mLutFileName = lut;
}

ImgReadOpPict::~ImgReadOpPict() {}

uint16_t ImgReadOpPict::fields() const
{
    uint16_t v;
    memcpy(&v, mHeader + OFS_FIELDS, 2);
    return v;
}

ErrorValue ImgReadOpPict::readPictureInfoSection()
{
    logDebug("Will read %d header bytes in file.", 104);
    mReadPos = 0;
    ErrorValue ev = mFileAccessor ? mFileAccessor->read(mHeader, 0, 104) : ErrorValue("No open file.");
    if (ev.isError())
        return ev;
    mReadPos = 104;
    PictImg& im = *mTypedImage;
    uint32_t magic;
    memcpy(&magic, mHeader, 4);
    uint16_t w, h;
    memcpy(&w, mHeader + 92, 2);
    memcpy(&h, mHeader + 94, 2);
    const bool swap = magic == 0x34F68053u;
    logDebug("%s", swap ? "ImgReadOpPict::readHeader: Swapping mHeader."
                        : "ImgReadOpPict::readHeader: NOT swapping mHeader.");
    im.mSwapped = swap;
    if (swap)
    {
        magic = __builtin_bswap32(magic);
        w = __builtin_bswap16(w);
        h = __builtin_bswap16(h);
        std::swap(mHeader[OFS_FIELDS], mHeader[OFS_FIELDS + 1]);
    }
    im.mMagic = static_cast<int>(magic);
    im.mWidth = w;
    im.mHeight = h;
    im.mChannels = 3;
    return ErrorValue();
}

ErrorValue ImgReadOpPict::readChannelInfoSection()
{
    logDebug("Will read %d header bytes in file.", 4);
    ErrorValue ev = mFileAccessor->read(mHeader + OFS_PACKET1, mReadPos, 4);
    if (ev.isError())
        return ev.propagate("error reading info packet for RGB channels");
    mReadPos += 4;
    PictImg& im = *mTypedImage;
    im.rgbCompression = mHeader[OFS_PACKET1 + 2];
    im.mBitDepth = mHeader[OFS_PACKET1 + 1];
    if (mHeader[OFS_PACKET1] != 0)
    {
        ev = mFileAccessor->read(mHeader + OFS_PACKET2, mReadPos, 4);
        if (ev.isError())
            return ev.propagate("error reading info packet for alpha channels");
        mReadPos += 4;
        im.alphaPresent = true;
        im.alphaCompression = mHeader[OFS_PACKET2 + 2];
    }
    return ErrorValue();
}

ErrorValue ImgReadOpPict::readHeader()
{
    ErrorValue ev = readPictureInfoSection();
    if (!ev.isError())
        ev = readChannelInfoSection();
    if (ev.isError())
    {
        ev.propagate("readHeader failed.");
        logError("%s", ev.getMsg().c_str());
    }
    return ev;
}

ErrorValue ImgReadOpPict::supportedFileType()
{
    const PictImg& im = *mTypedImage;
    if (fields() != 3)
        return ErrorValue("unsupported image fields (%d)", fields());
    if (im.rgbCompression != 0 && im.rgbCompression != 2)
        return ErrorValue("unsupported file compression");
    if (mHeader[OFS_PACKET1 + 3] != 0xE0)
        return ErrorValue("unsupported image channel format");
    if (im.alphaPresent)
    {
        if (mHeader[OFS_PACKET2 + 3] != 0x10)
            return ErrorValue("unsupported alpha format");
        if (im.alphaCompression != 0 && im.alphaCompression != 2)
            return ErrorValue("unsupported alpha channel compression");
    }
    return ErrorValue();
}

ErrorValue ImgReadOpPict::readDataBuf()
{
    const long long remaining = fileSize() - mReadPos;
    const int n = static_cast<int>(std::min<long long>(sizeof(mBuffer), std::max(0LL, remaining)));
    int got = 0;
    ErrorValue ev = n > 0 ? mFileAccessor->tryRead(mBuffer, mReadPos, n, &got) : ErrorValue("Read over end of file.");
    if (ev.isError())
        return ev.propagate("error reading image data");
    mBytesLeft = got;
    mReadPos += got;
    mNext = 0;
    return ErrorValue();
}

void ImgReadOpPict::tryFillDataBuf()
{
    if (mBytesLeft > 0)
        return;
    ErrorValue ev = readDataBuf();
    if (ev.isError())
        throw ev;
}

unsigned char ImgReadOpPict::nextByte()
{
    tryFillDataBuf();
    --mBytesLeft;
    return mBuffer[mNext++];
}

void ImgReadOpPict::readLineRaw_RGB10Bit(unsigned short* line)
{
    const int w = mTypedImage->mWidth;
    for (int x = 0; x < 3 * w; ++x)
        line[x] = static_cast<unsigned short>(nextByte() << 8);
}

void ImgReadOpPict::readLineMixed_RGB10Bit(unsigned short* line)
{
    const int w = mTypedImage->mWidth;
    int done = 0;
    while (done < w)
    {
        const unsigned c = nextByte();
        if (c < 128)
        {
            // A packet longer than the rest of the row is clipped at the row's end.
            for (unsigned k = 0; k <= c; ++k)
            {
                unsigned short px[3];
                for (int s = 0; s < 3; ++s)
                    px[s] = static_cast<unsigned short>(nextByte() << 8);
                if (done < w)
                {
                    std::copy(px, px + 3, line + 3 * done);
                    ++done;
                }
            }
            continue;
        }
        unsigned n;
        if (c == 128)
        {
            const unsigned hi = nextByte();
            n = (hi << 8) | nextByte();
        }
        else
            n = c - 127;
        unsigned short px[3];
        for (int s = 0; s < 3; ++s)
            px[s] = static_cast<unsigned short>(nextByte() << 8);
        for (unsigned k = 0; k < n && done < w; ++k, ++done)
            std::copy(px, px + 3, line + 3 * done);
    }
}

void ImgReadOpPict::skipLineRaw_Alpha()
{
    for (int x = 0; x < mTypedImage->mWidth; ++x)
        nextByte();
}

void ImgReadOpPict::skipLineMixed_Alpha()
{
    const long w = mTypedImage->mWidth;
    long done = 0;
    while (done < w)
    {
        const unsigned c = nextByte();
        if (c < 128)
        {
            for (unsigned k = 0; k <= c; ++k)
                nextByte();
            done += c + 1;
            continue;
        }
        unsigned n;
        if (c == 128)
        {
            const unsigned hi = nextByte();
            n = (hi << 8) | nextByte();
        }
        else
            n = c - 127;
        nextByte();
        done += n;
    }
}

void ImgReadOpPict::line_ToImage(Ravell::img<unsigned short>* image, const unsigned short* line, int row)
{
    unsigned short* r = image->m_planes[0][row];
    unsigned short* g = image->m_planes[1][row];
    unsigned short* b = image->m_planes[2][row];
    for (int x = 0; x < mTypedImage->mWidth; ++x)
    {
        r[x] = line[3 * x];
        g[x] = line[3 * x + 1];
        b[x] = line[3 * x + 2];
    }
}

ErrorValue ImgReadOpPict::readImageToImage(Ravell::img<unsigned short>* image)
{
    try
    {
        ErrorValue ev = supportedFileType();
        if (ev.isError())
            throw ev;
        const PictImg& im = *mTypedImage;
        for (int c = 0; c < 3; ++c)
        {
            if (!image || image->m_dc <= c)
                throw ErrorValue("color %d does not exist", c);
            if (image->m_planes[c].DX() < im.mWidth || image->m_planes[c].DY() < im.mHeight)
                throw ErrorValue("file contains more lines or columns than image");
        }
        ev = readDataBuf();
        if (ev.isError())
            throw ev;
        std::vector<unsigned short> line;
        try
        {
            line.resize(static_cast<size_t>(im.mWidth) * 3);
        }
        catch (std::bad_alloc&)
        {
            throw ErrorValue("failed to allocate scanline buffer");
        }
        for (int i = 0; i < im.mHeight; ++i)
        {
            if (im.rgbCompression == 2)
                readLineMixed_RGB10Bit(line.data());
            else
                readLineRaw_RGB10Bit(line.data());
            line_ToImage(image, line.data(), i);
            if (im.alphaPresent)
            {
                if (im.alphaCompression == 0)
                    skipLineRaw_Alpha();
                else
                    skipLineMixed_Alpha();
            }
        }
        return ErrorValue();
    }
    catch (ErrorValue& e)
    {
        return e.propagate("failed to read PICT image");
    }
}

ErrorValue ImgReadOpPict::read(bool headerOnly)
{
    return guardedRead(
        *this, "PICT", mFileName,
        [&]()
        {
            ErrorValue result;
            result = readHeader();
            if (!result.isError() && !headerOnly)
            {
                PictImg& im = *mTypedImage;
                // Every row takes at least one packet of four bytes, every packet at most 65535 pixels:
                // an image the file cannot hold is refused before it is allocated.
                const long long left = std::max(0LL, fileSize() - mReadPos);
                if (4LL * im.mHeight > left || static_cast<long long>(im.mWidth) * im.mHeight > 16384 * left)
                    result = ErrorValue("PICT image of %dx%d pixels does not fit in a file of %lld bytes.", im.mWidth,
                                        im.mHeight, fileSize());
                if (!result.isError())
                    result = readLut();
                if (!result.isError())
                {
                    logDebug("Will read image file in image memory %d x %d x %d", im.mChannels, im.mHeight, im.mWidth);
                    result = im.adjustEv(3, im.mHeight, im.mWidth, Ravell::Alignment(64, 16, 0, 8, 1),
                                         Kivo::Memory::StandardMemAllocator());
                }
                if (!result.isError())
                    result = readImageToImage(mTypedImage);
            }
            return result;
        });
}

ZRImgInfo ImgReadOpPict::imgInfo(bool extended)
{
    const PictImg& im = *mTypedImage;
    ZRImgInfo info;
    info.type = static_cast<ZRImgType>(im.mImgType);
    info.width = im.mWidth;
    info.height = im.mHeight;
    info.depth = im.mBitDepth;
    if (!extended)
        return info;
    const int swapped = im.mSwapped ? 1 : 0;
    uint32_t version;
    int32_t ratio;
    uint16_t pad;
    memcpy(&version, mHeader + 4, 4);
    memcpy(&ratio, mHeader + 96, 4);
    memcpy(&pad, mHeader + 102, 2);
    const std::string comment(reinterpret_cast<const char*>(mHeader + 8),
                              strnlen(reinterpret_cast<const char*>(mHeader + 8), 80));
    info.addExtInfo("byte order   ", "%s (%d)", pictLabel(pictByteOrder, swapped), swapped);
    info.addExtInfo("version      ", "%ld", static_cast<long>(version));
    info.addExtInfo("id           ", "%x%x%x%x", mHeader[88], mHeader[89], mHeader[90], mHeader[91]);
    info.addExtInfo("ratio        ", "%d", ratio);
    info.addExtInfo("fields       ", "%s", pictLabel(pictFields, fields()));
    info.addExtInfo("pad          ", "%d", pad);
    info.addExtInfo("rgb packing  ", "%s", pictLabel(pictRGBPacking, im.rgbCompression));
    info.addExtInfo("comment      ", "%s", comment.c_str());
    return info;
}
} // namespace Beam
} // namespace Kivo
