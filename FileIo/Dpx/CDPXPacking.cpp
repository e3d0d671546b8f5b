// Write entry points of CDPX and the packing routines that append the image data.
#include "FileIo/Dpx/CDPX.h"

#include <cstring>
#include <new>
#include <vector>

#include "FileIo/Dpx/Dpx10BitPackRows.h"
#include "foundation/FileSystem/MemBlockFileAccessor.h"


namespace
{
// A null table means identity. Otherwise the sample itself is the index, so the table needs an
// entry for each value the plane can hold, 65536 for full-range 16-bit input.
inline unsigned short applyLut(const unsigned short* lut, unsigned short v)
{
    return lut ? lut[v] : v;
}

// CONV16TO10_NONE keeps the low ten bits, so 0x0400 becomes 0. Any other mode drops the low six,
// so 0xFFFF becomes 1023 and 0x8000 becomes 512. Because unknown modes would also take the shift,
// the 10-bit packing routines call validConv() first. The result is at most 1023, which word10()
// depends on.
inline uint32_t code10(unsigned short v, CDPX::Conv16to10_t conv)
{
    return conv == CDPX::CONV16TO10_NONE ? (v & 0x3FFu) : (static_cast<uint32_t>(v) >> 6);
}

// Places three codes from the top of the word down and leaves bits 0 and 1 zero: codes 1, 2 and 3
// give 0x0040200C. Nothing is masked here, so a c1 or c2 above 1023 would spill into the field
// above it.
inline uint32_t word10(uint32_t c0, uint32_t c1, uint32_t c2)
{
    return (c0 << 22) | (c1 << 12) | (c2 << 2);
}

// The word is built in machine order and reversed only when the file order differs: 0x0040200C is
// then stored as 0x0C204000. memcpy lets dst have any alignment.
inline void storeWord(unsigned char* dst, uint32_t word, bool swap)
{
    if (swap)
        word = __builtin_bswap32(word);
    std::memcpy(dst, &word, 4);
}

// Two-byte counterpart of storeWord(): 0x1234 is stored as 0x3412 when swap is set.
inline void storeSample(unsigned char* dst, unsigned short v, bool swap)
{
    if (swap)
        v = __builtin_bswap16(v);
    std::memcpy(dst, &v, 2);
}

inline bool validConv(CDPX::Conv16to10_t conv)
{
    return conv == CDPX::CONV16TO10_NONE || conv == CDPX::CONV16TO10_SHIFT6;
}

// A sample counts as set only when both top bits are 1, that is from 0xC000 (49152) upwards;
// 0xBFFF and 0x8000 count as clear.
inline bool matteSet(unsigned short v)
{
    return (v & 0xC000) == 0xC000;
}

// True when some but not all of the tables are given. Callers throw on it, because the channels
// must either all go through a table or all go without; the 10-bit RGB routine looks at lutR alone
// to decide for all three.
bool partial(const unsigned short* a, const unsigned short* b, const unsigned short* c)
{
    const int given = (a ? 1 : 0) + (b ? 1 : 0) + (c ? 1 : 0);
    return given != 0 && given != 3;
}

bool partial(const unsigned short* a, const unsigned short* b, const unsigned short* c, const unsigned short* d)
{
    const int given = (a ? 1 : 0) + (b ? 1 : 0) + (c ? 1 : 0) + (d ? 1 : 0);
    return given != 0 && given != 4;
}
} // namespace

// ---- write entry points ---------------------------------------------------------------------------

ErrorValue CDPX::finishWrite(const ErrorValue& ev)
{
    // The message is passed as an argument to "%s" so that a percent sign in it is not read as a
    // format specifier. A value that is no error is returned without being logged.
    if (ev.isError())
        logError("%s", ev.getMsg().c_str());
    return ev;
}

// The write entry points share this order of steps: checks first, then header setup and memory
// blocks, then the header, and the packing routine last because it appends to what is already
// there. The packing routines report failure by throwing ErrorValue, which the catch block logs
// and turns into the return value; exceptions of other types go on to the caller.
ErrorValue CDPX::WriteDPX10FromU16(unsigned short** plane, unsigned long lines, unsigned long pixels,
                                   Kivo::ByteOrder order, Conv16to10_t conv, unsigned short* lut)
{
    try
    {
        CheckBeforeWrite(lines, pixels, order, conv);
        // 10 bits per sample, one image element, one channel. The other entry points vary these
        // three numbers to match the layout their packing routine produces.
        InitDPXHeader(10, 1, 1, lines, pixels, msDefaultUserHeaderSize);
        ReserveMemBlocks();
        WriteDPXHeader(order);
        WritePackedDPX10BitDataFromSingleChannelU16(plane, lines, pixels, order, conv, lut);
    }
    catch (const ErrorValue& e)
    {
        return finishWrite(e);
    }
    return ErrorValue();
}

// CheckBeforeWrite() is not given the tables, so a partial set of them is only detected in the
// packing routine, after WriteDPXHeader() has run.
ErrorValue CDPX::WriteDPX10FromSepRGB16(unsigned short** r, unsigned short** g, unsigned short** b, unsigned long lines,
                                        unsigned long pixels, Kivo::ByteOrder order, Conv16to10_t conv,
                                        unsigned short* lutR, unsigned short* lutG, unsigned short* lutB)
{
    try
    {
        CheckBeforeWrite(lines, pixels, order, conv);
        InitDPXHeader(10, 1, 3, lines, pixels, msDefaultUserHeaderSize);
        ReserveMemBlocks();
        WriteDPXHeader(order);
        WritePackedDPX10BitDataFromSepRGB16(r, g, b, lines, pixels, order, conv, lutR, lutG, lutB);
    }
    catch (const ErrorValue& e)
    {
        return finishWrite(e);
    }
    return ErrorValue();
}

ErrorValue CDPX::WriteDPX10FromSepRGBA16(unsigned short** r, unsigned short** g, unsigned short** b, unsigned short** a,
                                         unsigned long lines, unsigned long pixels, Kivo::ByteOrder order,
                                         Conv16to10_t conv, unsigned short* lutR, unsigned short* lutG,
                                         unsigned short* lutB, unsigned short* lutA)
{
    try
    {
        CheckBeforeWrite(lines, pixels, order, conv);
        InitDPXHeader(10, 1, 4, lines, pixels, msDefaultUserHeaderSize);
        ReserveMemBlocks();
        WriteDPXHeader(order);
        WritePackedDPX10BitDataFromSepRGBA16(r, g, b, a, lines, pixels, order, conv, lutR, lutG, lutB, lutA);
    }
    catch (const ErrorValue& e)
    {
        return finishWrite(e);
    }
    return ErrorValue();
}

// Alpha goes into an image element of its own with one bit per pixel, not into a fourth channel as
// in WriteDPX10FromSepRGBA16().
ErrorValue CDPX::WriteDPX10MaskE1FromSepRGBA16(unsigned short** r, unsigned short** g, unsigned short** b,
                                               unsigned short** a, unsigned long lines, unsigned long pixels,
                                               Kivo::ByteOrder order, Conv16to10_t conv, unsigned short* lutR,
                                               unsigned short* lutG, unsigned short* lutB, unsigned short* lutA)
{
    try
    {
        CheckBeforeWrite(lines, pixels, order, conv);
        // Two elements: three-channel colour first, then the mask. The two packing calls below
        // append one after the other, so exchanging them would exchange the elements' data.
        InitDPXHeader(10, 2, 3, lines, pixels, msDefaultUserHeaderSize);
        ReserveMemBlocks();
        WriteDPXHeader(order);
        WritePackedDPX10BitDataFromSepRGB16(r, g, b, lines, pixels, order, conv, lutR, lutG, lutB);
        WriteDPX1BitMaskElementFromU16(a, lines, pixels, order, lutA);
    }
    catch (const ErrorValue& e)
    {
        return finishWrite(e);
    }
    return ErrorValue();
}

ErrorValue CDPX::WriteDPX10Mask4FromSepRGBA16(unsigned short** r, unsigned short** g, unsigned short** b,
                                              unsigned short** a, unsigned long lines, unsigned long pixels,
                                              Kivo::ByteOrder order, Conv16to10_t conv, unsigned short* lutR,
                                              unsigned short* lutG, unsigned short* lutB, unsigned short* lutA,
                                              ConvM4_t convM4)
{
    try
    {
        CheckBeforeWrite(lines, pixels, order, conv);
        // Still three channels although alpha is passed in: the matte uses the two bits that
        // word10() leaves free, so the image data is no larger than for plain RGB.
        InitDPXHeader(10, 1, 3, lines, pixels, msDefaultUserHeaderSize);
        ReserveMemBlocks();
        WriteDPXHeader(order);
        WritePackedDPX10BitDataWith4BitMaskFromSepRGBA16(r, g, b, a, lines, pixels, order, conv, lutR, lutG, lutB, lutA,
                                                         convM4);
    }
    catch (const ErrorValue& e)
    {
        return finishWrite(e);
    }
    return ErrorValue();
}

// The 16-bit entry points take no conversion mode, because samples are stored at full width once
// the optional table has been applied.
ErrorValue CDPX::WriteDPX16FromU16(unsigned short** plane, unsigned long lines, unsigned long pixels,
                                   Kivo::ByteOrder order, unsigned short* lut)
{
    try
    {
        CheckBeforeWrite(lines, pixels, order);
        InitDPXHeader(16, 1, 1, lines, pixels, msDefaultUserHeaderSize);
        ReserveMemBlocks();
        WriteDPXHeader(order);
        WritePackedDPX16BitDataFromSingleChannelU16(plane, lines, pixels, order, lut);
    }
    catch (const ErrorValue& e)
    {
        return finishWrite(e);
    }
    return ErrorValue();
}

ErrorValue CDPX::WriteDPX16FromSepRGB16(unsigned short** r, unsigned short** g, unsigned short** b, unsigned long lines,
                                        unsigned long pixels, Kivo::ByteOrder order, unsigned short* lutR,
                                        unsigned short* lutG, unsigned short* lutB)
{
    try
    {
        CheckBeforeWrite(lines, pixels, order);
        InitDPXHeader(16, 1, 3, lines, pixels, msDefaultUserHeaderSize);
        ReserveMemBlocks();
        WriteDPXHeader(order);
        WritePackedDPX16BitDataFromSepRGB16(r, g, b, lines, pixels, order, lutR, lutG, lutB);
    }
    catch (const ErrorValue& e)
    {
        return finishWrite(e);
    }
    return ErrorValue();
}

ErrorValue CDPX::WriteDPX16FromSepRGBA16(unsigned short** r, unsigned short** g, unsigned short** b, unsigned short** a,
                                         unsigned long lines, unsigned long pixels, Kivo::ByteOrder order,
                                         unsigned short* lutR, unsigned short* lutG, unsigned short* lutB,
                                         unsigned short* lutA)
{
    try
    {
        CheckBeforeWrite(lines, pixels, order);
        InitDPXHeader(16, 1, 4, lines, pixels, msDefaultUserHeaderSize);
        ReserveMemBlocks();
        WriteDPXHeader(order);
        WritePackedDPX16BitDataFromSepRGBA16(r, g, b, a, lines, pixels, order, lutR, lutG, lutB, lutA);
    }
    catch (const ErrorValue& e)
    {
        return finishWrite(e);
    }
    return ErrorValue();
}

ErrorValue CDPX::WriteDPX16MaskE1FromSepRGBA16(unsigned short** r, unsigned short** g, unsigned short** b,
                                               unsigned short** a, unsigned long lines, unsigned long pixels,
                                               Kivo::ByteOrder order, unsigned short* lutR, unsigned short* lutG,
                                               unsigned short* lutB, unsigned short* lutA)
{
    try
    {
        CheckBeforeWrite(lines, pixels, order);
        // Only the colour element has 16-bit samples. The mask comes from the same routine as with
        // 10-bit colour, so its bits do not depend on the colour depth.
        InitDPXHeader(16, 2, 3, lines, pixels, msDefaultUserHeaderSize);
        ReserveMemBlocks();
        WriteDPXHeader(order);
        WritePackedDPX16BitDataFromSepRGB16(r, g, b, lines, pixels, order, lutR, lutG, lutB);
        WriteDPX1BitMaskElementFromU16(a, lines, pixels, order, lutA);
    }
    catch (const ErrorValue& e)
    {
        return finishWrite(e);
    }
    return ErrorValue();
}

// ---- packing routines -----------------------------------------------------------------------------

void CDPX::WritePackedDPX10BitDataFromSepRGB16(unsigned short** r, unsigned short** g, unsigned short** b,
                                               unsigned long lines, unsigned long pixels, Kivo::ByteOrder order,
                                               Conv16to10_t conv, unsigned short* lutR, unsigned short* lutG,
                                               unsigned short* lutB)
{
    // The checks run before the first block is requested, so a rejected call appends no image
    // data.
    if (!mFileAccessor)
        throw ErrorValue("file system not assigned");
    if (partial(lutR, lutG, lutB))
        throw ErrorValue("partial luts");
    if (!validConv(conv))
        throw ErrorValue(
            "CDPX::WritePackedDPX10BitDataFromSepRGB16(): 16->10bit conversion mode %d not yet implemented",
            static_cast<int>(conv));
    const bool swap = order != msMachineByteOrder;
    for (unsigned long y = 0; y < lines; ++y)
    {
        // Each line gets its own block of one four-byte word per pixel, which is released before
        // the next one is requested.
        unsigned char* block = getFileMemBlock(static_cast<int>(4 * pixels));
        const unsigned short* rr = r[y];
        const unsigned short* gg = g[y];
        const unsigned short* bb = b[y];
        // One test is enough for all three channels because partial() has already ruled out mixed
        // sets.
        if (lutR)
        {
            // pack() takes no tables, so lines that need a lookup are converted pixel by pixel.
            for (unsigned long x = 0; x < pixels; ++x)
                storeWord(block + 4 * x,
                          word10(code10(lutR[rr[x]], conv), code10(lutG[gg[x]], conv), code10(lutB[bb[x]], conv)),
                          swap);
        }
        else
        {
            // pack() converts whole groups of pixels and returns the index of the first one left
            // over, so this loop handles only the tail. For 1930 pixels it starts at 1920 with
            // AVX2 (120 groups of 16) or at 1928 with SSE2 (241 groups of 8). Both parts must give
            // the same words, so a change to code10() or word10() has to be repeated in
            // Dpx10BitPackRows.
            for (unsigned long x = Dpx10BitPackRows::pack(block, rr, gg, bb, pixels, conv != CONV16TO10_NONE, swap);
                 x < pixels; ++x)
                storeWord(block + 4 * x, word10(code10(rr[x], conv), code10(gg[x], conv), code10(bb[x], conv)), swap);
        }
        releaseFileMemBlock();
    }
}

void CDPX::WritePackedDPX10BitDataWith4BitMaskFromSepRGBA16(unsigned short** r, unsigned short** g, unsigned short** b,
                                                            unsigned short** a, unsigned long lines,
                                                            unsigned long pixels, Kivo::ByteOrder order,
                                                            Conv16to10_t conv, unsigned short* lutR,
                                                            unsigned short* lutG, unsigned short* lutB,
                                                            unsigned short* lutA, ConvM4_t convM4)
{
    // lutA is left out of this test, so the matte may have a table whether or not the colours have
    // theirs.
    if (partial(lutR, lutG, lutB))
        throw ErrorValue("partial RGB luts");
    if (!validConv(conv))
        throw ErrorValue(
            "CDPX::WritePackedDPX10BitDataFromSepRGB16(): 16->10bit conversion mode %d not yet implemented",
            static_cast<int>(conv));
    // The cast turns negative values into large ones, so this single comparison admits just 0 and
    // 1.
    if (static_cast<unsigned>(convM4) > 1u)
        throw ErrorValue("CDPX::WritePackedDPX10BitDataFromSepRGB16(): invalid value  of ConvM4 : %d",
                         static_cast<int>(convM4));
    const bool swap = order != msMachineByteOrder;
    for (unsigned long y = 0; y < lines; ++y)
    {
        unsigned char* block = getFileMemBlock(static_cast<int>(4 * pixels));
        for (unsigned long x = 0; x < pixels; ++x)
        {
            const uint32_t c0 = code10(applyLut(lutR, r[y][x]), conv);
            const uint32_t c1 = code10(applyLut(lutG, g[y][x]), conv);
            const uint32_t c2 = code10(applyLut(lutB, b[y][x]), conv);
            // The matte is reduced to all or nothing after its table is applied. Without a table,
            // an alpha of 0xC000 gives 3 and 0xBFFF gives 0.
            const uint32_t m = matteSet(applyLut(lutA, a[y][x])) ? 3u : 0u;
            // Bits 0 and 1 are zero in the result of word10(), so the matte can be ORed in without
            // touching the colour codes; mMask[3] decides which of its two bits get through.
            storeWord(block + 4 * x, word10(c0, c1, c2) | (m & static_cast<uint32_t>(mMask[3])), swap);
        }
        releaseFileMemBlock();
    }
}

// Samples run on without padding at line ends, three to a word. Lines are therefore taken in
// groups of three: 3 * pixels samples fill exactly that many thirds, giving one word per pixel of
// width, whatever the width is. Only a short last group can need padding.
void CDPX::WritePackedDPX10BitDataFromSingleChannelU16(unsigned short** plane, unsigned long lines,
                                                       unsigned long pixels, Kivo::ByteOrder order, Conv16to10_t conv,
                                                       unsigned short* lut)
{
    if (!mFileAccessor)
        throw ErrorValue("file system not assigned");
    if (!validConv(conv))
        throw ErrorValue("internal error: 16->10 bit conversion mode %ld not yet implemented", static_cast<long>(conv));
    std::vector<unsigned short> buffer;
    try
    {
        // Room for three lines plus three extra samples, so the zeros stored after a short group
        // stay within the buffer.
        buffer.resize(3 * pixels + 3);
    }
    catch (const std::bad_alloc&)
    {
        // Translated to ErrorValue because that is the type the entry points catch and return.
        throw ErrorValue("cannot allocate data buffer");
    }
    const bool swap = order != msMachineByteOrder;
    for (unsigned long y = 0; y < lines; y += 3)
    {
        const unsigned long n = (lines - y) >= 3 ? 3 : (lines - y);
        unsigned short* out = buffer.data();
        for (unsigned long k = 0; k < n; ++k)
        {
            const unsigned short* src = plane[y + k];
            for (unsigned long x = 0; x < pixels; ++x)
                *out++ = applyLut(lut, src[x]);
        }
        // The last word of a short group can reach up to two samples past the data. The zeros keep
        // leftovers of the previous group, which used the same buffer, out of the file.
        if (n < 3)
            out[0] = out[1] = out[2] = 0;
        // Rounds up to whole words. With 5 pixels and 2 lines left, 10 samples need (10 + 2) / 3 =
        // 4 words; these read 12 samples, the last two being zeros.
        const unsigned long words = n == 3 ? pixels : (pixels * n + 2) / 3;
        unsigned char* block = getFileMemBlock(static_cast<int>(4 * words));
        const unsigned short* v = buffer.data();
        for (unsigned long k = 0; k < words; ++k, v += 3)
            storeWord(block + 4 * k, word10(code10(v[0], conv), code10(v[1], conv), code10(v[2], conv)), swap);
        releaseFileMemBlock();
    }
}

// With four samples per pixel and three per word, pixels straddle words: the first word holds R, G
// and B of pixel 0, the second its A followed by R and G of pixel 1. Three lines hold 12 * pixels
// samples, which fill 4 * pixels words exactly, so the grouping works as in the single-channel
// routine.
void CDPX::WritePackedDPX10BitDataFromSepRGBA16(unsigned short** r, unsigned short** g, unsigned short** b,
                                                unsigned short** a, unsigned long lines, unsigned long pixels,
                                                Kivo::ByteOrder order, Conv16to10_t conv, unsigned short* lutR,
                                                unsigned short* lutG, unsigned short* lutB, unsigned short* lutA)
{
    if (!mFileAccessor)
        throw ErrorValue("file system not assigned");
    if (partial(lutR, lutG, lutB, lutA))
        throw ErrorValue("partial luts");
    if (!validConv(conv))
        throw ErrorValue("internal error: 16->10 bit conversion mode %ld not yet implemented", static_cast<long>(conv));
    std::vector<unsigned short> buffer;
    try
    {
        buffer.resize(12 * pixels + 3);
    }
    catch (const std::bad_alloc&)
    {
        throw ErrorValue("cannot allocate RGBA buffer");
    }
    const bool swap = order != msMachineByteOrder;
    for (unsigned long y = 0; y < lines; y += 3)
    {
        const unsigned long n = (lines - y) >= 3 ? 3 : (lines - y);
        unsigned short* out = buffer.data();
        for (unsigned long k = 0; k < n; ++k)
        {
            const unsigned short* rr = r[y + k];
            const unsigned short* gg = g[y + k];
            const unsigned short* bb = b[y + k];
            const unsigned short* aa = a[y + k];
            for (unsigned long x = 0; x < pixels; ++x)
            {
                *out++ = applyLut(lutR, rr[x]);
                *out++ = applyLut(lutG, gg[x]);
                *out++ = applyLut(lutB, bb[x]);
                *out++ = applyLut(lutA, aa[x]);
            }
        }
        if (n < 3)
            out[0] = out[1] = out[2] = 0;
        // With 5 pixels and 1 line left, 20 samples need (20 + 2) / 3 = 7 words, which read 21
        // samples and so use one padding zero.
        const unsigned long words = n == 3 ? 4 * pixels : (4 * pixels * n + 2) / 3;
        unsigned char* block = getFileMemBlock(static_cast<int>(4 * words));
        const unsigned short* v = buffer.data();
        for (unsigned long k = 0; k < words; ++k, v += 3)
            storeWord(block + 4 * k, word10(code10(v[0], conv), code10(v[1], conv), code10(v[2], conv)), swap);
        releaseFileMemBlock();
    }
}

// The mask is one run of bits over the whole image with no padding at line ends, so a line may
// start in the middle of a byte. That is why the flags of all lines are collected first and then
// packed into a single block.
void CDPX::WriteDPX1BitMaskElementFromU16(unsigned short** a, unsigned long lines, unsigned long pixels,
                                          Kivo::ByteOrder, unsigned short*)
{
    std::vector<unsigned char> flags;
    try
    {
        // Seven spare zeros let the packing loop read eight flags for the last byte too. An image
        // of 10 pixels gives 2 bytes and reads 16 of its 17 flags.
        flags.assign(pixels * lines + 7, 0);
    }
    catch (const std::bad_alloc&)
    {
        throw ErrorValue("failed to allocate buffer for unpacked data");
    }
    unsigned char* f = flags.data();
    for (unsigned long y = 0; y < lines; ++y)
        for (unsigned long x = 0; x < pixels; ++x)
            *f++ = matteSet(a[y][x]) ? 1 : 0;
    const unsigned long bytes = (pixels * lines + 7) / 8;
    unsigned char* block = getFileMemBlock(static_cast<int>(bytes));
    for (unsigned long i = 0; i < bytes; ++i)
    {
        unsigned char v = 0;
        // The first pixel of each group of eight lands in bit 0: flags set at pixels 0 and 3 alone
        // give 1 + 8 = 0x09.
        for (int bit = 0; bit < 8; ++bit)
            v |= static_cast<unsigned char>(flags[8 * i + bit] << bit);
        block[i] = v;
    }
    releaseFileMemBlock();
}

void CDPX::WritePackedDPX16BitDataFromSingleChannelU16(unsigned short** plane, unsigned long lines,
                                                       unsigned long pixels, Kivo::ByteOrder order, unsigned short* lut)
{
    if (!mFileAccessor)
        throw ErrorValue("file system not assigned");
    const bool swap = order != msMachineByteOrder;
    for (unsigned long y = 0; y < lines; ++y)
    {
        unsigned char* block = getFileMemBlock(static_cast<int>(2 * pixels));
        for (unsigned long x = 0; x < pixels; ++x)
            storeSample(block + 2 * x, applyLut(lut, plane[y][x]), swap);
        releaseFileMemBlock();
    }
}

// Channels are interleaved within a six-byte pixel, so pixel 2 has R at byte 12, G at 14 and B at
// 16 of its line's block.
void CDPX::WritePackedDPX16BitDataFromSepRGB16(unsigned short** r, unsigned short** g, unsigned short** b,
                                               unsigned long lines, unsigned long pixels, Kivo::ByteOrder order,
                                               unsigned short* lutR, unsigned short* lutG, unsigned short* lutB)
{
    if (!mFileAccessor)
        throw ErrorValue("file system not assigned");
    // applyLut() would accept a null table for a single channel, so this test alone enforces the
    // all-or-none rule here.
    if (partial(lutR, lutG, lutB))
        throw ErrorValue("partial luts");
    const bool swap = order != msMachineByteOrder;
    for (unsigned long y = 0; y < lines; ++y)
    {
        unsigned char* block = getFileMemBlock(static_cast<int>(6 * pixels));
        for (unsigned long x = 0; x < pixels; ++x)
        {
            storeSample(block + 6 * x, applyLut(lutR, r[y][x]), swap);
            storeSample(block + 6 * x + 2, applyLut(lutG, g[y][x]), swap);
            storeSample(block + 6 * x + 4, applyLut(lutB, b[y][x]), swap);
        }
        releaseFileMemBlock();
    }
}

// Alpha is stored as a full 16-bit sample at the end of an eight-byte pixel, not cut down to set
// or clear by matteSet(). Its table counts in the all-or-none test like those of the colours.
void CDPX::WritePackedDPX16BitDataFromSepRGBA16(unsigned short** r, unsigned short** g, unsigned short** b,
                                                unsigned short** a, unsigned long lines, unsigned long pixels,
                                                Kivo::ByteOrder order, unsigned short* lutR, unsigned short* lutG,
                                                unsigned short* lutB, unsigned short* lutA)
{
    if (!mFileAccessor)
        throw ErrorValue("file system not assigned");
    if (partial(lutR, lutG, lutB, lutA))
        throw ErrorValue("partial luts");
    const bool swap = order != msMachineByteOrder;
    for (unsigned long y = 0; y < lines; ++y)
    {
        unsigned char* block = getFileMemBlock(static_cast<int>(8 * pixels));
        for (unsigned long x = 0; x < pixels; ++x)
        {
            storeSample(block + 8 * x, applyLut(lutR, r[y][x]), swap);
            storeSample(block + 8 * x + 2, applyLut(lutG, g[y][x]), swap);
            storeSample(block + 8 * x + 4, applyLut(lutB, b[y][x]), swap);
            storeSample(block + 8 * x + 6, applyLut(lutA, a[y][x]), swap);
        }
        releaseFileMemBlock();
    }
}
