// Pixel decoders of ImgReadOpDpx: one per accepted bit depth, descriptor and packing.
#include <cstring>
#include <vector>

#include "FileIo/Dpx/ZR/Dpx10BitRows.h"
#include "FileIo/Dpx/ZR/ImgReadOpDpx.h"
#include "FileIo/Yuv/YuvConversion.h"
#include "foundation/FileSystem/SingleReadFileAccessor.h"

namespace Kivo
{
namespace Beam
{
namespace
{
constexpr bool kHostBigEndian = __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__;

inline void swapWords(uint32_t* w, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        w[i] = __builtin_bswap32(w[i]);
}

inline void swapSamples(uint16_t* s, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        s[i] = __builtin_bswap16(s[i]);
}

// True when all three tables are the default 10-bit table, so the codes can be computed.
inline bool isDefault10BitLut(const unsigned long* t0, const unsigned long* t1, const unsigned long* t2)
{
    if (!t0 || !t1 || !t2)
        return false;
    for (uint32_t code = 0; code < 1024; ++code)
    {
        const unsigned long v = Dpx10BitRows::default10(code);
        if (t0[code] != v || t1[code] != v || t2[code] != v)
            return false;
    }
    return true;
}

inline int clamp1023(double v)
{
    int i = static_cast<int>(v); // toward zero
    if (i < 0)
        return 0;
    if (i > 1023)
        return 1023;
    return i;
}
} // namespace

ErrorValue ImgReadOpDpx::checkTarget(Ravell::img<unsigned short>* image, const char* decoder, bool needLut) const
{
    if (needLut && !mLut)
        return ErrorValue("no LUT selected");
    const DpxImg& im = *mTypedImage;
    const long cols = (image && !image->m_planes.empty() && image->m_dc > 0) ? image->m_planes[0].DX() : 0;
    const long rows = (image && !image->m_planes.empty() && image->m_dc > 0) ? image->m_planes[0].DY() : 0;
    if (cols != static_cast<long>(static_cast<uint32_t>(im.mWidth)) ||
        rows != static_cast<long>(static_cast<uint32_t>(im.mHeight)))
        return ErrorValue("ImgReadOpDpx::%s: internal error : image sizes do not match", decoder);
    const long planes = image ? static_cast<long>(image->m_planes.size() < static_cast<size_t>(image->m_dc)
                                                      ? image->m_planes.size()
                                                      : static_cast<size_t>(image->m_dc))
                              : 0;
    if (planes < 3)
        return ErrorValue("image has only %d colors, must be at least 3", static_cast<int>(planes));
    return ErrorValue();
}

ErrorValue ImgReadOpDpx::seekData(uint32_t offset, const char* text)
{
    if (offset > static_cast<uint32_t>(0x7FFFFFFF) || mFileAccessor->seek(static_cast<int>(offset), 0).isError())
        return ErrorValue("%s", text);
    return ErrorValue();
}

ErrorValue ImgReadOpDpx::readData(void* buffer, long long bytes, const char* text)
{
    if (bytes < 0 || bytes > 0x7FFFFFFFLL || mFileAccessor->read(buffer, -1, static_cast<int>(bytes)).isError())
        return ErrorValue("%s", text);
    return ErrorValue();
}

ErrorValue ImgReadOpDpx::viewData(const unsigned char*& data, long long bytes, const char* text)
{
    const void* place = nullptr;
    if (bytes < 0 || bytes > 0x7FFFFFFFLL || mFileAccessor->readInPlace(place, -1, static_cast<int>(bytes)).isError())
        return ErrorValue("%s", text);
    data = static_cast<const unsigned char*>(place);
    return ErrorValue();
}

ErrorValue ImgReadOpDpx::readScanline(void* buffer, long long bytes, long y)
{
    if (mFileAccessor->read(buffer, -1, static_cast<int>(bytes)).isError())
        return ErrorValue("Unexpected EOF while trying to read scanline %d", static_cast<int>(y));
    return ErrorValue();
}

// ---- 8 bit ----------------------------------------------------------------------------------------

long ImgReadOpDpx::lineStride8(int bytesPerPixel) const
{
    const long long w = static_cast<uint32_t>(mTypedImage->mWidth);
    const long long h = static_cast<uint32_t>(mTypedImage->mHeight);
    const long long plain = bytesPerPixel * w;
    const long long padded = (plain + 3) / 4 * 4;
    // lines padded to 32-bit words, as ImageMagick writes them: only when the file holds exactly that
    if (padded != plain && static_cast<long long>(mDataOffset) + h * padded == fileSize())
        return static_cast<long>(padded);
    return static_cast<long>(plain);
}

#define DPX_READ8(NAME, BYTES, RO, GO, BO, SEEKTXT, READTXT)                                                           \
    ErrorValue ImgReadOpDpx::NAME(Ravell::img<unsigned short>* image)                                                  \
    {                                                                                                                  \
        ErrorValue ev = checkTarget(image, #NAME, true);                                                               \
        const long w = static_cast<uint32_t>(mTypedImage->mWidth);                                                     \
        const long h = static_cast<uint32_t>(mTypedImage->mHeight);                                                    \
        const long stride = lineStride8(BYTES);                                                                        \
        std::vector<unsigned char> line;                                                                               \
        if (!ev.isError())                                                                                             \
        {                                                                                                              \
            line.resize(static_cast<size_t>(stride));                                                                  \
            ev = seekData(mDataOffset, SEEKTXT);                                                                       \
        }                                                                                                              \
        const unsigned long* t0 = mLut ? mLut->getRed() : nullptr;                                                     \
        const unsigned long* t1 = mLut ? mLut->getGreen() : nullptr;                                                   \
        const unsigned long* t2 = mLut ? mLut->getBlue() : nullptr;                                                    \
        for (long y = 0; !ev.isError() && y < h; ++y)                                                                  \
        {                                                                                                              \
            ev = readData(line.data(), stride, READTXT);                                                               \
            if (ev.isError())                                                                                          \
                break;                                                                                                 \
            unsigned short* p0 = image->m_planes[0][y];                                                                \
            unsigned short* p1 = image->m_planes[1][y];                                                                \
            unsigned short* p2 = image->m_planes[2][y];                                                                \
            const unsigned char* s = line.data();                                                                      \
            for (long x = 0; x < w; ++x, s += BYTES)                                                                   \
            {                                                                                                          \
                p0[x] = static_cast<unsigned short>(t0[s[RO]]);                                                        \
                p1[x] = static_cast<unsigned short>(t1[s[GO]]);                                                        \
                p2[x] = static_cast<unsigned short>(t2[s[BO]]);                                                        \
            }                                                                                                          \
        }                                                                                                              \
        if (ev.isError())                                                                                              \
            logError("%s", ev.getMsg().c_str());                                                                       \
        return ev;                                                                                                     \
    }

DPX_READ8(read8BitRGBToTImage, 3, 0, 1, 2, "Unexpected EOF (6).", "Unexpected EOF (7).")
DPX_READ8(read8BitRGBAToTImage, 4, 0, 1, 2, "Unexpected EOF (8).", "Unexpected EOF (9).")
DPX_READ8(read8BitABGRToTImage, 4, 3, 2, 1, "Unexpected EOF (10).", "Unexpected EOF (11).")
#undef DPX_READ8

// ---- 10 bit RGB, one word per pixel ---------------------------------------------------------------

ErrorValue ImgReadOpDpx::read10Bit_RGB_FILLED_RAW_ToTImage(Ravell::img<unsigned short>* image)
{
    ErrorValue ev = checkTarget(image, "read10Bit_RGB_FILLED_RAW_ToTImage", true);
    const long w = static_cast<uint32_t>(mTypedImage->mWidth);
    const long h = static_cast<uint32_t>(mTypedImage->mHeight);
    const bool swap = fileIsBigEndian() != kHostBigEndian;
    const int packing = mTypedImage->mPacking;
    const int s0 = packing == 2 ? 20 : 22;
    const int s1 = packing == 2 ? 10 : 12;
    const int s2 = packing == 2 ? 0 : 2;
    if (!ev.isError())
        ev = seekData(mDataOffset, "Unexpected EOF (14).");
    const unsigned long* t0 = mLut ? mLut->getRed() : nullptr;
    const unsigned long* t1 = mLut ? mLut->getGreen() : nullptr;
    const unsigned long* t2 = mLut ? mLut->getBlue() : nullptr;
    // Without a mask and with the default table, the codes are computed eight pixels at a time.
    const bool fast = m_M2 != 1 && m_M2 != 2 && isDefault10BitLut(t0, t1, t2);
    for (long y = 0; !ev.isError() && y < h; ++y)
    {
        // The line is unpacked where it lies in the file's buffer, not copied out first.
        const unsigned char* line = nullptr;
        ev = viewData(line, 4 * w, "Unexpected EOF (15).");
        if (ev.isError())
            break;
        auto word = [line, swap](long x)
        {
            uint32_t v;
            std::memcpy(&v, line + 4 * x, 4);
            return swap ? __builtin_bswap32(v) : v;
        };
        unsigned short* p0 = image->m_planes[0][y];
        unsigned short* p1 = image->m_planes[1][y];
        unsigned short* p2 = image->m_planes[2][y];
        const long done = fast ? Dpx10BitRows::unpack(line, swap, s0, s1, s2, p0, p1, p2, w) : 0;
        if (done > 0)
        {
            for (long x = done; x < w; ++x)
            {
                const uint32_t v = word(x);
                p0[x] = static_cast<unsigned short>(t0[(v >> s0) & 0x3FF]);
                p1[x] = static_cast<unsigned short>(t1[(v >> s1) & 0x3FF]);
                p2[x] = static_cast<unsigned short>(t2[(v >> s2) & 0x3FF]);
            }
        }
        else if (m_M2 == 1)
        {
            for (long x = 0; x < w; ++x)
                p0[x] = p1[x] = p2[x] = static_cast<unsigned short>((word(x) & 3u) * 21845u);
        }
        else
        {
            for (long x = 0; x < w; ++x)
            {
                const uint32_t v = word(x);
                if (m_M2 == 2 && (v & 3u) != 0)
                {
                    p0[x] = 65535;
                    p1[x] = 65535;
                    p2[x] = 0;
                    continue;
                }
                p0[x] = static_cast<unsigned short>(t0[(v >> s0) & 0x3FF]);
                p1[x] = static_cast<unsigned short>(t1[(v >> s1) & 0x3FF]);
                p2[x] = static_cast<unsigned short>(t2[(v >> s2) & 0x3FF]);
            }
        }
    }
    if (ev.isError())
    {
        logError("%s", ev.getMsg().c_str());
        ev.propagate("read10Bit_RGB_FILLED_RAW_ToTImage failed");
    }
    return ev;
}

// ---- 16 bit ---------------------------------------------------------------------------------------

ErrorValue ImgReadOpDpx::read16Bit_RGB_FILLED_RAW_ToTImage(Ravell::img<unsigned short>* image)
{
    ErrorValue ev = checkTarget(image, "read16Bit_RGB_FILLED_RAW_ToTImage", true);
    const long w = static_cast<uint32_t>(mTypedImage->mWidth);
    const long h = static_cast<uint32_t>(mTypedImage->mHeight);
    const bool swap = fileIsBigEndian() != kHostBigEndian;
    std::vector<uint16_t> line;
    if (!ev.isError())
    {
        line.resize(static_cast<size_t>(3 * w));
        ev = seekData(mDataOffset, "Unexpected EOF (12).");
    }
    const unsigned long* t0 = mLut ? mLut->getRed() : nullptr;
    const unsigned long* t1 = mLut ? mLut->getGreen() : nullptr;
    const unsigned long* t2 = mLut ? mLut->getBlue() : nullptr;
    for (long y = 0; !ev.isError() && y < h; ++y)
    {
        ev = readData(line.data(), 6 * w, "Unexpected EOF (13).");
        if (ev.isError())
            break;
        if (swap)
            swapSamples(line.data(), line.size());
        unsigned short* p0 = image->m_planes[0][y];
        unsigned short* p1 = image->m_planes[1][y];
        unsigned short* p2 = image->m_planes[2][y];
        const uint16_t* s = line.data();
        for (long x = 0; x < w; ++x, s += 3)
        {
            p0[x] = static_cast<unsigned short>(t0[s[0]]);
            p1[x] = static_cast<unsigned short>(t1[s[1]]);
            p2[x] = static_cast<unsigned short>(t2[s[2]]);
        }
    }
    if (ev.isError())
    {
        logError("%s", ev.getMsg().c_str());
        ev.propagate("read16Bit_RGB_FILLED_RAW_ToTImage failed.");
    }
    return ev;
}

ErrorValue ImgReadOpDpx::read16Bit4ChanToTImage(Ravell::img<unsigned short>* image, const char* decoder, bool rgbaOrder)
{
    ErrorValue ev = checkTarget(image, decoder, true);
    const long w = static_cast<uint32_t>(mTypedImage->mWidth);
    const long h = static_cast<uint32_t>(mTypedImage->mHeight);
    const bool swap = fileIsBigEndian() != kHostBigEndian;
    std::vector<uint16_t> line;
    if (!ev.isError())
    {
        line.resize(static_cast<size_t>(4 * w));
        ev = seekData(mDataOffset, "unexpected EOF while seeking to start of image data");
    }
    const unsigned long* t0 = mLut ? mLut->getRed() : nullptr;
    const unsigned long* t1 = mLut ? mLut->getGreen() : nullptr;
    const unsigned long* t2 = mLut ? mLut->getBlue() : nullptr;
    const int ir = rgbaOrder ? 0 : 3;
    const int ig = rgbaOrder ? 1 : 2;
    const int ib = rgbaOrder ? 2 : 1;
    const int ia = rgbaOrder ? 3 : 0;
    for (long y = 0; !ev.isError() && y < h; ++y)
    {
        ev = readScanline(line.data(), 8 * w, y);
        if (ev.isError())
            break;
        if (swap)
            swapSamples(line.data(), line.size());
        unsigned short* p0 = image->m_planes[0][y];
        unsigned short* p1 = image->m_planes[1][y];
        unsigned short* p2 = image->m_planes[2][y];
        const uint16_t* s = line.data();
        for (long x = 0; x < w; ++x, s += 4)
        {
            if (mAlpha)
                p0[x] = p1[x] = p2[x] = static_cast<unsigned short>(t1[s[ia]]);
            else
            {
                p0[x] = static_cast<unsigned short>(t0[s[ir]]);
                p1[x] = static_cast<unsigned short>(t1[s[ig]]);
                p2[x] = static_cast<unsigned short>(t2[s[ib]]);
            }
        }
    }
    if (ev.isError())
        logError("%s", ev.getMsg().c_str());
    return ev;
}

// ---- 10 bit, four channels as one sample stream ---------------------------------------------------

ErrorValue ImgReadOpDpx::read10Bit4ChanToTImage(Ravell::img<unsigned short>* image, bool rgbaOrder)
{
    ErrorValue ev;
    const long planes = image ? static_cast<long>(image->m_planes.size() < static_cast<size_t>(image->m_dc)
                                                      ? image->m_planes.size()
                                                      : static_cast<size_t>(image->m_dc))
                              : 0;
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
        words.resize(static_cast<size_t>(4 * w));
        samples.resize(static_cast<size_t>(12 * w + 3));
        ev = seekData(mDataOffset, "Unexpected EOF (8).");
    }
    const unsigned long* t0 = mLut ? mLut->getRed() : nullptr;
    const unsigned long* t1 = mLut ? mLut->getGreen() : nullptr;
    const unsigned long* t2 = mLut ? mLut->getBlue() : nullptr;
    const int ir = rgbaOrder ? 0 : 3;
    const int ig = rgbaOrder ? 1 : 2;
    const int ib = rgbaOrder ? 2 : 1;
    const int ia = rgbaOrder ? 3 : 0;
    for (long y = 0; !ev.isError() && y < h; y += 3)
    {
        const long n = (h - y) >= 3 ? 3 : (h - y);
        const long count = n == 3 ? 4 * w : (4 * w * n + 2) / 3;
        ev = readData(words.data(), 4 * count, "Unexpected EOF.");
        if (ev.isError())
            break;
        if (swap)
            swapWords(words.data(), static_cast<size_t>(count));
        uint16_t* s = samples.data();
        for (long k = 0; k < count; ++k)
        {
            const uint32_t word = words[static_cast<size_t>(k)];
            *s++ = static_cast<uint16_t>((word >> 22) & 0x3FF);
            *s++ = static_cast<uint16_t>((word >> 12) & 0x3FF);
            *s++ = static_cast<uint16_t>((word >> 2) & 0x3FF);
        }
        for (long k = 0; k < n; ++k)
        {
            unsigned short* p0 = image->m_planes[0][y + k];
            unsigned short* p1 = image->m_planes[1][y + k];
            unsigned short* p2 = image->m_planes[2][y + k];
            const uint16_t* px = samples.data() + 4 * w * k;
            for (long x = 0; x < w; ++x, px += 4)
            {
                if (mAlpha)
                    p0[x] = p1[x] = p2[x] = static_cast<unsigned short>(t1[px[ia]]);
                else
                {
                    p0[x] = static_cast<unsigned short>(t0[px[ir]]);
                    p1[x] = static_cast<unsigned short>(t1[px[ig]]);
                    p2[x] = static_cast<unsigned short>(t2[px[ib]]);
                }
            }
        }
    }
    if (ev.isError())
        logError("%s", ev.getMsg().c_str());
    return ev;
}

// ---- 10 bit YUV -----------------------------------------------------------------------------------

ErrorValue ImgReadOpDpx::read10BitCbYCr444ToTImage(Ravell::img<unsigned short>* image)
{
    ErrorValue ev = checkTarget(image, "read10BitCbYCr444ToTImage", true);
    const long w = static_cast<uint32_t>(mTypedImage->mWidth);
    const long h = static_cast<uint32_t>(mTypedImage->mHeight);
    const bool swap = fileIsBigEndian() != kHostBigEndian;
    const int packing = mTypedImage->mPacking;
    const int s0 = packing == 2 ? 20 : 22;
    const int s1 = packing == 2 ? 10 : 12;
    const int s2 = packing == 2 ? 0 : 2;
    YUV2RGBFactors f;
    f.setHDTV();
    const double scale = 1023.0 / 1024.0;
    std::vector<uint32_t> line;
    if (!ev.isError())
    {
        line.resize(static_cast<size_t>(w));
        ev = seekData(mDataOffset, "unexpected EOF while seeking to start of image data");
    }
    const unsigned long* t0 = mLut ? mLut->getRed() : nullptr;
    const unsigned long* t1 = mLut ? mLut->getGreen() : nullptr;
    const unsigned long* t2 = mLut ? mLut->getBlue() : nullptr;
    for (long y = 0; !ev.isError() && y < h; ++y)
    {
        ev = readScanline(line.data(), 4 * w, y);
        if (ev.isError())
            break;
        if (swap)
            swapWords(line.data(), line.size());
        unsigned short* p0 = image->m_planes[0][y];
        unsigned short* p1 = image->m_planes[1][y];
        unsigned short* p2 = image->m_planes[2][y];
        for (long x = 0; x < w; ++x)
        {
            const uint32_t word = line[static_cast<size_t>(x)];
            const double cb = static_cast<double>((word >> s0) & 0x3FF);
            const double yy = static_cast<double>((word >> s1) & 0x3FF);
            const double cr = static_cast<double>((word >> s2) & 0x3FF);
            const double yv = yy * scale;
            const double r = yv + (cr - 512.0) * scale / f.crScale;
            const double b = yv + (cb - 512.0) * scale / f.cbScale;
            const double g = yv / f.kg - r * f.kr / f.kg - b * f.kb / f.kg;
            p0[x] = static_cast<unsigned short>(t0[clamp1023(r)]);
            p1[x] = static_cast<unsigned short>(t1[clamp1023(g)]);
            p2[x] = static_cast<unsigned short>(t2[clamp1023(b)]);
        }
    }
    if (ev.isError())
        logError("%s", ev.getMsg().c_str());
    return ev;
}

ErrorValue ImgReadOpDpx::read10BitCbYCrY422ToTImage(Ravell::img<unsigned short>* image)
{
    ErrorValue ev = checkTarget(image, "read10BitCbYCrY422ToTImage", true);
    const long w = static_cast<uint32_t>(mTypedImage->mWidth);
    const long h = static_cast<uint32_t>(mTypedImage->mHeight);
    const bool bigEndian = fileIsBigEndian();
    const bool swap = bigEndian != kHostBigEndian;
    const long long count = (4 * ((static_cast<long long>(w) * h + 1) / 2) + 2) / 3;
    YUV2RGBFactors f;
    f.setHDTV();
    const double scale = 1023.0 / 1024.0;
    std::vector<uint32_t> words;
    std::vector<uint16_t> samples;
    if (!ev.isError())
    {
        words.resize(static_cast<size_t>(count));
        samples.resize(static_cast<size_t>(3 * count + 4));
        ev = seekData(mDataOffset, "unexpected EOF while seeking to start of image data");
    }
    if (!ev.isError())
        ev = readData(words.data(), 4 * count, "Unexpected EOF.");
    if (!ev.isError())
    {
        if (swap)
            swapWords(words.data(), words.size());
        uint16_t* s = samples.data();
        for (uint32_t word : words)
        {
            if (bigEndian)
            {
                *s++ = static_cast<uint16_t>((word >> 22) & 0x3FF);
                *s++ = static_cast<uint16_t>((word >> 12) & 0x3FF);
                *s++ = static_cast<uint16_t>((word >> 2) & 0x3FF);
            }
            else
            {
                *s++ = static_cast<uint16_t>((word >> 2) & 0x3FF);
                *s++ = static_cast<uint16_t>((word >> 12) & 0x3FF);
                *s++ = static_cast<uint16_t>((word >> 22) & 0x3FF);
            }
        }
        const unsigned long* t0 = mLut->getRed();
        const unsigned long* t1 = mLut->getGreen();
        const unsigned long* t2 = mLut->getBlue();
        const uint16_t* in = samples.data();
        for (long y = 0; y < h; ++y)
        {
            unsigned short* p0 = image->m_planes[0][y];
            unsigned short* p1 = image->m_planes[1][y];
            unsigned short* p2 = image->m_planes[2][y];
            for (long x = 0; x < w - 1; x += 2, in += 4)
            {
                const double cb = in[0];
                const double y0 = in[1] * scale;
                const double cr = in[2];
                const double y1 = in[3] * scale;
                const double r = (cr - 512.0) * scale / f.crScale;
                const double b = (cb - 512.0) * scale / f.cbScale;
                const double yv[2] = {y0, y1};
                for (int k = 0; k < 2; ++k)
                {
                    const double rr = yv[k] + r;
                    const double bb = yv[k] + b;
                    const double gg = yv[k] / f.kg - rr * f.kr / f.kg - bb * f.kb / f.kg;
                    p0[x + k] = static_cast<unsigned short>(t0[clamp1023(rr)]);
                    p1[x + k] = static_cast<unsigned short>(t1[clamp1023(gg)]);
                    p2[x + k] = static_cast<unsigned short>(t2[clamp1023(bb)]);
                }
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
    ErrorValue ev = checkTarget(image, "readPackedRGBToTImage", true);
    const long w = static_cast<uint32_t>(mTypedImage->mWidth);
    const long h = static_cast<uint32_t>(mTypedImage->mHeight);
    const bool swap = fileIsBigEndian() != kHostBigEndian;
    const long wordsPerLine = (3 * w * bits + 31) / 32;
    const uint32_t mask = (1u << bits) - 1u;
    std::vector<uint32_t> line;
    if (!ev.isError())
    {
        line.resize(static_cast<size_t>(wordsPerLine + 1));
        ev = seekData(mDataOffset, "unexpected EOF while seeking to start of image data");
    }
    const unsigned long* t[3] = {mLut ? mLut->getRed() : nullptr, mLut ? mLut->getGreen() : nullptr,
                                 mLut ? mLut->getBlue() : nullptr};
    for (long y = 0; !ev.isError() && y < h; ++y)
    {
        ev = readScanline(line.data(), 4 * wordsPerLine, y);
        if (ev.isError())
            break;
        line[static_cast<size_t>(wordsPerLine)] = 0;
        if (swap)
            swapWords(line.data(), static_cast<size_t>(wordsPerLine));
        unsigned short* p[3] = {image->m_planes[0][y], image->m_planes[1][y], image->m_planes[2][y]};
        for (long i = 0; i < 3 * w; ++i)
        {
            const long bit = i * bits;
            const size_t word = static_cast<size_t>(bit >> 5);
            const int shift = static_cast<int>(bit & 31);
            uint64_t pair = (static_cast<uint64_t>(line[word + 1]) << 32) | line[word];
            const uint32_t code = static_cast<uint32_t>(pair >> shift) & mask;
            const int c = static_cast<int>(i % 3);
            p[c][i / 3] = static_cast<unsigned short>(t[c][code]);
        }
    }
    if (ev.isError())
        logError("%s", ev.getMsg().c_str());
    return ev;
}

ErrorValue ImgReadOpDpx::read12Bit_RGB_FILLED_RAW_ToTImage(Ravell::img<unsigned short>* image)
{
    ErrorValue ev = checkTarget(image, "read12Bit_RGB_FILLED_RAW_ToTImage", true);
    const long w = static_cast<uint32_t>(mTypedImage->mWidth);
    const long h = static_cast<uint32_t>(mTypedImage->mHeight);
    const bool swap = fileIsBigEndian() != kHostBigEndian;
    const int shift = mTypedImage->mPacking == 1 ? 4 : 0;
    std::vector<uint16_t> line;
    if (!ev.isError())
    {
        line.resize(static_cast<size_t>(3 * w));
        ev = seekData(mDataOffset, "unexpected EOF while seeking to start of image data");
    }
    const unsigned long* t0 = mLut ? mLut->getRed() : nullptr;
    const unsigned long* t1 = mLut ? mLut->getGreen() : nullptr;
    const unsigned long* t2 = mLut ? mLut->getBlue() : nullptr;
    for (long y = 0; !ev.isError() && y < h; ++y)
    {
        ev = readScanline(line.data(), 6 * w, y);
        if (ev.isError())
            break;
        if (swap)
            swapSamples(line.data(), line.size());
        unsigned short* p0 = image->m_planes[0][y];
        unsigned short* p1 = image->m_planes[1][y];
        unsigned short* p2 = image->m_planes[2][y];
        const uint16_t* s = line.data();
        for (long x = 0; x < w; ++x, s += 3)
        {
            p0[x] = static_cast<unsigned short>(t0[(s[0] >> shift) & 0xFFF]);
            p1[x] = static_cast<unsigned short>(t1[(s[1] >> shift) & 0xFFF]);
            p2[x] = static_cast<unsigned short>(t2[(s[2] >> shift) & 0xFFF]);
        }
    }
    if (ev.isError())
        logError("%s", ev.getMsg().c_str());
    return ev;
}

// ---- one channel (luma) ---------------------------------------------------------------------------

ErrorValue ImgReadOpDpx::read10BitLumaToTImage(Ravell::img<unsigned short>* image)
{
    ErrorValue ev = checkTarget(image, "read10BitLumaToTImage", true);
    const long w = static_cast<uint32_t>(mTypedImage->mWidth);
    const long h = static_cast<uint32_t>(mTypedImage->mHeight);
    const bool swap = fileIsBigEndian() != kHostBigEndian;
    const int packing = mTypedImage->mPacking;
    const int first = packing == 2 ? 20 : 22;
    // the samples of the whole element as one stream, three per word across line ends
    const long long count = (static_cast<long long>(w) * h + 2) / 3;
    std::vector<uint32_t> words;
    if (!ev.isError())
    {
        words.resize(static_cast<size_t>(count));
        ev = seekData(mDataOffset, "unexpected EOF while seeking to start of image data");
    }
    if (!ev.isError())
        ev = readData(words.data(), 4 * count, "Unexpected EOF.");
    if (!ev.isError())
    {
        if (swap)
            swapWords(words.data(), words.size());
        const unsigned long* t0 = mLut->getRed();
        const unsigned long* t1 = mLut->getGreen();
        const unsigned long* t2 = mLut->getBlue();
        long long i = 0;
        for (long y = 0; y < h; ++y)
        {
            unsigned short* p0 = image->m_planes[0][y];
            unsigned short* p1 = image->m_planes[1][y];
            unsigned short* p2 = image->m_planes[2][y];
            for (long x = 0; x < w; ++x, ++i)
            {
                const uint32_t code = (words[static_cast<size_t>(i / 3)] >> (first - 10 * (i % 3))) & 0x3FF;
                p0[x] = static_cast<unsigned short>(t0[code]);
                p1[x] = static_cast<unsigned short>(t1[code]);
                p2[x] = static_cast<unsigned short>(t2[code]);
            }
        }
    }
    if (ev.isError())
        logError("%s", ev.getMsg().c_str());
    return ev;
}

ErrorValue ImgReadOpDpx::read16BitLumaToTImage(Ravell::img<unsigned short>* image)
{
    ErrorValue ev = checkTarget(image, "read16BitLumaToTImage", true);
    const long w = static_cast<uint32_t>(mTypedImage->mWidth);
    const long h = static_cast<uint32_t>(mTypedImage->mHeight);
    const bool swap = fileIsBigEndian() != kHostBigEndian;
    std::vector<uint16_t> line;
    if (!ev.isError())
    {
        line.resize(static_cast<size_t>(w));
        ev = seekData(mDataOffset, "unexpected EOF while seeking to start of image data");
    }
    const unsigned long* t0 = mLut ? mLut->getRed() : nullptr;
    const unsigned long* t1 = mLut ? mLut->getGreen() : nullptr;
    const unsigned long* t2 = mLut ? mLut->getBlue() : nullptr;
    for (long y = 0; !ev.isError() && y < h; ++y)
    {
        ev = readScanline(line.data(), 2 * w, y);
        if (ev.isError())
            break;
        if (swap)
            swapSamples(line.data(), line.size());
        unsigned short* p0 = image->m_planes[0][y];
        unsigned short* p1 = image->m_planes[1][y];
        unsigned short* p2 = image->m_planes[2][y];
        for (long x = 0; x < w; ++x)
        {
            p0[x] = static_cast<unsigned short>(t0[line[static_cast<size_t>(x)]]);
            p1[x] = static_cast<unsigned short>(t1[line[static_cast<size_t>(x)]]);
            p2[x] = static_cast<unsigned short>(t2[line[static_cast<size_t>(x)]]);
        }
    }
    if (ev.isError())
        logError("%s", ev.getMsg().c_str());
    return ev;
}

// ---- 1-bit matte ----------------------------------------------------------------------------------

ErrorValue ImgReadOpDpx::read1BitMatteToTImage(Ravell::img<unsigned short>* image, bool overlay)
{
    ErrorValue ev = checkTarget(image, "read1BitMatteToTImage", false);
    const long w = static_cast<uint32_t>(mTypedImage->mWidth);
    const long h = static_cast<uint32_t>(mTypedImage->mHeight);
    const long long bytes = (static_cast<long long>(w) * h + 7) / 8;
    const uint32_t offset = overlay ? mTypedImage->elementDataOffset(mOverlayElement) : mDataOffset;
    std::vector<unsigned char> data;
    if (!ev.isError())
    {
        data.resize(static_cast<size_t>(bytes));
        ev = seekData(offset, "Unexpected EOF.");
    }
    if (!ev.isError())
        ev = readData(data.data(), bytes, "Unexpected EOF.");
    if (!ev.isError())
    {
        long long i = 0;
        for (long y = 0; y < h; ++y)
        {
            unsigned short* p0 = image->m_planes[0][y];
            unsigned short* p1 = image->m_planes[1][y];
            unsigned short* p2 = image->m_planes[2][y];
            for (long x = 0; x < w; ++x, ++i)
            {
                const bool set = (data[static_cast<size_t>(i >> 3)] >> (i & 7)) & 1;
                if (!overlay)
                    p0[x] = p1[x] = p2[x] = set ? 65535 : 0;
                else if (set)
                {
                    p0[x] = 65535;
                    p1[x] = 65535;
                    p2[x] = 0;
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
