/*
 * Reads and writes Cineon images that hold three 10-bit samples in each 32-bit word. A write
 * builds the header in mHeader, takes shifts and masks from its packing byte, reserves the file
 * size and then fetches, fills and releases one memory block after another, with mFilePos moving
 * at each release. A read loads the header, brings it into machine order and spreads scan lines
 * over separate planes as the orientation demands. Inner steps throw ErrorValue; the entry points
 * catch, log and return it, and a failed write is remembered in mWriteFailed until Close. Open has
 * to come first.
 */
#include "FileIo/Cin/CCineon.h"
#include "FileIo/DataFileMode.h"

#include "foundation/FileSystem/BufferedMemBlockFileAccessor.h"
#include "foundation/FileSystem/FileSystemUrl.h"
#include "foundation/FileSystem/MemBlockFileAccessor.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "foundation/kivoutil.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <ctime>
#include <new>
#include <vector>

namespace
{
// memcpy works for offsets that are not aligned for a 32-bit access. The bytes are taken as they
// stand, so a swapped header yields a swapped value; headerU32 corrects for that.
inline uint32_t getU32(const unsigned char* h, unsigned ofs)
{
    uint32_t v;
    memcpy(&v, h + ofs, 4);
    return v;
}

inline void putU32(unsigned char* h, unsigned ofs, uint32_t v)
{
    memcpy(h + ofs, &v, 4);
}

inline void putF32(unsigned char* h, unsigned ofs, float v)
{
    memcpy(h + ofs, &v, 4);
}

// Texts stay NUL-terminated inside their field.
inline void putText(unsigned char* h, unsigned ofs, unsigned width, const char* text)
{
    // The width includes the closing NUL, so a field of 8 takes at most 7 characters. Bytes after
    // the NUL keep their old contents; they are zero because InitCineonHeader clears the header
    // first.
    size_t n = std::min<size_t>(strlen(text), width - 1);
    memcpy(h + ofs, text, n);
    h[ofs + n] = 0;
}

inline void swap4(unsigned char* h, unsigned ofs)
{
    std::reverse(h + ofs, h + ofs + 4);
}

// A 16-bit sample moved by a signed shift (negative: right); shifts stay above -8.
inline uint32_t place(uint32_t v, int shiftPlus8)
{
    // The caller passes the shift plus 8, so one formula serves both directions without a negative
    // shift count: shift 16 arrives as 24 and moves left by 16, shift -4 arrives as 4 and moves
    // right by 4. The 64-bit step keeps the upper bits until the right shift is done; the cast
    // then drops what lies above bit 31.
    return static_cast<uint32_t>((static_cast<uint64_t>(v) << shiftPlus8) >> 8);
}

// Counts the tables that are not null. Callers compare the result with 0 and with the full number,
// because a lookup applied to just some channels is refused.
int countLuts(std::initializer_list<const unsigned short*> luts)
{
    int n = 0;
    for (const unsigned short* l : luts)
        n += l != nullptr;
    return n;
}

const uint32_t PITCH_166_67 = 0x4326AB85;
} // namespace

namespace iocineon
{
static float undefR32()
{
    float f;
    memcpy(&f, &UNDEF_R32_BITS, 4);
    return f;
}
const float UNDEF_R32 = undefR32();

// Reverses the 32-bit fields in place and leaves texts and single bytes alone. Running it twice
// restores the header, so the same function serves reading and writing. The channel count is a
// single byte and reads the same in either order, so callers can pass it before the swap.
void swapHeaderFields(unsigned char* header, unsigned channels)
{
    for (unsigned ofs = OFS_MAGIC; ofs <= OFS_FILE_SIZE; ofs += 4)
        swap4(header, ofs);
    // The count may come straight from a file; the limit keeps the loop within the channel
    // descriptors of the header.
    unsigned n = std::min(channels, MAX_CHANNELS);
    for (unsigned i = 0; i < n; ++i)
    {
        unsigned base = OFS_CHANNEL0 + CHANNEL_DESCRIPTOR_SIZE * i;
        for (unsigned f = DSC_PIXELS_PER_LINE; f <= DSC_MAX_QUANTITY; f += 4)
            swap4(header, base + f);
    }
    // These 32 bytes are eight consecutive 4-byte values, each reversed on its own.
    for (unsigned ofs = OFS_WHITE_POINT; ofs < OFS_WHITE_POINT + 32; ofs += 4)
        swap4(header, ofs);
    for (unsigned ofs : {OFS_EOL_PADDING, OFS_EOC_PADDING, OFS_X_OFFSET, OFS_Y_OFFSET, OFS_X_PITCH, OFS_Y_PITCH,
                         OFS_GAMMA, OFS_KEY_PREFIX, OFS_KEY_COUNT, OFS_FRAME_POSITION, OFS_FRAME_RATE})
        swap4(header, ofs);
}
} // namespace iocineon

using namespace iocineon;

const Kivo::ByteOrder CCineon::msMachineByteOrder = Kivo::detectMachineByteOrder();

CCineon::CCineon()
    : ErrorObject(0, "CCineon"), mHeaderSwapped(false), mHeaderRead(false), mSwapData(false), mFileAccessor(nullptr),
      mFileSystem(nullptr), mOwnsFileAccessor(false), mFilePos(0), mMemBlockSize(0), mWriteFailed(false)
{
    memset(mHeader, 0, sizeof(mHeader));
    mMask[0] = mMask[1] = mMask[2] = 0;
    mShift[0] = mShift[1] = mShift[2] = 0;
}

// An error from Close is lost here, so a caller that must know whether the file was stored has to
// call Close itself.
CCineon::~CCineon()
{
    Close();
}

// Gives a field in machine order whichever order mHeader is in. The write path needs this because
// writeEntry may swap the header before the user area length and the file size are looked up.
uint32_t CCineon::headerU32(unsigned offset) const
{
    uint32_t v = getU32(mHeader, offset);
    return mHeaderSwapped ? __builtin_bswap32(v) : v;
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

ErrorValue CCineon::Open(const std::string& path, const std::string& mode)
{
    return Open(nullptr, path, mode);
}

ErrorValue CCineon::Open(MemBlockFileAccessor* accessor, const std::string& fileName, const std::string& mode)
{
    try
    {
        FileSystem::AccessMode access;
        // The first character alone decides, so "rb" reads and "wb" writes. An invalid mode is
        // thrown before Close is called and therefore leaves a file that is already open
        // untouched.
        if (!mode.empty() && mode[0] == 'r')
            access = FileSystem::ReadMode;
        else if (!mode.empty() && mode[0] == 'w')
            access = FileSystem::WriteMode;
        else
            throw ErrorValue("Invalid file access mode '%s'.", mode.c_str());

        ErrorValue ev = Close();
        if (ev.isError())
            throw ev;
        mFilePos = 0;
        mMemBlockSize = 0;

        if (accessor)
        {
            mFileName = fileName;
            // A borrowed accessor is not deleted here. It must outlive this object, because Close,
            // and with it the destructor, still calls it.
            mFileAccessor = accessor;
            mOwnsFileAccessor = false;
        }
        else
        {
            try
            {
                mFileSystem = new FileSystemUrl();
                mFileAccessor = new BufferedMemBlockFileAccessor(mFileSystem, Kivo::Memory::StandardMemAllocator());
                // Ownership is noted before the directory and file are opened, so if either step
                // fails, the next Close or the destructor frees both objects.
                mOwnsFileAccessor = true;
            }
            catch (std::bad_alloc&)
            {
                throw ErrorValue("Failed to create file system object.");
            }
            std::string dir = fileName;
            mFileName = splitOffFileName(dir);
            ev = mFileSystem->openUrl(dir, access == FileSystem::WriteMode, 511);
            if (ev.isError())
                throw ev;
        }

        ev = mFileAccessor->open(mFileName.c_str(), 0, false, access, kDataFileMode);
        if (ev.isError())
            throw ev;
        mSwapData = false;
        mWriteFailed = false;
        return ErrorValue();
    }
    catch (ErrorValue& e)
    {
        e.propagate("Failed to open file '%s' in mode '%s'.", fileName.c_str(), mode.c_str());
        logError(e.getMsg());
        return e;
    }
}

ErrorValue CCineon::Close()
{
    ErrorValue result;
    if (mFileAccessor)
    {
        // Applies to an accessor made by Open. A borrowed one is closed in the normal way even
        // after a failed write, so its owner has to act on the error that the write returned.
        if (mWriteFailed && mOwnsFileAccessor && mFileSystem)
        {
            // The file is incomplete: drop the file system first so that the accessor stores nothing.
            mFileSystem->closeUrl();
            mFileAccessor->close();
        }
        else
            result = mFileAccessor->close();
        if (mOwnsFileAccessor)
        {
            // The accessor was built on the file system, so it is deleted before it.
            delete mFileAccessor;
            delete mFileSystem;
            mFileAccessor = nullptr;
            mFileSystem = nullptr;
            mOwnsFileAccessor = false;
        }
    }
    // Clearing this state lets the next Open start at position 0 and read a new header, and drops
    // a block that a failed write left unreleased.
    mFilePos = 0;
    mMemBlockSize = 0;
    mHeaderSwapped = false;
    mHeaderRead = false;
    mSwapData = false;
    mWriteFailed = false;
    return result;
}

// ---------------------------------------------------------------------------------------------
// Header steps

void CCineon::CheckBeforeWrite(unsigned long lines, unsigned long pixelsPerLine, Kivo::ByteOrder order, Conv16to10_t)
{
    // The conversion mode is not examined here. The data routines reject an unknown one, and by
    // then the header has already been written.
    CheckBeforeWrite(lines, pixelsPerLine, order);
}

void CCineon::CheckBeforeWrite(unsigned long lines, unsigned long pixelsPerLine, Kivo::ByteOrder)
{
    if (lines == 0 || pixelsPerLine == 0)
        throw ErrorValue("Invalid image size %dx%d.", static_cast<int>(lines), static_cast<int>(pixelsPerLine));
}

void CCineon::InitCineonHeader(unsigned long channels, unsigned long lines, unsigned long pixelsPerLine,
                               unsigned long userAreaLength, const char* name)
{
    // The fields are filled in machine order; SwapCineonHeader changes the order later if the file
    // needs the other one.
    memset(mHeader, 0, sizeof(mHeader));
    putU32(mHeader, OFS_MAGIC, MAGIC);
    putU32(mHeader, OFS_IMAGE_OFFSET, static_cast<uint32_t>(HEADER_SIZE + userAreaLength));
    putU32(mHeader, OFS_GENERIC_SIZE, GENERIC_HEADER_SIZE);
    putU32(mHeader, OFS_INDUSTRY_SIZE, INDUSTRY_HEADER_SIZE);
    putU32(mHeader, OFS_USER_SIZE, static_cast<uint32_t>(userAreaLength));

    // Sizes in 64 bits: a file whose size or blocks do not fit the header and accessor is refused.
    const uint64_t pixels = static_cast<uint64_t>(lines) * pixelsPerLine;
    // Number of 32-bit words, rounded up over the whole image and not per line. With 5 lines of 4
    // pixels, three channels need 20 words, one channel (20 + 2) / 3 = 7 and four channels (80 +
    // 2) / 3 = 27. The data routines must produce exactly this many.
    uint64_t words;
    switch (channels)
    {
        case 3:
            words = pixels;
            break;
        case 1:
            words = (pixels + 2) / 3;
            break;
        case 4:
            words = (4 * pixels + 2) / 3;
            break;
        default:
            throw ErrorValue("cannot handle %d channel cineon images", static_cast<int>(channels));
    }
    const uint64_t total = HEADER_SIZE + static_cast<uint64_t>(userAreaLength) + 4 * words;
    // Positions and sizes go to the accessor as int, hence the limit on the total. The width limit
    // covers the largest single block, three RGBA lines of 16 bytes per pixel and line triple.
    // Testing lines and width as well also catches inputs so large that the 64-bit product above
    // would have wrapped.
    if (lines > INT_MAX || pixelsPerLine > INT_MAX / 16 || total > INT_MAX)
        throw ErrorValue("Image of %lux%lu pixels is too large for a Cineon file.", pixelsPerLine, lines);

    putU32(mHeader, OFS_FILE_SIZE, static_cast<uint32_t>(total));
    putText(mHeader, OFS_VERSION, 8, "V4.5");
    const char* fileName = name ? name : "<unnamed>";
    putText(mHeader, OFS_FILE_NAME, 100, fileName);

    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    strftime(reinterpret_cast<char*>(mHeader + OFS_CREATE_DATE), 12, "%Y:%m:%d", &local);
    // Eight characters of time, the fixed text "+10" and the NUL fill the 12 bytes exactly.
    strftime(reinterpret_cast<char*>(mHeader + OFS_CREATE_TIME), 12, "%H:%M:%S+10", &local);

    mHeader[OFS_ORIENTATION] = 0;
    mHeader[OFS_CHANNELS] = static_cast<unsigned char>(channels);
    mHeader[194] = UNDEF_U8;
    mHeader[195] = UNDEF_U8;
    // Every channel gets the same size and range, with 1023 as the largest 10-bit value.
    // ReadCineonDataToSepRGB16 takes the image size from the first descriptor.
    for (unsigned i = 0; i < channels; ++i)
    {
        unsigned base = OFS_CHANNEL0 + CHANNEL_DESCRIPTOR_SIZE * i;
        mHeader[base + DSC_METRIC] = 0;
        mHeader[base + DSC_CODE] = static_cast<unsigned char>(i + 1);
        mHeader[base + DSC_BITS] = 10;
        putU32(mHeader, base + DSC_PIXELS_PER_LINE, static_cast<uint32_t>(pixelsPerLine));
        putU32(mHeader, base + DSC_LINES, static_cast<uint32_t>(lines));
        putF32(mHeader, base + DSC_MIN_DATA, 0.0f);
        putF32(mHeader, base + DSC_MIN_QUANTITY, 0.0f);
        putF32(mHeader, base + DSC_MAX_DATA, 1023.0f);
        putF32(mHeader, base + DSC_MAX_QUANTITY, 2.0f);
    }
    for (unsigned ofs = OFS_WHITE_POINT; ofs < OFS_WHITE_POINT + 32; ofs += 4)
        putU32(mHeader, ofs, UNDEF_R32_BITS);

    mHeader[OFS_INTERLEAVE] = 0;
    // SetMasksFromCineonHeader turns this value into the shifts 22, 12 and 2. The single-channel
    // writer has the same layout built in, so a change here must be made there too.
    mHeader[OFS_PACKING] = 5;
    mHeader[OFS_DATA_SIGNED] = 0;
    mHeader[OFS_IMAGE_SENSE] = 0;
    putU32(mHeader, OFS_EOL_PADDING, 0);
    putU32(mHeader, OFS_EOC_PADDING, 0);

    putU32(mHeader, OFS_X_OFFSET, 0);
    putU32(mHeader, OFS_Y_OFFSET, 0);
    putText(mHeader, OFS_ORIG_FILE_NAME, 100, fileName);
    putText(mHeader, OFS_INPUT_DEVICE, 64, "Processed image");
    putText(mHeader, OFS_DEVICE_MODEL, 32, "VANTOLIX");
    putText(mHeader, OFS_DEVICE_SERIAL, 32, "unique");
    putU32(mHeader, OFS_X_PITCH, PITCH_166_67);
    putU32(mHeader, OFS_Y_PITCH, PITCH_166_67);
    putF32(mHeader, OFS_GAMMA, 1.0f);

    mHeader[OFS_FILM_MFG] = UNDEF_U8;
    mHeader[OFS_FILM_MFG + 1] = UNDEF_U8;
    mHeader[OFS_FILM_MFG + 2] = UNDEF_U8;
    mHeader[OFS_FILM_MFG + 3] = UNDEF_U8;
    putU32(mHeader, OFS_KEY_PREFIX, UNDEF_U32);
    putU32(mHeader, OFS_KEY_COUNT, UNDEF_U32);
    putU32(mHeader, OFS_FRAME_POSITION, 1);
    putU32(mHeader, OFS_FRAME_RATE, UNDEF_R32_BITS);
    putText(mHeader, OFS_FRAME_ID, 32, "none");
    putText(mHeader, OFS_SLATE, 200, "From FidoImage class");

    mHeaderSwapped = false;
}

void CCineon::SwapCineonHeader()
{
    // The flag flips together with the bytes; headerU32 gives wrong values if one changes without
    // the other.
    swapHeaderFields(mHeader, mHeader[OFS_CHANNELS]);
    mHeaderSwapped = !mHeaderSwapped;
}

void CCineon::ReadCineonHeader()
{
    // The header is fetched at most once between Open and Close, so a repeated read call goes on
    // with the copy in mHeader.
    if (mHeaderRead)
        return;
    mHeaderRead = true;
    if (!mFileAccessor || !mFileAccessor->getFileSystem())
        throw ErrorValue("File system not assigned.");
    ErrorValue ev = mFileAccessor->getFileSystem()->fileRead(mHeader, static_cast<int>(mFilePos), HEADER_SIZE);
    if (ev.isError())
        throw ev;
    mFilePos += HEADER_SIZE;

    // The magic number shows the byte order of the whole file. If it appears reversed, the header
    // is swapped at once and mSwapData makes the reader swap each pixel word as well; in both
    // cases mHeader ends up in machine order. Any other value is refused.
    const uint32_t magic = getU32(mHeader, OFS_MAGIC);
    if (magic == MAGIC_SWAPPED)
    {
        swapHeaderFields(mHeader, mHeader[OFS_CHANNELS]);
        mSwapData = true;
    }
    else if (magic == MAGIC)
        mSwapData = false;
    else
        throw ErrorValue("Invalid magic 0x%x.", magic);
    mHeaderSwapped = false;
}

void CCineon::WriteCineonHeader()
{
    if (!mFileAccessor)
        throw ErrorValue("File system not assigned.");
    // The length is checked before it is added, so that the block size below still fits an int.
    const uint32_t user = headerU32(OFS_USER_SIZE);
    if (user > static_cast<uint32_t>(INT_MAX) - HEADER_SIZE)
        throw ErrorValue("Invalid user area length %u.", user);
    unsigned char* block = reinterpret_cast<unsigned char*>(getFileMemBlock(static_cast<int>(HEADER_SIZE + user)));
    memcpy(block, mHeader, HEADER_SIZE);
    // The user area is part of the same block and is zeroed, so after the release mFilePos stands
    // at the image offset recorded in the header.
    memset(block + HEADER_SIZE, 0, user);
    releaseFileMemBlock();
}

// Sets the bit position of each component within a word. Packing 5 uses bits 22-31, 12-21 and 2-11
// and leaves the two lowest bits free; packing 6 leaves the two highest free; 99 puts the first
// component lowest. It must run before pixel data is packed or unpacked, and again whenever the
// packing byte changes.
void CCineon::SetMasksFromCineonHeader()
{
    const unsigned packing = mHeader[OFS_PACKING];
    switch (packing)
    {
        case 5:
            mShift[0] = 22;
            mShift[1] = 12;
            mShift[2] = 2;
            break;
        case 6:
            mShift[0] = 20;
            mShift[1] = 10;
            mShift[2] = 0;
            break;
        case 99:
            mShift[0] = 0;
            mShift[1] = 10;
            mShift[2] = 20;
            break;
        default:
            throw ErrorValue("unsupported packing %ld", static_cast<long>(packing));
    }
    // Ten one-bits moved to the component's place: shift 22 gives 0xFFC00000, shift 12 gives
    // 0x003FF000.
    for (int c = 0; c < 3; ++c)
        mMask[c] = 0x3FFu << mShift[c];
}

void CCineon::ReserveMemBlocks()
{
    if (!mFileAccessor)
        throw ErrorValue("File system not assigned.");
    // The reserved size is that of the complete file, header included, so InitCineonHeader must
    // have computed it already.
    ErrorValue ev = mFileAccessor->reserveBuffer(static_cast<int>(headerU32(OFS_FILE_SIZE)));
    if (ev.isError())
        throw ev;
}

uint32_t* CCineon::getFileMemBlock(int size)
{
    // One block may be out at a time, and a nonzero mMemBlockSize marks it. Each successful call
    // needs a releaseFileMemBlock before the next one.
    if (mMemBlockSize != 0)
        throw ErrorValue("Internal error: request for file mem block before last block was released");
    if (!mFileAccessor)
        throw ErrorValue("File system not assigned.");
    void* block = nullptr;
    ErrorValue ev = mFileAccessor->fileGetBlock(block, static_cast<int>(mFilePos), size);
    if (ev.isError() || !block)
    {
        mMemBlockSize = 0;
        throw ev.propagate("Failed to get file memory block.");
    }
    // The size is kept for the release, which is what advances the file position; until then
    // mFilePos still points at the start of this block.
    mMemBlockSize = static_cast<uint32_t>(size);
    return static_cast<uint32_t*>(block);
}

uint32_t CCineon::releaseFileMemBlock()
{
    if (mFileAccessor)
        mFileAccessor->fileReleaseBlock();
    // The size is saved before it is reset, since callers may add up the returned byte counts, as
    // the RGBA writer does for its final check.
    const uint32_t released = mMemBlockSize;
    mFilePos += mMemBlockSize;
    mMemBlockSize = 0;
    return released;
}

// ---------------------------------------------------------------------------------------------
// Write entry points

ErrorValue CCineon::writeEntry(unsigned long channels, unsigned long lines, unsigned long pixelsPerLine,
                               Kivo::ByteOrder order)
{
    // The order matters: the masks need the packing byte, the reservation needs the file size, and
    // the header has to be written before any pixels because blocks are placed one after another
    // from mFilePos. Failures leave as exceptions, so the returned value carries no error.
    InitCineonHeader(channels, lines, pixelsPerLine, 0, nullptr);
    SetMasksFromCineonHeader();
    ReserveMemBlocks();
    if (order != msMachineByteOrder)
        SwapCineonHeader();
    WriteCineonHeader();
    return ErrorValue();
}

ErrorValue CCineon::WriteCineonFromSepRGB16(unsigned short** red, unsigned short** green, unsigned short** blue,
                                            unsigned long lines, unsigned long pixelsPerLine, Kivo::ByteOrder order,
                                            Conv16to10_t mode, unsigned short* lutR, unsigned short* lutG,
                                            unsigned short* lutB)
{
    try
    {
        CheckBeforeWrite(lines, pixelsPerLine, order, mode);
        writeEntry(3, lines, pixelsPerLine, order);
        WriteCineonDataFromSepRGB16(red, green, blue, lines, pixelsPerLine, order, mode, lutR, lutG, lutB);
        return ErrorValue();
    }
    catch (ErrorValue& e)
    {
        // Marks the output as incomplete, so that Close does not store it through an accessor of
        // its own. By this point the header and some lines may already have been handed over.
        mWriteFailed = true;
        logError(e.getMsg());
        return e;
    }
}

ErrorValue CCineon::WriteCineonFromSepRGBA16(unsigned short** red, unsigned short** green, unsigned short** blue,
                                             unsigned short** alpha, unsigned long lines, unsigned long pixelsPerLine,
                                             Kivo::ByteOrder order, Conv16to10_t mode, unsigned short* lutR,
                                             unsigned short* lutG, unsigned short* lutB, unsigned short* lutA)
{
    try
    {
        CheckBeforeWrite(lines, pixelsPerLine, order, mode);
        // Four channels make the header count 4 samples per pixel, which the data routine then
        // packs across pixel and line borders.
        writeEntry(4, lines, pixelsPerLine, order);
        WriteCineonDataFromSepRGBA16(red, green, blue, alpha, lines, pixelsPerLine, order, mode, lutR, lutG, lutB,
                                     lutA);
        return ErrorValue();
    }
    catch (ErrorValue& e)
    {
        mWriteFailed = true;
        logError(e.getMsg());
        return e;
    }
}

ErrorValue CCineon::WriteCineonFromSingleChannelU16(unsigned short** plane, unsigned long lines,
                                                    unsigned long pixelsPerLine, Kivo::ByteOrder order,
                                                    Conv16to10_t mode, unsigned short* lut)
{
    try
    {
        CheckBeforeWrite(lines, pixelsPerLine, order, mode);
        // One channel makes the header count a third of a word per pixel, matching the data
        // routine that puts three neighbouring pixels into a word.
        writeEntry(1, lines, pixelsPerLine, order);
        WriteCineonDataFromSingleChannelU16(plane, lines, pixelsPerLine, order, mode, lut);
        return ErrorValue();
    }
    catch (ErrorValue& e)
    {
        mWriteFailed = true;
        logError(e.getMsg());
        return e;
    }
}

ErrorValue CCineon::WriteCineonFromLinearRGBA16Mem(const unsigned short* samples, long extraSamples,
                                                   unsigned long lines, unsigned long pixelsPerLine,
                                                   Kivo::ByteOrder order)
{
    try
    {
        CheckBeforeWrite(lines, pixelsPerLine, order);
        // The file gets three channels; the extra samples of each pixel are stepped over and not
        // stored.
        writeEntry(3, lines, pixelsPerLine, order);
        WriteCineonDataFromLinearRGBA16Mem(samples, extraSamples, lines, pixelsPerLine, order);
        return ErrorValue();
    }
    catch (ErrorValue& e)
    {
        mWriteFailed = true;
        logError(e.getMsg());
        return e;
    }
}

ErrorValue CCineon::WriteCineonFromLinearMem(const uint32_t* words, unsigned long lines, unsigned long pixelsPerLine,
                                             Kivo::ByteOrder order)
{
    try
    {
        CheckBeforeWrite(lines, pixelsPerLine, order);
        writeEntry(3, lines, pixelsPerLine, order);
        // The words are stored without repacking, so they must already follow packing 5, which the
        // header just written announces, and be in machine order.
        WriteCineonDataFromLinearMem(words, lines, pixelsPerLine, order);
        return ErrorValue();
    }
    catch (ErrorValue& e)
    {
        mWriteFailed = true;
        logError(e.getMsg());
        return e;
    }
}

// ---------------------------------------------------------------------------------------------
// Data routines

namespace
{
// Packs one pixel per word. Table use and byte swapping are template parameters, so they are
// settled once per image and not tested for each pixel. A table is indexed with the raw sample and
// must have an entry for each value that can occur, up to 65536 of them.
template <bool Lut, bool Swap>
void packRGBLine(uint32_t* out, const unsigned short* r, const unsigned short* g, const unsigned short* b,
                 unsigned long n, const int sh8[3], const uint32_t mask[3], const unsigned short* lutR,
                 const unsigned short* lutG, const unsigned short* lutB)
{
    for (unsigned long x = 0; x < n; ++x)
    {
        uint32_t rv = Lut ? lutR[r[x]] : r[x];
        uint32_t gv = Lut ? lutG[g[x]] : g[x];
        uint32_t bv = Lut ? lutB[b[x]] : b[x];
        // With packing 5 and no conversion, red 0x3FF, green 0x200 and blue 1 become 0xFFC00000,
        // 0x00200000 and 0x00000004, together 0xFFE00004. The masks cut off bits that would spill
        // into a neighbouring component.
        uint32_t w = (place(rv, sh8[0]) & mask[0]) | (place(gv, sh8[1]) & mask[1]) | (place(bv, sh8[2]) & mask[2]);
        out[x] = Swap ? __builtin_bswap32(w) : w;
    }
}

// Packs a flat run of samples, three to a word, whatever pixels or channels they belong to. The
// staged buffer must hold 3 * words samples, so a run that does not divide by three has to be
// padded first.
template <bool Swap>
void packWords(uint32_t* out, const unsigned short* staged, unsigned long words, const int sh8[3],
               const uint32_t mask[3])
{
    for (unsigned long k = 0; k < words; ++k)
    {
        const unsigned short* s = staged + 3 * k;
        uint32_t w =
            (place(s[0], sh8[0]) & mask[0]) | (place(s[1], sh8[1]) & mask[1]) | (place(s[2], sh8[2]) & mask[2]);
        out[k] = Swap ? __builtin_bswap32(w) : w;
    }
}

// The masks for shifts 22, 12 and 2. The single-channel writer uses them with its own fixed shifts
// and does not consult mMask.
const uint32_t PACKING5_MASKS[3] = {0xFFC00000u, 0x003FF000u, 0x00000FFCu};
} // namespace

void CCineon::WriteCineonDataFromSepRGB16(unsigned short** red, unsigned short** green, unsigned short** blue,
                                          unsigned long lines, unsigned long pixelsPerLine, Kivo::ByteOrder order,
                                          Conv16to10_t mode, unsigned short* lutR, unsigned short* lutG,
                                          unsigned short* lutB)
{
    if (!mFileAccessor)
        throw ErrorValue("File system not assigned.");
    int sh[3] = {0, 0, 0};
    if (mode == CONV16TO10_NONE)
        std::copy(mShift, mShift + 3, sh);
    else if (mode == CONV16TO10_SHIFT6)
        for (int c = 0; c < 3; ++c)
            sh[c] = mShift[c] - 6;
    else
        throw ErrorValue("CCineon::WriteDataFromSepRGB16() 16->10bit conversion mode %ld not yet implemented",
                         static_cast<long>(mode));
    // Dropping 6 bits gives packing 5 the shifts 16, 6 and -4, and place handles the negative one.
    // Packing 99 would give -6 for the first component and is refused.
    if (sh[0] < 0 || sh[1] < 0)
        throw ErrorValue("Packing %d not yet implemented with high bit mask.", static_cast<int>(mHeader[OFS_PACKING]));
    const int nLuts = countLuts({lutR, lutG, lutB});
    if (nLuts != 0 && nLuts != 3)
        throw ErrorValue("Partial LUTs.");

    // The offset of 8 is the form that place expects; it keeps the count positive down to a shift
    // of -7.
    const int sh8[3] = {sh[0] + 8, sh[1] + 8, sh[2] + 8};
    const bool swap = order != msMachineByteOrder;
    // One of four instances is picked here for the whole image.
    auto pack = nLuts ? (swap ? packRGBLine<true, true> : packRGBLine<true, false>)
                      : (swap ? packRGBLine<false, true> : packRGBLine<false, false>);
    for (unsigned long y = 0; y < lines; ++y)
    {
        // Each line is a block of its own with 4 bytes per pixel, and its release moves the
        // position to the next line.
        uint32_t* block = getFileMemBlock(static_cast<int>(4 * pixelsPerLine));
        pack(block, red[y], green[y], blue[y], pixelsPerLine, sh8, mMask, lutR, lutG, lutB);
        releaseFileMemBlock();
    }
}

void CCineon::WriteCineonDataFromSingleChannelU16(unsigned short** plane, unsigned long lines,
                                                  unsigned long pixelsPerLine, Kivo::ByteOrder order, Conv16to10_t mode,
                                                  unsigned short* lut)
{
    if (!mFileAccessor)
        throw ErrorValue("File system not assigned.");
    int sh[3] = {0, 0, 0};
    if (mode == CONV16TO10_NONE)
    {
        sh[0] = 22;
        sh[1] = 12;
        sh[2] = 2;
    }
    else if (mode == CONV16TO10_SHIFT6)
    {
        // The shifts 22, 12 and 2 less 6 each: a full 16-bit sample loses its 6 lowest bits, so
        // 0xFFC0 lands in the top component as 0x3FF.
        sh[0] = 16;
        sh[1] = 6;
        sh[2] = -4;
    }
    else
        throw ErrorValue("Internal error: 16->10 bit conversion mode %ld not yet implemented.",
                         static_cast<long>(mode));

    const int sh8[3] = {sh[0] + 8, sh[1] + 8, sh[2] + 8};
    const bool swap = order != msMachineByteOrder;
    std::vector<unsigned short> staged(3 * pixelsPerLine + 3);
    // Three lines together hold 3 * pixelsPerLine samples and so fill whole words whatever the
    // width. Padding can therefore occur in the last group alone, which keeps the total equal to
    // the size in the header.
    for (unsigned long y0 = 0; y0 < lines; y0 += 3)
    {
        const unsigned long n = std::min<unsigned long>(3, lines - y0);
        unsigned short* s = staged.data();
        for (unsigned long j = 0; j < n; ++j)
        {
            const unsigned short* row = plane[y0 + j];
            if (lut)
                for (unsigned long x = 0; x < pixelsPerLine; ++x)
                    *s++ = lut[row[x]];
            else
                s = std::copy(row, row + pixelsPerLine, s);
        }
        // The buffer still holds samples of the previous group, so the places after a short group
        // are cleared. Two lines of 4 pixels give 8 samples in 3 words, and the ninth sample must
        // be zero.
        if (n < 3)
            std::fill(s, s + 3, 0);
        const unsigned long words = n == 3 ? pixelsPerLine : (n * pixelsPerLine + 2) / 3;
        uint32_t* block = getFileMemBlock(static_cast<int>(4 * words));
        if (swap)
            packWords<true>(block, staged.data(), words, sh8, PACKING5_MASKS);
        else
            packWords<false>(block, staged.data(), words, sh8, PACKING5_MASKS);
        releaseFileMemBlock();
    }
}

void CCineon::WriteCineonDataFromSepRGBA16(unsigned short** red, unsigned short** green, unsigned short** blue,
                                           unsigned short** alpha, unsigned long lines, unsigned long pixelsPerLine,
                                           Kivo::ByteOrder order, Conv16to10_t mode, unsigned short* lutR,
                                           unsigned short* lutG, unsigned short* lutB, unsigned short* lutA)
{
    if (!mFileAccessor)
        throw ErrorValue("File system not assigned.");
    std::vector<unsigned short> staged;
    try
    {
        // Room for three lines of four samples per pixel, plus up to three zeros of padding.
        staged.resize(12 * pixelsPerLine + 3);
    }
    catch (std::bad_alloc&)
    {
        throw ErrorValue("Cannot allocate RGBA buffer.");
    }
    int sh[3] = {0, 0, 0};
    if (mode == CONV16TO10_NONE)
        std::copy(mShift, mShift + 3, sh);
    else if (mode == CONV16TO10_SHIFT6)
        for (int c = 0; c < 3; ++c)
            sh[c] = mShift[c] - 6;
    else
        throw ErrorValue("Internal error: 16->10 bit conversion mode %d not yet implemented", static_cast<int>(mode));
    if (sh[0] < 0 || sh[1] < 0)
        throw ErrorValue("Packing %d not yet implemented with high bit mask", static_cast<int>(mHeader[OFS_PACKING]));
    const int nLuts = countLuts({lutR, lutG, lutB, lutA});
    if (nLuts != 0 && nLuts != 4)
        throw ErrorValue("Partial LUTs.");

    const int sh8[3] = {sh[0] + 8, sh[1] + 8, sh[2] + 8};
    const bool swap = order != msMachineByteOrder;
    const unsigned long samplesPerLine = 4 * pixelsPerLine;
    size_t dataBytes = 0;
    // Samples are strung together as R, G, B, A and cut into threes, so a channel has no fixed
    // place in a word. Grouping three lines again makes full groups end on a word border.
    for (unsigned long y0 = 0; y0 < lines; y0 += 3)
    {
        const unsigned long n = std::min<unsigned long>(3, lines - y0);
        unsigned short* s = staged.data();
        for (unsigned long j = 0; j < n; ++j)
        {
            const unsigned short* r = red[y0 + j];
            const unsigned short* g = green[y0 + j];
            const unsigned short* b = blue[y0 + j];
            const unsigned short* a = alpha[y0 + j];
            if (nLuts)
                for (unsigned long x = 0; x < pixelsPerLine; ++x)
                {
                    *s++ = lutR[r[x]];
                    *s++ = lutG[g[x]];
                    *s++ = lutB[b[x]];
                    *s++ = lutA[a[x]];
                }
            else
                for (unsigned long x = 0; x < pixelsPerLine; ++x)
                {
                    *s++ = r[x];
                    *s++ = g[x];
                    *s++ = b[x];
                    *s++ = a[x];
                }
        }
        if (n < 3)
            std::fill(s, s + 3, 0);
        // A single line of 2 pixels has 8 samples and takes (8 + 2) / 3 = 3 words: RGB, then ARG,
        // then BA and a zero.
        const unsigned long words = n == 3 ? samplesPerLine : (n * samplesPerLine + 2) / 3;
        uint32_t* block = getFileMemBlock(static_cast<int>(4 * words));
        if (swap)
            packWords<true>(block, staged.data(), words, sh8, mMask);
        else
            packWords<false>(block, staged.data(), words, sh8, mMask);
        dataBytes += releaseFileMemBlock();
    }
    // Compares the bytes actually released with the size that InitCineonHeader computed, so a
    // change to the packing on one side alone shows up as an error. headerU32 is needed since the
    // header may be swapped by now.
    const size_t calculated = HEADER_SIZE + dataBytes + headerU32(OFS_USER_SIZE);
    const size_t inHeader = headerU32(OFS_FILE_SIZE);
    if (calculated != inHeader)
        throw ErrorValue("Internal error: file size %zu != calculated file size %zu", calculated, inHeader);
}

void CCineon::WriteCineonDataFromLinearRGBA16Mem(const unsigned short* samples, long extraSamples, unsigned long lines,
                                                 unsigned long pixelsPerLine, Kivo::ByteOrder order)
{
    if (!mFileAccessor)
        throw ErrorValue("File system not assigned.");
    if (extraSamples < 0)
        throw ErrorValue("Invalid number of extra samples %ld.", extraSamples);
    // Distance between pixels in samples: 4 for RGBA with one extra sample. Lines follow each
    // other without a gap, so line y starts at y * pixelsPerLine * step.
    const unsigned long step = 3 + static_cast<unsigned long>(extraSamples);
    const bool swap = order != msMachineByteOrder;
    for (unsigned long y = 0; y < lines; ++y)
    {
        uint32_t* block = getFileMemBlock(static_cast<int>(4 * pixelsPerLine));
        const unsigned short* p = samples + y * pixelsPerLine * step;
        for (unsigned long x = 0; x < pixelsPerLine; ++x, p += step)
        {
            // No conversion takes place, so the samples are expected in the range 0 to 1023;
            // higher bits are masked away, and 1025 would be stored as 1.
            uint32_t w = ((static_cast<uint32_t>(p[0]) << mShift[0]) & mMask[0]) |
                         ((static_cast<uint32_t>(p[1]) << mShift[1]) & mMask[1]) |
                         ((static_cast<uint32_t>(p[2]) << mShift[2]) & mMask[2]);
            block[x] = swap ? __builtin_bswap32(w) : w;
        }
        releaseFileMemBlock();
    }
}

void CCineon::WriteCineonDataFromLinearMem(const uint32_t* words, unsigned long lines, unsigned long pixelsPerLine,
                                           Kivo::ByteOrder order)
{
    if (!mFileAccessor)
        throw ErrorValue("File system not assigned.");
    // Always through blocks: a write beside the accessor would be overwritten when it stores its buffer.
    const bool swap = order != msMachineByteOrder;
    for (unsigned long y = 0; y < lines; ++y)
    {
        uint32_t* block = getFileMemBlock(static_cast<int>(4 * pixelsPerLine));
        // The source has one word per pixel and no padding between lines.
        const uint32_t* src = words + y * pixelsPerLine;
        if (swap)
            for (unsigned long x = 0; x < pixelsPerLine; ++x)
                block[x] = __builtin_bswap32(src[x]);
        else
            memcpy(block, src, 4 * pixelsPerLine);
        releaseFileMemBlock();
    }
}

// ---------------------------------------------------------------------------------------------
// Reading

ErrorValue CCineon::ReadCineonToSepRGB16(unsigned short** red, unsigned short** green, unsigned short** blue,
                                         unsigned long lines, unsigned long pixelsPerLine, Conv16to10_t mode,
                                         unsigned short* lutR, unsigned short* lutG, unsigned short* lutB)
{
    try
    {
        // The header must be read first: the masks depend on its packing byte and the data step on
        // its size, orientation and image offset.
        ReadCineonHeader();
        SetMasksFromCineonHeader();
        ReadCineonDataToSepRGB16(red, green, blue, lines, pixelsPerLine, mode, lutR, lutG, lutB);
        return ErrorValue();
    }
    catch (ErrorValue& e)
    {
        logError("ReadCineonToSepRGB16: %s", e.getMsg().c_str());
        return e;
    }
}

void CCineon::ReadCineonDataToSepRGB16(unsigned short** red, unsigned short** green, unsigned short** blue,
                                       unsigned long lines, unsigned long pixelsPerLine, Conv16to10_t mode,
                                       unsigned short* lutR, unsigned short* lutG, unsigned short* lutB)
{
    // The size comes from the file, while lines and pixelsPerLine describe the planes of the
    // caller. A smaller image is accepted and leaves the remaining plane samples as they were.
    const unsigned long P = headerU32(OFS_CHANNEL0 + DSC_PIXELS_PER_LINE);
    const unsigned long L = headerU32(OFS_CHANNEL0 + DSC_LINES);
    const unsigned orientation = mHeader[OFS_ORIENTATION];

    if (!mFileAccessor || !mFileAccessor->getFileSystem())
        throw ErrorValue("File system not assigned.");
    if (P > pixelsPerLine)
        throw ErrorValue("File contains more columns than image.");
    if (L > lines)
        throw ErrorValue("File contains more lines than image.");
    // Transposed orientations put file lines into plane columns.
    if (orientation >= 4 && orientation <= 7)
    {
        if (L > pixelsPerLine)
            throw ErrorValue("File contains more columns than image.");
        if (P > lines)
            throw ErrorValue("File contains more lines than image.");
    }
    // A line is read with its byte count as an int, so the width is limited before the buffer is
    // allocated.
    if (4 * static_cast<uint64_t>(P) > static_cast<uint64_t>(INT_MAX))
        throw ErrorValue("Failed to allocated scanline buffer.");
    std::vector<uint32_t> line;
    try
    {
        line.resize(P);
    }
    catch (std::bad_alloc&)
    {
        throw ErrorValue("Failed to allocated scanline buffer.");
    }

    // Jumps to the image data, past any user area, and makes the result independent of where the
    // header read left the position.
    mFilePos = headerU32(OFS_IMAGE_OFFSET);
    const int nLuts = countLuts({lutR, lutG, lutB});
    if (nLuts != 0 && nLuts != 3)
        throw ErrorValue("Partial LUTs.");
    // Left shift that widens the 10-bit value: with SHIFT6, 1023 becomes 65472. Tables are indexed
    // after this shift, so they need 1024 entries without conversion and 65473 with it.
    int k;
    if (mode == CONV16TO10_NONE)
        k = 0;
    else if (mode == CONV16TO10_SHIFT6)
        k = 6;
    else
        throw ErrorValue("10->16bit conversion mode %d not yet implemented", static_cast<int>(mode));

    unsigned short** planes[3] = {red, green, blue};
    const unsigned short* luts[3] = {lutR, lutG, lutB};
    FileSystem* fs = mFileAccessor->getFileSystem();
    const int lineBytes = static_cast<int>(4 * P);
    for (unsigned long i = 0; i < L; ++i)
    {
        // The position is unsigned and starts from a value in the file, so it is checked before
        // each conversion to int.
        if (mFilePos > static_cast<uint32_t>(INT_MAX))
            throw ErrorValue("Error reading scanline %ld.", static_cast<long>(i));
        ErrorValue ev = fs->fileRead(line.data(), static_cast<int>(mFilePos), lineBytes);
        if (ev.isError())
            throw ev.propagate("Error reading scanline %ld.", static_cast<long>(i));
        mFilePos += static_cast<uint32_t>(lineBytes);
        if (mSwapData)
            for (auto& w : line)
                w = __builtin_bswap32(w);
        // An orientation above 7 is not treated as an error: the lines are read, but the planes
        // stay unchanged.
        if (orientation > 7)
            continue;

        // Plane position of pixel x: row = rowBase + x * rowStep, column = colBase + x * colStep.
        long rowBase = 0, rowStep = 0, colBase = 0, colStep = 0;
        const long flippedLine = static_cast<long>(L - 1 - i);
        switch (orientation)
        {
            case 0:
                rowBase = static_cast<long>(i), colStep = 1;
                break;
            case 1:
                rowBase = flippedLine, colStep = 1;
                break;
            case 2:
                rowBase = static_cast<long>(i), colBase = static_cast<long>(P) - 1, colStep = -1;
                break;
            case 3:
                rowBase = flippedLine, colBase = static_cast<long>(P) - 1, colStep = -1;
                break;
            case 4:
                rowStep = 1, colBase = static_cast<long>(i);
                break;
            case 5:
                rowStep = 1, colBase = flippedLine;
                break;
            case 6:
                rowBase = static_cast<long>(P) - 1, rowStep = -1, colBase = static_cast<long>(i);
                break;
            default:
                rowBase = static_cast<long>(P) - 1, rowStep = -1, colBase = flippedLine;
                break;
        }
        // The same line buffer is gone through once per component, each pass filling one plane.
        for (int c = 0; c < 3; ++c)
        {
            const uint32_t m = mMask[c];
            const int s = mShift[c];
            const unsigned short* lut = luts[c];
            unsigned short** plane = planes[c];
            long row = rowBase, col = colBase;
            for (unsigned long x = 0; x < P; ++x, row += rowStep, col += colStep)
            {
                // With packing 5 the word 0xFFE00004 has green 0x00200000 after the mask and 512
                // after the shift by 12; SHIFT6 turns that into 32768.
                const uint32_t v = ((line[x] & m) >> s) << k;
                plane[row][col] = lut ? lut[v] : static_cast<unsigned short>(v);
            }
        }
    }
}
