/*
 * Reads DPX files into three 16-bit planes. setLoaderOptions picks the element, overlay and mask
 * mode; read then takes the header into the DpxImg, loads the lookup table, checks that the file
 * is supported and long enough, sizes the planes and lets readImageToImage choose a decoder from
 * depth, descriptor, packing and encoding. The later steps work from the fields readHeader stores
 * in mTypedImage, so it has to come first; imgInfo and getImageMetaData report from the same
 * fields. showBits at the end is a separate helper that renders an integer as bit text.
 */
#include "FileIo/Dpx/ZR/ImgReadOpDpx.h"
#include "FileIo/LabelTable.h"

#include <cstdlib>
#include <cstring>

#include "FileIo/AStringList.h"
#include "FileIo/HeaderSize.h"
#include "foundation/FileSystem/SingleReadFileAccessor.h"
#include "foundation/KivoMem/StandardMemAllocator.h"

namespace Kivo
{
namespace Beam
{
// The label tables end with an entry whose text is null. They serve display only; the choice of
// decoder compares the numbers themselves.
const DpxLabel dpxByteOrder[] = {{0, "Intel"}, {1, "Motorola"}, {0, nullptr}};
const DpxLabel dpxDescription[] = {{50, "RGB"}, {51, "RGBA"}, {52, "ABGR"}, {0, nullptr}};
const DpxLabel dpxEncoding[] = {{0, "uncompressed"}, {1, "RLE"}, {0, nullptr}};
const DpxLabel dpxPacking[] = {{0, "packed to 32bit words"}, {1, "filled to 32bit words"}, {0, nullptr}};
const DpxLabel dpxTransfer[] = {{1, "printing density"}, {2, "linear"}, {3, "logarithmic"}, {0, nullptr}};
const DpxLabel dpxColorimetric[] = {
    {1, "printing density"}, {2, "not applicable"}, {3, "not applicable"}, {0, nullptr}};

const char* dpxLabel(const DpxLabel* table, int value)
{
    return labelText(table, value);
}

namespace
{
const char* const kCatchAll = "ImgReadOpDpx::readHeader unknown excpetion caught. Maybe you are trying to read an "
                              "Stwo Dpx image with a normal DPX reader";

// Copies the bytes first, as a header field need not be aligned for its type.
inline uint16_t get16(const unsigned char* p, bool swap)
{
    uint16_t v;
    std::memcpy(&v, p, 2);
    return swap ? __builtin_bswap16(v) : v;
}

inline uint32_t get32(const unsigned char* p, bool swap)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return swap ? __builtin_bswap32(v) : v;
}

inline float getFloat(const unsigned char* p, bool swap)
{
    // The bytes are swapped while still an integer; a float holding the unswapped pattern could be
    // altered on the way if it happened to be a NaN.
    const uint32_t v = get32(p, swap);
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}

// size is 2 or 4; whatever is not 2 is handled as 4 bytes.
void swapInPlace(unsigned char* p, int size)
{
    if (size == 2)
        std::swap(p[0], p[1]);
    else
    {
        std::swap(p[0], p[3]);
        std::swap(p[1], p[2]);
    }
}
} // namespace

// The image must be a DpxImg. The base class leaves mTypedImage null for another kind, and the
// constructor then throws, so the other methods use it without a check.
ImgReadOpDpx::ImgReadOpDpx(const std::string& path, ZRImage* image)
    : ZrImgReadOp<DpxImg>(path, image), ErrorObject(ErrorObject::Plain, "ReadOpDpx"), mDataOffset(0), m_M2(0),
      mAlpha(false), mElement(0), mOverlayElement(-1), mReswapImageData(false)
{
    if (!mTypedImage)
        throw ErrorValue("ImgReadOp: Internal error, could not cast internal image.");
    // When the variable is not set, mLutFileName keeps its initial value.
    if (const char* lut = std::getenv("ZR_DPX_LUT_FILE"))
        mLutFileName = lut;
}

ImgReadOpDpx::~ImgReadOpDpx() {}

// Back to element 0 with no overlay, alpha, mask mode or swapped data, the same state the
// constructor sets up.
void ImgReadOpDpx::resetOptions()
{
    mReswapImageData = false;
    mAlpha = false;
    m_M2 = 0;
    mElement = 0;
    mOverlayElement = -1;
}

// mSwapped means that the file is big-endian, not that it differs from the machine. While
// readImageToImage runs with reswapImageData, it gives the reversed order.
bool ImgReadOpDpx::fileIsBigEndian() const
{
    return mTypedImage->mSwapped;
}

// ---- header ---------------------------------------------------------------------------------------

ErrorValue ImgReadOpDpx::readHeader()
{
    // Reads the header in pieces of 768, 640 and, if present, another 640 bytes, 2048 in all,
    // moving mReadPos along. mReadPos must therefore stand at the start of the DPX header on
    // entry. Errors come back as a return value; no exception leaves this method.
    try
    {
        DpxImg& im = *mTypedImage;
        unsigned char header[2048];
        // Zeroed so that parts which are not read have a defined content.
        std::memset(header, 0, sizeof(header));
        if (mFileAccessor->read(header, mReadPos, 768).isError())
            throw ErrorValue("Error reading header.");
        mReadPos += 768;
        // Only "SDPX" selects big-endian; every other magic is read as little-endian.
        const bool bigEndian = std::memcmp(header, "SDPX", 4) == 0;
        im.mSwapped = bigEndian;
        // Swapping is needed when file and machine differ, so a big-endian file on a big-endian
        // host is taken as it is.
        const bool swap = bigEndian != kHostBigEndian;
        std::memcpy(im.mVersion, header + 8, 8);

        if (mFileAccessor->read(header + 768, mReadPos, 640).isError())
            throw ErrorValue("Error reading second part of the header.");
        mReadPos += 640;

        im.mNumberOfElements = get16(header + 770, swap);
        // The cast turns a negative element into a huge number, so one comparison covers both ends
        // of 0..7. Element 1 needs a file with at least two elements.
        if (static_cast<unsigned>(mElement) > 7u || mElement >= static_cast<int>(im.mNumberOfElements))
            throw ErrorValue("error loading image element %d since image contains only %d image elements", mElement,
                             static_cast<int>(im.mNumberOfElements));

        // The eight records end at byte 780 + 8 * 72 = 1356, inside the 1408 bytes read so far.
        std::memcpy(im.mElements, header + 780, sizeof(im.mElements));
        if (swap)
        {
            for (int n = 0; n < 8; ++n)
            {
                unsigned char* e = im.mElements[n];
                // The 4-byte fields of a record. Bytes 20 to 23 are single-byte values, and the
                // part from byte 40 on is left as stored.
                for (int o : {0, 4, 8, 12, 16, 28, 32, 36})
                    swapInPlace(e + o, 4);
                swapInPlace(e + 24, 2);
                swapInPlace(e + 26, 2);
            }
        }

        // Points into the raw header, which is still in file order, so the reads below pass swap.
        // Element 1 starts at 780 + 72 = 852.
        const unsigned char* e = header + 780 + 72 * mElement;
        const uint32_t width = get32(header + 772, swap);
        const uint32_t height = get32(header + 776, swap);
        // Stored as int, but the size checks cast back to uint32_t, so a value above 2147483647 is
        // seen as large and not as negative.
        im.mWidth = static_cast<int>(width);
        im.mHeight = static_cast<int>(height);
        mDataOffset = get32(e + 28, swap);
        im.mPackingRead = get16(e + 24, swap);
        // Only the low byte is kept: an undefined 0xFFFF becomes 255, which layoutRefused turns
        // down.
        im.mOrientation = static_cast<uint8_t>(get16(header + 768, swap) & 0xFF);
        im.mEncoding = get16(e + 26, swap);
        im.mEolPaddingRead = get32(e + 32, swap);
        im.mTotalFileSize = get32(header + 16, swap);
        im.mDataSign = get32(e + 0, swap);
        im.mRefLowData = get32(e + 4, swap);
        im.mRefLowQuantity = getFloat(e + 8, swap);
        im.mRefHighData = get32(e + 12, swap);
        im.mRefHighQuantity = getFloat(e + 16, swap);
        im.mBitDepth = e[23];
        im.mDescriptor = e[20];
        im.mTransfer = e[21];
        im.mColorimetric = e[22];
        // Three planes whatever the descriptor says, matching the size that read gives the image.
        im.mChannels = 3;

        // All bits set is how DPX marks an undefined field; here it counts as no padding, while
        // mEolPaddingRead keeps the stored value for imgInfo.
        im.mEolPadding = im.mEolPaddingRead == 0xFFFFFFFFu ? 0u : im.mEolPaddingRead;
        im.mPacking = im.mPackingRead;
        // Only mPacking is corrected, as the decoders go by it; mPackingRead keeps the value from
        // the file.
        if (im.mPacking > 2)
        {
            logWarning("invalid packing %d - trying to treat as 1", static_cast<int>(im.mPacking));
            im.mPacking = 1;
        }

        // Image data starting at 2048 or later leaves room for the film and television headers.
        // With a smaller offset those bytes can be pixels, so they are not read as header.
        if (mDataOffset > 2047)
        {
            if (mFileAccessor->read(header + 1408, mReadPos, 640).isError())
                throw ErrorValue("Error reading indutry specific header.");
            mReadPos += 640;
            im.mTimeCode = get32(header + 1920, swap);
            im.mUserBits = get32(header + 1924, swap);
            im.mFrameRate = getFloat(header + 1940, swap);
            dpx::DpxMotionPictureFilm film;
            // The numbers in film stay in file byte order; the key code uses just its character
            // fields, which need no swapping.
            std::memcpy(&film, header + 1664, sizeof(film));
            im.mKeyCode.setFromDpxHeader(film);
        }
        else
        {
            // Cleared so that values from an earlier read with this object do not remain.
            im.mTimeCode = 0;
            im.mUserBits = 0;
            im.mFrameRate = 0.0f;
            im.mKeyCode.clear();
        }

        // The texts are taken at full field length, so they can contain NUL bytes and what follows
        // them.
        im.mFileName.assign(reinterpret_cast<const char*>(header + 36), 100);
        im.mCreationTime.assign(reinterpret_cast<const char*>(header + 136), 24);
        im.mCreator.assign(reinterpret_cast<const char*>(header + 160), 100);
        im.mProjectName.assign(reinterpret_cast<const char*>(header + 260), 200);
    }
    catch (const ErrorValue& ev)
    {
        logError("%s", ev.getMsg().c_str());
        return ev;
    }
    catch (...)
    {
        return ErrorValue("%s", kCatchAll);
    }
    return ErrorValue();
}

// ---- options --------------------------------------------------------------------------------------

ErrorValue ImgReadOpDpx::setLoaderOptions(const char* options)
{
    logDebug("ImgReadOpDpx::setLoaderOptions : '%s'", options ? options : "(null)");
    std::string all = options ? options : "";
    std::string filtered;
    // A failure here returns before resetOptions, so the options set earlier stay in force.
    if (filterLoaderOptions(filtered, all) != 0)
    {
        ErrorValue ev("invalid DPX loader options %s", options ? options : "(null)");
        logError("%s", ev.getMsg().c_str());
        return ev;
    }
    logDebug("ImgReadOpDpx::setLoaderOptions : filtered -> '%s'", filtered.c_str());
    // Each call starts from the defaults; options do not add up over several calls.
    resetOptions();
    if (filtered.empty() || filtered == "default")
        return ErrorValue();

    const AStringList pieces = AStringList::split(",", filtered, false);
    // The pieces are applied from left to right and later ones win: "alpha,Mask2" ends with mAlpha
    // false and m_M2 at 1.
    for (const std::string& piece : pieces)
    {
        if (piece == "element:0")
            mElement = 0;
        else if (piece == "element:1")
            mElement = 1;
        else if (piece == "overlay:1")
        {
            // The overlay goes on top of element 0, so "element:1,overlay:1" reads element 0 as
            // the image.
            mElement = 0;
            mOverlayElement = 1;
        }
        else if (piece == "alpha")
        {
            // Alpha and the two mask modes exclude each other, so each of these branches clears
            // the setting of the other.
            mAlpha = true;
            m_M2 = 0;
        }
        else if (piece == "Mask2")
        {
            logDebug("ImgReadOpDpx::setLoaderOptions : M2 on");
            mAlpha = false;
            m_M2 = 1;
        }
        else if (piece == "Mask2Overlay")
        {
            logDebug("ImgReadOpDpx::setLoaderOptionssetLoaderOptions : M2 overlay");
            mAlpha = false;
            m_M2 = 2;
        }
        else if (piece == "reswapImageData")
            mReswapImageData = true;
        else
        {
            ErrorValue ev("invalid DPX loader option '%s'", filtered.c_str());
            logError("%s", ev.getMsg().c_str());
            // Pieces before the bad one have already been applied; the reset keeps a refused
            // string from leaving half its options active.
            resetOptions();
            return ev;
        }
    }
    return ErrorValue();
}

// ---- read -----------------------------------------------------------------------------------------

ErrorValue ImgReadOpDpx::read(bool headerOnly)
{
    // The steps run in a fixed order and stop at the first error. With headerOnly the header
    // fields are filled but the planes are neither sized nor decoded.
    ErrorValue result;
    try
    {
        result = readHeader();
        if (!result.isError() && !headerOnly)
        {
            result = readLut();
            // Comes before adjustEv so that a damaged header with huge sizes is refused before
            // memory is requested for it.
            if (!result.isError())
                result = checkBeforeSizing();
            if (!result.isError())
            {
                DpxImg& im = *mTypedImage;
                logDebug("Will read image file in image memory %d x %d x %d", im.mChannels, im.mHeight, im.mWidth);
                result = im.adjustEv(3, im.mHeight, im.mWidth, Ravell::Alignment(64, 16, 0, 8, 1),
                                     Kivo::Memory::StandardMemAllocator());
            }
            if (!result.isError())
                result = readImageToImage(mTypedImage);
        }
        if (result.isError())
            logError("%s", result.getMsg().c_str());
    }
    catch (const ErrorValue& ev)
    {
        result = ev;
        logError("%s", result.getMsg().c_str());
    }
    catch (...)
    {
        result = ErrorValue("%s", kCatchAll);
        logError("%s", result.getMsg().c_str());
    }
    result.propagate("Failed to read DPX file %s.", mFileName.c_str());
    return result;
}

// Shared by checkBeforeSizing and readImageToImage so that both refuse the same files. A default
// ErrorValue means the layout is accepted.
ErrorValue ImgReadOpDpx::layoutRefused() const
{
    const DpxImg& im = *mTypedImage;
    ErrorValue ev;
    if (im.mOrientation != 0)
        ev = ErrorValue("unsupported orientation %d", static_cast<int>(im.mOrientation));
    else if (im.mEolPadding != 0)
        ev = ErrorValue("unsupported end of line padding %lu", static_cast<unsigned long>(im.mEolPadding));
    if (ev.isError())
        logError("%s", ev.getMsg().c_str());
    return ev;
}

// Works out how many bytes the decoder will read and compares them with the file size, giving the
// error text that belongs to the decoder concerned. Its conditions have to match the dispatch in
// readImageToImage: a format added there but not here would be refused before it is reached.
ErrorValue ImgReadOpDpx::checkBeforeSizing() const
{
    const DpxImg& im = *mTypedImage;
    const HeaderSize w = static_cast<uint32_t>(im.mWidth);
    const HeaderSize h = static_cast<uint32_t>(im.mHeight);
    const long long size = fileSize();
    const long long offset = mDataOffset;
    const int depth = im.mBitDepth;
    const int desc = im.mDescriptor;
    const int packing = im.mPacking;

    // the checks of readImageToImage that come before the decoder, so nothing is sized for a refused file
    ErrorValue layout = layoutRefused();
    if (layout.isError())
        return layout;

    // bytes the decoder reads per line, or in all when it reads the element whole, and its texts for a
    // failed seek and read; counted as HeaderSize, since a header's sizes may overflow any integer
    HeaderSize unit = 0;
    const char* seekText = nullptr;
    const char* readText = nullptr;
    const char* failedPrefix = nullptr;
    bool lineInText = false;
    bool inWhole = false;
    HeaderSize total = 0;
    const char* const seekStart = "unexpected EOF while seeking to start of image data";
    // the decoders that read line by line and name the line that came short
    auto scanlines = [&](HeaderSize bytes)
    {
        // Rows of packed RGB are rounded up to whole 32-bit words: 3 pixels of 10 bits are 90
        // bits, (90 + 31) / 32 = 3 words, 12 bytes.
        unit = bytes;
        seekText = seekStart;
        readText = "Unexpected EOF while trying to read scanline %d";
        lineInText = true;
    };
    // the decoders that read the whole element (or groups of lines) at once
    auto whole = [&](HeaderSize bytes, const char* seek, const char* read)
    {
        // For filled 10-bit data three samples share a word, counted over the whole element: 2 x 2
        // pixels with 4 channels are 16 samples, (16 + 2) / 3 = 6 words, 24 bytes.
        total = bytes;
        inWhole = true;
        seekText = seek;
        readText = read;
    };
    // lineStride8 supplies the row length for 3 or 4 channels. The texts differ by descriptor as
    // each of the three layouts has its own decoder.
    if (depth == 8 && packing == 0 && (desc == 50 || desc == 51 || desc == 52))
    {
        unit = lineStride8(desc == 50 ? 3 : 4);
        seekText = desc == 50 ? "Unexpected EOF (6)." : desc == 51 ? "Unexpected EOF (8)." : "Unexpected EOF (10).";
        readText = desc == 50 ? "Unexpected EOF (7)." : desc == 51 ? "Unexpected EOF (9)." : "Unexpected EOF (11).";
    }
    else if (depth == 10 && desc == 50 && (packing == 1 || packing == 2) && im.mEncoding == 0)
    {
        // One 32-bit word holds the three codes of a pixel.
        unit = 4 * w;
        seekText = "Unexpected EOF (14).";
        readText = "Unexpected EOF (15).";
        failedPrefix = "read10Bit_RGB_FILLED_RAW_ToTImage failed";
    }
    else if (depth == 16 && desc == 50 && packing == 0)
    {
        // Three 16-bit samples per pixel.
        unit = 6 * w;
        seekText = "Unexpected EOF (12).";
        readText = "Unexpected EOF (13).";
        failedPrefix = "read16Bit_RGB_FILLED_RAW_ToTImage failed.";
    }
    else if (depth == 10 && (desc == 51 || desc == 52) && packing == 1 && im.mEncoding == 0)
        whole(4 * ((4 * w * h + 2) / 3), "Unexpected EOF (8).", "Unexpected EOF."); // groups of three lines
    else if (depth == 10 && desc == 100 && packing == 1 && im.mEncoding == 0)
        whole(4 * ((4 * ((w * h + 1) / 2) + 2) / 3), seekStart, "Unexpected EOF.");
    else if (depth == 10 && desc == 102 && (packing == 1 || packing == 2) && im.mEncoding == 0)
        scanlines(4 * w);
    else if (depth == 16 && (desc == 51 || desc == 52) && (packing == 0 || packing == 1))
        scanlines(8 * w);
    else if (depth == 10 && desc == 6 && (packing == 1 || packing == 2) && im.mEncoding == 0)
        whole(4 * ((w * h + 2) / 3), seekStart, "Unexpected EOF.");
    else if (depth == 16 && desc == 6 && packing == 0)
        scanlines(2 * w);
    else if (depth == 1 && packing == 0)
        whole((w * h + 7) / 8, "Unexpected EOF.", "Unexpected EOF.");
    else if ((depth == 10 || depth == 12) && desc == 50 && packing == 0 && im.mEncoding == 0)
        scanlines(4 * ((3 * w * depth + 31) / 32));
    else if (depth == 12 && desc == 50 && (packing == 1 || packing == 2) && im.mEncoding == 0)
        scanlines(6 * w);
    else
    {
        logError("Unsupported image format.");
        return ErrorValue("Unsupported image format.");
    }

    if (!inWhole)
        total = unit * h;
    // A file that ends exactly with the image data passes. 1920 x 1080 filled 10-bit RGB needs 4 *
    // 1920 * 1080 = 8294400 bytes, so with an offset of 2048 the file must have at least 8296448.
    if (offset + total <= size)
        return ErrorValue();

    ErrorValue ev;
    if (offset > size)
        ev = ErrorValue("%s", seekText);
    else if (lineInText)
        ev = ErrorValue(readText, static_cast<int>(unit.count() > 0 ? (size - offset) / unit.count() : 0));
    else
        ev = ErrorValue("%s", readText);
    logError("%s", ev.getMsg().c_str());
    // Two formats carry an outer message around the end-of-file text; it is added after logging,
    // so the log shows the inner text alone.
    if (failedPrefix)
        ev.propagate("%s", failedPrefix);
    return ev;
}

// Decodes the pixels into image, which may be larger than the file's picture but not smaller.
// readHeader must have filled mTypedImage before.
ErrorValue ImgReadOpDpx::readImageToImage(Ravell::img<unsigned short>* image)
{
    DpxImg& im = *mTypedImage;
    const long width = static_cast<uint32_t>(im.mWidth);
    const long height = static_cast<uint32_t>(im.mHeight);
    // A null image or one without planes counts as 0 columns, so it fails the comparison below for
    // a picture with a width.
    const long columns = (image && image->m_dc > 0 && !image->m_planes.empty()) ? image->m_planes[0].DX() : 0;
    const long lines = (image && image->m_dc > 0 && !image->m_planes.empty()) ? image->m_planes[0].DY() : 0;
    if (columns < width)
    {
        logError("file contains more columns (%d) than image (%d)", static_cast<int>(width), static_cast<int>(columns));
        return ErrorValue("readImageToImage failed. File contains more columns (%d) than image (%d)",
                          static_cast<int>(width), static_cast<int>(columns));
    }
    if (lines < height)
    {
        logError("file contains more lines than image");
        return ErrorValue("readImageToImage failed. File contains more lines than image");
    }
    // Repeated here so that the rule also holds when the call does not come through read.
    ErrorValue layout = layoutRefused();
    if (layout.isError())
        return layout;

    // the byte order of the pixel data only; restored on every return
    struct FlagRestore
    {
        DpxImg& im;
        bool saved;
        // Runs on the error returns too; otherwise a second decode would flip the order back and
        // imgInfo would report the wrong byte order.
        ~FlagRestore() { im.mSwapped = saved; }
    } restore{im, im.mSwapped};
    // Done after the flag was saved and before a decoder runs. The header has been parsed by now
    // and is not affected.
    if (mReswapImageData)
        im.mSwapped = !im.mSwapped;

    const int depth = im.mBitDepth;
    const int desc = im.mDescriptor;
    const int packing = im.mPacking;
    const int encoding = im.mEncoding;
    ErrorValue ev;
    // At most one decoder runs. Packing 1 and 2 are the filled layouts and 0 the packed one for
    // 10-bit and 12-bit RGB, while 1-bit data is accepted with whatever descriptor.
    if (depth == 8 && desc == 50 && packing == 0)
        ev = read8BitRGBToTImage(image);
    else if (depth == 8 && desc == 51 && packing == 0)
        ev = read8BitRGBAToTImage(image);
    else if (depth == 8 && desc == 52 && packing == 0)
        ev = read8BitABGRToTImage(image);
    else if (depth == 10 && desc == 50 && (packing == 1 || packing == 2) && encoding == 0)
        ev = read10Bit_RGB_FILLED_RAW_ToTImage(image);
    else if (depth == 16 && desc == 50 && packing == 0)
        ev = read16Bit_RGB_FILLED_RAW_ToTImage(image);
    else if (depth == 10 && desc == 51 && packing == 1 && encoding == 0)
        ev = read10Bit4ChanToTImage(image, true);
    else if (depth == 10 && desc == 52 && packing == 1 && encoding == 0)
        ev = read10Bit4ChanToTImage(image, false);
    else if (depth == 10 && desc == 100 && packing == 1 && encoding == 0)
        ev = read10BitCbYCrY422ToTImage(image);
    else if (depth == 10 && desc == 102 && (packing == 1 || packing == 2) && encoding == 0)
        ev = read10BitCbYCr444ToTImage(image);
    else if (depth == 16 && desc == 51 && (packing == 0 || packing == 1))
        ev = read16BitRGBAToTImage(image);
    else if (depth == 16 && desc == 52 && (packing == 0 || packing == 1))
        ev = read16BitABGRToTImage(image);
    else if (depth == 10 && desc == 6 && (packing == 1 || packing == 2) && encoding == 0)
        ev = read10BitLumaToTImage(image);
    else if (depth == 16 && desc == 6 && packing == 0)
        ev = read16BitLumaToTImage(image);
    else if (depth == 1 && packing == 0)
        ev = read1BitMatteToTImage(image, false);
    else if ((depth == 10 || depth == 12) && desc == 50 && packing == 0 && encoding == 0)
        ev = readPackedRGBToTImage(image, depth);
    else if (depth == 12 && desc == 50 && (packing == 1 || packing == 2) && encoding == 0)
        ev = read12Bit_RGB_FILLED_RAW_ToTImage(image);
    else
    {
        logError("Unsupported image format.");
        return ErrorValue("Unsupported image format.");
    }
    // The overlay is drawn into the decoded picture, so it needs a successful decode first; -1
    // means none was asked for.
    if (ev.isError() || mOverlayElement < 0)
        return ev;

    const int k = mOverlayElement;
    // The range is tested before elementBitDepth and elementPacking index the records, which do no
    // check of their own.
    if (k > 7)
        ev = ErrorValue("image element %d selected for overlay out of range (0..7)", k);
    else if (k >= static_cast<int>(im.mNumberOfElements))
        ev = ErrorValue("image element %d cant be overlayed since image contains only %d image elements", k,
                        static_cast<int>(im.mNumberOfElements));
    else if (im.elementBitDepth(k) != 1 || im.elementPacking(k) != 0)
        ev = ErrorValue("type of image element %d is not supported as overlay", k);
    else
        return read1BitMatteToTImage(image, true);
    logError("%s", ev.getMsg().c_str());
    return ev;
}

// ---- information and metadata ---------------------------------------------------------------------

ZRImgInfo ImgReadOpDpx::imgInfo(bool withExtended)
{
    ZRImgInfo info;
    const DpxImg& im = *mTypedImage;
    info.type = static_cast<ZRImgType>(im.mImgType);
    info.width = im.mWidth;
    info.height = im.mHeight;
    info.depth = im.mBitDepth;
    if (!withExtended)
        return info;
    // mVersion can fill its 8 bytes without a NUL, so the length is bounded by the array.
    const std::string version(im.mVersion, strnlen(im.mVersion, sizeof(im.mVersion)));
    // 1 stands for big-endian and selects "Motorola" in dpxByteOrder.
    const int order = im.mSwapped ? 1 : 0;
    info.addExtInfo("version         ", "%s", version.c_str());
    info.addExtInfo("bitSize         ", "%d", im.mBitDepth);
    info.addExtInfo("byte order      ", "%s (%d)", dpxLabel(dpxByteOrder, order), order);
    info.addExtInfo("description     ", "%s (%d)", dpxLabel(dpxDescription, im.mDescriptor),
                    static_cast<int>(im.mDescriptor));
    info.addExtInfo("encoding        ", "%s (%d)", dpxLabel(dpxEncoding, im.mEncoding), static_cast<int>(im.mEncoding));
    // Shows the packing as stored, which can differ from the one used for decoding.
    info.addExtInfo("packing         ", "%s (%d)", dpxLabel(dpxPacking, im.mPackingRead),
                    static_cast<int>(im.mPackingRead));
    info.addExtInfo("orientation     ", "%d", static_cast<int>(im.mOrientation));
    info.addExtInfo("transfer        ", "%s (%d)", dpxLabel(dpxTransfer, im.mTransfer), static_cast<int>(im.mTransfer));
    info.addExtInfo("colorimetric    ", "%s (%d)", dpxLabel(dpxColorimetric, im.mColorimetric),
                    static_cast<int>(im.mColorimetric));
    info.addExtInfo("data offset     ", "%lu", static_cast<unsigned long>(mDataOffset));
    info.addExtInfo("total file size ", "%lu", static_cast<unsigned long>(im.mTotalFileSize));
    info.addExtInfo("EOL padding     ", "%lu", static_cast<unsigned long>(im.mEolPaddingRead));
    // Printed in hex the BCD digits read as the time itself: 0x01020304 is 01:02:03:04.
    info.addExtInfo("time code       ", "0x%08x", im.mTimeCode);
    info.addExtInfo("user bits       ", "0x%08x", im.mUserBits);
    info.addExtInfo("frame rate      ", "%.2f", static_cast<double>(im.mFrameRate));
    info.addExtInfo("data     sign   ", "%d", static_cast<int>(im.mDataSign));
    info.addExtInfo("data     range  ", "%lu %lu", static_cast<unsigned long>(im.mRefLowData),
                    static_cast<unsigned long>(im.mRefHighData));
    info.addExtInfo("quantity range  ", "%f %f", static_cast<double>(im.mRefLowQuantity),
                    static_cast<double>(im.mRefHighQuantity));
    return info;
}

// The result points to a member, so it stays owned by this object and the next call overwrites it.
// A header must have been read before.
ImageMetaData* ImgReadOpDpx::getImageMetaData()
{
    const DpxImg& im = *mTypedImage;
    TimeCode::frameRateType type = TimeCode::FR_NONE;
    // undefined rates (all bits set: NaN) and absurd ones have no type
    const float rate = im.mFrameRate;
    // rate == rate is false for NaN, and the limits keep the conversion to int below within its
    // range.
    if (rate == rate && rate > -1000.0f && rate < 1000.0f)
    {
        // Rounded to the nearest whole rate for the lookup: 23.976 + 0.5 is cut to 24. The
        // metadata itself gets the unrounded rate further down.
        const float rounded = static_cast<float>(static_cast<int>(rate + 0.5f));
        if (TimeCode::frRate2frType(rounded, type).isError())
            type = TimeCode::FR_NONE;
    }
    const uint32_t bcd = im.mTimeCode;
    // Each byte holds two decimal digits, tens in the upper half: 0x10203015 gives 10 hours, 20
    // minutes, 30 seconds and 15 frames.
    const int hours = 10 * ((bcd >> 28) & 0xF) + ((bcd >> 24) & 0xF);
    const int minutes = 10 * ((bcd >> 20) & 0xF) + ((bcd >> 16) & 0xF);
    const int seconds = 10 * ((bcd >> 12) & 0xF) + ((bcd >> 8) & 0xF);
    const int frames = 10 * ((bcd >> 4) & 0xF) + (bcd & 0xF);
    mMetaData.setTimeCode(TimeCode(hours, minutes, seconds, frames, type));
    mMetaData.setTimeCodeBCD(bcd);
    mMetaData.setFrameRate(im.mFrameRate);
    mMetaData.setUserBits(im.mUserBits);
    mMetaData.setCreator(im.mCreator);
    mMetaData.setProjectName(im.mProjectName);
    mMetaData.setFileName(im.mFileName);
    return &mMetaData;
}

// ---- bit patterns ---------------------------------------------------------------------------------

namespace
{
// Writes the highest bit first, '1' for set and '.' for clear, with a separator after each full
// group. Value 5 with 8 bits, groups of 4 and '|' gives "....|.1.1|". The caller frees the text
// with delete[].
char* bitPattern(long long v, int bits, int group, char separator)
{
    if (bits < 0)
        bits = 0;
    // Counts the separator after the last group as well, so 8 bits in groups of 4 need 8 + 2 + 1
    // characters. A group of 0 or less means no separators.
    const int separators = group > 0 ? bits / group : 0;
    char* text = new char[static_cast<size_t>(bits + separators + 1)];
    char* p = text;
    // Positions from 64 up are shown as clear, since shifting a long long that far is undefined.
    for (int i = bits - 1, count = 0; i >= 0; --i)
    {
        *p++ = (i < 64 && ((v >> i) & 1)) ? '1' : '.';
        if (group > 0 && ++count % group == 0)
            *p++ = separator;
    }
    *p = '\0';
    return text;
}
} // namespace

// Shows the lowest bits of value, or the full 32-bit pattern in angle brackets when they cannot
// hold it. The caller frees the result with delete[].
template <>
char* showBits<int>(int value, int bits, int group, char separator)
{
    const long long v = value;
    // 5 fits in 3 bits as 5 >> 3 is 0, while 9 >> 3 is 1 and gets brackets. A negative value keeps
    // its sign when widened, so it gets them for widths below 64.
    const bool higherBitsSet = bits < 0 || (bits < 64 && (v >> bits) != 0);
    if (!higherBitsSet)
        return bitPattern(v, bits, group, separator);
    // shown as its 32-bit pattern between angle brackets
    char* inner = bitPattern(v, 32, group, separator);
    const size_t n = std::strlen(inner);
    // Room for the two brackets and the terminating NUL.
    char* text = new char[n + 3];
    text[0] = '<';
    std::memcpy(text + 1, inner, n);
    text[n + 1] = '>';
    text[n + 2] = '\0';
    delete[] inner;
    return text;
}
} // namespace Beam
} // namespace Kivo
