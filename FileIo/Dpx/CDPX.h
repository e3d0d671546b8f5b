/*
 * Declares the DPX writer, an object that holds one file, one header image and at most one
 * outstanding memory block. After Open, the data given to setHeaderInfo enters the header when
 * InitDPXHeader runs, and the file is then filled through pairs of getFileMemBlock and
 * releaseFileMemBlock, with mFilePos moving forward at each release. These steps share their state
 * through the members, which include no lock, so one object serves one thread at a time. It can be
 * used for another file, since Open closes the earlier one first.
 */
#ifndef FILEIO_DPX_CDPX_H
#define FILEIO_DPX_CDPX_H

#include <cstdint>
#include <string>

#include "FileIo/Dpx/CDPXHeaderInfo.h"
#include "foundation/ByteOrder.h"
#include "foundation/ErrorObject.h"
#include "foundation/ErrorValue.h"

class MemBlockFileAccessor;
class FileSystemUrl;

// Writes one DPX file (header format V1.0, one frame, 10 or 16 bits per sample) through a memory-block
// file accessor: the whole file is reserved first, then filled one block at a time in file order.
class CDPX : public ErrorObject
{
public:
    // How a 16-bit sample becomes a 10-bit code.
    enum Conv16to10_t : int
    {
        CONV16TO10_NONE = 100,  // the low 10 bits
        CONV16TO10_SHIFT6 = 102 // the top 10 bits
    };
    // Matte conversion of the 2-bit matte writer; both values give the same result.
    enum ConvM4_t : int
    {
        CONVM4_TOPBITS = 0,
        CONVM4_TOPBITS_ALT = 1
    };

    CDPX();
    ~CDPX() override;

    // A null accessor opens the file by path with an accessor of its own.
    ErrorValue Open(MemBlockFileAccessor* accessor, const std::string& fileName, const std::string& mode);
    ErrorValue Open(const std::string& fileName, const std::string& mode);
    // Deletes an own accessor and its file system. A borrowed one is closed but stays assigned,
    // and the destructor closes it once more, so it has to outlive this object.
    ErrorValue Close();
    // The info is copied and reaches the header at the next InitDPXHeader; a header already built
    // does not change.
    void setHeaderInfo(const CDPXHeaderInfo& info) { mHeaderInfo = info; }
    // The name the header's image file name comes from when the file is written under another
    // (temporary) name; empty: the opened name.
    void setHeaderFileName(const std::string& name) { mHeaderFileName = name; }
    const CDPXHeaderInfo& getHeaderInfo() const { return mHeaderInfo; }

    // Reads the environment at each call, unlike msDefaultUserHeaderSize.
    static int getDefaultUserHeaderSize();
    // Bytes of one image element of a times b pixels. The result is 0 for an unsupported
    // combination, so a caller has to test for that before using the size.
    static long ElementBytes(long a, long b, long bitSize, long descriptor, long packing);

    // -- write entry points: each writes a complete file body, header first
    ErrorValue WriteDPX10FromU16(unsigned short** plane, unsigned long lines, unsigned long pixels,
                                 Kivo::ByteOrder order, Conv16to10_t conv, unsigned short* lut);
    ErrorValue WriteDPX10FromSepRGB16(unsigned short** r, unsigned short** g, unsigned short** b, unsigned long lines,
                                      unsigned long pixels, Kivo::ByteOrder order, Conv16to10_t conv,
                                      unsigned short* lutR, unsigned short* lutG, unsigned short* lutB);
    ErrorValue WriteDPX10FromSepRGBA16(unsigned short** r, unsigned short** g, unsigned short** b, unsigned short** a,
                                       unsigned long lines, unsigned long pixels, Kivo::ByteOrder order,
                                       Conv16to10_t conv, unsigned short* lutR, unsigned short* lutG,
                                       unsigned short* lutB, unsigned short* lutA);
    ErrorValue WriteDPX10MaskE1FromSepRGBA16(unsigned short** r, unsigned short** g, unsigned short** b,
                                             unsigned short** a, unsigned long lines, unsigned long pixels,
                                             Kivo::ByteOrder order, Conv16to10_t conv, unsigned short* lutR,
                                             unsigned short* lutG, unsigned short* lutB, unsigned short* lutA);
    ErrorValue WriteDPX10Mask4FromSepRGBA16(unsigned short** r, unsigned short** g, unsigned short** b,
                                            unsigned short** a, unsigned long lines, unsigned long pixels,
                                            Kivo::ByteOrder order, Conv16to10_t conv, unsigned short* lutR,
                                            unsigned short* lutG, unsigned short* lutB, unsigned short* lutA,
                                            ConvM4_t convM4);
    ErrorValue WriteDPX16FromU16(unsigned short** plane, unsigned long lines, unsigned long pixels,
                                 Kivo::ByteOrder order, unsigned short* lut);
    ErrorValue WriteDPX16FromSepRGB16(unsigned short** r, unsigned short** g, unsigned short** b, unsigned long lines,
                                      unsigned long pixels, Kivo::ByteOrder order, unsigned short* lutR,
                                      unsigned short* lutG, unsigned short* lutB);
    ErrorValue WriteDPX16FromSepRGBA16(unsigned short** r, unsigned short** g, unsigned short** b, unsigned short** a,
                                       unsigned long lines, unsigned long pixels, Kivo::ByteOrder order,
                                       unsigned short* lutR, unsigned short* lutG, unsigned short* lutB,
                                       unsigned short* lutA);
    ErrorValue WriteDPX16MaskE1FromSepRGBA16(unsigned short** r, unsigned short** g, unsigned short** b,
                                             unsigned short** a, unsigned long lines, unsigned long pixels,
                                             Kivo::ByteOrder order, unsigned short* lutR, unsigned short* lutG,
                                             unsigned short* lutB, unsigned short* lutA);

    // -- inner steps; they throw ErrorValue
    void CheckBeforeWrite(unsigned long lines, unsigned long pixels, Kivo::ByteOrder order, Conv16to10_t conv);
    // Refuses a picture with zero lines or pixels; the byte order is not checked, and the overload
    // above ignores its conversion too.
    void CheckBeforeWrite(unsigned long lines, unsigned long pixels, Kivo::ByteOrder order);
    // Comes before ReserveMemBlocks and WriteDPXHeader, which both read sizes from the header. Two
    // elements mean picture data followed by a 1-bit matte.
    void InitDPXHeader(unsigned long bitDepth, unsigned long elements, unsigned long channels, unsigned long lines,
                       unsigned long pixels, unsigned long userHeaderSize);
    // Toggles between machine order and the other order; calling it twice restores the header.
    void SwapDPXHeader();
    // Takes the header in machine order and throws if it is already swapped. The user header
    // behind it is filled with zeros.
    void WriteDPXHeader(Kivo::ByteOrder order);
    void ReserveMemBlocks();
    // The block starts at filePos() and must be given back with releaseFileMemBlock before the
    // next request, which otherwise throws. A failed request leaves no block outstanding.
    unsigned char* getFileMemBlock(int size);
    void releaseFileMemBlock();

    void WritePackedDPX10BitDataFromSingleChannelU16(unsigned short** plane, unsigned long lines, unsigned long pixels,
                                                     Kivo::ByteOrder order, Conv16to10_t conv, unsigned short* lut);
    void WritePackedDPX10BitDataFromSepRGB16(unsigned short** r, unsigned short** g, unsigned short** b,
                                             unsigned long lines, unsigned long pixels, Kivo::ByteOrder order,
                                             Conv16to10_t conv, unsigned short* lutR, unsigned short* lutG,
                                             unsigned short* lutB);
    void WritePackedDPX10BitDataFromSepRGBA16(unsigned short** r, unsigned short** g, unsigned short** b,
                                              unsigned short** a, unsigned long lines, unsigned long pixels,
                                              Kivo::ByteOrder order, Conv16to10_t conv, unsigned short* lutR,
                                              unsigned short* lutG, unsigned short* lutB, unsigned short* lutA);
    void WritePackedDPX10BitDataWith4BitMaskFromSepRGBA16(unsigned short** r, unsigned short** g, unsigned short** b,
                                                          unsigned short** a, unsigned long lines, unsigned long pixels,
                                                          Kivo::ByteOrder order, Conv16to10_t conv,
                                                          unsigned short* lutR, unsigned short* lutG,
                                                          unsigned short* lutB, unsigned short* lutA, ConvM4_t convM4);
    void WriteDPX1BitMaskElementFromU16(unsigned short** a, unsigned long lines, unsigned long pixels,
                                        Kivo::ByteOrder order, unsigned short* lutA);
    void WritePackedDPX16BitDataFromSingleChannelU16(unsigned short** plane, unsigned long lines, unsigned long pixels,
                                                     Kivo::ByteOrder order, unsigned short* lut);
    void WritePackedDPX16BitDataFromSepRGB16(unsigned short** r, unsigned short** g, unsigned short** b,
                                             unsigned long lines, unsigned long pixels, Kivo::ByteOrder order,
                                             unsigned short* lutR, unsigned short* lutG, unsigned short* lutB);
    void WritePackedDPX16BitDataFromSepRGBA16(unsigned short** r, unsigned short** g, unsigned short** b,
                                              unsigned short** a, unsigned long lines, unsigned long pixels,
                                              Kivo::ByteOrder order, unsigned short* lutR, unsigned short* lutG,
                                              unsigned short* lutB, unsigned short* lutA);

    // Byte order of this machine, fixed at compile time.
    static constexpr Kivo::ByteOrder msMachineByteOrder =
        (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__) ? Kivo::ByteOrderIntel : Kivo::ByteOrderSGI;
    // User header size of every written file, from VANTOLIX_DPX_USERHEADERSIZE at start-up.
    static const int msDefaultUserHeaderSize;

    // Inspection for tests and tools.
    const unsigned char* header() const { return mHeader; }
    // Close resets this flag without touching the header bytes, so ask for it before Close when
    // the byte order of header() matters.
    bool headerSwapped() const { return mHeaderSwapped; }
    // The name as given for a borrowed accessor, the name without its directory for an own one.
    const std::string& fileName() const { return mFileName; }
    // Null before the first Open and after an own accessor is closed; a borrowed one is still
    // returned after Close.
    MemBlockFileAccessor* fileAccessor() const { return mFileAccessor; }
    // Start of the next block; it stays put while a block is outstanding.
    uint32_t filePos() const { return mFilePos; }

private:
    // Copying is off because both copies would delete the same own accessor and file system.
    CDPX(const CDPX&) = delete;
    CDPX& operator=(const CDPX&) = delete;

    // The put functions store machine byte order and do not look at mHeaderSwapped, so they belong
    // before SwapDPXHeader. The caller keeps offset plus size within the 2048 bytes.
    void put16(int offset, uint16_t value);
    void put32(int offset, uint32_t value);
    void putFloat(int offset, float value);
    void putText(int offset, const std::string& text, size_t maxChars);
    // Gives the value in machine order even after a swap.
    uint32_t get32(int offset) const;
    // Expects a cleared header, because without a usable key code it leaves the bytes from 1864
    // untouched.
    void writeKeyCode();
    // Throws when a time code with a frame rate is invalid; without a frame rate the ready BCD
    // word goes through unchecked.
    void writeTimeCode();
    ErrorValue finishWrite(const ErrorValue& ev);

    unsigned char mHeader[2048];
    bool mHeaderSwapped;
    CDPXHeaderInfo mHeaderInfo;
    // Bit fields of a word of three 10-bit codes, highest first; the last entry is the two bits
    // left over. mShift holds the matching shifts.
    int64_t mMask[4];
    int64_t mShift[4];
    std::string mFileName;
    // Wins over mFileName for the name in the header only; the file itself is opened under
    // mFileName.
    std::string mHeaderFileName;
    // Owned only while mOwnsFileAccessor is true.
    MemBlockFileAccessor* mFileAccessor;
    FileSystemUrl* mFileSystem;
    bool mOwnsFileAccessor;
    // Grows by mMemBlockSize at each release and goes back to 0 in Open and Close.
    uint32_t mFilePos;
    // Size of the outstanding block; 0 means none, which is what getFileMemBlock tests.
    uint32_t mMemBlockSize;
};

// Two BCD digits of 0..99; ok false and 0 otherwise.
long intToBCD(long value, bool* ok);
// width decimal digits, zero-padded, no terminator; width NUL bytes and false when it does not fit.
bool intToUnterminatedAscii(char* destination, int width, int value);

#endif
