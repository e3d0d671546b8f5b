// Dots, lines and crosses in 16-bit planes; test drawings and the ramp test pattern.

#include "OstraIP/OstraMatrixLib_draw.h"

#include <cmath>
#include <cstdlib>

#include "foundation/KivoLog.h"
#include "foundation/Util.h"

namespace Ravell
{
namespace
{


// Half-widths of the rows of a dot, from its top row to its bottom row.
struct DotShape
{
    // Margin the centre must keep from the view's edges, and also the distance from the centre row
    // up to the top row of the dot; rows is therefore 2 * radius + 1.
    int radius;
    int rows;
    // Only the first rows entries count; a dot with more than seven rows needs a larger array.
    int half[7];
};

const DotShape kDot2 = {1, 3, {0, 1, 0}};
const DotShape kDot3 = {1, 3, {1, 1, 1}};
const DotShape kDot4 = {2, 5, {0, 1, 2, 1, 0}};
const DotShape kDot5 = {2, 5, {1, 2, 2, 2, 1}};
// Covers 3 + 5 + 7 + 7 + 7 + 5 + 3 = 37 pixels, since a half-width h stands for 2h + 1 columns.
const DotShape kDot7 = {3, 7, {1, 2, 3, 3, 3, 2, 1}};

void drawDot(matrix<U16>& m, Group2<long> centre, U16 value, const DotShape& s)
{
    const long r = centre.first;
    const long c = centre.second;
    // This test is what keeps the unchecked writes below inside the view. In a 10 x 10 view a dot
    // of radius 3 needs its centre in rows and columns 3 to 6.
    if (r < s.radius || r > m.DY() - 1 - s.radius || c < s.radius || c > m.DX() - 1 - s.radius)
        return;
    for (int k = 0; k < s.rows; ++k)
    {
        U16* row = m[r - s.radius + k];
        for (long x = c - s.half[k]; x <= c + s.half[k]; ++x)
            row[x] = value;
    }
}

inline bool drawable(const matrix<U16>& m, long r, long c)
{
    return r >= 1 && r <= m.DY() - 1 && c >= 1 && c <= m.DX() - 1;
}
} // namespace

void DrawDot2(matrix<unsigned short>& m, Group2<long> centre, unsigned short value)
{
    drawDot(m, centre, value, kDot2);
}
void DrawDot3(matrix<unsigned short>& m, Group2<long> centre, unsigned short value)
{
    drawDot(m, centre, value, kDot3);
}
void DrawDot4(matrix<unsigned short>& m, Group2<long> centre, unsigned short value)
{
    drawDot(m, centre, value, kDot4);
}
void DrawDot5(matrix<unsigned short>& m, Group2<long> centre, unsigned short value)
{
    drawDot(m, centre, value, kDot5);
}
void DrawDot7(matrix<unsigned short>& m, Group2<long> centre, unsigned short value)
{
    drawDot(m, centre, value, kDot7);
}

void DrawLine(matrix<unsigned short>& m, Group2<long> p1, Group2<long> p2, unsigned short value)
{
    if (!drawable(m, p1.first, p1.second) || !drawable(m, p2.first, p2.second))
        return;
    const long dr = p2.first - p1.first;
    const long dc = p2.second - p1.second;
    // Equal differences count as steep, so an exact diagonal steps along the rows.
    const bool shallow = std::labs(dc) > std::labs(dr);
    // major/minor coordinates of both ends
    long a1 = shallow ? p1.second : p1.first, b1 = shallow ? p1.first : p1.second;
    long a2 = shallow ? p2.second : p2.first, b2 = shallow ? p2.first : p2.second;
    // The major axis has the larger difference, so a zero here means that both ends are the same
    // pixel. Returning also keeps n above zero for the error steps below.
    if (a1 == a2)
        return;
    // Walking upwards makes the pixels independent of the order in which the caller passes the
    // ends; b has to be swapped along with a, or the slope would change sign.
    if (a2 < a1)
    {
        std::swap(a1, a2);
        std::swap(b1, b2);
    }
    const long n = a2 - a1;
    const long d = b2 - b1;
    const long ad = std::labs(d);
    const long step = d > 0 ? 1 : -1;
    // The error starts at half the length, so minor steps fall in the middle of their runs. With n
    // = 4 and d = 2 it goes 2, 0 (step, back to 4), 2, 0 (step), and the minor offsets drawn are
    // 0, 1, 1, 2.
    long e = (n + 1) / 2;
    long a = a1;
    long b = b1;
    for (long k = 0; k < n; ++k)
    {
        const long r = shallow ? b : a;
        const long c = shallow ? a : b;
        if (drawable(m, r, c))
            m[r][c] = value;
        if (d != 0)
        {
            e -= ad;
            if (e <= 0)
            {
                e += n;
                b += step;
            }
        }
        ++a;
    }
}

namespace
{
struct ArmEnds
{
    long left, right, top, bottom;
};

// Fills e only when it returns true; on false both cross functions draw nothing.
bool crossEnds(const matrix<U16>& m, Group2<long> centre, long s, ArmEnds& e)
{
    const long r = centre.first;
    const long c = centre.second;
    if (r < 1 || r > m.DY() - 2 || c < 1 || c > m.DX() - 2 || s < 2)
        return false;
    e.left = c - s < 0 ? 0 : c - s;
    e.right = c + s > m.DX() - 1 ? m.DX() - 1 : c + s;
    e.top = r - s < 0 ? 0 : r - s;
    e.bottom = r + s > m.DY() - 1 ? m.DY() - 1 : r + s;
    return true;
}
} // namespace

void DrawCross1(matrix<unsigned short>& m, Group2<long> centre, long size, unsigned short value)
{
    ArmEnds e;
    if (!crossEnds(m, centre, size, e))
        return;
    // DrawLine leaves out the larger end, so around column 50 with size 5 the horizontal arm
    // covers columns 45 to 54.
    DrawLine(m, Group2<long>(centre.first, e.left), Group2<long>(centre.first, e.right), value);
    DrawLine(m, Group2<long>(e.top, centre.second), Group2<long>(e.bottom, centre.second), value);
}

void DrawCross3(matrix<unsigned short>& m, Group2<long> centre, long size, unsigned short value)
{
    ArmEnds e;
    if (!crossEnds(m, centre, size, e))
        return;
    for (long r = centre.first - 1; r <= centre.first + 1; ++r)
        DrawLine(m, Group2<long>(r, e.left), Group2<long>(r, e.right), value);
    for (long c = centre.second - 1; c <= centre.second + 1; ++c)
        DrawLine(m, Group2<long>(e.top, c), Group2<long>(e.bottom, c), value);
}

int TestDrawLine(OstraRGBImg<unsigned short>& image, Group2<long> centre)
{
    const double pi = 3.14159265358979323846;
    // Angle 0 points along the row towards higher columns, and growing angles turn towards higher
    // rows.
    auto vertex = [&](double a)
    {
        return Group2<long>(centre.first + static_cast<long>(100.0 * std::sin(a) + 0.5),
                            centre.second + static_cast<long>(100.0 * std::cos(a) + 0.5));
    };
    // The vertices lie at odd multiples of pi / 16. Sixteen steps of pi / 8 make a full turn,
    // which closes the polygon.
    double a = -pi / 16.0;
    Group2<long> current = vertex(a);
    for (int k = 0; k < 16; ++k)
    {
        // Runs from 15000 to 60000, so 60000 - v in plane 2 falls from 45000 to 0 and both fit 16
        // bits.
        const long v = 15000 + 3000 * k;
        DrawDot7(image[1], current, 30000);
        a += pi / 8.0;
        const Group2<long> next = vertex(a);
        DrawLine(image[0], next, current, static_cast<U16>(v));
        DrawLine(image[2], next, current, static_cast<U16>(60000 - v));
        current = next;
    }
    return 0;
}

void PicFillTstPat(matrix<unsigned short>& m, long rowStep, long colStep)
{
    try
    {
        // The start value of a row is cut to 16 bits before the call, which keeps it modulo 65536:
        // row 3 with a rowStep of 30000 gives 90000 and starts at 24464.
        for (SInt i = 0; i < m.DY(); ++i)
            Util::FillTstPat<unsigned short>(m[i], static_cast<unsigned long>(m.DX()), static_cast<U16>(colStep),
                                             static_cast<U16>(i * rowStep), 0);
    }
    catch (const ErrorValue& ev)
    {
        // The error ends here, so the caller learns of it only through the log.
        Kivo::logErr("PicFillTstPat() failed: %s", ev.getMsg().c_str());
    }
}
} // namespace Ravell
