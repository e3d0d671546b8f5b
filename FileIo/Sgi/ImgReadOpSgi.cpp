/*
 * Decodes SGI image files into 16-bit planes, mapping the samples through a lookup table. read
 * drives the work: readHeader fills the fields of the image object, the sizes are checked against
 * the file length, readLut runs, the planes are allocated and readImageToImage decodes.
 * readImageToRBG picks one of four decoders by storage and bit depth; they fill the first three
 * channels, after which readImageToImage turns the rows upside down. The run-length decoders first
 * load row offsets and lengths through readRleTables. The fields in mTypedImage steer these steps,
 * so readHeader has to come first.
 */
#include "FileIo/Sgi/ImgReadOpSgi.h"
#include "FileIo/LabelTable.h"
#include "FileIo/ReadGuard.h"

#include "foundation/FileSystem/SingleReadFileAccessor.h"
#include "foundation/KivoLog.h"
#include "foundation/KivoMem/StandardMemAllocator.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace Kivo
{
namespace Beam
{
// The entry with null text closes each table; imgInfo looks values up here through sgiLabel.
const SgiLabel sgiByteOrder[] = {{0, "Intel"}, {1, "Motorola"}, {0, nullptr}};
const SgiLabel sgiStorage[] = {{0, "uncompressed"}, {1, "RLE"}, {0, nullptr}};

const char* sgiLabel(const SgiLabel* table, int value)
{
    return labelText(table, value);
}

// Expands one row of 16-bit run-length data. The low 7 bits of a control word give a count, 0 ends
// the row, and bit 0x80 tells copied samples from a repeated one. For example 0x83, 10, 20, 30,
// 0x02, 5, 0 gives 10, 20, 30, 5, 5. It returns true at the end word even if fewer than outCount
// samples were written, so a caller that needs full rows has to check that itself.
bool rle_decompress(const uint16_t* in, int inCount, uint16_t* out, int outCount)
{
    // Samples that no run reaches keep the value 0xFFFF, on success as well as on failure.
    std::fill(out, out + outCount, 0xFFFF);
    if (inCount <= 0)
    {
        Kivo::logErr("rle_decompress: no terminating 0-byte.");
        return false;
    }
    int pos = 0, written = 0;
    for (;;)
    {
        // Within bounds on each pass: inCount is positive at the start, and the loop's last test
        // leaves when pos reaches it.
        const uint16_t control = in[pos++];
        const int n = control & 0x7F;
        if (n == 0)
            return true;
        // Room is checked before anything is copied. With outCount 5 and 4 samples written, a run
        // of 3 finds 1 place left and fails.
        const int left = outCount - written;
        if (n > left)
        {
            Kivo::logErr("rle_decompress: Too much input data (space left %d, need %d).", left, n);
            return false;
        }
        if (control & 0x80)
        {
            if (inCount - pos < n)
            {
                Kivo::logErr("rle_decompress: Not enough data for literal run (data left %d, need %d).", inCount - pos,
                             n);
                return false;
            }
            std::copy(in + pos, in + pos + n, out + written);
            pos += n;
        }
        else
        {
            // A repeated run takes a single input word, whatever its count is.
            if (inCount - pos < 1)
            {
                Kivo::logErr("rle_decompress: Not enough data for replicate run.");
                return false;
            }
            std::fill(out + written, out + written + n, in[pos++]);
        }
        written += n;
        // Data that stops without a zero control word is an error even when the output is already
        // full.
        if (pos >= inCount)
        {
            Kivo::logErr("rle_decompress: no terminating 0-byte.");
            return false;
        }
    }
}

namespace
{
// memcpy avoids any demand on the alignment of h + ofs. The swap flag is relative to the machine,
// as readHeader works it out.
uint16_t u16(const unsigned char* h, unsigned ofs, bool swap)
{
    uint16_t v;
    memcpy(&v, h + ofs, 2);
    return swap ? __builtin_bswap16(v) : v;
}

int32_t i32(const unsigned char* h, unsigned ofs, bool swap)
{
    // Swapped as an unsigned value and converted last, so the sign bit comes from the right byte.
    uint32_t v;
    memcpy(&v, h + ofs, 4);
    return static_cast<int32_t>(swap ? __builtin_bswap32(v) : v);
}

// Where the data after the header begins: the samples of an uncompressed file, or the row tables
// of a run-length coded one.
const int DATA_OFFSET = 512;
} // namespace

ImgReadOpSgi::ImgReadOpSgi(const std::string& path, ZRImage* image)
    : ZrImgReadOp<SgiImg>(path, image), ErrorObject(ErrorObject::Plain, "ReadOpSgi")
{
    // The image passed in must be a SgiImg; everything below uses mTypedImage without another
    // check.
    if (!mTypedImage)
        throw ErrorValue("ImgReadOp: Internal error, could not cast internal image.");
    memset(mHeader, 0, sizeof(mHeader));
    // When the environment variable is set, its value replaces mLutFileName.
    if (const char* lut = std::getenv("ZR_SGI_LUT_FILE"))
        mLutFileName = lut;
}

ImgReadOpSgi::~ImgReadOpSgi() {}

// Fills the image object from the header. Odd pixMin and pixMax values lead to warnings, not
// errors; unsupported channel counts, depths and storage kinds are refused later, by
// channelsRefused and samplesRefused.
ErrorValue ImgReadOpSgi::readHeader()
{
    logDebug("Will read %d header bytes in file.", 512);
    ErrorValue ev = mFileAccessor ? mFileAccessor->read(mHeader, 0, sizeof(mHeader)) : ErrorValue("No open file.");
    if (ev.isError())
    {
        ev.propagate("readHeader failed.");
        logError("%s", ev.getMsg().c_str());
        return ev;
    }
    mReadPos = DATA_OFFSET;
    SgiImg& im = *mTypedImage;
    uint16_t raw;
    memcpy(&raw, mHeader, 2);
    // The magic number 474 is 0x01DA. A little-endian machine reads the file bytes 01 DA as
    // 0xDA01, and reversing that gives 474, so swapping is turned on. Any other value counts as
    // not swapped.
    const bool swap = __builtin_bswap16(raw) == 474;
    logDebug("%s",
             swap ? "ImgReadOpSgi::readHeader: Swapping mHeader." : "ImgReadOpSgi::readHeader: NOT swapping mHeader.");
    im.mSwapped = swap;
    im.mMagic = u16(mHeader, 0, swap);
    im.mDimension = u16(mHeader, 4, swap);
    im.mWidth = u16(mHeader, 6, swap);
    im.mHeight = u16(mHeader, 8, swap);
    im.mChannels = u16(mHeader, 10, swap);
    im.pixMin = i32(mHeader, 12, swap);
    im.pixMax = i32(mHeader, 16, swap);
    im.mColorMap = i32(mHeader, 104, swap);
    // Storage and bytes per sample are single bytes, so byte order does not touch them.
    im.mStorage = mHeader[2];
    im.bpc = mHeader[3];
    // Two bytes per sample can hold 12 or 16 bits, and pixMax decides: 4095 gives 12, 65535 gives
    // 16. Otherwise bpc 1 gives 8 and bpc 3 gives 24, which samplesRefused turns down.
    im.mBitDepth = im.bpc == 2 ? (im.pixMax > 4095 ? 16 : 12) : 8 * im.bpc;
    if (im.pixMin != 0)
        logWarning("pixMin value = %d (assuming 0)", im.pixMin);
    // The highest value at this depth, 4095 for 12 bits. The range test keeps the shift within an
    // int, since bpc is a raw byte and the depth may come out as 2040.
    const int full = im.mBitDepth > 0 && im.mBitDepth < 31 ? (1 << im.mBitDepth) - 1 : 0;
    if (im.pixMax != full)
        logWarning("pixMax value = %d (assuming %d for %d bit image)", im.pixMax, full, im.mBitDepth);
    return ErrorValue();
}

ErrorValue ImgReadOpSgi::read(bool headerOnly)
{
    // Everything runs inside guardedRead, so a thrown ErrorValue or failed allocation in any step
    // comes back as a returned error.
    return guardedRead(
        *this, "SGI", mFileName,
        [&]()
        {
            ErrorValue result;
            result = readHeader();
            if (!result.isError() && !headerOnly)
            {
                SgiImg& im = *mTypedImage;
                // Sizes from the header are checked against the file before the image is allocated.
                const uint64_t samples = uint64_t(im.mWidth) * im.mHeight * im.mChannels;
                // Three 16-bit sizes multiply to as much as 2.8e14, so the comparison is done in
                // 64 bits.
                const uint64_t size = uint64_t(fileSize());
                // Run-length files need two 4-byte table entries per row and channel: 500 rows of
                // 3 channels take 12000 + 512 bytes. Two bytes of run data give at most 127
                // samples, 63.5 per byte, hence the bound of 64 times the file size. Uncompressed
                // 640 x 480 x 3 at 1 byte needs 921600 + 512 bytes. The max keeps a bpc of 0 from
                // making every size fit.
                const bool fits = im.mStorage == 1 ? 8 * uint64_t(im.mHeight) * im.mChannels + DATA_OFFSET <= size &&
                                                         samples <= 64 * size
                                                   : samples * std::max(1, im.bpc) + DATA_OFFSET <= size;
                // A file too short for its header's sizes gets the refusal its sample reader would give.
                if (!fits)
                    result = channelsRefused();
                // Tested in the same order as in decoding: channels, then samples, then the end of
                // the file.
                if (!fits && !result.isError())
                    result = samplesRefused();
                if (!fits && !result.isError())
                    result = unexpectedEnd(sampleReader());
                // The decoders return an error when mLut is missing, so this has to come before
                // them.
                if (!result.isError())
                    result = readLut();
                if (!result.isError())
                {
                    logDebug("Will read image file in image memory %d x %d x %d", im.mChannels, im.mHeight, im.mWidth);
                    result = im.adjustEv(im.mChannels, im.mHeight, im.mWidth, Ravell::Alignment(64, 16, 0, 8, 1),
                                         Kivo::Memory::StandardMemAllocator());
                }
                if (!result.isError())
                    result = readImageToImage(mTypedImage);
            }
            return result;
        });
}

// Decodes into an image the caller has already sized; its first three planes must be at least as
// large as the file's picture. Larger planes are accepted.
ErrorValue ImgReadOpSgi::readImageToImage(Ravell::img<unsigned short>* image)
{
    const SgiImg& im = *mTypedImage;
    ErrorValue ev = channelsRefused();
    if (!ev.isError())
    {
        // The null and channel tests come first, because the rest of the condition touches
        // m_planes[0].
        if (!image || image->m_dc < 1 || image->m_planes[0].DX() < im.mWidth)
            ev.setError("ImgReadOpSgi::readImageToImage: File contains more columns than image.");
        else if (image->m_planes[0].DY() < im.mHeight)
            ev.setError("ImgReadOpSgi::readImageToImage: File contains more lines than image.");
        else
            for (int c = 0; c < 3 && !ev.isError(); ++c)
                if (image->m_dc <= c)
                    ev.setError("color %d does not exist", c);
                else if (image->m_planes[c].DX() < im.mWidth || image->m_planes[c].DY() < im.mHeight)
                    ev.setError("ImgReadOpSgi::readImageToImage: File contains more lines than image.");
    }
    if (ev.isError())
    {
        logError("%s", ev.getMsg().c_str());
        return ev;
    }
    unsigned short* starts[3];
    int paddings[3];
    for (int c = 0; c < 3; ++c)
    {
        Ravell::matrix<unsigned short>& p = image->m_planes[c];
        // Padding is what remains of a row's pitch after the file's samples, in bytes: a pitch of
        // 2048 with 1000 samples leaves 48.
        starts[c] = p[0];
        // Rows follow one another at the plane's pitch.
        paddings[c] = static_cast<int>(p.m_aoi_memlinelen) - im.mWidth * 2;
    }
    ev = readImageToRBG(starts, paddings);
    if (ev.isError())
        return ev;
    // SGI files store the bottom line first, so the rows are mirrored, over the full height of the
    // plane.
    const long R = image->m_planes[0].DY();
    std::vector<unsigned short> scratch;
    try
    {
        scratch.resize(static_cast<size_t>(image->m_planes[0].DX()));
    }
    catch (std::bad_alloc&)
    {
        logError("ImgReadOpSgi::readImageToImage: Ran out of memory.");
        return ErrorValue("ImgReadOpSgi::readImageToImage: Ran out of memory.");
    }
    for (int c = 0; c < 3; ++c)
    {
        Ravell::matrix<unsigned short>& p = image->m_planes[c];
        const size_t bytes = static_cast<size_t>(p.DX()) * 2;
        // Swaps pairs from the outside in and stops at the middle: of 5 rows, 0 and 4 change
        // places, then 1 and 3, while row 2 stays.
        for (long i = 0; i < R - 1 - i; ++i)
        {
            memcpy(scratch.data(), p[i], bytes);
            memcpy(p[i], p[R - 1 - i], bytes);
            memcpy(p[R - 1 - i], scratch.data(), bytes);
        }
    }
    return ErrorValue();
}

unsigned short* ImgReadOpSgi::row(unsigned short* start, int padding, int r) const
{
    // The stride is counted in bytes, hence the char pointer. With 1000 samples and a padding of
    // 48 it is 2048, so row 3 begins 6144 bytes in.
    const long stride = static_cast<long>(mTypedImage->mWidth) * 2 + padding;
    return reinterpret_cast<unsigned short*>(reinterpret_cast<char*>(start) + r * stride);
}

// Values beyond the table use its last entry: with 1024 entries, 4000 reads entry 1023. mLut must
// be set, which each decoder checks before its first lookup.
unsigned short ImgReadOpSgi::lookup(int channel, unsigned v) const
{
    const unsigned long depth = mLut->getDepth();
    return static_cast<unsigned short>(mLut->getValue(channel)[v < depth ? v : depth - 1]);
}

// Kept apart from readImageToImage so that read can give the same refusal for a short file before
// any planes are allocated.
ErrorValue ImgReadOpSgi::channelsRefused() const
{
    const int channels = mTypedImage->mChannels;
    if (channels != 3 && channels != 4)
        return ErrorValue("ImgReadOpSgi::readImageToImage: Unsupported image format.");
    return ErrorValue();
}

// The other refusal shared between read and the decoding path; it accepts 8, 12 and 16 bits,
// stored verbatim or run-length coded.
ErrorValue ImgReadOpSgi::samplesRefused() const
{
    const SgiImg& im = *mTypedImage;
    if (im.mBitDepth != 8 && im.mBitDepth != 12 && im.mBitDepth != 16)
        return ErrorValue("ImgReadOpSgi::readImageToRBG: Unsupported bit depth %d.", im.mBitDepth);
    // Neither verbatim nor run-length coded: nothing could be decoded.
    if (im.mStorage != 0 && im.mStorage != 1)
        return ErrorValue("ImgReadOpSgi::readImageToRBG: Unsupported storage %d.", im.mStorage);
    return ErrorValue();
}

ErrorValue ImgReadOpSgi::unexpectedEnd(const char* reader)
{
    return ErrorValue("ImgReadOpSgi::%s: Unexpected end of file.", reader);
}

// Names the decoder that readImageToRBG would pick, so that a short file caught early gives the
// same message. The two choices must be kept in step.
const char* ImgReadOpSgi::sampleReader() const
{
    const SgiImg& im = *mTypedImage;
    const bool wide = im.mBitDepth == 12 || im.mBitDepth == 16;
    if (im.mStorage == 0)
        return wide ? "readRAW_16to10Bit" : "readRAW_8to10Bit";
    return wide ? "readRLE_16to10Bit" : "readRLE_8to10Bit";
}

// Expects three row starts; paddings may be null, which the decoders take as rows without gaps.
ErrorValue ImgReadOpSgi::readImageToRBG(unsigned short* rowStarts[3], int* paddings)
{
    const SgiImg& im = *mTypedImage;
    ErrorValue ev = samplesRefused();
    if (ev.isError())
    {
        logError("%s", ev.getMsg().c_str());
        return ev;
    }
    // 12-bit samples also occupy two bytes each, so they share the 16-bit decoders.
    const bool wide = im.mBitDepth == 12 || im.mBitDepth == 16;
    if (im.mStorage == 0)
        return wide ? readRAW_16to10Bit(rowStarts, paddings) : readRAW_8to10Bit(rowStarts, paddings);
    return wide ? readRLE_16to10Bit(rowStarts, paddings) : readRLE_8to10Bit(rowStarts, paddings);
}

ErrorValue ImgReadOpSgi::readRAW_12to10Bit(unsigned short* rowStarts[3], int* paddings)
{
    return readRAW_16to10Bit(rowStarts, paddings);
}

ErrorValue ImgReadOpSgi::readRLE_12to10Bit(unsigned short* rowStarts[3], int* paddings)
{
    return readRLE_16to10Bit(rowStarts, paddings);
}

// Channels lie one after another as whole blocks of w * h bytes. One scratch block is reused for
// each of them.
ErrorValue ImgReadOpSgi::readRAW_8to10Bit(unsigned short* rowStarts[3], int* paddings)
{
    const int w = mTypedImage->mWidth, h = mTypedImage->mHeight;
    std::vector<unsigned char> scratch;
    try
    {
        scratch.resize(static_cast<size_t>(w) * h);
    }
    catch (std::bad_alloc&)
    {
        logError("ImgReadOpSgi::readRAW_8to10Bit: Ran out of memory.");
        return ErrorValue("ImgReadOpSgi::readRAW_8to10Bit: Ran out of memory.");
    }
    if (!mLut)
        return ErrorValue("ImgReadOpSgi::readRAW_8to10Bit: Ran out of memory.");
    mFileAccessor->seek(DATA_OFFSET, 0);
    for (int c = 0; c < 3; ++c)
    {
        // The offset -1 goes on from the current position, so after the seek the three channels
        // come in file order.
        if (mFileAccessor->read(scratch.data(), -1, w * h).isError())
        {
            ErrorValue ev = unexpectedEnd("readRAW_8to10Bit");
            logError("%s", ev.getMsg().c_str());
            return ev;
        }
        const int pad = paddings ? paddings[c] : 0;
        for (int r = 0; r < h; ++r)
        {
            unsigned short* out = row(rowStarts[c], pad, r);
            const unsigned char* in = scratch.data() + static_cast<size_t>(r) * w;
            for (int x = 0; x < w; ++x)
                out[x] = lookup(c, in[x]);
        }
    }
    return ErrorValue();
}

ErrorValue ImgReadOpSgi::readRAW_16to10Bit(unsigned short* rowStarts[3], int* paddings)
{
    const int w = mTypedImage->mWidth, h = mTypedImage->mHeight;
    const char* oom = "ImgReadOpSgi::readRAW_16to10Bit: Ran out of memory.";
    std::vector<uint16_t> scratch;
    std::unique_ptr<ZR3ChanLut<unsigned long>> swapped;
    try
    {
        scratch.resize(static_cast<size_t>(w) * h);
        if (!mLut)
            throw std::bad_alloc();
        // Swapped files get a table whose index is swapped once, which saves swapping every
        // sample. The file bytes 01 02, read as 0x0201, then find the entry meant for 0x0102.
        if (mTypedImage->mSwapped)
        {
            // The index-swapped table is built from a view of 65536 entries clamped to the LUT's size.
            ZR3ChanLut<unsigned long> clamped(65536);
            // lookup does the clamping here, so the finished table has an entry for each 16-bit
            // value and the loop below can index it directly.
            for (unsigned long i = 0; i < 65536; ++i)
                clamped.setValues(i, lookup(0, i), lookup(1, i), lookup(2, i));
            swapped.reset(SwapShortLutIdx(&clamped));
            if (!swapped)
                throw std::bad_alloc();
        }
    }
    catch (std::bad_alloc&)
    {
        logError("%s", oom);
        return ErrorValue("%s", oom);
    }
    for (int c = 0; c < 3; ++c)
    {
        // Each channel has its own offset: at 640 x 480 a channel takes 614400 bytes, so the
        // second begins at 614912.
        if (mFileAccessor->read(scratch.data(), DATA_OFFSET + c * w * h * 2, w * h * 2).isError())
        {
            logError("Unexpected end of file.");
            return unexpectedEnd("readRAW_16to10Bit");
        }
        const int pad = paddings ? paddings[c] : 0;
        const unsigned long* table = swapped ? swapped->getValue(c) : nullptr;
        for (int r = 0; r < h; ++r)
        {
            unsigned short* out = row(rowStarts[c], pad, r);
            const uint16_t* in = scratch.data() + static_cast<size_t>(r) * w;
            for (int x = 0; x < w; ++x)
                out[x] = table ? static_cast<unsigned short>(table[in[x]]) : lookup(c, in[x]);
        }
    }
    return ErrorValue();
}

// Loads the two tables after the header, all row offsets first and then all row lengths in bytes.
// Entries run channel by channel: with 480 rows, row 10 of channel 1 is entry 490. longest returns
// the largest length, from which the callers size their line buffer.
ErrorValue ImgReadOpSgi::readRleTables(const char* who, std::vector<uint32_t>& starts, std::vector<uint32_t>& lengths,
                                       uint32_t& longest)
{
    // Counts all channels, although three are decoded, because the lengths begin behind the last
    // offset. With 4 channels of 480 rows that is at 512 + 4 * 1920 = 8192.
    const size_t n = static_cast<size_t>(mTypedImage->mChannels) * mTypedImage->mHeight;
    try
    {
        starts.resize(n);
        lengths.resize(n);
    }
    catch (std::bad_alloc&)
    {
        logError("Ran out of memory.");
        return ErrorValue("ImgReadOpSgi::%s: Ran out of memory.", who);
    }
    mFileAccessor->seek(DATA_OFFSET, 0);
    if (mFileAccessor->read(starts.data(), -1, static_cast<int>(4 * n)).isError() ||
        mFileAccessor->read(lengths.data(), -1, static_cast<int>(4 * n)).isError())
    {
        ErrorValue ev = unexpectedEnd(who);
        logError("%s", ev.getMsg().c_str());
        return ev;
    }
    if (mTypedImage->mSwapped)
        for (size_t i = 0; i < n; ++i)
        {
            starts[i] = __builtin_bswap32(starts[i]);
            lengths[i] = __builtin_bswap32(lengths[i]);
        }
    // On an empty range max_element returns the end iterator, which must not be read, hence the
    // test of n.
    longest = n ? *std::max_element(lengths.begin(), lengths.end()) : 0;
    // A row longer than the file cannot be read; no buffer is made for it.
    if (longest > static_cast<uint32_t>(fileSize()))
    {
        ErrorValue ev = unexpectedEnd(who);
        logError("%s", ev.getMsg().c_str());
        return ev;
    }
    return ErrorValue();
}

ErrorValue ImgReadOpSgi::readRLE_16to10Bit(unsigned short* rowStarts[3], int* paddings)
{
    const int w = mTypedImage->mWidth, h = mTypedImage->mHeight;
    std::vector<uint32_t> starts, lengths;
    if (!mLut)
    {
        logError("missing lut.");
        return ErrorValue("ImgReadOpSgi::readRLE_16to10Bit: missing lut.");
    }
    uint32_t longest = 0;
    ErrorValue ev = readRleTables("readRLE_16to10Bit", starts, lengths, longest);
    if (ev.isError())
        return ev;
    std::vector<uint16_t> line;
    try
    {
        // Turns bytes into words. The extra word holds the last byte of an odd length, 7 bytes
        // needing 4 words, and keeps the buffer from being empty.
        line.resize(longest / 2 + 1);
    }
    catch (std::bad_alloc&)
    {
        logError("ImgReadOpSgi::readRLE_16to10Bit: Ran out of memory.");
        return ErrorValue("ImgReadOpSgi::readRLE_16to10Bit: Ran out of memory.");
    }
    for (int c = 0; c < 3 && !ev.isError(); ++c)
    {
        const int pad = paddings ? paddings[c] : 0;
        for (int r = 0; r < h && !ev.isError(); ++r)
        {
            const size_t i = static_cast<size_t>(c) * h + r;
            // The accessor takes int offsets, so a start beyond that range is treated as the end
            // of the file. Lengths were already compared with the file size in readRleTables.
            if (starts[i] > 0x7FFFFFFFu ||
                mFileAccessor->read(line.data(), static_cast<int>(starts[i]), static_cast<int>(lengths[i])).isError())
            {
                ev = unexpectedEnd("readRLE_16to10Bit");
                logError("%s", ev.getMsg().c_str());
                return ev;
            }
            const int words = static_cast<int>(lengths[i] / 2);
            // The words themselves are swapped here, unlike in readRAW_16to10Bit, because the
            // control words among them must be readable before any lookup.
            if (mTypedImage->mSwapped)
                for (int k = 0; k < words; ++k)
                    line[k] = __builtin_bswap16(line[k]);
            unsigned short* out = row(rowStarts[c], pad, r);
            // The raw samples are unpacked straight into the output row and then mapped in place.
            // After a failure the row is still mapped, and the loop conditions end the decoding.
            if (!rle_decompress(line.data(), words, out, w))
            {
                logError("ImgReadOpSgi::readRLE_16to10Bit: RLE decompress failed.");
                ev.setError("ImgReadOpSgi::readRLE_16to10Bit: RLE decompress failed.");
            }
            for (int x = 0; x < w; ++x)
                out[x] = lookup(c, out[x]);
        }
    }
    return ev;
}

// Works on bytes with the same run scheme as rle_decompress, but maps samples while unpacking and
// insists on full rows.
ErrorValue ImgReadOpSgi::readRLE_8to10Bit(unsigned short* rowStarts[3], int* paddings)
{
    const int w = mTypedImage->mWidth, h = mTypedImage->mHeight;
    std::vector<uint32_t> starts, lengths;
    uint32_t longest = 0;
    ErrorValue ev = readRleTables("readRLE_8to10Bit", starts, lengths, longest);
    if (ev.isError())
        return ev;
    if (!mLut)
        return ErrorValue("ImgReadOpSgi::readRLE_8to10Bit: missing lut.");
    std::vector<unsigned char> line;
    try
    {
        // The extra byte keeps the buffer from being empty when all lengths are zero.
        line.resize(longest + 1);
    }
    catch (std::bad_alloc&)
    {
        logError("ImgReadOpSgi::readRLE_8to10Bit: Ran out of memory. Scanline could not be allocated.");
        return ErrorValue("ImgReadOpSgi::readRLE_8to10Bit: Ran out of memory. Scanline could not be allocated.");
    }
    for (int c = 0; c < 3; ++c)
    {
        const int pad = paddings ? paddings[c] : 0;
        for (int r = 0; r < h; ++r)
        {
            const size_t i = static_cast<size_t>(c) * h + r;
            if (starts[i] > 0x7FFFFFFFu ||
                mFileAccessor->read(line.data(), static_cast<int>(starts[i]), static_cast<int>(lengths[i])).isError())
            {
                ev = unexpectedEnd("readRLE_8to10Bit");
                logError("%s", ev.getMsg().c_str());
                return ev;
            }
            unsigned short* out = row(rowStarts[c], pad, r);
            long inLeft = lengths[i];
            int written = 0;
            const unsigned char* in = line.data();
            // Becomes true at a zero control byte and nowhere else; each break below therefore
            // ends in an error. With w = 5 the bytes 0x82, 10, 20, 0x03, 7, 0 give the mapped
            // values of 10, 20, 7, 7, 7 and ok is true.
            bool ok = false;
            for (;;)
            {
                if (inLeft == 0)
                    break;
                const unsigned char control = *in++;
                --inLeft;
                const int n = control & 0x7F;
                if (n == 0)
                {
                    ok = true;
                    break;
                }
                if (control & 0x80)
                {
                    // Input and output room are both tested before the copy, so a run is taken
                    // whole or not at all.
                    if (inLeft < n || w - written < n)
                        break;
                    for (int k = 0; k < n; ++k)
                        out[written++] = lookup(c, *in++);
                    inLeft -= n;
                }
                else
                {
                    if (inLeft < 1 || w - written < n)
                        break;
                    // One lookup serves the whole run.
                    const unsigned short v = lookup(c, *in++);
                    --inLeft;
                    for (int k = 0; k < n; ++k)
                        out[written++] = v;
                }
            }
            // A proper end with too few samples is an error here: 600 of 640 written reports 40
            // missing.
            if (ok && written < w)
            {
                ev.setError("ImgReadOpSgi::readRLE_8to10Bit: Corrupted SGI image : %d %s pixels in line %d color "
                            "channel %d.",
                            w - written, " missing", r, c);
                logError("%s", ev.getMsg().c_str());
                return ev;
            }
            // Reached in three cases: the input ended without a zero control byte, a run needed
            // more input than was left, or a run would pass the row's end.
            if (!ok)
            {
                ev.setError("ImgReadOpSgi::readRLE_8to10Bit: Too many pixels in RLE encoded scanline %d color "
                            "channel %d.",
                            r, c);
                logError("%s", ev.getMsg().c_str());
                return ev;
            }
        }
    }
    return ErrorValue();
}

// Reports what readHeader stored, so a header-only read is enough; no samples are needed.
ZRImgInfo ImgReadOpSgi::imgInfo(bool extended)
{
    const SgiImg& im = *mTypedImage;
    ZRImgInfo info;
    info.type = static_cast<ZRImgType>(im.mImgType);
    info.width = im.mWidth;
    info.height = im.mHeight;
    info.depth = im.mBitDepth;
    if (!extended)
        return info;
    // The flag doubles as the key into sgiByteOrder, where 1 reads "Motorola".
    const int swapped = im.mSwapped ? 1 : 0;
    info.addExtInfo("byte order   ", "%s (%d)", sgiLabel(sgiByteOrder, swapped), swapped);
    info.addExtInfo("compression  ", "%s", sgiLabel(sgiStorage, im.mStorage));
    info.addExtInfo("zSize        ", "%d", im.mChannels);
    info.addExtInfo("bytes per color", "%d", im.bpc);
    info.addExtInfo("min & max    ", "%d,%d", im.pixMin, im.pixMax);
    info.addExtInfo("dimension    ", "%d", im.mDimension);
    // Going through uint32_t keeps a negative value at 32 bits: -1 prints as 4294967295 even where
    // long has 64 bits.
    info.addExtInfo("colorMap     ", "%lu", static_cast<unsigned long>(static_cast<uint32_t>(im.mColorMap)));
    return info;
}
} // namespace Beam
} // namespace Kivo
