/*
 * Reads Cineon files into a three-plane 16-bit image. read() loads the header, checks depth and
 * size against the file, gets the lookup table, allocates the planes and calls readImageToImage().
 * That sets the bit masks, seeks to the pixel data and picks a decoder by channel count. The
 * decoders unpack 10-bit codes and pass them line by line to placeLine(), which applies the table
 * and the orientation. They all share mHeader, which readHeader() must have filled and put in host
 * order first; imgInfo() reports from the same header.
 */
#include "FileIo/Cin/ZR/ImgReadOpCin.h"
#include "FileIo/HeaderSize.h"
#include "FileIo/LabelTable.h"

#include "foundation/FileSystem/SingleReadFileAccessor.h"
#include "foundation/KivoLog.h"
#include "foundation/StringUtil.h"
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
// The null label marks the end of the table, since the closing entry's 0 is also a real value.
const CinLabel fidoByteOrder[] = {{0, "Intel"}, {1, "Motorola"}, {0, nullptr}};
const CinLabel fidoDataInterleave[] = {{0, "pixel interleave (rgbrgbrgbrgb...)"},
                                       {1, "line interleave (rrr...ggg...bbb...)"},
                                       {2, "channel interleave"},
                                       {0, nullptr}};

const char* cinLabel(const CinLabel* table, int value)
{
    return labelText(table, value);
}

namespace
{
// The bit depth, pixels per line and line count lie at 2, 4 and 8 bytes into the first 28-byte
// channel descriptor, so the first channel speaks for the whole image.
const unsigned OFS_CHANNELS = 193;
const unsigned OFS_DESCRIPTOR0 = 196;
const unsigned DESCRIPTOR_SIZE = 28;
const unsigned OFS_PIXELS_PER_LINE = 200;
const unsigned OFS_LINES = 204;
const unsigned OFS_BITS = 198;
const unsigned OFS_ORIENTATION = 192;
const unsigned OFS_DATA_OFFSET = 4;
const unsigned OFS_EOL_PADDING = 684;

// Works in place, so swapping the same field twice would undo the change.
void swap4(unsigned char* h, unsigned ofs)
{
    std::reverse(h + ofs, h + ofs + 4);
}

// Bit pattern 0x7F800000, positive infinity as a float, marks an undefined field and prints as
// UNDEF (2139095040). The comparison uses the bits, so other special values go through the normal
// format.
std::string floatText(float f)
{
    uint32_t bits;
    memcpy(&bits, &f, 4);
    if (bits == 0x7F800000u)
        return asprintf("UNDEF (%u)", 2139095040u);
    return asprintf("%f", static_cast<double>(f));
}
} // namespace

// Throws if the image passed in isn't a CinImg. The header is zeroed so that its fields read as 0
// before readHeader() runs.
ImgReadOpCin::ImgReadOpCin(const std::string& path, ZRImage* image)
    : ZrImgReadOp<CinImg>(path, image), ErrorObject(ErrorObject::Plain, "ReadOpCin"), mPacking(0), mAlphaToRgb(false)
{
    if (!mTypedImage)
        throw ErrorValue("ImgReadOp: Internal error, could not cast internal image.");
    memset(mHeader, 0, sizeof(mHeader));
    mShift[0] = mShift[1] = mShift[2] = 0;
    mMask[0] = mMask[1] = mMask[2] = 0;
    if (const char* lut = std::getenv("ZR_CIN_LUT_FILE"))
        mLutFileName = lut;
}

ImgReadOpCin::~ImgReadOpCin() {}

// Copies the bytes, so the offset needs no alignment. The value is in host order just for fields
// that readHeader() swaps; a newly used multi-byte field has to be added to its lists.
uint32_t ImgReadOpCin::headerU32(unsigned offset) const
{
    uint32_t v;
    memcpy(&v, mHeader + offset, 4);
    return v;
}

float ImgReadOpCin::headerF32(unsigned offset) const
{
    float v;
    memcpy(&v, mHeader + offset, 4);
    return v;
}

// Clears the alpha choice first, so neither an earlier call nor a refused option leaves it set.
// Null counts as an empty string, and empty or "default" means normal colour output.
ErrorValue ImgReadOpCin::setLoaderOptions(const char* options)
{
    mAlphaToRgb = false;
    std::string all = options ? options : "";
    std::string mine;
    if (filterLoaderOptions(mine, all) != 0)
    {
        logError("invalid Cineon loader options %s", all.c_str());
        return ErrorValue("invalid Cineon loader options %s", all.c_str());
    }
    if (mine.empty() || mine == "default")
        return ErrorValue();
    if (mine == "alpha")
    {
        mAlphaToRgb = true;
        return ErrorValue();
    }
    logError("invalid Cineon loader option '%s'", mine.c_str());
    return ErrorValue("invalid Cineon loader option '%s'", mine.c_str());
}

ErrorValue ImgReadOpCin::readHeader()
{
    if (!mFileAccessor || mFileAccessor->read(mHeader, 0, sizeof(mHeader)).isError())
        return ErrorValue("Could not read Fido header.");
    uint32_t magic = headerU32(0);
    CinImg& im = *mTypedImage;
    // This is the Cineon magic 0x802A5FD7 seen with its bytes reversed. Any other value is taken
    // to mean that the file is already in host order.
    if (magic == 0xD75F2A80u)
    {
        im.mSwapped = true;
        for (unsigned ofs = 0; ofs <= 20; ofs += 4)
            swap4(mHeader, ofs);
        // Just the fields from byte 4 on are swapped, because the first four bytes of a descriptor
        // are single-byte values such as the bit depth. Three descriptors are covered here;
        // imgInfo() swaps later ones itself.
        for (unsigned d = 0; d < 3; ++d)
            for (unsigned f = 4; f <= 24; f += 4)
                swap4(mHeader, OFS_DESCRIPTOR0 + DESCRIPTOR_SIZE * d + f);
        for (unsigned ofs = 420; ofs <= 448; ofs += 4)
            swap4(mHeader, ofs);
        for (unsigned ofs : {684u, 688u, 712u, 716u, 972u, 976u, 980u, 1028u, 1032u, 1068u, 1072u})
            swap4(mHeader, ofs);
    }
    else
        im.mSwapped = false;
    // Read after the swap, so files of either byte order store the same magic.
    im.mMagic = static_cast<int>(headerU32(0));
    mPacking = mHeader[681];
    im.mBitDepth = mHeader[OFS_BITS];
    const uint32_t ppl = headerU32(OFS_PIXELS_PER_LINE), lines = headerU32(OFS_LINES);
    // Orientations above 3 run file lines down the image, so the sizes trade places: 200 pixels
    // per line and 100 lines give an image 100 wide and 200 high. placeLine() relies on the same
    // split.
    if (mHeader[OFS_ORIENTATION] > 3)
    {
        im.mWidth = static_cast<int>(lines);
        im.mHeight = static_cast<int>(ppl);
    }
    else
    {
        im.mWidth = static_cast<int>(ppl);
        im.mHeight = static_cast<int>(lines);
    }
    // The output has three planes whatever the file holds; the file's own channel count stays in
    // mHeader.
    im.mChannels = 3;
    return ErrorValue();
}

// With headerOnly set it stops after readHeader(). The steps may fail by returning an error or by
// throwing, and both end up logged and returned as one ErrorValue.
ErrorValue ImgReadOpCin::read(bool headerOnly)
{
    ErrorValue result;
    try
    {
        result = readHeader();
        if (!result.isError() && !headerOnly)
        {
            CinImg& im = *mTypedImage;
            // The decoders always produce 10-bit codes: a table of another size would be read past its end.
            if (im.mBitDepth != 10)
                result = ErrorValue("Cineon files with %d bits per sample are not supported.", im.mBitDepth);
            // Sizes from the header are checked against the file before anything is allocated; the
            // refusal is the one the decoder would give when its read ran past the end.
            const HeaderSize P = headerU32(OFS_PIXELS_PER_LINE), L = headerU32(OFS_LINES);
            const unsigned channels = mHeader[OFS_CHANNELS];
            // Three 10-bit samples share a 32-bit word. Three channels take one word per pixel,
            // while one or four channels pack on across pixels and round up: a 2 by 2 image with
            // four channels has 16 samples and needs 6 words, or 24 bytes.
            const HeaderSize samples = P * L * (channels == 4 ? 4 : channels == 1 ? 1 : 3);
            const HeaderSize words = channels == 3 ? P * L : (samples + 2) / 3;
            // This bounds the allocations below; the decoders' own reads still report data that
            // ends early.
            if (!result.isError() && (P > 0x7FFFFFFF || L > 0x7FFFFFFF || 4 * words > fileSize()))
            {
                const void* none = nullptr;
                if (channels != 1 && channels != 3 && channels != 4)
                    result = channelsRefused(channels);
                else
                    result = dataEndError(channels, mFileAccessor->readInPlace(none, static_cast<int>(fileSize()), 1));
            }
            // The table is loaded before the planes are allocated, so a bad table fails before
            // that memory is claimed.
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
        if (result.isError())
            logError("%s", result.getMsg().c_str());
    }
    catch (const ErrorValue& ev)
    {
        result = ev;
        logError("%s", result.getMsg().c_str());
    }
    catch (std::bad_alloc&)
    {
        result = ErrorValue("Out of memory.");
        logError("%s", result.getMsg().c_str());
    }
    result.propagate("Failed to read CIN file %s.", mFileName.c_str());
    return result;
}

// Must run before the three- and four-channel decoders, which use both arrays. Packing 5 leaves
// the two lowest bits of a word unused, 6 the two highest, and 99 puts the first sample lowest.
// With packing 5 the first mask is 0x3FF << 22, or 0xFFC00000.
ErrorValue ImgReadOpCin::setMasks()
{
    switch (mPacking)
    {
        case 5:
            mShift[0] = 22, mShift[1] = 12, mShift[2] = 2;
            break;
        case 6:
            mShift[0] = 20, mShift[1] = 10, mShift[2] = 0;
            break;
        case 99:
            mShift[0] = 0, mShift[1] = 10, mShift[2] = 20;
            break;
        default:
            return ErrorValue("Unknown packing %d.", mPacking);
    }
    for (int k = 0; k < 3; ++k)
        mMask[k] = uint64_t(0x3FF) << mShift[k];
    return ErrorValue();
}

// Needs the shifts from setMasks(). A previous table is deleted only if this object owns it, and
// the pointer is cleared before the allocation so that a failure leaves no stale table behind.
ErrorValue ImgReadOpCin::setLuts()
{
    if (mLut && mOwnsLut)
        delete mLut;
    mLut = nullptr;
    mOwnsLut = false;
    try
    {
        mLut = new ZR3ChanLut<unsigned long>(1024);
    }
    catch (std::bad_alloc&)
    {
        return ErrorValue("setLuts: Ran out of memory.");
    }
    mOwnsLut = true;
    // With packing 5, code 1 becomes 4194304, 4096 and 4 for the three channels, so combining
    // three entries with OR gives a packed word.
    for (unsigned long i = 0; i < 1024; ++i)
        mLut->setValues(i, i << mShift[0], i << mShift[1], i << mShift[2]);
    return ErrorValue();
}

// The image may be larger than the file's picture, in which case the extra rows and columns keep
// their contents; a smaller one is refused because placeLine() doesn't check its indices.
ErrorValue ImgReadOpCin::readImageToImage(Ravell::img<unsigned short>* image)
{
    const long width = mTypedImage->mWidth, height = mTypedImage->mHeight;
    const long cols = image && image->m_dc > 0 ? image->m_planes[0].DX() : 0;
    const long rows = image && image->m_dc > 0 ? image->m_planes[0].DY() : 0;
    if (cols < width)
    {
        logError("file contains more columns than image");
        return ErrorValue("readImageToImage failed. File contains more columns than image");
    }
    if (rows < height)
    {
        logError("file contains more lines than image");
        return ErrorValue("readImageToImage failed. File contains more lines than image");
    }
    // The decoders write planes 0 to 2.
    if (image->m_dc < 3)
        return ErrorValue("readImageToImage failed. Image has %d planes, 3 are needed", static_cast<int>(image->m_dc));
    // Plane 0 was measured above, so this starts at 1.
    for (int c = 1; c < 3; ++c)
        if (image->m_planes[c].DX() < width || image->m_planes[c].DY() < height)
            return ErrorValue("readImageToImage failed. Plane %d is smaller than the file's image", c);

    ErrorValue ev = setMasks();
    if (ev.isError())
        return ev.propagate("Could not set masks.");
    // The seek takes an int, so an offset above 0x7FFFFFFF is capped rather than turning negative.
    // The decoders pass -1 instead of an offset, so this seek decides where their first read
    // begins.
    const uint32_t offset = headerU32(OFS_DATA_OFFSET);
    ev = mFileAccessor->seek(static_cast<int>(std::min<uint32_t>(offset, 0x7FFFFFFF)), 0);
    if (ev.isError())
        return ev.propagate("Could not fseek to %d.", static_cast<int>(offset));
    const int channels = mHeader[OFS_CHANNELS];
    switch (channels)
    {
        case 3:
            return read3ChanImageToTImage(image);
        case 4:
            return read4ChanImageToTImage(image);
        case 1:
            return read1ChanImageToTImage(image);
        default:
            return channelsRefused(static_cast<unsigned>(channels));
    }
}

// Shared by the size check in read() and the dispatch above, so both refuse a channel count in the
// same words.
ErrorValue ImgReadOpCin::channelsRefused(unsigned channels)
{
    return ErrorValue("Cineon images with %d channels are not supported.", static_cast<int>(channels));
}

// Adds the context that belongs to the decoder for this channel count; three channels pass the
// read error on unchanged.
ErrorValue ImgReadOpCin::dataEndError(unsigned channels, ErrorValue readError)
{
    if (channels == 1)
        readError.propagate("Error reading image data.");
    else if (channels == 4)
        readError.propagate("unexpected end of file while reading image data");
    return readError;
}

// Writes file line k into all three planes. The codes hold one line with stride samples per pixel:
// 1 for grey, 3 for colour, 4 for colour plus a fourth sample that is skipped.
void ImgReadOpCin::placeLine(Ravell::img<unsigned short>* image, unsigned long k, const uint16_t* codes,
                             unsigned stride)
{
    const long P = static_cast<long>(headerU32(OFS_PIXELS_PER_LINE));
    const long L = static_cast<long>(headerU32(OFS_LINES));
    const unsigned orientation = mHeader[OFS_ORIENTATION];
    if (orientation > 7)
        return;
    long rowBase = 0, rowStep = 0, colBase = 0, colStep = 0;
    const long line = static_cast<long>(k), flipped = L - 1 - static_cast<long>(k);
    switch (orientation)
    {
        case 0:
            rowBase = line, colStep = 1;
            break;
        case 1:
            rowBase = flipped, colStep = 1;
            break;
        case 2:
            rowBase = line, colBase = P - 1, colStep = -1;
            break;
        case 3:
            rowBase = flipped, colBase = P - 1, colStep = -1;
            break;
        case 4:
            rowStep = 1, colBase = line;
            break;
        case 5:
            rowStep = 1, colBase = flipped;
            break;
        case 6:
            rowBase = P - 1, rowStep = -1, colBase = line;
            break;
        default:
            rowBase = P - 1, rowStep = -1, colBase = flipped;
            break;
    }
    for (int c = 0; c < 3; ++c)
    {
        Ravell::matrix<unsigned short>& plane = image->m_planes[c];
        // Codes go up to 1023, so a table must have at least 1024 entries. Without one the code is
        // stored unchanged.
        const unsigned long* lut = mLut ? mLut->getValue(static_cast<unsigned long>(c)) : nullptr;
        // With stride 1 the three planes read the same sample, which turns a one-channel file into
        // grey.
        const uint16_t* src = codes + (stride == 1 ? 0 : c);
        long row = rowBase, col = colBase;
        for (long x = 0; x < P; ++x, row += rowStep, col += colStep)
        {
            const uint16_t code = src[x * stride];
            plane[row][col] = lut ? static_cast<unsigned short>(lut[code]) : code;
        }
    }
}

// Reads the whole picture at once, because samples run on across line ends and a line may start in
// the middle of a word.
ErrorValue ImgReadOpCin::read1ChanImageToTImage(Ravell::img<unsigned short>* image)
{
    try
    {
        // Sample positions are counted straight through the data, so padding between lines would
        // shift everything after the first line.
        const uint32_t padding = headerU32(OFS_EOL_PADDING);
        if (padding != 0)
            throw ErrorValue("Unsupported image type (EOL padding %d).", static_cast<int>(padding));
        if (mPacking != 5 && mPacking != 6)
            throw ErrorValue("Unsupported image type (packing %d).", mPacking);
        const uint64_t P = headerU32(OFS_PIXELS_PER_LINE), L = headerU32(OFS_LINES);
        const uint64_t N = (P * L + 2) / 3;
        // The read takes its byte count as an int.
        if (4 * N > 0x7FFFFFFF)
            throw ErrorValue("Out of memory.");
        std::vector<uint32_t> words;
        std::vector<uint16_t> codes;
        try
        {
            words.resize(N);
            codes.resize(P);
        }
        catch (std::bad_alloc&)
        {
            throw ErrorValue("Out of memory.");
        }
        ErrorValue ev = mFileAccessor->read(words.data(), -1, static_cast<int>(4 * N));
        if (ev.isError())
            throw dataEndError(1, ev);
        // Swapped once for the whole buffer, as neighbouring samples share a word.
        if (mTypedImage->mSwapped)
            for (auto& w : words)
                w = __builtin_bswap32(w);
        const int firstShift = mPacking == 5 ? 22 : 20;
        uint64_t sample = 0;
        for (uint64_t k = 0; k < L; ++k)
        {
            for (uint64_t x = 0; x < P; ++x, ++sample)
            {
                const uint32_t w = words[sample / 3];
                const int shift = firstShift - 10 * static_cast<int>(sample % 3);
                codes[x] = static_cast<uint16_t>((w >> shift) & 0x3FF);
            }
            placeLine(image, k, codes.data(), 1);
        }
        return ErrorValue();
    }
    catch (const ErrorValue& e)
    {
        logError("%s", e.getMsg().c_str());
        return e;
    }
}

// Each pixel fills one word, so lines start on word boundaries and can be read one at a time into
// a reused buffer.
ErrorValue ImgReadOpCin::read3ChanImageToTImage(Ravell::img<unsigned short>* image)
{
    try
    {
        const uint64_t P = headerU32(OFS_PIXELS_PER_LINE), L = headerU32(OFS_LINES);
        if (4 * P > 0x7FFFFFFF)
            throw ErrorValue("Out of memory (scanlineBuf).");
        std::vector<uint32_t> words;
        std::vector<uint16_t> codes;
        try
        {
            words.resize(P);
            codes.resize(3 * P);
        }
        catch (std::bad_alloc&)
        {
            throw ErrorValue("Out of memory (scanlineBuf).");
        }
        const bool swap = mTypedImage->mSwapped;
        for (uint64_t k = 0; k < L; ++k)
        {
            ErrorValue ev = mFileAccessor->read(words.data(), -1, static_cast<int>(4 * P));
            if (ev.isError())
                throw dataEndError(3, ev);
            for (uint64_t x = 0; x < P; ++x)
            {
                const uint32_t w = swap ? __builtin_bswap32(words[x]) : words[x];
                // With packing 5, the word 0x0040200C gives the codes 1, 2 and 3.
                for (int c = 0; c < 3; ++c)
                    codes[3 * x + c] = static_cast<uint16_t>((w & mMask[c]) >> mShift[c]);
            }
            placeLine(image, k, codes.data(), 3);
        }
        return ErrorValue();
    }
    catch (const ErrorValue& e)
    {
        logError("%s", e.getMsg().c_str());
        return e;
    }
}

// Works in blocks of three lines: three lines of 4 * P samples fill exactly 4 * P words, so each
// block starts on a word boundary although a single line may not.
ErrorValue ImgReadOpCin::read4ChanImageToTImage(Ravell::img<unsigned short>* image)
{
    try
    {
        const uint64_t P = headerU32(OFS_PIXELS_PER_LINE), L = headerU32(OFS_LINES);
        // A full block is 4 * P words of four bytes, and that byte count must fit the int that the
        // read takes.
        if (16 * P > 0x7FFFFFFF)
            throw ErrorValue("Out of memory (cannot allocate cineon buffer).");
        std::vector<uint32_t> words;
        std::vector<uint16_t> codes;
        try
        {
            words.resize(4 * P);
        }
        catch (std::bad_alloc&)
        {
            throw ErrorValue("Out of memory (cannot allocate cineon buffer).");
        }
        try
        {
            codes.resize(12 * P + 3);
        }
        catch (std::bad_alloc&)
        {
            throw ErrorValue("Out of memory (cannot allocate RGBA buffer).");
        }
        const bool swap = mTypedImage->mSwapped;
        for (uint64_t k0 = 0; k0 < L; k0 += 3)
        {
            // One or two lines may remain at the end, and their words are rounded up: with P = 5,
            // one last line has 20 samples and needs 7 words. The sample left over in the last
            // word is ignored.
            const uint64_t n = std::min<uint64_t>(3, L - k0);
            const uint64_t count = n == 3 ? 4 * P : (4 * P * n + 2) / 3;
            ErrorValue ev = mFileAccessor->read(words.data(), -1, static_cast<int>(4 * count));
            if (ev.isError())
                throw dataEndError(4, ev);
            for (uint64_t i = 0; i < count; ++i)
            {
                const uint32_t w = swap ? __builtin_bswap32(words[i]) : words[i];
                for (int c = 0; c < 3; ++c)
                    codes[3 * i + c] = static_cast<uint16_t>((w & mMask[c]) >> mShift[c]);
            }
            // Must come before placeLine(), which takes just the first three samples of a pixel;
            // copying the fourth over them makes the alpha show as grey.
            if (mAlphaToRgb)
                for (uint64_t p = 0; p < n * P; ++p)
                    codes[4 * p] = codes[4 * p + 1] = codes[4 * p + 2] = codes[4 * p + 3];
            // Line j of the block begins 4 * j * P samples in, which may be inside a word, so the
            // block is unpacked completely before its lines are placed.
            for (uint64_t j = 0; j < n; ++j)
                placeLine(image, k0 + j, codes.data() + 4 * j * P, 4);
        }
        return ErrorValue();
    }
    catch (const ErrorValue& e)
    {
        logError("%s", e.getMsg().c_str());
        return e;
    }
}

// Reports what the last readHeader() left in the header and image, so a header-only read is enough
// beforehand.
ZRImgInfo ImgReadOpCin::imgInfo(bool extended)
{
    ZRImgInfo info;
    const CinImg& im = *mTypedImage;
    info.type = static_cast<ZRImgType>(im.mImgType);
    info.width = im.mWidth;
    info.height = im.mHeight;
    info.depth = im.mBitDepth;
    if (!extended)
        return info;
    const int swapped = im.mSwapped ? 1 : 0;
    const int channels = mHeader[OFS_CHANNELS];
    info.addExtInfo("byte order              ", "%s (%d)", cinLabel(fidoByteOrder, swapped), swapped);
    info.addExtInfo("channels                ", "%d", channels);
    info.addExtInfo("packing                 ", "%d", mPacking);
    info.addExtInfo("dataInterleave          ", "%s (%d)", cinLabel(fidoDataInterleave, mHeader[680]), mHeader[680]);
    info.addExtInfo("data offset             ", "%lu", static_cast<unsigned long>(headerU32(4)));
    info.addExtInfo("total file size         ", "%lu", static_cast<unsigned long>(headerU32(20)));
    // The cast to int shows a padding field of 0xFFFFFFFF as -1.
    info.addExtInfo("end of line padding     ", "%d", static_cast<int>(headerU32(684)));
    info.addExtInfo("end of channel padding  ", "%d", static_cast<int>(headerU32(688)));
    const char* keys[4] = {"colourTemperature      x,y ", "redPrimaryChromaticity x,y ", "grnPrimaryChromaticity x,y ",
                           "bluPrimaryChromaticity x,y "};
    // Reads four x,y pairs from offsets 420 to 448, the same fields that readHeader() puts in host
    // order.
    for (unsigned i = 0; i < 4; ++i)
        info.addExtInfo(keys[i], "%s,%s", floatText(headerF32(420 + 8 * i)).c_str(),
                        floatText(headerF32(424 + 8 * i)).c_str());
    // Stops at eight because 196 + 8 * 28 = 420, where the chromaticity fields begin.
    for (int i = 0; i < channels && i < 8; ++i)
    {
        float v[4];
        // The four floats alternate between data and quantity, so entries 0 and 2 form the data
        // range and entries 1 and 3 the quantity range.
        for (int f = 0; f < 4; ++f)
        {
            unsigned char b[4];
            memcpy(b, mHeader + OFS_DESCRIPTOR0 + DESCRIPTOR_SIZE * i + 12 + 4 * f, 4);
            // Descriptors past the third were left in file order by readHeader.
            if (im.mSwapped && i >= 3)
                std::reverse(b, b + 4);
            memcpy(&v[f], b, 4);
        }
        info.addExtInfo(asprintf("channel[%d] dataRange     ", i), "%s ... %s", floatText(v[0]).c_str(),
                        floatText(v[2]).c_str());
        info.addExtInfo(asprintf("channel[%d] quantityRange ", i), "%s ... %s", floatText(v[1]).c_str(),
                        floatText(v[3]).c_str());
    }
    return info;
}
} // namespace Beam
} // namespace Kivo
