/*
 * Opens and closes a DPX file, builds its 2048-byte header in memory and hands out the file's
 * memory blocks one after another. InitDPXHeader fills mHeader in machine byte order from the
 * picture size and mHeaderInfo; WriteDPXHeader swaps it if the other order is asked for and copies
 * it into the block at mFilePos. ReserveMemBlocks takes the total file size from that same header,
 * so the header has to be built first. Open and Close return their failures as ErrorValue, while
 * the block and header steps throw them.
 */
#include "FileIo/Dpx/CDPX.h"
#include "FileIo/DataFileMode.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>
#include <vector>

#include "foundation/FileSystem/BufferedMemBlockFileAccessor.h"
#include "foundation/FileSystem/FileSystemUrl.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "foundation/kivoutil.h"

namespace
{
// Offsets and sizes of every numeric field of the 2048-byte header; the swap reverses exactly these.
struct NumericField
{
    int offset;
    int size;
};

// Text fields and single bytes are left out because they read the same in both byte orders. A
// numeric field newly set through put16, put32 or putFloat has to be listed here too, or it stays
// in machine order after a swap.
std::vector<NumericField> numericFields()
{
    std::vector<NumericField> f = {{0, 4},  {4, 4},   {16, 4},  {20, 4},  {24, 4},  {28, 4},
                                   {32, 4}, {660, 4}, {768, 2}, {770, 2}, {772, 4}, {776, 4}};
    for (int n = 0; n < 8; ++n)
    {
        // Eight image elements of 72 bytes start at 780, so n = 1 begins at 852 and the last one
        // ends at 1356. Bytes 20 to 23 of an element are single-byte values and are not listed.
        const int e = 780 + 72 * n;
        for (int o : {0, 4, 8, 12, 16})
            f.push_back({e + o, 4});
        f.push_back({e + 24, 2});
        f.push_back({e + 26, 2});
        for (int o : {28, 32, 36})
            f.push_back({e + o, 4});
    }
    for (int o : {1408, 1412, 1416, 1420, 1424, 1428})
        f.push_back({o, 4});
    for (int o : {1620, 1622, 1624, 1626})
        f.push_back({o, 2});
    f.push_back({1628, 4});
    f.push_back({1632, 4});
    for (int o : {1712, 1716, 1720, 1724, 1728})
        f.push_back({o, 4});
    f.push_back({1920, 4});
    f.push_back({1924, 4});
    for (int o = 1932; o <= 1968; o += 4)
        f.push_back({o, 4});
    return f;
}

const std::vector<NumericField>& headerNumericFields()
{
    static const std::vector<NumericField> fields = numericFields();
    return fields;
}

inline uint32_t swap32(uint32_t v)
{
    return __builtin_bswap32(v);
}
} // namespace

// Read once during static initialization, so changing the environment variable later has no effect
// on this constant. Static initializers in other source files may run earlier and would still see
// 0.
const int CDPX::msDefaultUserHeaderSize = CDPX::getDefaultUserHeaderSize();

// The masks and shifts describe three 10-bit codes in a 32-bit word; shifts 22, 12 and 2 leave the
// two low bits over, which the fourth mask covers. The cast sign-extends the first mask, so its
// upper 32 bits are set too.
CDPX::CDPX()
    : ErrorObject(ErrorObject::Plain, "CDPX"),
      mHeaderSwapped(false), mMask{static_cast<int32_t>(0xFFC00000), 0x3FF000, 0xFFC, 0x3}, mShift{22, 12, 2, 0},
      mFileAccessor(nullptr), mFileSystem(nullptr), mOwnsFileAccessor(false), mFilePos(0), mMemBlockSize(0)
{
    std::memset(mHeader, 0, sizeof(mHeader));
}

CDPX::~CDPX()
{
    Close();
}

// Without the variable the result is 6144, which puts the pixel data at 2048 + 6144 = 8192. Text
// that is not a number becomes 0 through atoi, and negative values are raised to 0.
int CDPX::getDefaultUserHeaderSize()
{
    const char* value = std::getenv("VANTOLIX_DPX_USERHEADERSIZE");
    if (!value)
        return 6144;
    int size = std::atoi(value);
    return size < 0 ? 0 : size;
}

long CDPX::ElementBytes(long a, long b, long bitSize, long descriptor, long packing)
{
    long channels = 0;
    switch (descriptor)
    {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 6:
            channels = 1;
            break;
        case 50:
            channels = 3;
            break;
        case 51:
        case 52:
            channels = 4;
            break;
        default:
            return 0;
    }
    // The samples of the whole element are counted together, so rounding to 32-bit words happens
    // once and not per line.
    const long n = a * b * channels;
    switch (bitSize)
    {
        case 8:
            return (n + 3) & ~3L;
        case 16:
            return (2 * n + 3) & ~3L;
        case 32:
            return 4 * n;
        case 10:
            // Three codes share a 32-bit word, so 4 samples need 4 * ((4 + 2) / 3) = 8 bytes.
            // Packings other than 1 give 0.
            return packing == 1 ? 4 * ((n + 2) / 3) : 0;
        default:
            return 0;
    }
}

// ---- open and close -------------------------------------------------------------------------------

ErrorValue CDPX::Open(const std::string& fileName, const std::string& mode)
{
    return Open(nullptr, fileName, mode);
}

ErrorValue CDPX::Open(MemBlockFileAccessor* accessor, const std::string& fileName, const std::string& mode)
{
    logDebug("Open: fileAccessor=0x%p, fileName '%s', mode '%s'", static_cast<void*>(accessor), fileName.c_str(),
             mode.c_str());
    ErrorValue ev;
    FileSystem::AccessMode accessMode = FileSystem::ReadMode;
    // Only the first letter counts, so "rb" opens like "r". A bad mode is found before Close runs,
    // so a file that is already open stays open.
    const char first = mode.empty() ? '\0' : mode[0];
    if (first == 'r')
        accessMode = FileSystem::ReadMode;
    else if (first == 'w')
        accessMode = FileSystem::WriteMode;
    else
        ev = ErrorValue("Invalid file access mode '%s'", mode.c_str());

    // The earlier file is closed before its state is replaced; if that close fails, the new file
    // is not opened.
    if (!ev.isError())
        ev = Close();
    if (!ev.isError())
    {
        mFilePos = 0;
        mMemBlockSize = 0;
        if (accessor)
        {
            mFileName = fileName;
            mFileAccessor = accessor;
            mOwnsFileAccessor = false;
        }
        else
        {
            mFileSystem = new FileSystemUrl();
            mFileAccessor = new BufferedMemBlockFileAccessor(mFileSystem, Kivo::Memory::StandardMemAllocator());
            mOwnsFileAccessor = true;
            std::string directory = fileName;
            mFileName = splitOffFileName(directory);
            ev = mFileSystem->openUrl(directory, first == 'w', 511);
        }
        if (!ev.isError())
            ev = mFileAccessor->open(mFileName.c_str(), 0, false, accessMode, kDataFileMode);
    }
    // An accessor created above is kept after a failure; the next Open or the destructor frees it
    // through Close.
    if (ev.isError())
    {
        ev.propagate("Failed to open file '%s' in mode '%s'", fileName.c_str(), mode.c_str());
        logError("%s", ev.getMsg().c_str());
    }
    return ev;
}

ErrorValue CDPX::Close()
{
    ErrorValue ev;
    if (mFileAccessor)
    {
        ev = mFileAccessor->close();
        if (mOwnsFileAccessor)
        {
            // The accessor goes first because it was built on the file system that is deleted
            // after it.
            delete mFileAccessor;
            if (mFileSystem)
                mFileSystem->closeUrl();
            delete mFileSystem;
            mFileAccessor = nullptr;
            mFileSystem = nullptr;
            mOwnsFileAccessor = false;
        }
    }
    mFilePos = 0;
    mMemBlockSize = 0;
    mHeaderSwapped = false;
    return ev;
}

// ---- memory blocks --------------------------------------------------------------------------------

unsigned char* CDPX::getFileMemBlock(int size)
{
    if (mMemBlockSize != 0)
        throw ErrorValue("internal error: request for file mem block before last block was released");
    if (!mFileAccessor)
        throw ErrorValue("file system not assigned");
    void* block = nullptr;
    ErrorValue ev = mFileAccessor->fileGetBlock(block, static_cast<int>(mFilePos), size);
    if (ev.isError())
    {
        mMemBlockSize = 0;
        ev.propagate("failed to get file mem block");
        throw ev;
    }
    mMemBlockSize = static_cast<uint32_t>(size);
    return static_cast<unsigned char*>(block);
}

void CDPX::releaseFileMemBlock()
{
    if (mFileAccessor)
        mFileAccessor->fileReleaseBlock();
    // Blocks follow each other without gaps: after a header block of 8192 bytes the next one
    // starts at 8192. Without an outstanding block the size is 0 and the position stays.
    mFilePos += mMemBlockSize;
    mMemBlockSize = 0;
}

void CDPX::ReserveMemBlocks()
{
    if (!mFileAccessor)
        throw ErrorValue("file system not assigned");
    ErrorValue ev = mFileAccessor->reserveBuffer(static_cast<int>(get32(16)));
    if (ev.isError())
        throw ev;
}

// ---- header ---------------------------------------------------------------------------------------

void CDPX::put16(int offset, uint16_t value)
{
    std::memcpy(mHeader + offset, &value, 2);
}

void CDPX::put32(int offset, uint32_t value)
{
    std::memcpy(mHeader + offset, &value, 4);
}

void CDPX::putFloat(int offset, float value)
{
    std::memcpy(mHeader + offset, &value, 4);
}

uint32_t CDPX::get32(int offset) const
{
    uint32_t v;
    std::memcpy(&v, mHeader + offset, 4);
    return mHeaderSwapped ? swap32(v) : v;
}

void CDPX::putText(int offset, const std::string& text, size_t maxChars)
{
    const size_t n = text.size() < maxChars ? text.size() : maxChars;
    // No terminator is written. For free text the callers rely on the cleared header and pass one
    // character less than the field holds, such as 99 for the 100 bytes from 36 up to 136, so the
    // last byte stays NUL.
    std::memcpy(mHeader + offset, text.data(), n);
}

void CDPX::CheckBeforeWrite(unsigned long lines, unsigned long pixels, Kivo::ByteOrder order, Conv16to10_t)
{
    CheckBeforeWrite(lines, pixels, order);
}

void CDPX::CheckBeforeWrite(unsigned long lines, unsigned long pixels, Kivo::ByteOrder)
{
    if (lines == 0 || pixels == 0)
        throw ErrorValue("invalid image size %dx%d", static_cast<int>(lines), static_cast<int>(pixels));
}

void CDPX::InitDPXHeader(unsigned long bitDepth, unsigned long elements, unsigned long channels, unsigned long lines,
                         unsigned long pixels, unsigned long userHeaderSize)
{
    // Fields not set below keep the zeros written here, so nothing of an earlier header shows
    // through. An exception further down leaves the header partly filled, and it must not be
    // written then.
    std::memset(mHeader, 0, sizeof(mHeader));
    mHeaderSwapped = false;
    if (elements != 1 && elements != 2)
        throw ErrorValue("unsupported number of image elements: %d", static_cast<int>(elements));

    const uint32_t w = static_cast<uint32_t>(pixels);
    const uint32_t h = static_cast<uint32_t>(lines);
    const uint32_t dataOffset = 2048u + static_cast<uint32_t>(userHeaderSize);

    // file information header
    put32(0, 0x53445058u);
    put32(4, dataOffset);
    putText(8, "V1.0", 8);
    put32(20, 1);
    put32(24, 1664);
    put32(28, 384);
    put32(32, static_cast<uint32_t>(userHeaderSize));
    putText(160, mHeaderInfo.creator, 99);
    putText(260, mHeaderInfo.projectName, 199);
    put32(660, 0xFFFFFFFFu);
    {
        char stamp[64];
        std::time_t now = std::time(nullptr);
        std::tm local;
        localtime_r(&now, &local);
        const size_t n = std::strftime(stamp, sizeof(stamp), "%Y:%m:%d:%H:%M:%S+10", &local);
        putText(136, std::string(stamp, n), 23);
    }

    // element sizes, in 32-bit arithmetic as the header field
    const uint32_t wh = w * h;
    // A three-channel 10-bit pixel fills one word, while with one or four channels the codes run
    // on across pixels. For 1920 x 1080 RGB that gives 4 * 2073600 = 8294400 bytes.
    uint32_t element1 = 0;
    if (bitDepth == 10)
    {
        if (channels == 1)
            element1 = 4u * ((wh + 2u) / 3u);
        else if (channels == 3)
            element1 = 4u * wh;
        else if (channels == 4)
            element1 = 4u * ((4u * wh + 2u) / 3u);
        else
            throw ErrorValue("cannot handle %ld channel DPX images", static_cast<long>(channels));
    }
    else if (bitDepth == 16)
        element1 = 2u * static_cast<uint32_t>(channels) * wh;
    else if (bitDepth == 8)
        element1 = static_cast<uint32_t>(channels) * wh;
    else
        throw ErrorValue("bit depth %ld not yet supported", static_cast<long>(bitDepth));
    // The matte has one bit per pixel, rounded up to whole bytes over the picture: 10 pixels take
    // (10 + 7) / 8 = 2.
    const uint32_t matte = elements == 2 ? (wh + 7u) / 8u : 0u;
    put32(16, dataOffset + element1 + matte);

    // image file name: the name without its directory
    const std::string& named = mHeaderFileName.empty() ? mFileName : mHeaderFileName;
    if (named.empty())
        putText(36, "<unnamed>", 99);
    else
    {
        // The split changes its argument, hence the copy. If it yields no name and at most one
        // character is left over, that remainder serves as the name.
        std::string copy = named;
        std::string name = splitOffFileName(copy);
        if (name.empty() && copy.size() <= 1)
            name = copy;
        putText(36, name, 99);
    }

    // image information header
    put16(768, 0);
    put16(770, static_cast<uint16_t>(elements));
    put32(772, w);
    put32(776, h);

    uint8_t descriptor = 0;
    if (channels == 3)
        descriptor = 50;
    else if (channels == 4)
        descriptor = 51;
    else if (channels == 1)
        descriptor = 6;
    else
        throw ErrorValue("there is no packing for %ld channel images, use separete planes",
                         static_cast<long>(channels));
    uint8_t transfer = 0;
    uint8_t colorimetric = 0;
    switch (mHeaderInfo.type)
    {
        case CDPXHeaderInfo::DpxTypeDefault:
            // Without an explicit type, 10-bit files get the logarithmic value 3 and the other
            // depths the linear value 2.
            transfer = bitDepth == 10 ? 3 : 2;
            break;
        case CDPXHeaderInfo::DpxTypeUserDefined:
            transfer = 0;
            break;
        case CDPXHeaderInfo::DpxTypeLinear:
            transfer = 2;
            break;
        case CDPXHeaderInfo::DpxTypeLogarithmic:
            transfer = 3;
            break;
        case CDPXHeaderInfo::DpxTypePrintingDensity:
            transfer = 1;
            colorimetric = 1;
            break;
        default:
            break;
    }

    const int e1 = 780;
    put32(e1 + 0, 0);
    put32(e1 + 4, 0);
    putFloat(e1 + 8, 0.0f);
    put32(e1 + 12, static_cast<uint32_t>((1ull << bitDepth) - 1ull));
    putFloat(e1 + 16, 0.0f);
    mHeader[e1 + 20] = descriptor;
    mHeader[e1 + 21] = transfer;
    mHeader[e1 + 22] = colorimetric;
    mHeader[e1 + 23] = static_cast<uint8_t>(bitDepth);
    put16(e1 + 24, bitDepth == 10 ? 1 : 0);
    put16(e1 + 26, 0);
    put32(e1 + 28, dataOffset);
    if (elements == 2)
    {
        // The second element is a 1-bit matte that begins right behind the first element's data.
        // Its highest code is 1, which stands for 1.0.
        const int e2 = 780 + 72;
        putFloat(e2 + 8, 1.0f);
        put32(e2 + 12, 1);
        putFloat(e2 + 16, 1.0f);
        mHeader[e2 + 20] = 4;
        mHeader[e2 + 23] = 1;
        put32(e2 + 28, dataOffset + element1);
    }

    // image orientation header
    putFloat(1416, static_cast<float>(w) * 0.5f);
    putFloat(1420, static_cast<float>(h) * 0.5f);
    put32(1424, w);
    put32(1428, h);
    putText(1556, mHeaderInfo.reelName, 31);
    put32(1628, 1);
    put32(1632, 1);

    // motion-picture film header
    writeKeyCode();
    put32(1712, static_cast<uint32_t>(mHeaderInfo.posInSequence));
    put32(1716, static_cast<uint32_t>(mHeaderInfo.sequenceLength));

    // television header
    writeTimeCode();
    putText(1972, mHeaderInfo.reelName, 75);
    mHeaderSwapped = false;
}

void CDPX::writeKeyCode()
{
    char* h = reinterpret_cast<char*>(mHeader);
    const keycode& kc = mHeaderInfo.keyCode;
    const int perfsPerFrame = mHeaderInfo.keyCodeType;
    int feet = 0;
    int frames = 0;
    int perfs = 0;
    ErrorValue ev = kc.getFeetFrameInfo(perfsPerFrame, feet, frames, perfs);
    // Without a usable key code the text fields hold zero digits and the block from 1864 stays
    // NUL, so its missing tag tells the two cases apart.
    if (ev.isError())
    {
        std::memcpy(h + 1664, "00", 2);
        std::memcpy(h + 1666, "00", 2);
        std::memcpy(h + 1670, "000000", 6);
        std::memcpy(h + 1668, "00", 2);
        std::memcpy(h + 1676, "0000", 4);
        return;
    }
    intToUnterminatedAscii(h + 1664, 2, kc.getManufacturerId());
    intToUnterminatedAscii(h + 1666, 2, kc.getFilmType());
    intToUnterminatedAscii(h + 1670, 6, kc.getPrefix());
    // Counter and offset are the default form. With four perforations per frame, frame 5 is
    // written as 5 in the frames format and as 20 in the perforation format. A value too long for
    // its field turns the field into NUL bytes.
    int offset = kc.getOffset();
    int count = kc.getCounter();
    if (mHeaderInfo.keyCodeFormat == ImageMetaData::KeycodeFormatFrames)
    {
        offset = frames;
        count = feet;
    }
    else if (mHeaderInfo.keyCodeFormat == ImageMetaData::KeycodeFormatFramesAsPerfs)
    {
        offset = static_cast<int>(static_cast<long long>(perfsPerFrame) * frames);
        count = feet;
    }
    intToUnterminatedAscii(h + 1668, 2, offset);
    intToUnterminatedAscii(h + 1676, 4, count);

    // The fields above hold one form only, so this tagged block keeps counter and offset next to
    // feet, frames and perforations, whatever format was chosen.
    std::memcpy(h + 1864, "KIVO", 4);
    std::memcpy(h + 1868, "01", 2);
    intToUnterminatedAscii(h + 1870, 4, kc.getCounter());
    intToUnterminatedAscii(h + 1874, 2, kc.getOffset());
    intToUnterminatedAscii(h + 1876, 4, feet);
    intToUnterminatedAscii(h + 1880, 2, frames);
    intToUnterminatedAscii(h + 1882, 1, perfs);
    intToUnterminatedAscii(h + 1883, 1, perfsPerFrame);
    intToUnterminatedAscii(h + 1884, 1, static_cast<int>(mHeaderInfo.keyCodeStatus));
}

void CDPX::writeTimeCode()
{
    const TimeCode& tc = mHeaderInfo.timeCode;
    if (tc.getFrameRate() == TimeCode::FR_NONE)
    {
        put32(1920, mHeaderInfo.timeCodeBCD);
        put32(1924, mHeaderInfo.userBits);
        putFloat(1940, mHeaderInfo.frameRate);
        return;
    }
    const float rate = tc.getFrameRateAsFloat();
    putFloat(1940, rate);
    // the user bits travel with the time code as well
    put32(1924, mHeaderInfo.userBits);
    bool okH = false, okM = false, okS = false, okF = false;
    const long hh = intToBCD(tc.getHours(), &okH);
    const long mm = intToBCD(tc.getMinutes(), &okM);
    const long ss = intToBCD(tc.getSeconds(), &okS);
    const long ff = intToBCD(tc.getFrames(), &okF);
    // intToBCD accepts up to 99, even for seconds, so isValid is asked as well. The field holds 0
    // when the exception leaves.
    if (!(okH && okM && okS && okF) || !tc.isValid())
    {
        put32(1920, 0);
        throw ErrorValue("Invalid time code %s %ld fps in header information", tc.asText().c_str(),
                         static_cast<long>(rate));
    }
    // Each part takes one byte, so 12:34:56:07 becomes 0x12345607.
    put32(1920, static_cast<uint32_t>((hh << 24) | (mm << 16) | (ss << 8) | ff));
}

void CDPX::SwapDPXHeader()
{
    for (const NumericField& f : headerNumericFields())
    {
        unsigned char* p = mHeader + f.offset;
        if (f.size == 2)
            std::swap(p[0], p[1]);
        else
        {
            std::swap(p[0], p[3]);
            std::swap(p[1], p[2]);
        }
    }
    mHeaderSwapped = !mHeaderSwapped;
}

void CDPX::WriteDPXHeader(Kivo::ByteOrder order)
{
    if (!mFileAccessor)
        throw ErrorValue("file system not assigned");
    if (mHeaderSwapped)
        throw ErrorValue("internal error: header must not be swapped here.");
    const uint32_t userSize = get32(32);
    // The magic number is swapped with the rest, which is how a reader recognizes the file's byte
    // order. The header stays swapped afterwards, so InitDPXHeader has to run again before another
    // header is written.
    if (order != msMachineByteOrder)
        SwapDPXHeader();
    // One block covers header and user header, so when it starts at position 0 the next block
    // begins exactly at the data offset stored in the header.
    unsigned char* block = getFileMemBlock(static_cast<int>(2048u + userSize));
    std::memcpy(block, mHeader, 2048);
    std::memset(block + 2048, 0, userSize);
    releaseFileMemBlock();
}

// ---- free helpers ---------------------------------------------------------------------------------

long intToBCD(long value, bool* ok)
{
    if (value >= 0 && value <= 99)
    {
        if (ok)
            *ok = true;
        // 59 becomes 5 * 16 + 9 = 89, which is 0x59.
        return (value / 10) * 16 + value % 10;
    }
    if (ok)
        *ok = false;
    return 0;
}

// The width must not exceed 31, since text holds 32 characters including the terminator; the key
// code fields use at most 6.
bool intToUnterminatedAscii(char* destination, int width, int value)
{
    if (!destination || width <= 0)
        return false;
    char text[32];
    const int n = std::snprintf(text, sizeof(text), "%0*d", width, value);
    // snprintf returns the length it needed, so 12345 in four digits gives 5 and is refused, while
    // 37 becomes "0037". Negative values are tested separately because -5 would fit two
    // characters.
    if (value < 0 || n != width)
    {
        std::memset(destination, 0, static_cast<size_t>(width));
        return false;
    }
    std::memcpy(destination, text, static_cast<size_t>(width));
    return true;
}
