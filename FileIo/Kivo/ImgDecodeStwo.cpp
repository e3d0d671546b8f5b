/*
 * Unpacks camera raw whose 12-bit samples are spread over 32-bit words and puts the split picture
 * rows back together. The outer call allocates a one-plane image, has the data decoded into it and
 * maps it into the caller's image on success. Below that, rows are handled as halves, halves as
 * groups of 32 bytes, and each group as two runs of four words that give nine samples each.
 */
#include "FileIo/Kivo/ImgDecodeStwo.h"

#include <cstdint>
#include <cstring>

namespace
{
inline uint32_t word(const unsigned char* p)
{
    uint32_t w;
    // Copying the bytes works at any alignment, which reading through a cast pointer would not.
    std::memcpy(&w, p, 4); // little-endian words, as on the host
    return w;
}

// Nine samples from four words: their low nine bits of each 10-bit field, in the order
// b0 a0 a1 c0 c1 b1 b2 a2 a3 c2 c3 b3, form a 108-bit stream cut into 12-bit samples.
inline void decodeNine(const unsigned char* p, unsigned short* s)
{
    uint32_t a[4], b[4], c[4];
    for (int i = 0; i < 4; ++i)
    {
        const uint32_t w = word(p + 4 * i);
        a[i] = w & 0x1FF;
        b[i] = (w >> 10) & 0x1FF;
        c[i] = (w >> 20) & 0x1FF;
    }
    // A sample that spans two fields takes its high bits from the first: b0 = 0x1FF and a0 = 0x040
    // give 0xFF8 | 1 = 0xFF9.
    s[0] = (unsigned short)((b[0] << 3) | (a[0] >> 6));
    s[1] = (unsigned short)(((a[0] & 0x3F) << 6) | (a[1] >> 3));
    s[2] = (unsigned short)(((a[1] & 7) << 9) | c[0]);
    s[3] = (unsigned short)((c[1] << 3) | (b[1] >> 6));
    s[4] = (unsigned short)(((b[1] & 0x3F) << 6) | (b[2] >> 3));
    s[5] = (unsigned short)(((b[2] & 7) << 9) | a[2]);
    s[6] = (unsigned short)((a[3] << 3) | (c[2] >> 6));
    s[7] = (unsigned short)(((c[2] & 0x3F) << 6) | (c[3] >> 3));
    s[8] = (unsigned short)(((c[3] & 7) << 9) | b[3]);
}

// One half line of `bytes` bytes (whole groups of 32) into consecutive samples.
inline void decodeHalf(const unsigned char* src, long bytes, unsigned short* dst)
{
    // 32 bytes are eight words and give 18 samples. A remainder would stay undecoded, so the
    // caller checks for a multiple of 32 first.
    for (long g = 0; g < bytes / 32; ++g, src += 32, dst += 18)
    {
        decodeNine(src, dst);
        decodeNine(src + 16, dst + 9);
    }
}
} // namespace

ImgDecodeStwo::ImgDecodeStwo() : ErrorObject(ErrorObject::Plain, "ImgDecodeStwo") {}

ImgDecodeStwo::~ImgDecodeStwo() {}

void ImgDecodeStwo::DecodeStwoR48RawDxpData(Ravell::img<unsigned short>& src, Ravell::img<unsigned short>& dst)
{
    if (src.m_dc < 1 || src.m_planes.empty() || dst.m_dc < 1 || dst.m_planes.empty())
        throw ErrorValue("color 0 does not exist");
    const Ravell::matrix<unsigned short>& in = src.m_planes[0];
    Ravell::matrix<unsigned short>& out = dst.m_planes[0];
    const long rows = out.DY();
    const long columns = out.DX();
    const long halfBytes = 8 * columns / 9; // one half of a source line
    // Integer division can hide a bad width, so the last test multiplies back: 36 columns give 32
    // bytes and pass, while 37 also give 32, but 9 * 32 is 288 and not 296.
    if (halfBytes % 32 != 0 || columns % 2 != 0 || rows % 2 != 0 || 9 * halfBytes != 8 * columns)
        throw ErrorValue("S.two decoding needs an even size whose columns are a multiple of 36 (%ld x %ld)", columns,
                         rows);
    // Source samples are two bytes wide, hence DX() * 2. A line holds two halves, so 36 columns
    // need 32 words.
    if (in.DY() < rows || in.DX() * 2 < 2 * halfBytes)
        throw ErrorValue("S.two payload of %ld x %ld words is smaller than the %ld x %ld image needs", (long)in.DX(),
                         (long)in.DY(), columns, rows);

    // Rows are addressed through each plane's own pitch.
    const long half = rows / 2;
    const long halfColumns = columns / 2;
    for (long k = 0; k < half; ++k)
    {
        const unsigned char* left = reinterpret_cast<const unsigned char*>(in[k]);
        const unsigned char* right = reinterpret_cast<const unsigned char*>(in[half + k]);
        decodeHalf(left, halfBytes, out[2 * k]);
        decodeHalf(left + halfBytes, halfBytes, out[2 * k + 1]);
        decodeHalf(right, halfBytes, out[2 * k] + halfColumns);
        decodeHalf(right + halfBytes, halfBytes, out[2 * k + 1] + halfColumns);
    }
}

ErrorValue ImgDecodeStwo::DecodeStwoR48RawDxp(Ravell::img<unsigned short>& img,
                                              const Kivo::Memory::MemAllocator& allocator)
{
    try
    {
        if (img.m_dc < 1 || img.m_planes.empty())
            throw ErrorValue("color 0 does not exist");
        const long rows = img.m_planes[0].DY();
        // 32 words give 36 columns. A width that isn't a multiple of 32 leads to a column count
        // that the decoder refuses.
        const long columns = img.m_planes[0].DX() * 9 / 8;
        Ravell::img<unsigned short> decoded(1, rows, columns, Ravell::Alignment(), allocator);
        DecodeStwoR48RawDxpData(img, decoded);
        // img is replaced last, so a failed decode leaves it as it was.
        img.map(decoded);
    }
    catch (const ErrorValue& ev)
    {
        return ev;
    }
    catch (const std::exception& e)
    {
        return ErrorValue("S.two decoding failed: %s", e.what());
    }
    return ErrorValue();
}
