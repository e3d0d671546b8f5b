/*
 * Decodes Targa files into three planes of 16-bit samples. readHeader parses the header and any
 * colour map and leaves mReadPos on the first byte of pixel data; decodeInit loads the file from
 * there and resets the row and run state, so it has to come second. readImageToImage then asks
 * decodeNextScanline for one line at a time, which pulls its pixels from getNextPixel, and sends
 * each component through the lookup table. The last decoded pixel and the run counters are
 * members, so packets can repeat a pixel and continue across scanline ends.
 */
#include "FileIo/Tga/ImgReadOpTga.h"
#include "FileIo/ReadGuard.h"

#include "foundation/FileSystem/SingleReadFileAccessor.h"
#include "foundation/KivoMem/StandardMemAllocator.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace Kivo
{
namespace Beam
{
const TgaLabel tgaDescr[] = {{0, "none", "none"},
                             {1, "RGB mapped", "none"},
                             {2, "RGB unmapped", "none"},
                             {3, "B&W unmapped", "none"},
                             {9, "RGB mapped", "RLE"},
                             {10, "RGB unmapped", "RLE"},
                             {11, "B&W unmapped", "RLE"},
                             {32, "RGB mapped", "Huffman,Delta & RLE"},
                             {33, "RGB mapped", "Quadtree Huffman,Delta & RLE"},
                             {0, nullptr, nullptr}};
const TgaLabel tgaIntrl[] = {{2, "4x", nullptr}, {1, "2x", nullptr}, {0, "no", nullptr}, {0, nullptr, nullptr}};
const TgaLabel tgaOrien[] = {{0, "bottom left", nullptr}, {1, "top left", nullptr}, {0, nullptr, nullptr}};

const char* tgaLabel(const TgaLabel* table, int value, int column)
{
    // The search ends at a null text and not at value 0, since 0 is a real key in all three
    // tables.
    for (; table->text; ++table)
        if (table->value == value)
            return column == 0 ? table->text : table->text2;
    return "Unknown";
}

namespace
{
// Spreads 0 to 31 over 0 to 255 by repeating the top bits: 31 gives 248 | 7 = 255 and 16 gives 128
// | 4 = 132. Callers mask to five bits first, as a larger value would lose bits in the cast.
unsigned char widen5(unsigned v)
{
    return static_cast<unsigned char>((v << 3) | (v >> 2));
}

// Zero marks a bit size that is not read; readHeader turns it into an error for pixels and for map
// entries.
int pixelBytes(int bits)
{
    switch (bits)
    {
        case 8:
            return 1;
        case 15:
        case 16:
            return 2;
        case 24:
            return 3;
        case 32:
            return 4;
        default:
            return 0;
    }
}
} // namespace

ImgReadOpTga::ImgReadOpTga(const std::string& path, ZRImage* image)
    : ZrImgReadOp<TgaImg>(path, image), ErrorObject(ErrorObject::Plain, "ReadOpTga"), mAttributes(0), mBit4(0),
      mOrigin(0), mInterleave(0), mMapFirst(0), mMapEnd(0), mBaseRow(0), mCurrentRow(0), mRunCount(0), mRunFlag(0),
      mMapped(false), mRle(false), mMaxVal(0), Red(0), Grn(0), Blu(0), Alpha(0), l(0), mDataPos(0)
{
    // The other methods use mTypedImage without a check, so an image of another type has to stop
    // here.
    if (!mTypedImage)
        throw ErrorValue("ImgReadOp: Internal error, could not cast internal image.");
    memset(mHeader, 0, sizeof(mHeader));
    memset(mId, 0, sizeof(mId));
    memset(mColorMap, 0, sizeof(mColorMap));
    if (const char* lut = std::getenv("ZR_TGA_LUT_FILE"))
        mLutFileName = lut;
}

ImgReadOpTga::~ImgReadOpTga() {}

// Decodes one stored pixel or map entry into the colour members. With storeIndex it also sets l,
// the index into the colour map; readHeader passes false because map entries are colours, not
// indices.
void ImgReadOpTga::readPixel(int size, unsigned char* p, bool storeIndex)
{
    switch (size)
    {
        case 8:
            Red = Grn = Blu = p[0];
            if (storeIndex)
                l = p[0];
            break;
        case 15:
        case 16:
        {
            // 5-bit components widened to 8 bits (top bits repeated below), so they use the whole table.
            const unsigned char a = p[0], b = p[1];
            // The two bytes form a 16-bit value, low byte first, with red in bits 10 to 14, green
            // in 5 to 9 and blue in 0 to 4. Bytes 0x00, 0x7C give red 31, widened to 255, and no
            // green or blue.
            Red = widen5((b >> 2) & 0x1F);
            Grn = widen5(((b & 0x03) << 3) | (a >> 5));
            Blu = widen5(a & 0x1F);
            if (storeIndex)
                l = b * 256 + a;
            break;
        }
        case 24:
            Blu = p[0], Grn = p[1], Red = p[2];
            if (storeIndex)
                l = 0;
            break;
        default:
            Blu = p[0], Grn = p[1], Red = p[2], Alpha = p[3];
            if (storeIndex)
                l = 0;
            break;
    }
}

// Walks the fixed 18 bytes, the id text and the colour map in file order and moves mReadPos past
// each. Failures are thrown inside the try block and become a logged return value at its end.
ErrorValue ImgReadOpTga::readHeader()
{
    try
    {
        ErrorValue ev = mFileAccessor ? mFileAccessor->read(mHeader, 0, 18) : ErrorValue("No open file.");
        if (ev.isError())
            throw ev;
        mReadPos = 18;
        // One byte packs four fields: 0x60 gives attributes 0, bit 4 clear, origin 1 (top row
        // first) and interleave 1 (two-way).
        const int descriptor = mHeader[17];
        mAttributes = descriptor & 0x0F;
        mBit4 = (descriptor >> 4) & 1;
        mOrigin = (descriptor >> 5) & 1;
        mInterleave = descriptor >> 6;
        TgaImg& im = *mTypedImage;
        im.mHeight = mHeader[14] | (mHeader[15] << 8);
        im.mWidth = mHeader[12] | (mHeader[13] << 8);
        if (mHeader[0] != 0)
        {
            // The length is a single byte, so at most 255 bytes go into the 256 of mId, and a zero
            // from the constructor stays behind them.
            ev = mFileAccessor->read(mId, mReadPos, mHeader[0]);
            if (ev.isError())
                throw ev;
            mReadPos += mHeader[0];
        }
        const int type = mHeader[2];
        switch (type)
        {
            case 1:
            case 9:
                mMapped = true;
                break;
            case 2:
            case 3:
            case 10:
            case 11:
                mMapped = false;
                break;
            case 0:
                throw ErrorValue("TGA file does not contain image data (type %d file)", type);
            case 32:
            case 33:
                throw ErrorValue("cannot handle TGA type %d files", type);
            default:
                throw ErrorValue("invalid TGA image type %d", type);
        }
        // The switch lets only 1, 2, 3, 9, 10 and 11 through, so this test singles out the
        // run-length coded types.
        mRle = type >= 9;
        const int pixelSize = mHeader[16];
        const int channels = pixelBytes(pixelSize);
        if (!channels)
            throw ErrorValue("unknown pixel size (#2) - %d", pixelSize);
        im.mChannels = channels;

        const int mapType = mHeader[1];
        const int first = mHeader[3] | (mHeader[4] << 8);
        const int length = mHeader[5] | (mHeader[6] << 8);
        const int entrySize = mHeader[7];
        im.mColorMap = mapType;
        if (mMapped)
        {
            if (mapType == 0)
                throw ErrorValue("missing color map");
            if (mapType != 1)
                throw ErrorValue("invalid color map type %d", mapType);
            // mColorMap has 16384 entries and is filled from first on, so the sum counts and not
            // the length alone: 16000 + 500 is refused.
            if (first + length > 16384)
                throw ErrorValue("color map contains too many (%d) colors", first + length);
            const int entryBytes = pixelBytes(entrySize);
            if (!entryBytes)
                throw ErrorValue("invalid colormap size %d", entrySize);
            std::vector<unsigned char> map;
            try
            {
                map.resize(static_cast<size_t>(length) * entryBytes);
            }
            catch (std::bad_alloc&)
            {
                throw ErrorValue("Run out of memory.");
            }
            if (mFileAccessor->read(map.data(), mReadPos, static_cast<int>(map.size())).isError())
                throw ErrorValue("error reading color map in file.");
            mReadPos += static_cast<int>(map.size());
            for (int i = 0; i < length; ++i)
            {
                readPixel(entrySize, map.data() + static_cast<size_t>(i) * entryBytes, false);
                mColorMap[first + i] = {Red, Grn, Blu};
            }
            // The stored range is half open: first 16 and length 240 make 16 to 255 valid, and
            // getNextPixel refuses indices outside it.
            mMapFirst = first;
            mMapEnd = first + length;
        }
        else if (mapType == 1)
        {
            // A true-colour or grey file may still carry a map: the pixel data starts behind it.
            const int entryBytes = (entrySize + 7) / 8;
            // Entry bits are rounded up to whole bytes: 256 entries of 15 bits take 512 bytes.
            const long skip = static_cast<long>(length) * entryBytes;
            if (mReadPos + skip > fileSize())
                throw ErrorValue("error reading color map in file.");
            mReadPos += static_cast<int>(skip);
        }
        const int sizeForMax = mMapped ? entrySize : pixelSize;
        // This describes the components as stored and is only reported; decoded 5-bit components
        // still span 0 to 255. In a mapped file the entry size decides, since the pixels are just
        // indices.
        mMaxVal = sizeForMax == 15 || sizeForMax == 16 ? 31 : 255;
        return ErrorValue();
    }
    catch (ErrorValue& e)
    {
        e.propagate("readHeader failed.");
        logError("%s", e.getMsg().c_str());
        return e;
    }
}

ErrorValue ImgReadOpTga::read(bool headerOnly)
{
    return guardedRead(
        *this, "TGA", mFileName,
        [&]()
        {
            ErrorValue result;
            result = readHeader();
            if (!result.isError() && !headerOnly)
            {
                TgaImg& im = *mTypedImage;
                // A run packet gives at most 128 pixels: more pixels than that allows are refused before allocating.
                const long long left = fileSize() - mReadPos;
                // With 1000 bytes left, up to 128000 pixels pass. Plain files need far more bytes
                // than this bound asks for; if theirs run out, getNextPixel reports it.
                if (static_cast<long long>(im.mWidth) * im.mHeight > 128 * std::max(0LL, left))
                    result = ErrorValue("TGA image of %dx%d pixels does not fit in a file of %lld bytes.", im.mWidth,
                                        im.mHeight, fileSize());
                if (!result.isError())
                    result = readLut();
                if (!result.isError())
                    result = decodeInit();
                if (!result.isError())
                {
                    logDebug("Will read image file in image memory %d x %d x %d", im.mChannels, im.mHeight, im.mWidth);
                    // Grey and 15/16-bit pixels are still red, green and blue: at least three planes.
                    result = im.adjustEv(std::max(3, im.mChannels), im.mHeight, im.mWidth,
                                         Ravell::Alignment(64, 16, 0, 8, 1), Kivo::Memory::StandardMemAllocator());
                }
                if (!result.isError())
                    result = readImageToImage(mTypedImage);
            }
            return result;
        });
}

ErrorValue ImgReadOpTga::decodeInit()
{
    try
    {
        mScanline.assign(static_cast<size_t>(mTypedImage->mWidth), tga::rgb{0, 0, 0});
        const long long left = fileSize() - mReadPos;
        mData.assign(static_cast<size_t>(std::max(0LL, left)), 0);
        // A failed read is not reported here: it leaves mData empty, so the first nextByte fails
        // and decoding ends with an error.
        if (left > 0 && mFileAccessor->read(mData.data(), mReadPos, static_cast<int>(left)).isError())
            mData.clear();
    }
    catch (std::bad_alloc&)
    {
        logError("Ran out of memory.");
        return ErrorValue("Error loading image.");
    }
    mDataPos = 0;
    mBaseRow = mCurrentRow = mRunCount = mRunFlag = 0;
    return ErrorValue();
}

bool ImgReadOpTga::nextByte(unsigned char& b)
{
    if (mDataPos >= mData.size())
        return false;
    b = mData[mDataPos++];
    return true;
}

// Gives the next pixel in file order. Inside a run nothing is read, and the colour members and l
// still hold the pixel to repeat.
ErrorValue ImgReadOpTga::getNextPixel(tga::rgb& pixel)
{
    const int size = mHeader[16];
    const int bytes = pixelBytes(size);
    bool fresh = true;
    if (mRle)
    {
        if (mRunCount == 0)
        {
            unsigned char c;
            if (!nextByte(c))
                return ErrorValue("unexpected end of TGA pixel data");
            mRunFlag = c & 0x80;
            // The low seven bits hold the count less one: 0x83 gives 131 - 127 = 4 equal pixels,
            // 0x03 gives 4 pixels stored one by one. The pixel being fetched is taken off at once,
            // which leaves 3.
            mRunCount = mRunFlag ? c - 127 : c + 1;
            --mRunCount;
        }
        else
        {
            --mRunCount;
            fresh = !mRunFlag;
        }
    }
    if (fresh)
    {
        unsigned char p[4];
        for (int i = 0; i < bytes; ++i)
            if (!nextByte(p[i]))
                return ErrorValue("unexpected end of TGA pixel data");
        readPixel(size, p, true);
    }
    if (mMapped)
    {
        // Only entries the file stored may be used.
        if (l < mMapFirst || l >= mMapEnd)
            return ErrorValue("colour index %d outside the colour map (%d to %d)", l, mMapFirst, mMapEnd - 1);
        pixel = mColorMap[l];
    }
    else
        pixel = {Red, Grn, Blu};
    return ErrorValue();
}

ErrorValue ImgReadOpTga::decodeNextScanline(int& imageRow)
{
    const int height = mTypedImage->mHeight;
    // Origin 0 means that the file starts at the bottom: with 480 rows the first scanline goes to
    // row 479.
    imageRow = mOrigin ? mCurrentRow : height - mCurrentRow - 1;
    for (auto& px : mScanline)
    {
        ErrorValue ev = getNextPixel(px);
        if (ev.isError())
            return ev;
    }
    // Interleaved files store every second or fourth row per pass, and mBaseRow is the row a pass
    // starts from. With 6 rows and four-way interleaving the order is 0, 4, 1, 5, 2, 3.
    mCurrentRow += mInterleave == 1 ? 2 : mInterleave == 2 ? 4 : 1;
    if (mCurrentRow >= height)
    {
        ++mBaseRow;
        mCurrentRow = mBaseRow;
    }
    return ErrorValue();
}

ErrorValue ImgReadOpTga::readImageToImage(Ravell::img<unsigned short>* image)
{
    if (!mLut)
    {
        logError("No LUT files selected");
        return ErrorValue("System error : No LUT file.");
    }
    const TgaImg& im = *mTypedImage;
    for (int c = 0; c < 3; ++c)
    {
        if (!image || image->m_dc <= c)
            return ErrorValue("color %d does not exist", c);
        if (image->m_planes[c].DX() < im.mWidth || image->m_planes[c].DY() < im.mHeight)
            return ErrorValue("file contains more lines or columns than image");
    }
    // A buffer of the image's width counts as a decoder already set up, as read leaves it; after a
    // header-only read it is set up here.
    if (mScanline.size() != static_cast<size_t>(im.mWidth))
    {
        ErrorValue ev = decodeInit();
        if (ev.isError())
            return ev;
    }
    // Components are below 256; the table of a LUT file may hold fewer entries.
    const unsigned long depth = mLut->getDepth();
    const unsigned long* lut[3] = {mLut->getValue(0), mLut->getValue(1), mLut->getValue(2)};
    // Components beyond the table use its last entry: with a depth of 200, component 255 reads
    // entry 199.
    auto entry = [&](int c, unsigned v) { return static_cast<unsigned short>(lut[c][v < depth ? v : depth - 1]); };
    for (int i = 0; i < im.mHeight; ++i)
    {
        int row = 0;
        ErrorValue ev = decodeNextScanline(row);
        if (ev.isError())
            return ev;
        unsigned short* r = image->m_planes[0][row];
        unsigned short* g = image->m_planes[1][row];
        unsigned short* b = image->m_planes[2][row];
        for (int x = 0; x < im.mWidth; ++x)
        {
            r[x] = entry(0, mScanline[x].r);
            g[x] = entry(1, mScanline[x].g);
            b[x] = entry(2, mScanline[x].b);
        }
    }
    return ErrorValue();
}

ZRImgInfo ImgReadOpTga::imgInfo(bool extended)
{
    const TgaImg& im = *mTypedImage;
    ZRImgInfo info;
    info.type = static_cast<ZRImgType>(im.mImgType);
    info.width = im.mWidth;
    info.height = im.mHeight;
    info.depth = im.mBitDepth;
    if (!extended)
        return info;
    info.addExtInfo("color type       ", "%s", tgaLabel(tgaDescr, mHeader[2], 0));
    info.addExtInfo("compression      ", "%s", tgaLabel(tgaDescr, mHeader[2], 1));
    info.addExtInfo("inverleaved      ", "%s", tgaLabel(tgaIntrl, mInterleave));
    info.addExtInfo("orientation      ", "%s", tgaLabel(tgaOrien, mOrigin));
    info.addExtInfo("PixelSize        ", "%d", mHeader[16]);
    info.addExtInfo("MaxVal           ", "%d", mMaxVal);
    info.addExtInfo("IDLength         ", "%d", mHeader[0]);
    info.addExtInfo("CoMapType        ", "%d", mHeader[1]);
    info.addExtInfo("CoMap first index", "%d", mHeader[3] | (mHeader[4] << 8));
    info.addExtInfo("CoMap size       ", "%d", mHeader[5] | (mHeader[6] << 8));
    return info;
}
} // namespace Beam
} // namespace Kivo
