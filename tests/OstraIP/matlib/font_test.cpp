// Text drawn with the built-in bitmap font into matrices and colour images.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "MatlibTestUtil.h"
#include "OstraIP/OstraFont.h"

using Ravell::MatFont;
using Ravell::matrix;
using Ravell::MatText;

namespace
{
// The cast to unsigned char matters where char is signed: a byte above 127 would otherwise give a
// negative index.
const unsigned char* glyph(char c)
{
    return MatText::getFont48()->glyphs[static_cast<unsigned char>(c)];
}

// Ink rectangle of a matrix region: rows and columns holding a value other than bg.
struct Box
{
    // The limits start the wrong way round, so the first pixel found sets all four. An untouched
    // box keeps r1 = -1, which the tests use as the sign that nothing was drawn.
    long r0 = 1 << 30, r1 = -1, c0 = 1 << 30, c1 = -1;
};

template <class T>
Box inkBox(const matrix<T>& m, T bg)
{
    Box b;
    for (long r = 0; r < m.DY(); ++r)
        for (long c = 0; c < m.DX(); ++c)
            if (m[r][c] != bg)
            {
                b.r0 = std::min(b.r0, r);
                b.r1 = std::max(b.r1, r);
                b.c0 = std::min(b.c0, c);
                b.c1 = std::max(b.c1, c);
            }
    return b;
}

// Compares over the size of a only, so b must be at least as large.
template <class T>
bool sameView(const matrix<T>& a, const matrix<T>& b)
{
    for (long r = 0; r < a.DY(); ++r)
        for (long c = 0; c < a.DX(); ++c)
            if (a[r][c] != b[r][c])
                return false;
    return true;
}
} // namespace

TEST(BitmapFont, TableShapeAndFixedGlyphs)
{
    const MatFont* f = MatText::getFont48();
    EXPECT_EQ(48, f->cellWidth);
    EXPECT_EQ(48, f->cellHeight);
    EXPECT_EQ(32, f->firstChar);
    EXPECT_EQ(90, f->lastChar);
    EXPECT_EQ(Ravell::tfont48, f->data);
    // A glyph takes 48 * 48 = 2304 bytes and the table starts at character 32, so 'Z' (90) is
    // glyph 58 and the last of 59.
    EXPECT_EQ(Ravell::tfont48 + ('Z' - 32) * 2304, f->glyphs['Z']);
    // Lower-case letters share the capitals' glyph pointers, so there is no separate artwork for
    // them.
    EXPECT_EQ(f->glyphs['Q'], f->glyphs['q']);
    // Codes without a glyph point to the first one, the blank. The list takes in the codes next to
    // the letter ranges, where a wrong limit would show.
    for (int c : {0, 10, 31, 91, 95, 96, 123, 200, 255})
        EXPECT_EQ(Ravell::tfont48, f->glyphs[c]) << c;
    for (int i = 0; i < 2304; ++i)
        ASSERT_EQ(0, Ravell::tfont48[i]);

    const unsigned char levels[] = {0, 16, 32, 48, 68, 85, 101, 117, 137, 153, 170, 186, 206, 222, 238, 255};
    // 59 glyphs of 2304 bytes make 135936. memchr returns null for a value that is not in the
    // list, so each byte must be one of the sixteen coverage levels.
    for (int i = 0; i < 135936; ++i)
        ASSERT_NE(nullptr, std::memchr(levels, Ravell::tfont48[i], sizeof(levels))) << i;

    // Both expected glyphs start as all zeros, so the byte comparison also proves that there is no
    // stray ink around the shape. The dot fills rows 35 to 38 and columns 21 to 25.
    unsigned char dot[2304] = {};
    const unsigned char top[5] = {101, 186, 186, 186, 48}, body[5] = {117, 255, 255, 255, 68};
    unsigned char dash[2304] = {};
    for (int c = 0; c < 5; ++c)
    {
        dot[35 * 48 + 21 + c] = top[c];
        for (int r = 36; r <= 38; ++r)
            dot[r * 48 + 21 + c] = body[c];
    }
    // The dash covers rows 27 to 30 and columns 18 to 28. Its left column and its last row have
    // partial coverage.
    for (int r = 27; r <= 30; ++r)
    {
        dash[r * 48 + 18] = r < 30 ? 186 : 101;
        for (int c = 19; c <= 28; ++c)
            dash[r * 48 + c] = r < 30 ? 255 : 117;
    }
    EXPECT_EQ(0, std::memcmp(dot, glyph('.'), 2304));
    EXPECT_EQ(0, std::memcmp(dash, glyph('-'), 2304));

    // capitals stand on rows 10 to 38, centred in the cell
    matrix<unsigned char> m = mt::make<unsigned char>(48, 48, 0);
    // With a single colour value the background is 0, so pixels that differ from 0 are exactly the
    // ink.
    m.mprintf(0, 0, 48, 255, "H");
    const Box b = inkBox(m, static_cast<unsigned char>(0));
    EXPECT_EQ(10, b.r0);
    EXPECT_EQ(38, b.r1);
    // 23.5 is the middle of columns 0 to 47, and one column either way is tolerated.
    EXPECT_NEAR(23.5, (b.c0 + b.c1) / 2.0, 1.0);
}

// Ink extents of every glyph as the font's design draws them (-1: the design leaves that side open).
TEST(BitmapFont, DesignExtentsPerGlyph)
{
    struct Extent
    {
        char ch;
        int r0, r1, c0, c1;
    };
    // Capitals and digits have their ink on rows 10 to 38; only C, G, O and S overshoot to rows 9 and 39,
    // and Q from row 9 down to its tail on row 41.
    const Extent design[] = {
        {'A', 10, 38, -1, -1}, {'B', 10, 38, -1, -1}, {'C', 9, 39, -1, -1},  {'D', 10, 38, -1, -1},
        {'E', 10, 38, -1, -1}, {'F', 10, 38, -1, -1}, {'G', 9, 39, -1, -1},  {'H', 10, 38, -1, -1},
        {'I', 10, 38, 21, 25}, {'J', 10, 38, -1, -1}, {'K', 10, 38, -1, -1}, {'L', 10, 38, -1, -1},
        {'M', 10, 38, -1, -1}, {'N', 10, 38, -1, -1}, {'O', 9, 39, -1, -1},  {'P', 10, 38, -1, -1},
        {'Q', 9, 41, -1, -1},  {'R', 10, 38, -1, -1}, {'S', 9, 39, -1, -1},  {'T', 10, 38, -1, -1},
        {'U', 10, 38, -1, -1}, {'V', 10, 38, -1, -1}, {'W', 10, 38, 5, -1},  {'X', 10, 38, -1, -1},
        {'Y', 10, 38, -1, -1}, {'Z', 10, 38, -1, -1}, {'0', 10, 38, -1, -1}, {'1', 10, 38, -1, -1},
        {'2', 10, 38, -1, -1}, {'3', 10, 38, -1, -1}, {'4', 10, 38, -1, -1}, {'5', 10, 38, -1, -1},
        {'6', 10, 38, -1, -1}, {'7', 10, 38, -1, -1}, {'8', 10, 38, -1, -1}, {'9', 10, 38, -1, -1},
        {',', -1, 44, 21, 25}, {';', -1, 44, 21, 25}, {'(', -1, 47, -1, -1}, {')', -1, 47, -1, -1},
        {'@', -1, 47, -1, 43}, {'$', 8, 42, -1, -1},  {'.', 35, 38, 21, 25}, {'-', 27, 30, 18, 28},
        {'!', -1, -1, 21, 25}, {':', -1, -1, 21, 25},
    };
    // Measures a glyph straight from the table, without any drawing. A blank glyph would come back
    // with r1 = -1.
    auto extent = [](char ch)
    {
        Extent e{ch, 48, -1, 48, -1};
        const unsigned char* g = glyph(ch);
        for (int r = 0; r < 48; ++r)
            for (int c = 0; c < 48; ++c)
                if (g[r * 48 + c] != 0)
                {
                    e.r0 = std::min(e.r0, r);
                    e.r1 = std::max(e.r1, r);
                    e.c0 = std::min(e.c0, c);
                    e.c1 = std::max(e.c1, c);
                }
        return e;
    };
    for (const Extent& d : design)
    {
        const Extent e = extent(d.ch);
        // A negative design value skips its side; any other must match exactly.
        EXPECT_TRUE(d.r0 < 0 || d.r0 == e.r0) << d.ch << ": first row " << e.r0 << ", design " << d.r0;
        EXPECT_TRUE(d.r1 < 0 || d.r1 == e.r1) << d.ch << ": last row " << e.r1 << ", design " << d.r1;
        EXPECT_TRUE(d.c0 < 0 || d.c0 == e.c0) << d.ch << ": first column " << e.c0 << ", design " << d.c0;
        EXPECT_TRUE(d.c1 < 0 || d.c1 == e.c1) << d.ch << ": last column " << e.c1 << ", design " << d.c1;
    }
    // every glyph: ink within columns 5 to 43, centred on columns 23 to 24, nothing above row 8
    for (int code = 33; code <= 90; ++code)
    {
        const Extent e = extent(static_cast<char>(code));
        // Stops here for a glyph without ink, since the limits below would then mean nothing.
        ASSERT_GE(e.r1, 0) << static_cast<char>(code);
        EXPECT_GE(e.c0, 5) << static_cast<char>(code);
        EXPECT_LE(e.c1, 43) << static_cast<char>(code);
        // A sum of first and last column between 46 and 48 puts the middle between 23 and 24
        // without a division.
        EXPECT_GE(e.c0 + e.c1, 46) << static_cast<char>(code);
        EXPECT_LE(e.c0 + e.c1, 48) << static_cast<char>(code);
        EXPECT_GE(e.r0, 8) << static_cast<char>(code);
    }
}

TEST(BitmapFont, OwnSizeCopiesTheGlyphAndAdvances43)
{
    matrix<unsigned char> m = mt::make<unsigned char>(60, 120, 7);
    // The arguments are row, column, size, background, foreground and text. From 0 to 255 the
    // blend equals the coverage, so the matrix can be compared with the glyph directly.
    m.mprintf(0, 0, 48, 0, 255, "A");
    for (long r = 0; r < 48; ++r)
        for (long c = 0; c < 48; ++c)
            ASSERT_EQ(glyph('A')[r * 48 + c], m[r][c]) << r << "," << c;
    // The 7 just below and just right of the cell shows that one character writes exactly 48 x 48
    // pixels.
    EXPECT_EQ(7, m[48][0]);
    EXPECT_EQ(7, m[0][48]);

    matrix<unsigned char> ab = mt::make<unsigned char>(60, 120, 7);
    ab.mprintf(5, 10, 48, 0, 255, "AB");
    for (long r = 0; r < 48; ++r)
    {
        // Only 43 columns of 'A' are compared: 'B' starts at 10 + 43 = 53 and its whole cell,
        // background included, covers the last five.
        for (long c = 0; c < 43; ++c)
            ASSERT_EQ(glyph('A')[r * 48 + c], ab[5 + r][10 + c]);
        for (long c = 0; c < 48; ++c)
            ASSERT_EQ(glyph('B')[r * 48 + c], ab[5 + r][53 + c]);
    }
    matrix<unsigned char> lower = mt::make<unsigned char>(60, 120, 7);
    lower.mprintf(5, 10, 48, 0, 255, "ab");
    EXPECT_TRUE(sameView(ab, lower));

    // '[' and byte 200 draw background cells and still advance
    for (const std::string& t : {std::string("[A"), std::string("\xC8"
                                                                "A")})
    {
        matrix<unsigned char> s = mt::make<unsigned char>(48, 100, 7);
        s.mprintf(0, 0, 48, 3, 255, t);
        EXPECT_EQ(3, s[0][0]);
        EXPECT_EQ(3, s[20][20]);
        // The 'A' starts after one advance, at column 43. Its values run from 3 to 255 in integer
        // steps: coverage 137 gives 3 + 252 * 137 / 255 = 3 + 135 = 138.
        for (long r = 0; r < 48; ++r)
            for (long c = 0; c < 48; ++c)
                ASSERT_EQ(3 + (252 * glyph('A')[r * 48 + c]) / 255, s[r][43 + c]);
    }

    // four values: background 0
    matrix<unsigned short> four = mt::make<unsigned short>(48, 100, 9), five = mt::make<unsigned short>(48, 100, 9);
    four.mprintf(0, 0, 48, 1000, "Z1");
    five.mprintf(0, 0, 48, 0, 1000, "Z1");
    EXPECT_TRUE(sameView(four, five));

    // empty text changes nothing
    matrix<unsigned char> e = mt::make<unsigned char>(48, 48, 7);
    e.mprintf(0, 0, 48, 0, 255, "");
    // No pixel differs from 7, so not even a background cell was drawn.
    EXPECT_EQ(-1, inkBox(e, static_cast<unsigned char>(7)).r1);
}

TEST(BitmapFont, SizesCellsAndAdvances)
{
    // The advances fit nine tenths of the size, cut to a whole number: 49 gives 44.1, so 44, and
    // size 1 gives 0. The cell can come out one or two pixels smaller than the size asked for, as
    // 94 for 96.
    struct Case
    {
        long size, cell, advance;
    } cases[] = {{24, 24, 21}, {96, 94, 86}, {47, 46, 42}, {49, 48, 44}, {1, 1, 0}};
    for (const Case& k : cases)
    {
        // background 1 and full ink everywhere a cell is: read the cell from where the value changed
        matrix<unsigned short> m = mt::make<unsigned short>(200, 400, 9);
        // Two characters show both numbers at once: the second cell ends at advance + cell - 1,
        // which for size 24 is 21 + 24 - 1 = 44.
        m.mprintf(0, 0, k.size, 1, 200, "HH");
        const Box b = inkBox(m, static_cast<unsigned short>(9));
        EXPECT_EQ(0, b.r0) << k.size;
        EXPECT_EQ(k.cell - 1, b.r1) << k.size;
        EXPECT_EQ(k.advance + k.cell - 1, b.c1) << k.size;
    }
    // size 24 samples every second glyph pixel
    matrix<unsigned char> m = mt::make<unsigned char>(30, 30, 0);
    m.mprintf(0, 0, 24, 0, 255, "R");
    for (long i = 0; i < 24; ++i)
        for (long j = 0; j < 24; ++j)
            ASSERT_EQ(glyph('R')[2 * i * 48 + 2 * j], m[i][j]);
    // Zero and negative sizes are accepted and draw nothing.
    for (long size : {0L, -5L})
    {
        matrix<unsigned char> z = mt::make<unsigned char>(50, 50, 7);
        z.mprintf(0, 0, size, 0, 255, "W");
        EXPECT_EQ(-1, inkBox(z, static_cast<unsigned char>(7)).r1);
    }
}

TEST(BitmapFont, ClippingAtTheViewEdges)
{
    matrix<unsigned char> full = mt::make<unsigned char>(100, 100, 7);
    // The view covers rows 10 to 49 and columns 10 to 69 of the full matrix. The text starts at
    // full column 40, and the next character would start at view column 30 + 43 = 73, beyond the
    // width of 60.
    matrix<unsigned char> v = full.aoi(10, 40, 10, 60);
    v.mprintf(0, 30, 48, 1, 255, "MN");
    // the cell ends at the view's right and bottom edge; the second character is skipped
    EXPECT_EQ(7, full[9][40]);
    EXPECT_NE(7, full[10][40]);
    EXPECT_NE(7, full[49][69]);
    EXPECT_EQ(7, full[50][40]);
    EXPECT_EQ(7, full[20][70]);
    // Row 40 is the first one below the view, so a start exactly on the limit must already draw
    // nothing. The same holds for column 60 below.
    for (long row : {40L, 41L})
    {
        matrix<unsigned char> probe = mt::make<unsigned char>(40, 60, 7);
        probe.mprintf(row, 0, 48, 1, 255, "X");
        EXPECT_EQ(-1, inkBox(probe, static_cast<unsigned char>(7)).r1);
        probe.mprintf(0, 60, 48, 1, 255, "X");
        EXPECT_EQ(-1, inkBox(probe, static_cast<unsigned char>(7)).r1);
    }
    // negative positions clip at the top and left edge, never outside the view
    matrix<unsigned char> other = mt::make<unsigned char>(100, 100, 7);
    matrix<unsigned char> neg = other.aoi(50, 40, 50, 40);
    // Starting 20 rows and columns outside, glyph pixel (20, 20) lands on the view's first pixel.
    // The pixels just above and just left of the view must keep their 7.
    neg.mprintf(-20, -20, 48, 1, 255, "O");
    EXPECT_EQ(7, other[49][60]);
    EXPECT_EQ(7, other[60][49]);
    // That glyph pixel lies in the hollow of the 'O', so it shows the background 1.
    EXPECT_EQ(1, other[50][50]);
}

TEST(BitmapFont, IntegerBlendingAcrossTypes)
{
    // coverage 128 does not occur in the table: check levels 0, 137 and 255 of 'A' through the formula
    auto check = [](auto zero)
    {
        typedef decltype(zero) T;
        matrix<T> m = mt::make<T>(48, 48, T(5));
        // The foreground is darker than the background, so the difference is negative. It has to
        // be computed with sign even for unsigned elements, and be converted only at the end.
        m.mprintf(0, 0, 48, 1000, 0, "A");
        for (long r = 0; r < 48; ++r)
            for (long c = 0; c < 48; ++c)
            {
                const long l = glyph('A')[r * 48 + c];
                // For coverage 137: -1000 * 137 / 255 = -537.25, cut towards zero to -537, leaving
                // 463.
                ASSERT_EQ(static_cast<T>(1000 + (-1000 * l) / 255), m[r][c]) << r << "," << c;
            }
        EXPECT_EQ(T(1000), m[0][0]);
    };
    check(static_cast<unsigned short>(0));
    check(0UL);
    check(0U);
    check(0);
    check(0LL);
    // the spelled-out example value for coverage 128
    EXPECT_EQ(499, 1000 + (-1000 * 128) / 255);

    matrix<float> f = mt::make<float>(48, 48, 0.0f);
    f.mprintf(0, 0, 48, 10, 20, ".");
    // Float elements keep the fraction: coverage 101 gives about 13.96, where the integer rule
    // would give 13.
    EXPECT_FLOAT_EQ(10.0f + 10.0f * 101.0f / 255.0f, f[35][21]);
    EXPECT_FLOAT_EQ(20.0f, f[36][22]);
    EXPECT_FLOAT_EQ(10.0f, f[0][0]);
}

TEST(BitmapFont, ColourImageWithForegroundPerPlane)
{
    OstraRGBImg<unsigned char> img(60, 60, Ravell::Alignment());
    img = static_cast<unsigned char>(9);
    MatText t;
    t.foreground[0] = 255;
    t.foreground[1] = 0;
    t.foreground[2] = 128;
    // The 77 must not appear in the result: the expected values below blend from 0 in all three
    // planes, so xprintf does not use this field here.
    t.background[0] = t.background[1] = t.background[2] = 77;
    t.xprintf(img, 0, 0, "K");
    for (long r = 0; r < 48; ++r)
        for (long c = 0; c < 48; ++c)
        {
            const int l = glyph('K')[r * 48 + c];
            ASSERT_EQ(l, img[0][r][c]);
            ASSERT_EQ(0, img[1][r][c]);
            ASSERT_EQ(128 * l / 255, img[2][r][c]);
        }
    // Row 48 is the first below the cell and keeps the fill value.
    EXPECT_EQ(9, img[0][48][0]);

    OstraRGBImg<float> fimg(50, 50, Ravell::Alignment());
    fimg = 0.5f;
    MatText s;
    s.foreground[1] = 1.0f;
    // At size 24 the cell ends at row and column 23, so the pixel at (30, 30) checked below keeps
    // its 0.5, while the empty part of the cell becomes 0.
    s.setSize(24);
    s.xprintf(fimg, 0, 0, "-");
    EXPECT_FLOAT_EQ(1.0f, fimg[1][14][10]); // glyph (28, 20) is full ink
    EXPECT_FLOAT_EQ(0.0f, fimg[1][0][0]);
    EXPECT_FLOAT_EQ(0.5f, fimg[1][30][30]);
}

TEST(BitmapFont, WriteCenterIsRetired)
{
    mt::LogSink log;
    matrix<unsigned short> m = mt::make<unsigned short>(4, 4, 3);
    // The call logs its refusal and leaves the pixels at 3. The colour image version below has its
    // own message.
    Ravell::WriteCenter(m, 2, 2, "/tmp/never-written.dpx");
    EXPECT_TRUE(log.contains("WriteCenter(matrix<U16>) failed: Use ReadOp."));
    EXPECT_EQ(3, m[1][1]);
    OstraRGBImg<unsigned short> img(4, 4, Ravell::Alignment());
    Ravell::WriteCenter(img, 2, 2, "/tmp/never-written.dpx");
    EXPECT_TRUE(log.contains("WriteCenter(OstraRGBImg<U16>) failed: Use ReadOp."));
}

TEST(BitmapFont, DoubleAndSixteenBitColourImages)
{
    matrix<double> d = mt::make<double>(48, 48, -1.0);
    // A negative background works for signed elements: coverage 186 lands at -100 + 200 * 186 /
    // 255, about 45.9, with no cut to an integer.
    d.mprintf(0, 0, 48, -100, 100, "-");
    EXPECT_DOUBLE_EQ(100.0, d[28][20]);
    EXPECT_DOUBLE_EQ(-100.0 + 200.0 * 186.0 / 255.0, d[28][18]);
    EXPECT_DOUBLE_EQ(-100.0, d[0][0]);

    OstraRGBImg<unsigned short> img(48, 100, Ravell::Alignment());
    img = static_cast<unsigned short>(5);
    MatText t;
    t.foreground[0] = 65535;
    t.foreground[1] = 1000;
    t.foreground[2] = 70000; // low 16 bits: 4464
    t.setSize(48);
    t.xprintf(img, 0, 0, "-.");
    EXPECT_EQ(65535, img[0][28][20]);
    EXPECT_EQ(1000, img[1][28][20]);
    EXPECT_EQ(4464, img[2][28][20]);
    // Column 64 is column 21 of the '.' cell, where row 35 has coverage 101: 101000 / 255 is cut
    // to 396.
    EXPECT_EQ(1000 * 101 / 255, img[1][35][43 + 21]); // '.' after an advance of 43
}
