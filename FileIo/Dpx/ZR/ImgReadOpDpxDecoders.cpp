// Pixel decoders of ImgReadOpDpx: one per accepted bit depth, descriptor and packing. The decoders
// that read the element line by line share one frame (decodeLines), those that read it whole share
// the read and the unpacking of 10-bit words; each decoder keeps only its layout and texts.
#include <cstring>
#include <vector>

#include "FileIo/Dpx/ZR/Dpx10BitRows.h"
#include "FileIo/Dpx/ZR/ImgReadOpDpx.h"
#include "FileIo/HeaderSize.h"
#include "FileIo/Yuv/YuvConversion.h"
#include "foundation/FileSystem/SingleReadFileAccessor.h"

namespace Kivo
{
namespace Beam
{
namespace
{
// Reverses the four bytes, so 0x11223344 becomes 0x44332211. Together with the 16-bit overload
// below it lets swapAll pick the right width from the sample type alone.
inline uint32_t swapped(uint32_t v)
{
    return __builtin_bswap32(v);
}

inline uint16_t swapped(uint16_t v)
{
    return __builtin_bswap16(v);
}

// Works in place and picks the overload of swapped by the sample type, so Sample has to be
// uint16_t or uint32_t. A count of zero leaves the buffer untouched.
template <class Sample>
inline void swapAll(Sample* s, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        s[i] = swapped(s[i]);
}

// True when all three tables are the default 10-bit table, so the codes can be computed.
inline bool isDefault10BitLut(const unsigned long* t0, const unsigned long* t1, const unsigned long* t2)
{
    // The 10-bit RGB decoder asks this before checkTarget has reported a missing LUT, so null
    // tables must answer false here instead of being read.
    if (!t0 || !t1 || !t2)
        return false;
    // Compares all 1024 codes a 10-bit sample can have and stops at the first difference. One
    // changed entry in one table is enough to send the decoder through the real tables.
    for (uint32_t code = 0; code < 1024; ++code)
    {
        const unsigned long v = Dpx10BitRows::default10(code);
        if (t0[code] != v || t1[code] != v || t2[code] != v)
            return false;
    }
    return true;
}

// Turns a computed colour value into a valid index of a 1024-entry table. The fraction is cut off,
// not rounded: 511.9 gives 511, -3.2 gives 0 and 1030.5 gives 1023.
inline int clamp1023(double v)
{
    int i = static_cast<int>(v); // toward zero
    if (i < 0)
        return 0;
    if (i > 1023)
        return 1023;
    return i;
}

// The three channel tables of the LUT (null without one).
struct Tables
{
    // Accepts a null LUT so that decoders can build their tables before or after a failed check.
    // The pointers are then null, and no pixel may be put through them.
    explicit Tables(ZR3ChanLut<unsigned long>* lut)
        : t{lut ? lut->getRed() : nullptr, lut ? lut->getGreen() : nullptr, lut ? lut->getBlue() : nullptr}
    {
    }
    // Red, green, blue: the same order as planes 0 to 2, so one channel index serves both the
    // table and the plane.
    const unsigned long* t[3];
};

// Line y of the target's planes 0 to 2.
struct Rows
{
    // Takes the line's address in three planes without testing that they exist, so the plane count
    // must have been checked before a Rows is built.
    Rows(Ravell::img<unsigned short>* image, long y)
        : p{image->m_planes[0][y], image->m_planes[1][y], image->m_planes[2][y]}
    {
    }
    // Pixel x: plane c gets entry code c of its own table.
    void put(long x, const Tables& t, uint32_t r, uint32_t g, uint32_t b) const
    {
        // The codes are not range-checked here. Callers bound them by a mask, by clamp1023 or by
        // the width of the sample type, and a new caller has to do the same or it reads past the
        // table. The table entry is cut to 16 bits.
        p[0][x] = static_cast<unsigned short>(t.t[0][r]);
        p[1][x] = static_cast<unsigned short>(t.t[1][g]);
        p[2][x] = static_cast<unsigned short>(t.t[2][b]);
    }
    // Pixel x as grey: the same value in all three planes.
    void grey(long x, unsigned short v) const { p[0][x] = p[1][x] = p[2][x] = v; }
    unsigned short* p[3];
};

// Where R, G, B and A lie among the four samples of a pixel.
struct FourChannelOrder
{
    // With rgbaOrder false the samples lie as A, B, G, R, the exact mirror: alpha at 0, blue at 1,
    // green at 2 and red at 3.
    explicit FourChannelOrder(bool rgbaOrder)
        : r(rgbaOrder ? 0 : 3), g(rgbaOrder ? 1 : 2), b(rgbaOrder ? 2 : 1), a(rgbaOrder ? 3 : 0)
    {
    }
    // The colour channels, or with the alpha option the alpha through the green table as grey.
    template <class Sample>
    void put(const Rows& rows, long x, const Tables& t, const Sample* px, bool alpha) const
    {
        // With the option set the colour samples are ignored altogether; the target shows the
        // alpha channel in place of the picture.
        if (alpha)
            rows.grey(x, static_cast<unsigned short>(t.t[1][px[a]]));
        else
            rows.put(x, t, px[r], px[g], px[b]);
    }
    int r, g, b, a;
};

// The three 10-bit samples of each word, taken at the bit positions s0, s1 and s2 in that order.
void unpack10(const uint32_t* words, size_t count, int s0, int s1, int s2, uint16_t* out)
{
    // Writes 3 * count samples, so out must have room for that many. With the shifts 22, 12, 2 the
    // word 0xFFC00000 gives 1023, 0, 0, and its two lowest bits are dropped.
    for (size_t k = 0; k < count; ++k)
    {
        const uint32_t word = words[k];
        *out++ = static_cast<uint16_t>((word >> s0) & 0x3FF);
        *out++ = static_cast<uint16_t>((word >> s1) & 0x3FF);
        *out++ = static_cast<uint16_t>((word >> s2) & 0x3FF);
    }
}

// Cb, Y, Cr codes (Y already scaled) to RGB codes with the HDTV factors; pixel x of the rows.
struct YuvToRgb
{
    // The factors must be set before red, blue or put is called, since all three divide by them.
    YuvToRgb() { f.setHDTV(); }
    // Applied to Y and to the chroma distances alike, so the proportion between them is kept. A Y
    // code of 1000 becomes about 999.02.
    static constexpr double scale = 1023.0 / 1024.0;
    // Offsets of red and blue from Y for one pair of chroma codes.
    double red(double cr) const { return (cr - 512.0) * scale / f.crScale; }
    double blue(double cb) const { return (cb - 512.0) * scale / f.cbScale; }
    // Takes the chroma offsets ready-made so that two pixels sharing one chroma pair need them
    // computed once. Chroma codes of 512 give offsets of 0, which leaves red and blue equal to Y.
    void put(const Rows& rows, long x, const Tables& t, double yv, double redOffset, double blueOffset) const
    {
        const double r = yv + redOffset;
        const double b = yv + blueOffset;
        // Solves Y = kr*R + kg*G + kb*B for G. It uses red and blue before they are clamped;
        // clamping them first would shift green for colours outside the RGB range.
        const double g = yv / f.kg - r * f.kr / f.kg - b * f.kb / f.kg;
        // Valid YCbCr codes can lie outside the RGB cube, so the results may be negative or above
        // 1023 and must be clamped before they index the tables.
        rows.put(x, t, clamp1023(r), clamp1023(g), clamp1023(b));
    }
    YUV2RGBFactors f;
};
} // namespace

// How a decoder that reads its element line by line finds and reads its lines.
struct ImgReadOpDpx::LineFormat
{
    const char* decoder;      // named in the size-mismatch error
    // Also fixes how many samples a line buffer holds, lineBytes / sizeof(Sample), so it has to
    // cover any padding at the end of the line.
    long long lineBytes;      // bytes of one line in the file
    const char* seekText;     // the error when the data offset is beyond the file
    // Picks the reading method as well: with a text decodeLines calls viewData, without one
    // viewScanline.
    const char* readText;     // the error of a short line; null: the scanline text with its number
    const char* failedPrefix; // put before every failure's text; null: none
};

// Has to succeed before Rows or Tables are used, because those index planes and tables unchecked.
// The order of the tests decides which message a target with several problems gets.
ErrorValue ImgReadOpDpx::checkTarget(Ravell::img<unsigned short>* image, const char* decoder, bool needLut) const
{
    // The matte decoder passes false, since it writes fixed values and looks nothing up.
    if (needLut && !mLut)
        return ErrorValue("no LUT selected");
    const DpxImg& im = *mTypedImage;
    // A null image, one without planes or one with m_dc of 0 counts as 0 by 0. It then fails the
    // size comparison, or, if the header says 0 by 0 too, the plane count below.
    const long cols = (image && !image->m_planes.empty() && image->m_dc > 0) ? image->m_planes[0].DX() : 0;
    const long rows = (image && !image->m_planes.empty() && image->m_dc > 0) ? image->m_planes[0].DY() : 0;
    // The header sizes go through uint32_t first, so where long has 64 bits a value with the top
    // bit set compares as a large size and not as a negative one.
    if (cols != static_cast<long>(static_cast<uint32_t>(im.mWidth)) ||
        rows != static_cast<long>(static_cast<uint32_t>(im.mHeight)))
        return ErrorValue("ImgReadOpDpx::%s: internal error : image sizes do not match", decoder);
    // Planes beyond the third are allowed, but the decoders leave them as they are.
    const long planes = planesOf(image);
    if (planes < 3)
        return ErrorValue("image has only %d colors, must be at least 3", static_cast<int>(planes));
    return ErrorValue();
}

long ImgReadOpDpx::planesOf(const Ravell::img<unsigned short>* image)
{
    // Null counts as no planes, so callers can report it with the same message as too few planes.
    if (!image)
        return 0;
    // The smaller of the planes present and the count the image declares: 3 planes with m_dc 4
    // give 3, and 4 planes with m_dc 1 give 1.
    return static_cast<long>(image->m_planes.size() < static_cast<size_t>(image->m_dc)
                                 ? image->m_planes.size()
                                 : static_cast<size_t>(image->m_dc));
}

// The caller supplies the whole error text, which goes through "%s" so that a percent sign in it
// is not taken as a format.
ErrorValue ImgReadOpDpx::seekData(uint32_t offset, const char* text)
{
    // The accessor takes an int, so an offset above 0x7FFFFFFF is refused before the cast could
    // make it negative.
    if (offset > static_cast<uint32_t>(0x7FFFFFFF) || mFileAccessor->seek(static_cast<int>(offset), 0).isError())
        return ErrorValue("%s", text);
    return ErrorValue();
}

// Copies the bytes out, so the caller owns the result and may swap it in place; buffer must hold
// at least the given number of bytes.
ErrorValue ImgReadOpDpx::readData(void* buffer, long long bytes, const char* text)
{
    // The range test comes first: the length is narrowed to int for the accessor, and a larger
    // value would arrive there as a different length.
    if (bytes < 0 || bytes > 0x7FFFFFFFLL || mFileAccessor->read(buffer, -1, static_cast<int>(bytes)).isError())
        return ErrorValue("%s", text);
    return ErrorValue();
}

// The bytes belong to the file accessor: the caller must not free them, and decodeLines is
// finished with a line before it asks for the next. On failure data is left unchanged.
ErrorValue ImgReadOpDpx::viewData(const unsigned char*& data, long long bytes, const char* text)
{
    const void* place = nullptr;
    if (bytes < 0 || bytes > 0x7FFFFFFFLL || mFileAccessor->readInPlace(place, -1, static_cast<int>(bytes)).isError())
        return ErrorValue("%s", text);
    data = static_cast<const unsigned char*>(place);
    return ErrorValue();
}

// The line number in the message counts from 0, so a file that ends inside its first line reports
// scanline 0.
ErrorValue ImgReadOpDpx::viewScanline(const unsigned char*& data, long long bytes, long y)
{
    const void* place = nullptr;
    if (mFileAccessor->readInPlace(place, -1, static_cast<int>(bytes)).isError())
        return ErrorValue("Unexpected EOF while trying to read scanline %d", static_cast<int>(y));
    data = static_cast<const unsigned char*>(place);
    return ErrorValue();
}

template <class T>
ErrorValue ImgReadOpDpx::readElement(std::vector<T>& buffer, long long count, uint32_t offset, const char* seekText,
                                     const char* readText)
{
    // The buffer takes its final size before the read, so after success its size() equals count
    // and can be passed on to swapAll and unpack10. After an error its contents are not image
    // data.
    buffer.resize(static_cast<size_t>(count));
    ErrorValue ev = seekData(offset, seekText);
    if (!ev.isError())
        ev = readData(buffer.data(), static_cast<long long>(sizeof(T)) * count, readText);
    return ev;
}

// The frame of the line decoders: checks, the seek to the data, then for each line its bytes (in the
// file's buffer for byte samples, else copied and brought into the machine's byte order) handed to
// `convert` with the line's rows and the tables. A failure is logged, and propagated with the
// decoder's prefix where it has one.
template <class Sample, class Convert>
ErrorValue ImgReadOpDpx::decodeLines(Ravell::img<unsigned short>* image, const LineFormat& format, Convert convert)
{
    // The tests come first because convert writes through Rows and Tables without checking
    // anything. Once ev holds an error, the seek and the loop below are both skipped.
    ErrorValue ev = checkTarget(image, format.decoder, true);
    const long h = static_cast<uint32_t>(mTypedImage->mHeight);
    // Wider samples are copied because swapping them in place would alter the file's buffer, and
    // because an address in that buffer need not be aligned for them.
    const bool copy = sizeof(Sample) > 1;
    // Bytes are reversed when exactly one of file and machine is big-endian. A big-endian file on
    // a little-endian machine is swapped; if both agree the samples are used as they come.
    const bool swap = copy && fileIsBigEndian() != kHostBigEndian;
    const size_t count = static_cast<size_t>(format.lineBytes) / sizeof(Sample);
    // one sample more than a line, always 0: packed lines may read one word beyond their end
    std::vector<Sample> line;
    if (!ev.isError())
    {
        // The resize fills with zeros, and the copy and the swap below touch just the first count
        // samples, so the extra one stays 0 for every line.
        if (copy)
            line.resize(count + 1);
        // One seek serves the whole image. The lines are then read one after another, so lineBytes
        // must equal the distance between line starts in the file, or all later lines shift.
        ev = seekData(mDataOffset, format.seekText);
    }
    const Tables tables(mLut);
    // Rows are written straight into the target, so after a read error the lines decoded up to
    // then remain in it.
    for (long y = 0; !ev.isError() && y < h; ++y)
    {
        const unsigned char* data = nullptr;
        ev = format.readText ? viewData(data, format.lineBytes, format.readText)
                             : viewScanline(data, format.lineBytes, y);
        if (ev.isError())
            break;
        // This has to be a compile-time branch: for unsigned char the swapAll call would not
        // compile, since neither overload of swapped is a better match for a byte.
        if constexpr (sizeof(Sample) > 1)
        {
            std::memcpy(line.data(), data, count * sizeof(Sample));
            if (swap)
                swapAll(line.data(), count);
            convert(line.data(), Rows(image, y), tables);
        }
        else
            convert(data, Rows(image, y), tables);
    }
    if (ev.isError())
    {
        // Logged before the prefix is added, so the log has the bare cause while the caller gets
        // the prefixed text.
        logError("%s", ev.getMsg().c_str());
        if (format.failedPrefix)
            ev.propagate("%s", format.failedPrefix);
    }
    return ev;
}

// ---- 8 bit ----------------------------------------------------------------------------------------

long ImgReadOpDpx::lineStride8(int bytesPerPixel) const
{
    // Widened to 64 bits before multiplying, so that the line and file sizes below are not
    // computed in 32 bits.
    const long long w = static_cast<uint32_t>(mTypedImage->mWidth);
    const HeaderSize h = static_cast<uint32_t>(mTypedImage->mHeight);
    const long long plain = bytesPerPixel * w;
    // Rounds up to a multiple of 4: five RGB pixels take 15 bytes plain and 16 padded. With 4
    // lines and data at 2048, a file of exactly 2112 bytes selects 16, and other lengths select
    // 15. Four-byte pixels are already a multiple of 4, so for them the two are equal.
    const long long padded = (plain + 3) / 4 * 4;
    // lines padded to 32-bit words, as ImageMagick writes them: only when the file holds exactly that
    if (padded != plain && static_cast<long long>(mDataOffset) + h * padded == fileSize())
        return static_cast<long>(padded);
    return static_cast<long>(plain);
}

ErrorValue ImgReadOpDpx::read8Bit(Ravell::img<unsigned short>* image, const char* decoder, int bytesPerPixel,
                                  const int order[3], const char* seekText, const char* readText)
{
    const long w = static_cast<uint32_t>(mTypedImage->mWidth);
    // The stride may include padding, which the loop below never reaches, because it stops after w
    // pixels and the next line starts from fresh data.
    const LineFormat format{decoder, lineStride8(bytesPerPixel), seekText, readText, nullptr};
    return decodeLines<unsigned char>(image, format,
                                      [&](const unsigned char* s, const Rows& rows, const Tables& t)
                                      {
                                          // Stepping by bytesPerPixel skips the byte that order
                                          // does not name, which is how the alpha of four-byte
                                          // pixels is passed over.
                                          for (long x = 0; x < w; ++x, s += bytesPerPixel)
                                              rows.put(x, t, s[order[0]], s[order[1]], s[order[2]]);
                                      });
}

ErrorValue ImgReadOpDpx::read8BitRGBToTImage(Ravell::img<unsigned short>* image)
{
    static const int order[3] = {0, 1, 2};
    return read8Bit(image, "read8BitRGBToTImage", 3, order, "Unexpected EOF (6).", "Unexpected EOF (7).");
}

ErrorValue ImgReadOpDpx::read8BitRGBAToTImage(Ravell::img<unsigned short>* image)
{
    // Same positions as plain RGB; the fourth byte, alpha, is skipped whether or not the alpha
    // option is set.
    static const int order[3] = {0, 1, 2};
    return read8Bit(image, "read8BitRGBAToTImage", 4, order, "Unexpected EOF (8).", "Unexpected EOF (9).");
}

ErrorValue ImgReadOpDpx::read8BitABGRToTImage(Ravell::img<unsigned short>* image)
{
    // The pixel is stored as A, B, G, R, so red is the last byte and byte 0, the alpha, is not
    // used.
    static const int order[3] = {3, 2, 1};
    return read8Bit(image, "read8BitABGRToTImage", 4, order, "Unexpected EOF (10).", "Unexpected EOF (11).");
}

// ---- 10 bit RGB, one word per pixel ---------------------------------------------------------------

ErrorValue ImgReadOpDpx::read10Bit_RGB_FILLED_RAW_ToTImage(Ravell::img<unsigned short>* image)
{
    const long w = static_cast<uint32_t>(mTypedImage->mWidth);
    const bool swap = fileIsBigEndian() != kHostBigEndian;
    const int packing = mTypedImage->mPacking;
    // Packing 2 keeps the samples in the low 30 bits, other values in the high 30 bits with bits 0
    // and 1 left over. In the high layout the word 0x80000000 holds a red code of 512.
    const int s0 = packing == 2 ? 20 : 22;
    const int s1 = packing == 2 ? 10 : 12;
    const int s2 = packing == 2 ? 0 : 2;
    const Tables tables(mLut);
    // Without a mask and with the default table, the codes are computed eight pixels at a time.
    const bool fast = m_M2 != 1 && m_M2 != 2 && isDefault10BitLut(tables.t[0], tables.t[1], tables.t[2]);
    const int mask = m_M2;
    // The line is unpacked where it lies in the file's buffer, not copied out first.
    const LineFormat format{"read10Bit_RGB_FILLED_RAW_ToTImage", 4 * static_cast<long long>(w),
                            "Unexpected EOF (14).", "Unexpected EOF (15).", "read10Bit_RGB_FILLED_RAW_ToTImage failed"};
    // Asking for unsigned char makes decodeLines hand over the raw bytes, uncopied and unswapped,
    // so the byte order has to be dealt with here.
    return decodeLines<unsigned char>(
        image, format,
        [&](const unsigned char* line, const Rows& rows, const Tables& t)
        {
            // Loads pixel x by memcpy because the line may start at any address in the file's
            // buffer, where reading through a uint32_t pointer would need alignment.
            auto word = [line, swap](long x)
            {
                uint32_t v;
                std::memcpy(&v, line + 4 * x, 4);
                return swap ? swapped(v) : v;
            };
            auto put = [&](long x, uint32_t v) { rows.put(x, t, (v >> s0) & 0x3FF, (v >> s1) & 0x3FF, (v >> s2) & 0x3FF); };
            // Returns how many pixels from the left were finished. The result can be less than w,
            // and 0 sends the whole line through the loops below.
            const long done = fast ? Dpx10BitRows::unpack(line, swap, s0, s1, s2, rows.p[0], rows.p[1], rows.p[2], w)
                                   : 0;
            if (done > 0)
            {
                // Finishes what is left of the line: if 1920 of 1921 pixels were done in groups of
                // eight, the last one is decoded here with the same shifts and the table.
                for (long x = done; x < w; ++x)
                    put(x, word(x));
            }
            else if (mask == 1)
            {
                // Shows the two lowest bits as grey without the LUT. The factor spreads 0 to 3
                // over the full range: 0, 21845, 43690 and 65535.
                for (long x = 0; x < w; ++x)
                    rows.grey(x, static_cast<unsigned short>((word(x) & 3u) * 21845u));
            }
            else
            {
                for (long x = 0; x < w; ++x)
                {
                    const uint32_t v = word(x);
                    // A pixel with either of the two lowest bits set is painted full red and green
                    // with no blue, that is yellow; the others are decoded normally, so the mask
                    // lies over the picture.
                    if (mask == 2 && (v & 3u) != 0)
                    {
                        rows.p[0][x] = 65535;
                        rows.p[1][x] = 65535;
                        rows.p[2][x] = 0;
                    }
                    else
                        put(x, v);
                }
            }
        });
}

// ---- 16 bit ---------------------------------------------------------------------------------------

ErrorValue ImgReadOpDpx::read16Bit_RGB_FILLED_RAW_ToTImage(Ravell::img<unsigned short>* image)
{
    const long w = static_cast<uint32_t>(mTypedImage->mWidth);
    // Three 16-bit samples make 6 bytes per pixel, with no padding between lines.
    const LineFormat format{"read16Bit_RGB_FILLED_RAW_ToTImage", 6 * static_cast<long long>(w), "Unexpected EOF (12).",
                            "Unexpected EOF (13).", "read16Bit_RGB_FILLED_RAW_ToTImage failed."};
    return decodeLines<uint16_t>(image, format,
                                 [&](const uint16_t* s, const Rows& rows, const Tables& t)
                                 {
                                     // The full 16-bit sample is the table index, so the LUT needs
                                     // 65536 entries per channel.
                                     for (long x = 0; x < w; ++x, s += 3)
                                         rows.put(x, t, s[0], s[1], s[2]);
                                 });
}

ErrorValue ImgReadOpDpx::read16Bit4ChanToTImage(Ravell::img<unsigned short>* image, const char* decoder, bool rgbaOrder)
{
    const long w = static_cast<uint32_t>(mTypedImage->mWidth);
    const FourChannelOrder order(rgbaOrder);
    const bool alpha = mAlpha;
    // Four 16-bit samples make 8 bytes per pixel. The null read text makes a short file report the
    // line at which it ended.
    const LineFormat format{decoder, 8 * static_cast<long long>(w),
                            "unexpected EOF while seeking to start of image data", nullptr, nullptr};
    return decodeLines<uint16_t>(image, format,
                                 [&](const uint16_t* s, const Rows& rows, const Tables& t)
                                 {
                                     for (long x = 0; x < w; ++x, s += 4)
                                         order.put(rows, x, t, s, alpha);
                                 });
}

// ---- 10 bit, four channels as one sample stream ---------------------------------------------------

ErrorValue ImgReadOpDpx::read10Bit4ChanToTImage(Ravell::img<unsigned short>* image, bool rgbaOrder)
{
    // Does its own checks and loop instead of using decodeLines, because its lines can begin in
    // the middle of a word and so cannot be read singly.
    ErrorValue ev;
    const long planes = planesOf(image);
    if (!mLut)
        ev = ErrorValue("no LUT file selected");
    else if (planes < 3)
        ev = ErrorValue("image object has less than 3 color channels");
    const long w = static_cast<uint32_t>(mTypedImage->mWidth);
    const long h = static_cast<uint32_t>(mTypedImage->mHeight);
    const bool swap = fileIsBigEndian() != kHostBigEndian;
    std::vector<uint32_t> words;
    std::vector<uint16_t> samples;
    if (!ev.isError())
    {
        // Sized for a full group of three lines: 12 * w samples, which fill exactly 4 * w words.
        // The same buffers are reused for each group.
        words.resize(static_cast<size_t>(4 * w));
        samples.resize(static_cast<size_t>(12 * w + 3));
        ev = seekData(mDataOffset, "Unexpected EOF (8).");
    }
    const Tables tables(mLut);
    const FourChannelOrder order(rgbaOrder);
    for (long y = 0; !ev.isError() && y < h; y += 3)
    {
        const long n = (h - y) >= 3 ? 3 : (h - y);
        // Three lines end on a word boundary, so the next group starts with a fresh word. A
        // shorter last group is rounded up: one line of 5 pixels has 20 samples and takes 7 words,
        // the last of them partly unused.
        const long count = n == 3 ? 4 * w : (4 * w * n + 2) / 3;
        ev = readData(words.data(), 4 * count, "Unexpected EOF.");
        if (ev.isError())
            break;
        if (swap)
            swapAll(words.data(), static_cast<size_t>(count));
        // Must follow the swap, since the shifts apply to the word's value in the machine's own
        // order.
        unpack10(words.data(), static_cast<size_t>(count), 22, 12, 2, samples.data());
        for (long k = 0; k < n; ++k)
        {
            const Rows rows(image, y + k);
            const uint16_t* px = samples.data() + 4 * w * k;
            for (long x = 0; x < w; ++x, px += 4)
                order.put(rows, x, tables, px, mAlpha);
        }
    }
    if (ev.isError())
        logError("%s", ev.getMsg().c_str());
    return ev;
}

// ---- 10 bit YUV -----------------------------------------------------------------------------------

ErrorValue ImgReadOpDpx::read10BitCbYCr444ToTImage(Ravell::img<unsigned short>* image)
{
    const long w = static_cast<uint32_t>(mTypedImage->mWidth);
    const int packing = mTypedImage->mPacking;
    // Same two layouts as for 10-bit RGB, but the three samples are Cb, Y and Cr in that order.
    const int s0 = packing == 2 ? 20 : 22;
    const int s1 = packing == 2 ? 10 : 12;
    const int s2 = packing == 2 ? 0 : 2;
    const YuvToRgb yuv;
    const LineFormat format{"read10BitCbYCr444ToTImage", 4 * static_cast<long long>(w),
                            "unexpected EOF while seeking to start of image data", nullptr, nullptr};
    return decodeLines<uint32_t>(image, format,
                                 [&](const uint32_t* line, const Rows& rows, const Tables& t)
                                 {
                                     for (long x = 0; x < w; ++x)
                                     {
                                         const uint32_t word = line[x];
                                         const double cb = static_cast<double>((word >> s0) & 0x3FF);
                                         const double yy = static_cast<double>((word >> s1) & 0x3FF);
                                         const double cr = static_cast<double>((word >> s2) & 0x3FF);
                                         // Each pixel has its own chroma here, so both offsets are
                                         // computed anew. The tables are applied after the
                                         // conversion, to RGB codes and not to Y or chroma.
                                         yuv.put(rows, x, t, yy * YuvToRgb::scale, yuv.red(cr), yuv.blue(cb));
                                     }
                                 });
}

ErrorValue ImgReadOpDpx::read10BitCbYCrY422ToTImage(Ravell::img<unsigned short>* image)
{
    ErrorValue ev = checkTarget(image, "read10BitCbYCrY422ToTImage", true);
    const long w = static_cast<uint32_t>(mTypedImage->mWidth);
    const long h = static_cast<uint32_t>(mTypedImage->mHeight);
    const bool bigEndian = fileIsBigEndian();
    // Two pixels share the four samples Cb, Y, Cr, Y, and three samples fit in a word. For 1920 by
    // 1080 that is 1036800 pairs, 4147200 samples and 1382400 words. Both divisions round up so
    // that a partly used last word is read too.
    const long long count = (4 * ((static_cast<long long>(w) * h + 1) / 2) + 2) / 3;
    const YuvToRgb yuv;
    std::vector<uint32_t> words;
    std::vector<uint16_t> samples;
    if (!ev.isError())
    {
        samples.resize(static_cast<size_t>(3 * count + 4));
        // The element is read whole because the samples run on across line ends, so a line can
        // start inside a word.
        ev = readElement(words, count, mDataOffset, "unexpected EOF while seeking to start of image data",
                         "Unexpected EOF.");
    }
    if (!ev.isError())
    {
        // The swap gives correct word values; which end of the word holds the first sample is a
        // separate matter, settled next from the file's byte order.
        if (bigEndian != kHostBigEndian)
            swapAll(words.data(), words.size());
        // big-endian files from the top of each word, little-endian ones from the bottom
        if (bigEndian)
            unpack10(words.data(), words.size(), 22, 12, 2, samples.data());
        else
            unpack10(words.data(), words.size(), 2, 12, 22, samples.data());
        const Tables tables(mLut);
        const uint16_t* in = samples.data();
        for (long y = 0; y < h; ++y)
        {
            const Rows rows(image, y);
            for (long x = 0; x < w - 1; x += 2, in += 4)
            {
                // in[0] is Cb, in[1] the left Y, in[2] Cr and in[3] the right Y, so one pair of
                // offsets serves both pixels.
                const double r = yuv.red(in[2]);
                const double b = yuv.blue(in[0]);
                yuv.put(rows, x, tables, in[1] * YuvToRgb::scale, r, b);
                yuv.put(rows, x + 1, tables, in[3] * YuvToRgb::scale, r, b);
            }
        }
    }
    if (ev.isError())
        logError("%s", ev.getMsg().c_str());
    return ev;
}

// ---- packed and 12-bit RGB ------------------------------------------------------------------------

ErrorValue ImgReadOpDpx::readPackedRGBToTImage(Ravell::img<unsigned short>* image, int bits)
{
    const long w = static_cast<uint32_t>(mTypedImage->mWidth);
    // Rounds up to whole words: 5 pixels of 10 bits have 150 bits and take 5 words, the last 10
    // bits of which are padding.
    const long wordsPerLine = (3 * w * bits + 31) / 32;
    const uint32_t mask = (1u << bits) - 1u;
    const LineFormat format{"readPackedRGBToTImage", 4 * static_cast<long long>(wordsPerLine),
                            "unexpected EOF while seeking to start of image data", nullptr, nullptr};
    return decodeLines<uint32_t>(image, format,
                                 [&](const uint32_t* line, const Rows& rows, const Tables& t)
                                 {
                                     for (long i = 0; i < 3 * w; ++i)
                                     {
                                         // Splits the sample's bit position into a word and a
                                         // shift. For 10 bits, sample 3 starts at bit 30: word 0,
                                         // shift 30, with 2 bits from that word and 8 from the
                                         // next.
                                         const long bit = i * bits;
                                         const size_t word = static_cast<size_t>(bit >> 5);
                                         const int shift = static_cast<int>(bit & 31);
                                         // Joining two words lets one shift fetch a sample that
                                         // crosses a boundary. At the end of the line the upper
                                         // word can be the spare zero sample that decodeLines
                                         // adds.
                                         const uint64_t pair = (static_cast<uint64_t>(line[word + 1]) << 32) | line[word];
                                         const uint32_t code = static_cast<uint32_t>(pair >> shift) & mask;
                                         // Samples cycle through red, green and blue, so sample 7
                                         // is the green of pixel 2.
                                         const int c = static_cast<int>(i % 3);
                                         rows.p[c][i / 3] = static_cast<unsigned short>(t.t[c][code]);
                                     }
                                 });
}

ErrorValue ImgReadOpDpx::read12Bit_RGB_FILLED_RAW_ToTImage(Ravell::img<unsigned short>* image)
{
    const long w = static_cast<uint32_t>(mTypedImage->mWidth);
    // With packing 1 the sample 0xABC0 is shifted down to 0xABC. Otherwise nothing is shifted, and
    // the 0xFFF below removes the four unused high bits.
    const int shift = mTypedImage->mPacking == 1 ? 4 : 0;
    const LineFormat format{"read12Bit_RGB_FILLED_RAW_ToTImage", 6 * static_cast<long long>(w),
                            "unexpected EOF while seeking to start of image data", nullptr, nullptr};
    return decodeLines<uint16_t>(image, format,
                                 [&](const uint16_t* s, const Rows& rows, const Tables& t)
                                 {
                                     for (long x = 0; x < w; ++x, s += 3)
                                         rows.put(x, t, (s[0] >> shift) & 0xFFF, (s[1] >> shift) & 0xFFF,
                                                  (s[2] >> shift) & 0xFFF);
                                 });
}

// ---- one channel (luma) ---------------------------------------------------------------------------

ErrorValue ImgReadOpDpx::read10BitLumaToTImage(Ravell::img<unsigned short>* image)
{
    ErrorValue ev = checkTarget(image, "read10BitLumaToTImage", true);
    const long w = static_cast<uint32_t>(mTypedImage->mWidth);
    const long h = static_cast<uint32_t>(mTypedImage->mHeight);
    // The position of the first sample in a word; the other two lie 10 and 20 bits lower, giving
    // 22, 12, 2 or 20, 10, 0.
    const int first = mTypedImage->mPacking == 2 ? 20 : 22;
    // the samples of the whole element as one stream, three per word across line ends
    const long long count = (static_cast<long long>(w) * h + 2) / 3;
    std::vector<uint32_t> words;
    std::vector<uint16_t> samples;
    if (!ev.isError())
    {
        samples.resize(static_cast<size_t>(3 * count));
        ev = readElement(words, count, mDataOffset, "unexpected EOF while seeking to start of image data",
                         "Unexpected EOF.");
    }
    if (!ev.isError())
    {
        if (fileIsBigEndian() != kHostBigEndian)
            swapAll(words.data(), words.size());
        unpack10(words.data(), words.size(), first, first - 10, first - 20, samples.data());
        const Tables tables(mLut);
        const uint16_t* in = samples.data();
        for (long y = 0; y < h; ++y)
        {
            const Rows rows(image, y);
            // The input pointer runs on from line to line and must not be reset or rounded up to a
            // word at a line's start.
            for (long x = 0; x < w; ++x, ++in)
                rows.put(x, tables, *in, *in, *in);
        }
    }
    if (ev.isError())
        logError("%s", ev.getMsg().c_str());
    return ev;
}

ErrorValue ImgReadOpDpx::read16BitLumaToTImage(Ravell::img<unsigned short>* image)
{
    const long w = static_cast<uint32_t>(mTypedImage->mWidth);
    const LineFormat format{"read16BitLumaToTImage", 2 * static_cast<long long>(w),
                            "unexpected EOF while seeking to start of image data", nullptr, nullptr};
    return decodeLines<uint16_t>(image, format,
                                 [&](const uint16_t* s, const Rows& rows, const Tables& t)
                                 {
                                     // One code is looked up in all three tables, so the result is
                                     // a neutral grey just where the tables agree for that code.
                                     for (long x = 0; x < w; ++x)
                                         rows.put(x, t, s[x], s[x], s[x]);
                                 });
}

// ---- 1-bit matte ----------------------------------------------------------------------------------

ErrorValue ImgReadOpDpx::read1BitMatteToTImage(Ravell::img<unsigned short>* image, bool overlay)
{
    // Passes false for the LUT because matte pixels are written as fixed values; size and planes
    // are still checked.
    ErrorValue ev = checkTarget(image, "read1BitMatteToTImage", false);
    const long w = static_cast<uint32_t>(mTypedImage->mWidth);
    const long h = static_cast<uint32_t>(mTypedImage->mHeight);
    // The bits run on across line ends without padding, so only the total is rounded up: 10 by 3
    // pixels are 30 bits in 4 bytes.
    const long long bytes = (static_cast<long long>(w) * h + 7) / 8;
    // An overlay lies in an element of its own, so its data offset comes from that element and not
    // from the one being shown.
    const uint32_t offset = overlay ? mTypedImage->elementDataOffset(mOverlayElement) : mDataOffset;
    std::vector<unsigned char> data;
    if (!ev.isError())
        ev = readElement(data, bytes, offset, "Unexpected EOF.", "Unexpected EOF.");
    if (!ev.isError())
    {
        long long i = 0;
        for (long y = 0; y < h; ++y)
        {
            const Rows rows(image, y);
            for (long x = 0; x < w; ++x, ++i)
            {
                // Bits are taken from the lowest of each byte upwards: pixel 10 of the stream is
                // bit 2 of byte 1.
                const bool set = (data[static_cast<size_t>(i >> 3)] >> (i & 7)) & 1;
                // A plain matte writes every pixel, white or black. An overlay writes yellow where
                // the bit is set and leaves the rest alone, so the picture has to be in the target
                // before this runs.
                if (!overlay)
                    rows.grey(x, set ? 65535 : 0);
                else if (set)
                {
                    rows.p[0][x] = 65535;
                    rows.p[1][x] = 65535;
                    rows.p[2][x] = 0;
                }
            }
        }
    }
    if (ev.isError())
        logError("%s", ev.getMsg().c_str());
    return ev;
}
} // namespace Beam
} // namespace Kivo
