/*
 * Reads and writes pixel files that carry no description of themselves, one line at a time,
 * through blocks borrowed from a MemBlockFileAccessor. The caller sets width, height, channels,
 * bits and header size, then calls open, which checks them and puts mFilePos just past the header.
 * Reading and writing then alternate getFileMemBlock and releaseFileMemBlock, and the release
 * moves mFilePos on. Errors travel inside as thrown ErrorValue objects, which open, read and write
 * catch and return. A failed write sets mWriteFailed, which changes how close shuts down an
 * accessor created here.
 */
#include "FileIo/Raw/CRaw.h"
#include "FileIo/DataFileMode.h"

#include "OstraIP/OstraImg.h"
#include "foundation/FileSystem/BufferedMemBlockFileAccessor.h"
#include "foundation/FileSystem/FileSystemUrl.h"
#include "foundation/FileSystem/MemBlockFileAccessor.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "foundation/kivoutil.h"

#include <climits>
#include <cstring>
#include <memory>

namespace
{
// Owns the array of row pointers that getLPA hands out, so it is freed on every exit, thrown
// errors included. The pixel rows themselves still belong to the image.
struct RowTable
{
    explicit RowTable(unsigned short** t) : rows(t) {}
    ~RowTable() { delete[] rows; }
    unsigned short** rows;
};
} // namespace

namespace Kivo
{
const Kivo::ByteOrder CRaw::msMachineByteOrder = Kivo::detectMachineByteOrder();

// The geometry starts at zero, which open refuses, so the caller has to set all four values first.
CRaw::CRaw()
    : ErrorObject(0, "CRaw"), mFileAccessor(nullptr), mFileSystem(nullptr), mOwnsFileAccessor(false), mFilePos(0),
      mMemBlockSize(0), mHeight(0), mWidth(0), mBits(0), mChannels(0), mHeaderSize(0)
{
}

CRaw::~CRaw()
{
    // The result of close is dropped here; a caller who needs to know about a failed close must
    // call it before destruction.
    close();
}

// The division is exact for a geometry that open accepted: 12 pixels of 1 channel at 2 bits are 24
// bits, so 3 bytes.
int CRaw::lineBytes() const
{
    return static_cast<int>(mWidth * mChannels * mBits / 8);
}

ErrorValue CRaw::open(std::string path, std::string mode)
{
    // A null accessor makes the other overload create and own a file system and an accessor.
    return open(nullptr, path, mode);
}

ErrorValue CRaw::open(MemBlockFileAccessor* accessor, std::string path, std::string mode)
{
    // All checks of geometry and mode come before close() below, so a refused call leaves a file
    // that is already open untouched.
    if (mHeight == 0 || mWidth == 0 || mBits == 0 || mChannels == 0)
        return ErrorValue("RAW parameters were not all set (%ld x %ld x%ld x %ld).", static_cast<long>(mWidth),
                          static_cast<long>(mHeight), static_cast<long>(mChannels), static_cast<long>(mBits));
    // The first letter alone decides, so "rb" opens for reading just like "r".
    FileSystem::AccessMode access;
    if (!mode.empty() && mode[0] == 'r')
        access = FileSystem::ReadMode;
    else if (!mode.empty() && mode[0] == 'w')
        access = FileSystem::WriteMode;
    else
        return ErrorValue("Invalid file access mode '%s'", mode.c_str());

    // Geometries without whole-byte lines, and sizes beyond the accessor's int offsets, are refused.
    if (mBits != 1 && mBits != 2 && mBits != 4 && mBits != 8 && mBits != 16)
        return ErrorValue("RAW bit depth %ld not supported (1, 2, 4, 8 or 16).", static_cast<long>(mBits));
    // Four is also the number of plane pointers that read takes.
    if (mChannels > 4)
        return ErrorValue("RAW channel count %ld not supported (1 to 4).", static_cast<long>(mChannels));
    if (mWidth > INT_MAX || mHeight > INT_MAX || mHeaderSize < 0 || mHeaderSize > INT_MAX)
        return ErrorValue("RAW geometry %ld x %ld with header size %ld not supported.", static_cast<long>(mWidth),
                          static_cast<long>(mHeight), mHeaderSize);
    // With width and height near 2^31, 4 channels and 16 bits the product nears 2^68, which
    // overflows 64 bits, hence the 128-bit type.
    const unsigned __int128 lineBits = static_cast<unsigned __int128>(mWidth) * mChannels * mBits;
    // For 1920 x 1080 x 3 at 16 bits and a 512-byte header, lineBits is 92160 and total is 512 +
    // 12441600 = 12442112 bytes.
    const unsigned __int128 total = mHeaderSize + lineBits * mHeight / 8;
    if (lineBits % 8 != 0)
        return ErrorValue("RAW line of %ld bits is not a whole number of bytes.", static_cast<long>(lineBits));
    if (total > INT_MAX)
        return ErrorValue("RAW file size exceeds %d bytes.", INT_MAX);

    logDebug("Open: fileAccessor=0x%p, fileName '%s', mode '%s'", static_cast<void*>(accessor), path.c_str(),
             mode.c_str());
    try
    {
        // Closing first resets the position and frees an accessor owned from an earlier open,
        // before the members are overwritten.
        ErrorValue ev = close();
        if (ev.isError())
            throw ev.setError("Could not close previous file.");
        if (accessor)
        {
            // A supplied accessor gets the path unsplit and stays the caller's property. The
            // destructor still closes through it, so it must outlive this object.
            mFileName = path;
            mFileAccessor = accessor;
            mOwnsFileAccessor = false;
        }
        else
        {
            mFileSystem = new FileSystemUrl();
            mFileAccessor = new BufferedMemBlockFileAccessor(mFileSystem, Kivo::Memory::StandardMemAllocator());
            // Set before openUrl can fail, so that a later close, open or destructor frees both
            // objects.
            mOwnsFileAccessor = true;
            std::string dir = path;
            mFileName = splitOffFileName(dir);
            ev = mFileSystem->openUrl(dir, access == FileSystem::WriteMode, 511);
            if (ev.isError())
                throw ev.setError("Could not OpenUrl.");
        }
        ev = mFileAccessor->open(mFileName.c_str(), static_cast<int>(total), true, access, kDataFileMode);
        if (ev.isError())
            throw ev.setError("Could not open file accessor");
        // The header is skipped simply by starting behind it; its bytes are not looked at.
        mFilePos = static_cast<int>(mHeaderSize);
        return ErrorValue();
    }
    catch (ErrorValue& e)
    {
        e.propagate("Failed to open file '%s' in mode '%s' : %s.", mFileName.c_str(), mode.c_str(), e.getMsg().c_str());
        logError(e.getMsg());
        return e;
    }
}

// Leaves the geometry as it is, so the same object can be opened again without setting it anew.
ErrorValue CRaw::close()
{
    ErrorValue result;
    // This branch leaves result without an error, because the failure was already returned by
    // write.
    if (mFileAccessor && mWriteFailed && mOwnsFileAccessor && mFileSystem)
    {
        // Without its file system the accessor stores nothing.
        mFileSystem->closeUrl();
        mFileAccessor->close();
    }
    else if (mFileAccessor)
        result = mFileAccessor->close();
    mWriteFailed = false;
    if (mOwnsFileAccessor)
    {
        // The accessor was built on the file system, so it goes first.
        delete mFileAccessor;
        delete mFileSystem;
        mFileAccessor = nullptr;
        mFileSystem = nullptr;
        mOwnsFileAccessor = false;
    }
    mFilePos = 0;
    mMemBlockSize = 0;
    return result;
}

// Hands out the block at mFilePos without moving the position. One block may be out at a time, and
// a nonzero mMemBlockSize marks it as such.
void* CRaw::getFileMemBlock(int size)
{
    if (mMemBlockSize != 0)
        throw ErrorValue("Internal error: request for file mem block before last block was released");
    if (!mFileAccessor)
        throw ErrorValue("File system not assigned.");
    void* block = nullptr;
    ErrorValue ev = mFileAccessor->fileGetBlock(block, mFilePos, size);
    if (ev.isError() || !block)
    {
        // With the size at zero the position cannot move and a new request is accepted.
        mMemBlockSize = 0;
        throw ev.propagate("Failed to get file mem block");
    }
    mMemBlockSize = size;
    return block;
}

void CRaw::releaseFileMemBlock()
{
    if (mFileAccessor)
        mFileAccessor->fileReleaseBlock();
    // The position moves here and not in getFileMemBlock: with a 512-byte header and lines of
    // 11520 bytes it goes 512, 12032, 23552.
    mFilePos += mMemBlockSize;
    mMemBlockSize = 0;
}

// Splits interleaved samples into one plane per channel. Each plane needs mHeight rows of at least
// mWidth entries, which cannot be checked from bare pointers. If a line fails, the rows before it
// stay filled.
ErrorValue CRaw::read(unsigned short** plane0, unsigned short** plane1, unsigned short** plane2,
                      unsigned short** plane3, Kivo::ByteOrder order)
{
    if (order == Kivo::ByteOrderSGI)
        return ErrorValue("ByteOrderSGI (big endian) not yet supported.");
    unsigned short** planes[4] = {plane0, plane1, plane2, plane3};
    try
    {
        // plane0 is counted unchecked, so the loop below looks for nulls. It also finds gaps: with
        // 2 channels, plane0 and plane2 give the right count, yet planes[1] is null.
        long count = 1 + (plane1 != nullptr) + (plane2 != nullptr) + (plane3 != nullptr);
        bool missing = false;
        for (unsigned long c = 0; c < mChannels && c < 4; ++c)
            missing = missing || planes[c] == nullptr;
        if (count != static_cast<long>(mChannels) || missing)
            throw ErrorValue("Raw importer internal error: wrong count of linepointers (%ld != %ld).", count,
                             static_cast<long>(mChannels));
        // Tested again because mBits is public and may have changed since open; the mask and
        // shifts below rely on these depths.
        if (mBits != 1 && mBits != 2 && mBits != 4 && mBits != 8 && mBits != 16)
            throw ErrorValue("RAW bit depth %ld not supported (1, 2, 4, 8 or 16).", static_cast<long>(mBits));

        const int bytes = lineBytes();
        const unsigned long channels = mChannels;
        const unsigned bits = static_cast<unsigned>(mBits);
        const unsigned sampleMask = (1u << bits) - 1;
        for (unsigned long y = 0; y < mHeight; ++y)
        {
            const unsigned char* line = static_cast<const unsigned char*>(getFileMemBlock(bytes));
            for (unsigned long x = 0; x < mWidth; ++x)
                for (unsigned long c = 0; c < channels; ++c)
                {
                    const unsigned long k = x * channels + c;
                    unsigned short v;
                    // Built byte by byte, so the result does not depend on the machine: 0x34, 0x12
                    // gives 0x1234.
                    if (bits == 16)
                        v = static_cast<unsigned short>(line[2 * k] | (line[2 * k + 1] << 8));
                    else if (bits == 8)
                        v = line[k];
                    else
                    {
                        // Samples fill each byte from its low bits up. At 4 bits, sample k = 3
                        // starts at bit 12, which is the upper half of byte 1.
                        const unsigned long bit = k * bits;
                        v = static_cast<unsigned short>((line[bit / 8] >> (bit % 8)) & sampleMask);
                    }
                    planes[c][y][x] = v;
                }
            releaseFileMemBlock();
        }
        return ErrorValue();
    }
    catch (ErrorValue& e)
    {
        logError(e.getMsg());
        return e;
    }
}

ErrorValue CRaw::read(Ravell::img<unsigned short>& image, bool)
{
    if (static_cast<long>(mChannels) != static_cast<long>(image.m_dc))
        return ErrorValue("Not same number of channels (%d != %d).", static_cast<int>(mChannels),
                          static_cast<int>(image.m_dc));
    // The row tables carry no length: an image smaller than the file is refused here.
    for (long c = 0; c < image.m_dc; ++c)
        if (static_cast<unsigned long>(image.m_planes[c].DY()) < mHeight ||
            static_cast<unsigned long>(image.m_planes[c].DX()) < mWidth)
            return ErrorValue("Image of %ldx%ld pixels is smaller than the RAW data (%ldx%ld).",
                              static_cast<long>(image.m_planes[c].DX()), static_cast<long>(image.m_planes[c].DY()),
                              static_cast<long>(mWidth), static_cast<long>(mHeight));
    // Planes beyond the image's channels stay null, which is what the plane count in the other
    // read expects.
    std::unique_ptr<RowTable> tables[4];
    unsigned short** rows[4] = {nullptr, nullptr, nullptr, nullptr};
    for (long c = 0; c < image.m_dc && c < 4; ++c)
    {
        tables[c].reset(new RowTable(image.m_planes[c].getLPA()));
        rows[c] = tables[c]->rows;
    }
    return read(rows[0], rows[1], rows[2], rows[3], Kivo::ByteOrderIntel);
}

// Writes one channel of 16-bit samples, with the line length and line count taken from the image.
ErrorValue CRaw::write(const Ravell::img<unsigned short>& image, bool, Kivo::ByteOrder order)
{
    try
    {
        // The channel count is looked at before m_planes[0], so an image without planes ends in
        // the size error.
        const long n = image.m_dc;
        const long rows = n < 1 ? 0 : image.m_planes[0].DY();
        const long cols = n < 1 ? 0 : image.m_planes[0].DX();
        if (n < 1 || rows < 1 || cols < 1)
            throw ErrorValue("Invalid image size %dx%d.", static_cast<int>(cols), static_cast<int>(rows));
        if (!mFileAccessor)
            throw ErrorValue("File system not assigned.");
        // Rows are copied byte for byte, so no order other than the machine's own can be produced.
        if (order != msMachineByteOrder)
            throw ErrorValue("ByteOrder not yet supported.");
        if (n != 1)
            throw ErrorValue("Number of channels %d not yet implemented.", static_cast<int>(n));
        if (rows * cols * 2 + mHeaderSize > INT_MAX)
            throw ErrorValue("Image of %ldx%ld pixels is too large for a RAW file.", cols, rows);
        RowTable table(image.m_planes[0].getLPA());
        ErrorValue ev = mFileAccessor->reserveBuffer(static_cast<int>(rows * cols * 2));
        if (ev.isError())
            throw ev;
        if (mHeaderSize > 0)
        {
            // The skipped block is written as zeros rather than left as whatever the buffer held.
            void* head = nullptr;
            // Fetched straight from the accessor at offset 0, so mFilePos stays at mHeaderSize for
            // the first line.
            ev = mFileAccessor->fileGetBlock(head, 0, static_cast<int>(mHeaderSize));
            if (ev.isError() || !head)
                throw ev.propagate("Failed to get file mem block");
            memset(head, 0, static_cast<size_t>(mHeaderSize));
            mFileAccessor->fileReleaseBlock();
        }
        for (long y = 0; y < rows; ++y)
        {
            void* block = getFileMemBlock(static_cast<int>(cols * 2));
            memcpy(block, table.rows[y], static_cast<size_t>(cols) * 2);
            releaseFileMemBlock();
        }
        return ErrorValue();
    }
    catch (ErrorValue& e)
    {
        // Any failure counts, even a refused argument. The flag lasts until close, which reads and
        // clears it.
        mWriteFailed = mFileAccessor != nullptr;
        return e;
    }
}
} // namespace Kivo
