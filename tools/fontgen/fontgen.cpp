// Generates OstraIP/OstraFont48.cpp, the 48 x 48 glyph table of the built-in bitmap font.
// Run by hand (see README); the build never runs it.
//
//   g++ -O2 -std=c++17 fontgen.cpp $(pkg-config --cflags --libs freetype2) -o fontgen
//   ./fontgen /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf > ../../OstraIP/OstraFont48.cpp
//
// Every glyph outline is taken in font units and mapped into the cell by our own transform, so each
// glyph's ink lands on the rows and columns the font's design asks for. Capitals are 29 rows high on
// rows 10 to 38 (baseline under row 38); the outline between baseline and cap line keeps that scale, the
// parts above and below may be stretched or squeezed per glyph (a Q with a short tail, the '$' bar), and
// horizontally a glyph is shifted (and, for 'W' and '@', scaled) until its ink sits on the wanted columns.
// Only C, G, O, S and Q keep their overshoot; any other capital or digit whose outline overshoots the cap
// line or the baseline is scaled as a whole to the 29 rows, so its ink stays on rows 10 to 38.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_BITMAP_H
#include FT_OUTLINE_H

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
const int kCell = 48;
const int kFirst = 32;
const int kLast = 90;
const int kBaselineRow = 38; // last ink row of flat capitals
const int kCapRows = 29;     // flat capitals stand on rows 10 to 38
const unsigned char kLevels[16] = {0, 16, 32, 48, 68, 85, 101, 117, 137, 153, 170, 186, 206, 222, 238, 255};

unsigned char quantise(int v)
{
    int best = 0;
    for (int k = 1; k < 16; ++k)
        if (std::abs(kLevels[k] - v) < std::abs(kLevels[best] - v))
            best = k;
    return kLevels[best];
}

// Wanted ink extents of a glyph; -1 leaves a side to the face.
struct Target
{
    int r0 = -1, r1 = -1, c0 = -1, c1 = -1;
    bool scaleFromTop = false; // squeeze/stretch the whole glyph about its top instead of below the baseline
    bool tailOnly = false;     // only what lies below the bowl's overshoot is squeezed (Q)
    bool fitCap = false;       // the whole outline, overshoot included, goes onto the cap rows
};

// Vertical map (font units -> pixels, y up, cell bottom at 0): the band from lo to hi keeps the base scale,
// above hi and below lo the scale is multiplied by up and down.
struct Map
{
    double s = 0;          // pixels per font unit
    double lo = 0, hi = 0; // knots in font units
    double up = 1, down = 1;
    double sx = 1;  // horizontal factor on s
    double cx = 24; // pixel column edge the ink box is centred on
    double xmid = 0;
    bool fit = false;            // y maps fitLo..fitHi linearly onto the cap rows instead
    double fitLo = 0, fitHi = 0; // font units

    double y(double v) const
    {
        const double base = kCell - (kBaselineRow + 1); // baseline height above the cell bottom
        if (fit)
            return base + kCapRows * (v - fitLo) / (fitHi - fitLo);
        if (v > hi)
            return base + s * hi + s * up * (v - hi);
        if (v < lo)
            return base + s * lo + s * down * (v - lo);
        return base + s * v;
    }
    double x(double v) const { return cx + s * sx * (v - xmid); }
};

struct Box
{
    int r0 = kCell, r1 = -1, c0 = kCell, c1 = -1;
};

struct Glyph
{
    FT_Outline src{}; // in font units
    FT_BBox bbox{};
};

FT_Library gLib;

// Renders the outline through the map; returns false if any part would leave the cell.
bool render(Glyph& g, const Map& m, unsigned char* out)
{
    FT_Outline o;
    FT_Outline_New(gLib, static_cast<FT_UInt>(g.src.n_points), g.src.n_contours, &o);
    FT_Outline_Copy(&g.src, &o);
    bool inside = true;
    for (int i = 0; i < o.n_points; ++i)
    {
        const double px = m.x(static_cast<double>(g.src.points[i].x));
        const double py = m.y(static_cast<double>(g.src.points[i].y));
        if (px < 0 || px > kCell || py < 0 || py > kCell)
            inside = false;
        o.points[i].x = static_cast<FT_Pos>(std::lround(px * 64));
        o.points[i].y = static_cast<FT_Pos>(std::lround(py * 64));
    }
    std::memset(out, 0, kCell * kCell);
    FT_Bitmap bm;
    FT_Bitmap_Init(&bm);
    bm.rows = kCell;
    bm.width = kCell;
    bm.pitch = kCell;
    bm.buffer = out;
    bm.num_grays = 256;
    bm.pixel_mode = FT_PIXEL_MODE_GRAY;
    FT_Outline_Get_Bitmap(gLib, &o, &bm);
    FT_Outline_Done(gLib, &o);
    for (int i = 0; i < kCell * kCell; ++i)
        out[i] = quantise(out[i]);
    return inside;
}

Box inkBox(const unsigned char* p)
{
    Box b;
    for (int r = 0; r < kCell; ++r)
        for (int c = 0; c < kCell; ++c)
            if (p[r * kCell + c] != 0)
            {
                if (r < b.r0)
                    b.r0 = r;
                if (r > b.r1)
                    b.r1 = r;
                if (c < b.c0)
                    b.c0 = c;
                if (c > b.c1)
                    b.c1 = c;
            }
    return b;
}

// Scans a parameter from 'from' to 'to' and returns the middle of the run of values for which ok()
// holds that lies nearest 'prefer' (prefer itself when it already holds); NAN when nothing holds.
template <class Ok>
double solve(double from, double to, double step, double prefer, Ok ok)
{
    if (ok(prefer))
        return prefer;
    const int n = static_cast<int>(std::floor((to - from) / step)) + 1;
    std::vector<char> hit(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        hit[static_cast<size_t>(i)] = ok(from + i * step) ? 1 : 0;
    double best = NAN, bestDist = 1e9;
    for (int i = 0; i < n;)
    {
        if (!hit[static_cast<size_t>(i)])
        {
            ++i;
            continue;
        }
        int j = i;
        while (j + 1 < n && hit[static_cast<size_t>(j + 1)])
            ++j;
        const double a = from + i * step, b = from + j * step;
        const double dist = prefer < a ? a - prefer : prefer > b ? prefer - b : 0;
        if (dist < bestDist)
        {
            bestDist = dist;
            best = (a + b) / 2;
        }
        i = j + 1;
    }
    return best;
}

[[noreturn]] void fail(int code, const char* what)
{
    std::fprintf(stderr, "fontgen: glyph '%c': cannot place %s\n", code, what);
    std::exit(1);
}

// Finds the map that puts the glyph's ink on its target; writes the quantised glyph.
void place(int code, Glyph& g, const Target& t, double s, double bowlBottom, unsigned char* out)
{
    Map m;
    m.s = s;
    m.lo = t.tailOnly ? bowlBottom : 0;
    m.hi = s > 0 ? kCapRows / s : 0;
    m.xmid = (g.bbox.xMin + g.bbox.xMax) / 2.0;
    if (t.scaleFromTop)
        m.lo = m.hi = static_cast<double>(g.bbox.yMax);
    if (t.fitCap)
    {
        // vertical factor a little under the base one; the width keeps the base scale
        m.fit = true;
        m.fitLo = std::min(0.0, static_cast<double>(g.bbox.yMin));
        m.fitHi = std::max(m.hi, static_cast<double>(g.bbox.yMax));
    }
    unsigned char buf[kCell * kCell];

    auto boxWith = [&](const Map& mm)
    {
        if (!render(g, mm, buf))
            return Box{};
        return inkBox(buf);
    };
    // rows first: the parts above the cap line and below the baseline
    for (int pass = 0; pass < 2; ++pass)
    {
        if (t.r0 >= 0 && !m.fit)
        {
            Map mm = m;
            const double up = solve(0.2, 3.0, 0.001, m.up,
                                    [&](double v)
                                    {
                                        mm.up = v;
                                        return boxWith(mm).r0 == t.r0;
                                    });
            if (std::isnan(up))
                fail(code, "first row");
            m.up = up;
        }
        if (t.r1 >= 0 && !m.fit)
        {
            Map mm = m;
            const double down = solve(0.2, 3.0, 0.001, m.down,
                                      [&](double v)
                                      {
                                          mm.down = v;
                                          return boxWith(mm).r1 == t.r1;
                                      });
            if (std::isnan(down))
                fail(code, "last row");
            m.down = down;
        }
        // a glyph scaled from its top keeps its proportions
        if (t.scaleFromTop)
            m.sx = m.down;

        // columns: centred on the edge between columns 23 and 24, or on the wanted columns
        auto columnsOk = [&](const Map& mm)
        {
            const Box b = boxWith(mm);
            if (b.r1 < 0 || b.c0 < 5 || b.c1 > 43)
                return false;
            if (t.c0 >= 0 || t.c1 >= 0)
                return (t.c0 < 0 || b.c0 == t.c0) && (t.c1 < 0 || b.c1 == t.c1);
            return b.c0 + b.c1 == 47;
        };
        auto shift = [&](Map& mm)
        {
            Map probe = mm;
            return solve(21.0, 27.0, 1.0 / 128, mm.cx,
                         [&](double v)
                         {
                             probe.cx = v;
                             return columnsOk(probe);
                         });
        };
        Map mm = m;
        double cx = shift(mm);
        if (std::isnan(cx))
        {
            // the width has to change too: take the middle of the factors that fit
            double lo = NAN, hi = NAN;
            for (double f = 0.80; f <= 1.20; f += 0.001)
            {
                mm.sx = m.sx * f;
                if (!std::isnan(shift(mm)))
                {
                    if (std::isnan(lo))
                        lo = f;
                    hi = f;
                }
                else if (!std::isnan(lo))
                    break;
            }
            if (std::isnan(lo))
                fail(code, "columns");
            mm.sx = m.sx * (lo + hi) / 2;
            cx = shift(mm);
            if (std::isnan(cx))
                fail(code, "columns");
        }
        m.sx = mm.sx;
        m.cx = cx;
    }
    if (!render(g, m, out))
        fail(code, "inside the cell");
    const Box b = inkBox(out);
    if ((t.r0 >= 0 && b.r0 != t.r0) || (t.r1 >= 0 && b.r1 != t.r1) || (t.c0 >= 0 && b.c0 != t.c0) ||
        (t.c1 >= 0 && b.c1 != t.c1))
        fail(code, "all sides at once");
    const double height = m.fit ? kCapRows / (s * (m.fitHi - m.fitLo)) : 1.0;
    std::fprintf(stderr, "'%c' rows %d..%d columns %d..%d  up %.3f down %.3f height %.3f width %.3f centre %.3f\n",
                 code, b.r0, b.r1, b.c0, b.c1, m.up, m.down, height, m.sx, m.cx);
}

// The glyphs that are fixed pixel by pixel: '.' and '-'.
void setFixed(int code, unsigned char* g)
{
    std::memset(g, 0, kCell * kCell);
    if (code == '.')
    {
        const unsigned char top[5] = {101, 186, 186, 186, 48};
        const unsigned char body[5] = {117, 255, 255, 255, 68};
        for (int c = 0; c < 5; ++c)
        {
            g[35 * kCell + 21 + c] = top[c];
            for (int r = 36; r <= 38; ++r)
                g[r * kCell + 21 + c] = body[c];
        }
    }
    else
    {
        for (int r = 27; r <= 30; ++r)
        {
            g[r * kCell + 18] = r < 30 ? 186 : 101;
            for (int c = 19; c <= 28; ++c)
                g[r * kCell + c] = r < 30 ? 255 : 117;
        }
    }
}

bool loadOutline(FT_Face face, int code, Glyph& g)
{
    if (FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_NO_SCALE) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return false;
    const FT_Outline& o = face->glyph->outline;
    if (o.n_points == 0)
        return false;
    FT_Outline_New(gLib, static_cast<FT_UInt>(o.n_points), o.n_contours, &g.src);
    FT_Outline_Copy(&o, &g.src);
    FT_Outline_Get_BBox(&g.src, &g.bbox);
    return true;
}

// The design's extents. Capitals and digits have their ink on rows 10 to 38; only the round C, G, O, S
// (rows 9 to 39) and Q (rows 9 to 41) overshoot.
Target targetFor(int code, const FT_BBox& b, long capHeight)
{
    Target t;
    const bool letterOrDigit = (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9');
    if (letterOrDigit)
    {
        t.r0 = 10;
        t.r1 = 38;
        t.fitCap = b.yMax > capHeight || b.yMin < 0;
    }
    switch (code)
    {
        case 'C':
        case 'G':
        case 'O':
        case 'S':
            t.r0 = 9;
            t.r1 = 39;
            t.fitCap = false;
            break;
        case 'Q':
            t.r0 = 9;
            t.r1 = 41;
            t.fitCap = false;
            t.tailOnly = true;
            break;
        case '$':
            t.r0 = 8;
            t.r1 = 42;
            break;
        case ',':
        case ';':
            t.r1 = 44;
            t.c0 = 21;
            t.c1 = 25;
            break;
        case '(':
        case ')':
            t.r1 = 47;
            break;
        case '@':
            t.r1 = 47;
            t.c0 = 5;
            t.c1 = 43;
            t.scaleFromTop = true;
            break;
        case '!':
        case ':':
        case 'I':
            t.c0 = 21;
            t.c1 = 25;
            break;
        case 'W':
            t.c0 = 5;
            t.c1 = 42;
            break;
        default:
            break;
    }
    return t;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: fontgen FONT.ttf > OstraFont48.cpp\n");
        return 2;
    }
    FT_Face face;
    if (FT_Init_FreeType(&gLib) != 0 || FT_New_Face(gLib, argv[1], 0, &face) != 0)
    {
        std::fprintf(stderr, "fontgen: cannot open %s\n", argv[1]);
        return 1;
    }
    // Scale: the flat capital H is exactly kCapRows pixels high; round bowls overshoot like O's.
    Glyph h, o;
    if (!loadOutline(face, 'H', h) || !loadOutline(face, 'O', o))
    {
        std::fprintf(stderr, "fontgen: %s has no H or O\n", argv[1]);
        return 1;
    }
    const long capHeight = h.bbox.yMax;
    const double s = static_cast<double>(kCapRows) / static_cast<double>(capHeight);
    const double bowlBottom = static_cast<double>(o.bbox.yMin);

    static unsigned char table[kLast - kFirst + 1][kCell * kCell];
    for (int code = kFirst; code <= kLast; ++code)
    {
        unsigned char* g = table[code - kFirst];
        std::memset(g, 0, kCell * kCell);
        if (code == '.' || code == '-')
        {
            setFixed(code, g);
            continue;
        }
        Glyph gl;
        if (!loadOutline(face, code, gl))
            continue; // the blank
        place(code, gl, targetFor(code, gl.bbox, capHeight), s, bowlBottom, g);
        FT_Outline_Done(gLib, &gl.src);
    }

    std::printf("// The built-in 48 x 48 bitmap font: glyphs of the codes 32 to 90, 16 coverage levels.\n");
    std::printf("// Generated by tools/fontgen from %s (capitals %d pixels high); do not edit by hand.\n\n",
                std::strrchr(argv[1], '/') ? std::strrchr(argv[1], '/') + 1 : argv[1], kCapRows);
    std::printf("#include \"OstraIP/OstraFont.h\"\n\nnamespace Ravell\n{\n");
    std::printf("unsigned char tfont48[%d] = {\n", (kLast - kFirst + 1) * kCell * kCell);
    for (int code = kFirst; code <= kLast; ++code)
    {
        std::printf("    // %d '%c'\n", code, code);
        for (int r = 0; r < kCell; ++r)
        {
            std::printf("    ");
            for (int c = 0; c < kCell; ++c)
                std::printf("%d,", table[code - kFirst][r * kCell + c]);
            std::printf("\n");
        }
    }
    std::printf("};\n} // namespace Ravell\n");
    FT_Outline_Done(gLib, &h.src);
    FT_Outline_Done(gLib, &o.src);
    FT_Done_Face(face);
    FT_Done_FreeType(gLib);
    return 0;
}
