// Burnt-in text with the built-in 48 x 48 bitmap font.

#include "OstraIP/OstraFont.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "OstraIP/OstraMatrixInstantiate.h"
#include "foundation/KivoLog.h"

namespace Ravell
{
namespace
{
// Gives every byte value a glyph pointer, so layout can index the table with no range check. Codes
// without a bitmap share the first glyph, that of code 32. Glyph c starts (c - 32) * 2304 bytes
// into the data: 'A' (65) at 33 * 2304 = 76032.
MatFont makeFont48()
{
    MatFont f;
    f.cellWidth = 48;
    f.cellHeight = 48;
    f.firstChar = 32;
    f.lastChar = 90;
    f.data = tfont48;
    const long glyphBytes = 48 * 48;
    for (int c = 32; c <= 90; ++c)
        f.glyphs[c] = tfont48 + (c - 32) * glyphBytes;
    for (int c = 0; c < 32; ++c)
        f.glyphs[c] = tfont48;
    // This range includes 'a' to 'z', so the lower-case loop below has to come after it.
    for (int c = 91; c < 256; ++c)
        f.glyphs[c] = tfont48;
    // lower case is drawn as capitals
    for (int c = 'a'; c <= 'z'; ++c)
        f.glyphs[c] = f.glyphs[c - 'a' + 'A'];
    return f;
}

static MatFont gFont48 = makeFont48();

// A colour value in the element type: truncated toward zero, then its low bits.
template <class T>
T toElement(float v)
{
    if (std::is_floating_point<T>::value)
        return static_cast<T>(v);
    // NaN is caught here because the range tests below would let it through to an undefined
    // conversion.
    if (v != v)
        return T(0);
    uint64_t bits;
    // Negative values go through int64_t and wrap in an unsigned T: -1.5 gives 65535 for unsigned
    // short, and 70000 gives 70000 - 65536 = 4464. Values outside the 64-bit ranges give 0.
    if (v >= 0.0f)
        bits = v >= 18446744073709551616.0f ? 0 : static_cast<uint64_t>(v);
    else
        bits = v < -9223372036854775808.0f ? 0 : static_cast<uint64_t>(static_cast<int64_t>(v));
    return static_cast<T>(bits);
}

// Calls put(row, col, coverage) for every pixel of every cell inside the bounds.
template <class Put>
void layout(const MatText& s, long dy, long dx, long row, long col, const char* text, Put put)
{
    const MatFont* f = s.font;
    const long cw = f->cellWidth;
    const long ch = f->cellHeight;
    // Distance between characters, cut to whole pixels: after setSize(48) it is 48 * 1.0 * 0.9 =
    // 43.2, so 43. Cells then overlap by 5 columns, and the later character overwrites them, its
    // empty pixels included.
    const long step = static_cast<long>(static_cast<float>(cw) * s.scaleX * s.advance);
    long c = col;
    // c advances in the loop header, so a character skipped with continue still takes up its
    // width.
    for (const char* p = text; *p != '\0'; ++p, c += step)
    {
        // The cast keeps bytes from 128 up from becoming negative indexes where char is signed.
        const unsigned char* g = f->glyphs[static_cast<unsigned char>(*p)];
        if (!s.scaled)
        {
            if (row > dy - 1 || ch <= 0 || c > dx - 1)
                continue;
            for (long i = 0; i < ch && row + i <= dy - 1; ++i)
            {
                if (row + i < 0)
                    continue;
                for (long j = 0; j < cw && c + j <= dx - 1; ++j)
                    if (c + j >= 0)
                        put(row + i, c + j, static_cast<long>(g[i * cw + j]));
            }
            continue;
        }
        // Scaled extent of the 47 steps between glyph rows, rounded: scale 0.5 gives 23.5 + 0.5 =
        // 24 rows, scale 2 gives 94.
        const long h2 = static_cast<long>(static_cast<double>(static_cast<float>(ch - 1) * s.scaleY) + 0.5);
        const long w2 = static_cast<long>(static_cast<double>(static_cast<float>(cw - 1) * s.scaleX) + 0.5);
        // A scale of 0 gives an extent of 0 and leaves here, before the divisions by the scales.
        if (h2 <= 0 || row > dy - 1 || w2 <= 0 || c > dx - 1)
            continue;
        const double invY = 1.0 / static_cast<double>(s.scaleY);
        const double invX = 1.0 / static_cast<double>(s.scaleX);
        for (long i = 0; i < h2 && row + i <= dy - 1; ++i)
        {
            if (row + i < 0)
                continue;
            const double y = static_cast<double>(i) * invY;
            const long y0 = static_cast<long>(y);
            const double fy = y - static_cast<double>(y0);
            for (long j = 0; j < w2 && c + j <= dx - 1; ++j)
            {
                if (c + j < 0)
                    continue;
                const double x = static_cast<double>(j) * invX;
                const long x0 = static_cast<long>(x);
                const double fx = x - static_cast<double>(x0);
                // The interpolation also reads row y0 + 1 and column x0 + 1, so the glyph's last
                // row and column cannot be a start. Such pixels keep the image's old value.
                if (x0 >= cw - 1 || y0 >= ch - 1)
                    continue;
                const unsigned char* r0 = g + y0 * cw + x0;
                const unsigned char* r1 = r0 + cw;
                // Bilinear mean whose four weights sum to 1. At scale 2, output row 1 maps to y =
                // 0.5; with fx = 0, coverages 100 and 201 in glyph rows 0 and 1 give 150.5, passed
                // on as 150.
                const double l = (1.0 - fy) * (1.0 - fx) * r0[0] + fx * (1.0 - fy) * r0[1] + (1.0 - fx) * fy * r1[0] +
                                 fx * fy * r1[1];
                put(row + i, c + j, static_cast<long>(l));
            }
        }
    }
}

// Pixel rule of mprintf: between background and foreground.
template <class T>
struct Blend
{
    T bg, fg;
    Blend(float b, float f) : bg(toElement<T>(b)), fg(toElement<T>(f)) {}
    T operator()(long l) const
    {
        // The product can need more than 64 bits for wide types, and the quotient is cut toward
        // zero. For unsigned char, bg 200, fg 100 and l 128 give -12800 / 255 = -50, and the
        // unsigned addition wraps to 150.
        const __int128 q = (static_cast<__int128>(static_cast<int64_t>(fg) - static_cast<int64_t>(bg)) * l) / 255;
        return static_cast<T>(static_cast<uint64_t>(bg) + static_cast<uint64_t>(static_cast<int64_t>(q)));
    }
};
template <>
struct Blend<float>
{
    float bg, fg;
    Blend(float b, float f) : bg(b), fg(f) {}
    float operator()(long l) const { return bg + (fg - bg) * static_cast<float>(l) / 255.0f; }
};
template <>
struct Blend<double>
{
    double bg, fg;
    Blend(float b, float f) : bg(b), fg(f) {}
    double operator()(long l) const { return bg + (fg - bg) * static_cast<double>(l) / 255.0; }
};

// Pixel rule of xprintf: foreground times coverage.
template <class T>
struct Ink
{
    T fg;
    explicit Ink(float f) : fg(toElement<T>(f)) {}
    T operator()(long l) const
    {
        if (std::is_same<T, unsigned long>::value)
            return static_cast<T>(static_cast<uint64_t>(fg) * static_cast<uint64_t>(l) / 255u);
        return static_cast<T>(static_cast<int64_t>(static_cast<__int128>(static_cast<int64_t>(fg)) * l / 255));
    }
};
template <>
struct Ink<float>
{
    float fg;
    explicit Ink(float f) : fg(f) {}
    float operator()(long l) const { return fg * static_cast<float>(l) / 255.0f; }
};
template <>
struct Ink<double>
{
    double fg;
    explicit Ink(float f) : fg(f) {}
    double operator()(long l) const { return fg * static_cast<double>(l) / 255.0; }
};
} // namespace

// Until setSize is called, characters are unscaled and stand a full 48 columns apart.
MatText::MatText() : font(&gFont48), scaleX(1.0f), scaleY(1.0f), advance(1.0f), scaled(false)
{
    for (int p = 0; p < 3; ++p)
    {
        background[p] = 0.0f;
        foreground[p] = 0.0f;
    }
}

const MatFont* MatText::getFont48()
{
    return &gFont48;
}

void MatText::setSize(long size)
{
    if (size != font->cellHeight || size != font->cellWidth)
    {
        scaled = true;
        scaleY = static_cast<float>(size) / static_cast<float>(font->cellHeight);
        scaleX = static_cast<float>(size) / static_cast<float>(font->cellWidth);
    }
    else
    {
        scaled = false;
        scaleX = 1.0f;
        scaleY = 1.0f;
    }
    // Applies to size 48 as well; another advance has to be set after this call, which overwrites
    // it.
    advance = 0.9f;
}

template <class T>
void MatText::xprintf(OstraRGBImg<T>& image, long row, long col, const char* text) const
{
    if (text == nullptr)
        return;
    // Colours are converted once per call, not per pixel. The background fields play no part here.
    const Ink<T> ink[3] = {Ink<T>(foreground[0]), Ink<T>(foreground[1]), Ink<T>(foreground[2])};
    matrix<T>* planes[3] = {&image[0], &image[1], &image[2]};
    // Clipping uses the extents of plane 0 alone, so planes 1 and 2 must be at least as large.
    layout(*this, planes[0]->DY(), planes[0]->DX(), row, col, text,
           [&](long r, long c, long l)
           {
               for (int p = 0; p < 3; ++p)
                   (*planes[p])[r][c] = ink[p](l);
           });
}

template <class T>
void matrix<T>::mprintf(SInt row, SInt col, SInt size, SInt background, SInt foreground, const std::string& text)
{
    MatText s;
    for (int p = 0; p < 3; ++p)
    {
        // The colour passes through float, which is exact for integers up to 2^24: 16777217
        // becomes 16777216.
        s.background[p] = static_cast<float>(background);
        s.foreground[p] = static_cast<float>(foreground);
    }
    s.setSize(size);
    const Blend<T> blend(s.background[0], s.foreground[0]);
    layout(s, DY(), DX(), row, col, text.c_str(), [&](long r, long c, long l) { (*this)[r][c] = blend(l); });
}

template <class T>
void matrix<T>::mprintf(SInt row, SInt col, SInt size, SInt foreground, const std::string& text)
{
    mprintf(row, col, size, 0, foreground, text);
}

namespace
{
// WriteCenter is retired: the call only reports that it is not to be used.
void reportRetired(const char* format)
{
    // Thrown and caught on the spot, just to get the text from ErrorValue. The format needs one %s
    // for it.
    try
    {
        throw ErrorValue("Use ReadOp.");
    }
    catch (const ErrorValue& ev)
    {
        Kivo::logErr(format, ev.getMsg().c_str());
    }
}
} // namespace

void WriteCenter(matrix<unsigned short>&, long, long, std::string)
{
    reportRetired("WriteCenter(matrix<U16>) failed: %s");
}

void WriteCenter(OstraRGBImg<unsigned short>&, long, long, std::string)
{
    reportRetired("WriteCenter(OstraRGBImg<U16>) failed: %s");
}

// The template bodies live in this file, so each element type needs an explicit instantiation here
// or its callers fail to link.
#define OSTRA_INSTANTIATE_MPRINTF(T)                                                                                   \
    template void matrix<T>::mprintf(SInt, SInt, SInt, SInt, SInt, const std::string&);                                \
    template void matrix<T>::mprintf(SInt, SInt, SInt, SInt, const std::string&);
OSTRA_FOR_EACH_MATRIX_TYPE(OSTRA_INSTANTIATE_MPRINTF)

template void MatText::xprintf<unsigned char>(OstraRGBImg<unsigned char>&, long, long, const char*) const;
template void MatText::xprintf<unsigned short>(OstraRGBImg<unsigned short>&, long, long, const char*) const;
template void MatText::xprintf<long>(OstraRGBImg<long>&, long, long, const char*) const;
template void MatText::xprintf<unsigned long>(OstraRGBImg<unsigned long>&, long, long, const char*) const;
template void MatText::xprintf<float>(OstraRGBImg<float>&, long, long, const char*) const;
template void MatText::xprintf<double>(OstraRGBImg<double>&, long, long, const char*) const;
} // namespace Ravell
