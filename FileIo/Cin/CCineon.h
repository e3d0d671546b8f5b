/*
 * Lays out the Cineon header as byte offsets and declares the class that writes and reads such
 * files. The header is held as raw bytes and addressed through the offset tables instead of a
 * struct, so compiler padding and alignment cannot move a field. The write and read entry points
 * take only samples, sizes and conversion settings, so the file must first be chosen with Open.
 * The steps pass no context to each other in their signatures; they share the header, its
 * byte-order flags, the masks and shifts, and the file position through the object.
 */
#ifndef FILEIO_CIN_CCINEON_H
#define FILEIO_CIN_CCINEON_H

#include <cstdint>
#include <string>

#include "foundation/ByteOrder.h"
#include "foundation/ErrorObject.h"
#include "foundation/ErrorValue.h"

class FileSystem;
class MemBlockFileAccessor;

// Constants of the Cineon 4.5 layout.
namespace iocineon
{
const uint32_t MAGIC = 0x802A5FD7;
// MAGIC with its four bytes reversed: 80 2A 5F D7 becomes D7 5F 2A 80. Finding this value where
// MAGIC is expected means the header's numbers are in the opposite byte order.
const uint32_t MAGIC_SWAPPED = 0xD75F2A80;
// Must stay the sum of the two sizes below, 1024 + 1024, because it also sizes the header buffer
// in CCineon.
const uint32_t HEADER_SIZE = 2048;
const uint32_t GENERIC_HEADER_SIZE = 1024;
const uint32_t INDUSTRY_HEADER_SIZE = 1024;
// Eight descriptors of 28 bytes take 224 bytes; starting at OFS_CHANNEL0 (196) they end at 420,
// exactly OFS_WHITE_POINT. A larger limit would run descriptors into the fields that follow.
const unsigned MAX_CHANNELS = 8;
const unsigned CHANNEL_DESCRIPTOR_SIZE = 28;

const uint8_t UNDEF_U8 = 0xFF;
const uint32_t UNDEF_U32 = 0xFFFFFFFF;
// Positive infinity; recognised by its bit pattern, never by comparison.
const uint32_t UNDEF_R32_BITS = 0x7F800000;
// A const at namespace scope is private to each source file by default; extern makes all users
// share one definition.
extern const float UNDEF_R32;

// File offsets of the header fields the code touches by name.
enum Offset : unsigned
{
    OFS_MAGIC = 0,
    OFS_IMAGE_OFFSET = 4,
    OFS_GENERIC_SIZE = 8,
    OFS_INDUSTRY_SIZE = 12,
    OFS_USER_SIZE = 16,
    OFS_FILE_SIZE = 20,
    OFS_VERSION = 24,
    OFS_FILE_NAME = 32,
    OFS_CREATE_DATE = 132,
    OFS_CREATE_TIME = 144,
    OFS_ORIENTATION = 192,
    // A single byte, so it reads the same in either byte order and can be handed to
    // swapHeaderFields before the header is in machine order.
    OFS_CHANNELS = 193,
    // Start of the first descriptor; descriptor n begins at 196 + n * 28. The line count of
    // channel 2 is therefore at 196 + 56 + DSC_LINES = 260.
    OFS_CHANNEL0 = 196,
    OFS_WHITE_POINT = 420,
    OFS_LABEL = 452,
    OFS_INTERLEAVE = 680,
    OFS_PACKING = 681,
    OFS_DATA_SIGNED = 682,
    OFS_IMAGE_SENSE = 683,
    OFS_EOL_PADDING = 684,
    OFS_EOC_PADDING = 688,
    OFS_X_OFFSET = 712,
    OFS_Y_OFFSET = 716,
    OFS_ORIG_FILE_NAME = 720,
    OFS_ORIG_DATE = 820,
    OFS_ORIG_TIME = 832,
    OFS_INPUT_DEVICE = 844,
    OFS_DEVICE_MODEL = 908,
    OFS_DEVICE_SERIAL = 940,
    OFS_X_PITCH = 972,
    OFS_Y_PITCH = 976,
    OFS_GAMMA = 980,
    // First field of the industry header, so it equals GENERIC_HEADER_SIZE.
    OFS_FILM_MFG = 1024,
    OFS_KEY_PREFIX = 1028,
    OFS_KEY_COUNT = 1032,
    OFS_FORMAT = 1036,
    OFS_FRAME_POSITION = 1068,
    OFS_FRAME_RATE = 1072,
    OFS_FRAME_ID = 1076,
    OFS_SLATE = 1108
};

// Field offsets inside a channel descriptor.
enum DescriptorOffset : unsigned
{
    // Relative to the descriptor's start, not to the file. The last field begins at 24 and fills
    // four bytes, which gives CHANNEL_DESCRIPTOR_SIZE.
    DSC_METRIC = 0,
    DSC_CODE = 1,
    DSC_BITS = 2,
    DSC_PIXELS_PER_LINE = 4,
    DSC_LINES = 8,
    DSC_MIN_DATA = 12,
    DSC_MIN_QUANTITY = 16,
    DSC_MAX_DATA = 20,
    DSC_MAX_QUANTITY = 24
};

// Reverses the four bytes of every numeric field of a 2048-byte header; the channel count
// (at most 8) decides how many channel descriptors are covered.
void swapHeaderFields(unsigned char* header, unsigned channels);
} // namespace iocineon

// Writes Cineon files through a memory-block file accessor and reads three-channel files back
// into 16-bit planes. Public entry points return an ErrorValue; inner steps throw one.
class CCineon : public ErrorObject
{
public:
    enum Conv16to10_t
    {
        CONV16TO10_NONE = 100,
        // Dropping six low bits takes a 16-bit sample to ten bits: 65535 >> 6 = 1023.
        CONV16TO10_SHIFT6 = 102
    };

    static const Kivo::ByteOrder msMachineByteOrder;

    CCineon();
    ~CCineon() override;

    ErrorValue Open(MemBlockFileAccessor* accessor, const std::string& fileName, const std::string& mode);
    // Takes a path in place of an accessor, so the object has to obtain one itself;
    // mOwnsFileAccessor tells the two cases apart.
    ErrorValue Open(const std::string& path, const std::string& mode);
    ErrorValue Close();

    // -- write entry points ---------------------------------------------------------------
    ErrorValue WriteCineonFromSepRGB16(unsigned short** red, unsigned short** green, unsigned short** blue,
                                       unsigned long lines, unsigned long pixelsPerLine, Kivo::ByteOrder order,
                                       Conv16to10_t mode, unsigned short* lutR, unsigned short* lutG,
                                       unsigned short* lutB);
    ErrorValue WriteCineonFromSepRGBA16(unsigned short** red, unsigned short** green, unsigned short** blue,
                                        unsigned short** alpha, unsigned long lines, unsigned long pixelsPerLine,
                                        Kivo::ByteOrder order, Conv16to10_t mode, unsigned short* lutR,
                                        unsigned short* lutG, unsigned short* lutB, unsigned short* lutA);
    ErrorValue WriteCineonFromSingleChannelU16(unsigned short** plane, unsigned long lines, unsigned long pixelsPerLine,
                                               Kivo::ByteOrder order, Conv16to10_t mode, unsigned short* lut);
    ErrorValue WriteCineonFromLinearRGBA16Mem(const unsigned short* samples, long extraSamples, unsigned long lines,
                                              unsigned long pixelsPerLine, Kivo::ByteOrder order);
    ErrorValue WriteCineonFromLinearMem(const uint32_t* words, unsigned long lines, unsigned long pixelsPerLine,
                                        Kivo::ByteOrder order);

    // -- read entry point -----------------------------------------------------------------
    ErrorValue ReadCineonToSepRGB16(unsigned short** red, unsigned short** green, unsigned short** blue,
                                    unsigned long lines, unsigned long pixelsPerLine, Conv16to10_t mode,
                                    unsigned short* lutR, unsigned short* lutG, unsigned short* lutB);

    // -- steps (throw ErrorValue) --------------------------------------------------------------
    void CheckBeforeWrite(unsigned long lines, unsigned long pixelsPerLine, Kivo::ByteOrder order, Conv16to10_t mode);
    // For the linear-memory writers, whose signatures carry no conversion mode to check.
    void CheckBeforeWrite(unsigned long lines, unsigned long pixelsPerLine, Kivo::ByteOrder order);
    void InitCineonHeader(unsigned long channels, unsigned long lines, unsigned long pixelsPerLine,
                          unsigned long userAreaLength, const char* name);
    void SwapCineonHeader();
    void ReadCineonHeader();
    void WriteCineonHeader();
    void SetMasksFromCineonHeader();
    void ReserveMemBlocks();
    uint32_t* getFileMemBlock(int size);
    // Takes no pointer, so the caller cannot say which block is meant; keep each call paired with
    // the getFileMemBlock before it.
    uint32_t releaseFileMemBlock();

    // -- inspection ---------------------------------------------------------------------------
    const unsigned char* header() const { return mHeader; }
    // Describes the bytes that header() exposes. Read numbers through headerU32 instead of casting
    // those bytes, since their order can differ from the machine's.
    bool headerSwapped() const { return mHeaderSwapped; }
    bool headerRead() const { return mHeaderRead; }
    bool swapData() const { return mSwapData; }
    // c must be 0, 1 or 2, here and in shift(), as both arrays hold three entries.
    uint32_t mask(int c) const { return mMask[c]; }
    int shift(int c) const { return mShift[c]; }
    uint32_t filePos() const { return mFilePos; }
    uint32_t memBlockSize() const { return mMemBlockSize; }
    // Refers to the member itself, so copy the string if it must outlive this object or a change
    // of file.
    const std::string& fileName() const { return mFileName; }
    MemBlockFileAccessor* fileAccessor() const { return mFileAccessor; }
    FileSystem* fileSystem() const { return mFileSystem; }
    // A header number in machine order, whatever the header's current byte order.
    uint32_t headerU32(unsigned offset) const;

private:
    // Copying would leave two objects holding the same accessor pointer and the same ownership
    // flag.
    CCineon(const CCineon&) = delete;
    CCineon& operator=(const CCineon&) = delete;

    // The data steps mirror the parameters of their public entry points but return nothing, so a
    // failure can leave them only as a thrown ErrorValue.
    void WriteCineonDataFromSepRGB16(unsigned short** red, unsigned short** green, unsigned short** blue,
                                     unsigned long lines, unsigned long pixelsPerLine, Kivo::ByteOrder order,
                                     Conv16to10_t mode, unsigned short* lutR, unsigned short* lutG,
                                     unsigned short* lutB);
    void WriteCineonDataFromSepRGBA16(unsigned short** red, unsigned short** green, unsigned short** blue,
                                      unsigned short** alpha, unsigned long lines, unsigned long pixelsPerLine,
                                      Kivo::ByteOrder order, Conv16to10_t mode, unsigned short* lutR,
                                      unsigned short* lutG, unsigned short* lutB, unsigned short* lutA);
    void WriteCineonDataFromSingleChannelU16(unsigned short** plane, unsigned long lines, unsigned long pixelsPerLine,
                                             Kivo::ByteOrder order, Conv16to10_t mode, unsigned short* lut);
    void WriteCineonDataFromLinearRGBA16Mem(const unsigned short* samples, long extraSamples, unsigned long lines,
                                            unsigned long pixelsPerLine, Kivo::ByteOrder order);
    void WriteCineonDataFromLinearMem(const uint32_t* words, unsigned long lines, unsigned long pixelsPerLine,
                                      Kivo::ByteOrder order);
    void ReadCineonDataToSepRGB16(unsigned short** red, unsigned short** green, unsigned short** blue,
                                  unsigned long lines, unsigned long pixelsPerLine, Conv16to10_t mode,
                                  unsigned short* lutR, unsigned short* lutG, unsigned short* lutB);

    // Receives just the values shared by the write entry points. It gets no samples, mode or
    // tables, so the pixel data has to go through the matching data step.
    ErrorValue writeEntry(unsigned long channels, unsigned long lines, unsigned long pixelsPerLine,
                          Kivo::ByteOrder order);

    unsigned char mHeader[iocineon::HEADER_SIZE];
    bool mHeaderSwapped;
    bool mHeaderRead;
    // Separate from mHeaderSwapped: one concerns the sample data, the other the header bytes.
    bool mSwapData;
    // One entry per colour channel of a three-channel file; there is no slot for alpha.
    uint32_t mMask[3];
    int mShift[3];
    std::string mFileName;
    MemBlockFileAccessor* mFileAccessor;
    FileSystem* mFileSystem;
    // Decides who disposes of mFileAccessor; keep it in step whenever that pointer changes, or an
    // accessor passed in by a caller could be treated as our own.
    bool mOwnsFileAccessor;
    // Being 32 bits wide, it can express positions only up to 4294967295.
    uint32_t mFilePos;
    uint32_t mMemBlockSize;
    // A write entry point failed since the last Open: an accessor of our own must not store the file.
    bool mWriteFailed;
};

#endif
