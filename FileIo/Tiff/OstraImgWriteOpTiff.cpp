/*
 * Writes a 16-bit planar image as an 8-bit or 16-bit TIFF with one, three or four channels. The
 * write method checks the image and settings, opens the target, sets the tags and hands over to a
 * channel writer, which feeds libtiff line by line. With an accessor, libtiff's output goes
 * through the TiffFileSystemHandler callbacks into the accessor's memory blocks; without one, it
 * goes to a temporary path on disk. The order at the end is fixed: TIFFClose, then the handler's
 * Write in the accessor case, then the commit of the target.
 */
#include "FileIo/Tiff/OstraImgWriteOpTiff.h"
#include "FileIo/DataFileMode.h"

#include "FileIo/AtomicFileTarget.h"
#include "FileIo/Tiff/PlainFileTarget.h"
#include "OstraIP/OstraImg.h"
#include "foundation/FileSystem/DirUtils.h"
#include "foundation/KivoLog.h"
#include "foundation/StringUtil.h"
#include "foundation/kivoutil.h"

#include <tiffio.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <type_traits>
#include <unistd.h>
#include <vector>

// The callbacks are declared with int64_t and uint64_t and passed to TIFFClientOpen as function
// pointers, so these types have to equal libtiff's own exactly.
static_assert(std::is_same<tmsize_t, int64_t>::value, "client procedures use tmsize_t");
static_assert(std::is_same<toff_t, uint64_t>::value, "client procedures use toff_t");

namespace Ravell
{
// ---------------------------------------------------------------------------------------------
// TiffFileSystemHandler

TiffFileSystemHandler::TiffFileSystemHandler() : accessor(nullptr), position(0), size(0), opened(false) {}

// Opens the accessor for writing and attaches a libtiff handle to it. The handle keeps this
// object's address as client data, so the object must stay in place until TIFFClose. A null result
// after the accessor was opened leaves opened set, and the accessor still has to be closed.
TIFF* TiffFileSystemHandler::Open(MemBlockFileAccessor* acc, const std::string& name, const char* mode,
                                  unsigned long sizeHint)
{
    accessor = acc;
    fileName = name;
    position = 0;
    size = 0;
    if (!mode || mode[0] != 'w')
    {
        Kivo::logErr("Tiff buffered I/O does not support I/O mode '%s'", mode ? mode : "");
        return nullptr;
    }
    if (!accessor || accessor->open(name.c_str(), 0, false, FileSystem::WriteMode, kDataFileMode).isError())
    {
        Kivo::logErr("Tiff buffered I/O : Failed to open file");
        return nullptr;
    }
    opened = true;
    if (sizeHint != 0)
    {
        // 1000 x 1000 pixels in 3 channels give a hint of 6000000 and a reservation of 6001024
        // bytes. The limit is tested before the value is narrowed to int.
        const unsigned long reserve = sizeHint + 1024;
        if (reserve > 0x7FFFFFFFul || accessor->reserveBuffer(static_cast<int>(reserve)).isError())
        {
            Kivo::logErr("Tiff buffered I/O : Failed to reserve file mem buffer");
            return nullptr;
        }
    }
    TIFF* tif =
        TIFFClientOpen(name.c_str(), mode, this, &TiffFileSystemHandler::tiffDummyRead,
                       &TiffFileSystemHandler::tiffWrite, &TiffFileSystemHandler::tiffDummySeek,
                       &TiffFileSystemHandler::tiffDummyClose, &TiffFileSystemHandler::tiffDummySize, nullptr, nullptr);
    if (!tif)
        Kivo::logErr("Tiff buffered I/O failed: cannot attach TIFF to memory_file (file '%s')", name.c_str());
    return tif;
}

// Closes the accessor and reports the outcome. It belongs after TIFFClose, which still sends data
// and the directory through tiffWrite. opened is cleared even when the close fails, as the
// accessor has then been closed once already.
bool TiffFileSystemHandler::Write()
{
    if (!accessor)
    {
        Kivo::logErr("Tiff buffered I/O : can't write data since there is no file system object");
        return false;
    }
    ErrorValue ev = accessor->close();
    opened = false;
    if (ev.isError())
    {
        Kivo::logErr("Tiff buffered I/O: write failed: %s", ev.getMsg().c_str());
        return false;
    }
    return true;
}

int64_t TiffFileSystemHandler::tiffWrite(void* handle, void* buffer, int64_t n)
{
    TiffFileSystemHandler* h = static_cast<TiffFileSystemHandler*>(handle);
    void* block = nullptr;
    ErrorValue ev;
    // Position plus n must stay within 0x7FFFFFFF because both are passed on as int; subtracting
    // on the right keeps the test itself from overflowing.
    if (n < 0 || n > 0x7FFFFFFF - static_cast<int64_t>(h->position))
        ev = ErrorValue("block beyond 2 GiB");
    else
        ev = h->accessor->fileGetBlock(block, h->position, static_cast<int>(n));
    if (ev.isError() || !block)
    {
        Kivo::logErr("Tiff buffered I/O: write failed : could not get file mem block of size %d at offset %d (%s)",
                     static_cast<int>(n), h->position, ev.getMsg().c_str());
        return 0;
    }
    memcpy(block, buffer, static_cast<size_t>(n));
    h->position += static_cast<int>(n);
    // size marks the furthest byte written. When libtiff goes back to patch an offset, it stays:
    // with 1000 bytes written, 4 bytes at offset 4 leave position 8 and size 1000.
    if (h->size < h->position)
        h->size = h->position;
    h->accessor->fileReleaseBlock();
    return n;
}

int64_t TiffFileSystemHandler::tiffDummyRead(void* handle, void* buffer, int64_t n)
{
    TiffFileSystemHandler* h = static_cast<TiffFileSystemHandler*>(handle);
    // A read is all or nothing: size 1000, position 996 and n 8 give 0, not the 4 bytes that are
    // left.
    if (n <= 0 || h->position < 0 || static_cast<int64_t>(h->position) + n > h->size)
        return 0;
    void* block = nullptr;
    ErrorValue ev = h->accessor->fileGetBlock(block, h->position, static_cast<int>(n));
    if (ev.isError() || !block)
    {
        Kivo::logErr("Tiff buffered I/O: read failed : could not get file mem block of size %d at offset %d (%s)",
                     static_cast<int>(n), h->position, ev.getMsg().c_str());
        return 0;
    }
    memcpy(buffer, block, static_cast<size_t>(n));
    h->position += static_cast<int>(n);
    h->accessor->fileReleaseBlock();
    return n;
}

// Moves position alone. A target past the end is accepted, and size follows with the next write
// there; a rejected one returns all bits set and leaves position as it was.
uint64_t TiffFileSystemHandler::tiffDummySeek(void* handle, uint64_t offset, int whence)
{
    TiffFileSystemHandler* h = static_cast<TiffFileSystemHandler*>(handle);
    // Offsets are signed when relative; the buffer holds at most 2 GiB.
    const int64_t off = static_cast<int64_t>(offset);
    int64_t next;
    switch (whence)
    {
        case SEEK_SET:
            next = off;
            break;
        case SEEK_CUR:
            // A step back of 4 arrives as 2^64 - 4 and is -4 after the cast, so position 100
            // becomes 96.
            next = h->position + off;
            break;
        case SEEK_END:
            next = h->size + off;
            break;
        default:
            Kivo::logErr("Tiff buffered I/O: write failed : unknown seek mode %d", whence);
            return static_cast<uint64_t>(-1);
    }
    if (next < 0 || next > 0x7FFFFFFF)
        return static_cast<uint64_t>(-1);
    h->position = static_cast<int>(next);
    return static_cast<uint64_t>(next);
}

int TiffFileSystemHandler::tiffDummyClose(void*)
{
    // The accessor stays open when libtiff closes its handle; Write closes it afterwards and can
    // report an error.
    return 0;
}

uint64_t TiffFileSystemHandler::tiffDummySize(void*)
{
    Kivo::logErr("Ravell::TiffFileSystemHandler::tiffDummySize() : not implemented");
    return 0;
}

// ---------------------------------------------------------------------------------------------
// The write op

namespace
{
template <class T>
unsigned char top8(T v)
{
    // Drops the low byte without rounding: 65535 gives 255, 256 gives 1 and 255 gives 0.
    return static_cast<unsigned char>(v >> 8);
}
} // namespace

template <class T>
OstraImgWriteOpTiff<T>::OstraImgWriteOpTiff(img<T>& image, MemBlockFileAccessor* accessor)
    : OstraImgWriteOp<T>(image, accessor), ErrorObject(ErrorObject::Plain, "OstraImgWriteOpTiff"), bitDepth(16),
      compression(0), separatePlanes(0), planarConfig(1), mWidth(0), mHeight(0)
{
}

template <class T>
OstraImgWriteOpTiff<T>::~OstraImgWriteOpTiff()
{
}

template <class T>
std::string OstraImgWriteOpTiff<T>::getFormatString() const
{
    return asprintf("tiff_%ldbit", bitDepth);
}

// Shared by the 3- and 4-channel writers, which differ in tags and messages. It relies on write
// having set mWidth, mHeight and planarConfig and having limited bitDepth to 8 or 16. channels may
// be at most 4, the size of the row pointer array. A failed line throws an ErrorValue, which write
// catches.
template <class T>
void OstraImgWriteOpTiff<T>::writeChannels(TIFF* tif, long channels, const char* rowMessage16, const char* rowMessage8,
                                           const char* planarMessage)
{
    img<T>& im = *this->image;
    const long w = mWidth, h = mHeight;
    if (planarConfig == PLANARCONFIG_SEPARATE)
    {
        std::vector<unsigned char> row8(static_cast<size_t>(w));
        // Goes plane by plane, each from top to bottom: libtiff needs the lines of a compressed
        // strip in sequence, and in this layout each plane has its own strips.
        for (long c = 0; c < channels; ++c)
            for (long y = 0; y < h; ++y)
            {
                T* src = im.m_planes[c][y];
                void* data = src;
                if (bitDepth == 8)
                {
                    for (long x = 0; x < w; ++x)
                        row8[x] = top8(src[x]);
                    data = row8.data();
                }
                if (TIFFWriteScanline(tif, data, static_cast<uint32_t>(y), static_cast<uint16_t>(c)) < 0)
                    throw ErrorValue(planarMessage, y);
            }
        return;
    }
    // One of the two buffers holds a full interleaved line; the other stays empty.
    std::vector<T> row16(bitDepth == 16 ? static_cast<size_t>(w * channels) : 0);
    std::vector<unsigned char> row8(bitDepth == 8 ? static_cast<size_t>(w * channels) : 0);
    for (long y = 0; y < h; ++y)
    {
        const T* planes[4] = {nullptr, nullptr, nullptr, nullptr};
        for (long c = 0; c < channels; ++c)
            planes[c] = im.m_planes[c][y];
        void* data;
        if (bitDepth == 16)
        {
            // Sample c of pixel x lands at x * channels + c: with 3 channels, the blue of pixel 1
            // goes to index 5.
            for (long x = 0; x < w; ++x)
                for (long c = 0; c < channels; ++c)
                    row16[x * channels + c] = planes[c][x];
            data = row16.data();
        }
        else
        {
            for (long x = 0; x < w; ++x)
                for (long c = 0; c < channels; ++c)
                    row8[x * channels + c] = top8(planes[c][x]);
            data = row8.data();
        }
        if (TIFFWriteScanline(tif, data, static_cast<uint32_t>(y), 0) < 0)
        {
            if (bitDepth == 16)
                throw ErrorValue(rowMessage16, y);
            throw ErrorValue(rowMessage8, y);
        }
    }
}

// A single channel has the same layout under both planar settings, so planarConfig is not
// consulted and sample 0 serves for each line.
template <class T>
void OstraImgWriteOpTiff<T>::write1ChannelTiff(TIFF* tif)
{
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tif, TIFFTAG_IMAGEDESCRIPTION, "tiff image by OstraIP");
    img<T>& im = *this->image;
    if (bitDepth == 16)
    {
        for (long y = 0; y < mHeight; ++y)
            if (TIFFWriteScanline(tif, im.m_planes[0][y], static_cast<uint32_t>(y), 0) < 0)
                throw ErrorValue("Failed to write scanline %ld.", y);
        return;
    }
    logDebug("write: Writing single color TIFF with bitshift.");
    std::vector<unsigned char> row(static_cast<size_t>(mWidth));
    for (long y = 0; y < mHeight; ++y)
    {
        const T* src = im.m_planes[0][y];
        for (long x = 0; x < mWidth; ++x)
            row[x] = top8(src[x]);
        if (TIFFWriteScanline(tif, row.data(), static_cast<uint32_t>(y), 0) < 0)
            throw ErrorValue("Failed to write scanline %ld.", y);
    }
}

template <class T>
void OstraImgWriteOpTiff<T>::write3ChannelsTiff(TIFF* tif)
{
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_IMAGEDESCRIPTION, "RGB tiff image by OstraIP");
    writeChannels(tif, 3, "write3ChannelsTiff: Writing to scanline %ld failed.",
                  "write3Channels: Writing to scanline %ld failed.",
                  "write3ChannelsTiff: Failed to write scanline %ld.");
}

template <class T>
void OstraImgWriteOpTiff<T>::write4ChannelsTiff(TIFF* tif)
{
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_IMAGEDESCRIPTION, "RGBA tiff image by OstraIP");
    // Declares the fourth sample as extra data of unspecified meaning, so the file does not claim
    // that it is alpha. The tag has to be set before the first line, since libtiff refuses layout
    // changes once writing has begun.
    uint16_t extra[1] = {EXTRASAMPLE_UNSPECIFIED};
    TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
    writeChannels(tif, 4, "write4ChannelsTiff: Failed to write scanline %ld.",
                  "write4ChannelsTiff: Failed to write scanline %ld.",
                  "write4ChannelsTiff: Failed to write scanline %ld.");
}

// Failures inside the try block are logged and come back as the returned ErrorValue.
template <class T>
ErrorValue OstraImgWriteOpTiff<T>::write(const std::string& fileName)
{
    const std::string target = this->checkFileName(fileName);
    img<T>* image = this->image;
    // The count becomes the smallest of m_dc, the planes present and forcedChannels, where 0 means
    // no limit: 4 planes with forcedChannels 3 are written as RGB. A null image gives 0 channels,
    // which keeps it from being dereferenced and ends in the size error below.
    long channels = image ? static_cast<long>(image->m_dc) : 0;
    if (image && channels > static_cast<long>(image->m_planes.size()))
        channels = static_cast<long>(image->m_planes.size());
    if (this->forcedChannels != 0 && this->forcedChannels < static_cast<unsigned long>(channels))
        channels = this->forcedChannels;
    mWidth = channels > 0 ? image->m_planes[0].DX() : 0;
    mHeight = channels > 0 ? image->m_planes[0].DY() : 0;

    ErrorValue result;
    TIFF* tif = nullptr;
    // Declared outside the try block because an open tif still calls into it when TIFFClose runs
    // after a failure.
    TiffFileSystemHandler handler;
    std::unique_ptr<AtomicFileTarget> atomic;
    std::unique_ptr<PlainFileTarget> plain;
    bool stored = false;
    try
    {
        if (mWidth == 0 || mHeight == 0 || channels == 0)
            throw ErrorValue("Image has 0 pixels (image size is %ldx%ldx%ld).", mWidth, mHeight, channels);
        if (bitDepth > 16)
            throw ErrorValue("TIFF output with conversion to %ld bits is only supported for unsigned integer "
                             "datatypes with at least %ld bits.",
                             bitDepth, bitDepth);
        // Together with the test above, this leaves 8 and 16 as the accepted depths.
        if (bitDepth % 8 != 0 || bitDepth <= 0)
            throw ErrorValue("Unsupported bit depth %ld (must be a multiple of 8).", bitDepth);

        if (this->accessor)
        {
            // Written under a temporary name and moved into place only when complete.
            atomic.reset(new AtomicFileTarget(this->accessor, target));
            // The size hint counts two bytes per sample whatever bitDepth is, so for 8-bit output
            // it is twice the pixel data.
            tif = handler.Open(this->accessor, atomic->accessorName(), "w",
                               static_cast<unsigned long>(mWidth * mHeight * 2 * channels));
        }
        else
        {
            std::string dir = target;
            splitOffFileName(dir);
            // TIFFOpen creates the file but not its directory, so that has to exist first.
            if (!Kivo::exists(dir, false))
            {
                ErrorValue ev = Kivo::makeDir(dir, 511);
                if (ev.isError())
                    throw ev;
            }
            plain.reset(new PlainFileTarget(target));
            tif = TIFFOpen(plain->tempPath().c_str(), "w");
        }
        if (!tif)
            throw ErrorValue("Failed to open file '%s'.", target.c_str());
        logDebug("write: Writing TIFF file '%s'.", target.c_str());

        uint16_t tiffCompression = COMPRESSION_NONE;
        if (compression == 1 || compression == 2)
            tiffCompression = COMPRESSION_LZW;
        else if (compression == 3 || compression == 4)
            tiffCompression = COMPRESSION_DEFLATE;
        // Must come before the predictor, a tag that libtiff knows only once a codec supporting
        // it, such as LZW or deflate, is selected. Settings 2 and 4 are 1 and 3 with horizontal
        // differencing added.
        TIFFSetField(tif, TIFFTAG_COMPRESSION, tiffCompression);
        if (compression == 2 || compression == 4)
            TIFFSetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
        TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(mWidth));
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(mHeight));
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, static_cast<uint16_t>(bitDepth));
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, static_cast<uint16_t>(channels));
        planarConfig = separatePlanes == 1 ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG;
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, planarConfig);
        TIFFSetField(tif, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_UINT);
        // The line size follows from width, depth, sample count and planar layout, so those tags
        // come first. A 2000-pixel line of 3 interleaved 16-bit channels has 12000 bytes, which
        // gives 4194304 / 12000 = 349 rows per strip, or the image height if that is smaller.
        const tmsize_t s = TIFFScanlineSize(tif);
        const long q = s > 0 ? static_cast<long>(4194304 / s) : 0;
        const long r = q < 65535 ? q : 0;
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(std::min(r, mHeight)));

        // libtiff reads as many bytes per line as its own line size says, so a mismatch with the
        // buffers must stop here. 1000 pixels in 3 channels of 16 bits make 6000 bytes interleaved
        // and 2000 with separate planes.
        const long c = planarConfig == PLANARCONFIG_SEPARATE ? 1 : channels;
        const long expected = (bitDepth / 8) * mWidth * c;
        if (TIFFScanlineSize(tif) != expected)
            throw ErrorValue("Failed to write file '%s' (required tiff scanlinesize is %ld != image scanline = "
                             "%ld*%ld*%ld=%ld).",
                             target.c_str(), static_cast<long>(TIFFScanlineSize(tif)), bitDepth / 8, mWidth, c,
                             expected);
        if (channels == 3)
            write3ChannelsTiff(tif);
        else if (channels == 4)
            write4ChannelsTiff(tif);
        else if (channels == 1)
            write1ChannelTiff(tif);
        else
            throw ErrorValue("Failed to write file '%s' (invalid number of color channels (%ld)).", target.c_str(),
                             channels);

        // Writes out the last strip and the directory, so it has to precede both commits. Clearing
        // tif keeps the close after the catch blocks from running on the same handle.
        TIFFClose(tif);
        tif = nullptr;
        if (atomic)
        {
            if (!handler.Write())
                throw ErrorValue("Failed to write file '%s' (failed to ftp image data).", target.c_str());
            // Set before the commit: if that fails, the cleanup discards the temporary file
            // without closing the accessor a second time.
            stored = true;
            ErrorValue ev = atomic->commit();
            if (ev.isError())
                throw ev;
        }
        else
        {
            ErrorValue ev = plain->commit();
            if (ev.isError())
                throw ev;
        }
    }
    catch (const ErrorValue& e)
    {
        result = e;
        logError("write: %s", result.getMsg().c_str());
    }
    catch (...)
    {
        logError("write: Unexpected exception caught (file '%s').", target.c_str());
        result = ErrorValue("Unexpected excpetion while writing file '%s'.", target.c_str());
    }
    // tif is still set here only after a failure. It is closed ahead of the accessor because
    // TIFFClose may write through the handler once more.
    if (tif)
        TIFFClose(tif);
    if (result.isError() && atomic)
    {
        // The accessor is freed for the next frame; what it held goes under the temporary name only.
        if (handler.accessorOpen() && !stored)
            this->accessor->close();
        atomic->discard();
    }
    return result;
}

// The member templates are defined in this source file, so another pixel type would need its own
// line here. top8 and the direct 16-bit writes count on 16-bit unsigned samples.
template class OstraImgWriteOpTiff<unsigned short>;
} // namespace Ravell
