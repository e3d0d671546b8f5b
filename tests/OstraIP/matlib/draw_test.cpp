// Dots, lines, crosses, the polygon self-test and the ramp test pattern.

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "MatlibTestUtil.h"
#include "OstraIP/OstraMatrixLib_draw.h"

using Ravell::matrix;
typedef unsigned short U16;
typedef std::set<std::pair<long, long>> Pixels;

namespace
{
// Collects the row and column of every pixel equal to value. Being a set, it can be compared
// exactly whatever the drawing order, but value must differ from the background.
Pixels written(const matrix<U16>& m, U16 value)
{
    Pixels p;
    for (long r = 0; r < m.DY(); ++r)
        for (long c = 0; c < m.DX(); ++c)
            if (m[r][c] == value)
                p.insert({r, c});
    return p;
}

Group2<long> at(long r, long c)
{
    return Group2<long>(r, c);
}
} // namespace

TEST(Drawing, DotsAreWholeOrNothing)
{
    // The pointer type selects the U16 version of each drawing function for the table.
    typedef void (*Dot)(matrix<U16>&, Group2<long>, U16);
    // A dot whose full extent does not fit must leave no pixel at all. DrawDot2 reaches one pixel
    // from its centre, so row 0 or row 2 of a 3 x 3 matrix is refused; DrawDot4 reaches two and
    // DrawDot7 three.
    struct Case
    {
        Dot dot;
        long size;
        long r, c;
        size_t pixels;
    } cases[] = {
        {Ravell::DrawDot2, 3, 1, 1, 5},  {Ravell::DrawDot2, 3, 0, 1, 0},  {Ravell::DrawDot2, 3, 2, 1, 0},
        {Ravell::DrawDot3, 3, 1, 1, 9},  {Ravell::DrawDot4, 5, 2, 2, 13}, {Ravell::DrawDot4, 5, 1, 2, 0},
        {Ravell::DrawDot5, 5, 2, 2, 21}, {Ravell::DrawDot7, 7, 3, 3, 37}, {Ravell::DrawDot7, 7, 2, 3, 0},
    };
    for (const Case& c : cases)
    {
        matrix<U16> m = mt::make<U16>(c.size, c.size, U16(0));
        c.dot(m, at(c.r, c.c), 500);
        EXPECT_EQ(c.pixels, written(m, 500).size()) << c.size << " at " << c.r << "," << c.c;
    }
    matrix<U16> m = mt::make<U16>(7, 7, U16(0));
    Ravell::DrawDot7(m, at(3, 3), 9);
    // The 37 pixels are rows of 3, 5, 7, 7, 7, 5 and 3. Row 0 therefore starts at column 2 and row
    // 1 at column 1.
    for (long r : {0L, 6L})
        for (long c : {0L, 6L})
            EXPECT_EQ(0, m[r][c]);
    EXPECT_EQ(0, m[0][1]);
    EXPECT_EQ(0, m[1][0]);
    EXPECT_EQ(9, m[0][2]);
    EXPECT_EQ(9, m[1][1]);
}

TEST(Drawing, LinesFollowTheStepRule)
{
    // The end with the larger column is left out, and swapping the ends changes nothing. From
    // (1,1) to (3,8) the row is rounded: column 3 gives 1 + 2 * 2 / 7 = 1.57, so row 2. An end on
    // row or column 0, or past the last one, drops the whole line.
    struct Case
    {
        Group2<long> a, b;
        Pixels want;
    } cases[] = {
        {at(5, 2), at(5, 8), {{5, 2}, {5, 3}, {5, 4}, {5, 5}, {5, 6}, {5, 7}}},
        {at(5, 8), at(5, 2), {{5, 2}, {5, 3}, {5, 4}, {5, 5}, {5, 6}, {5, 7}}},
        {at(2, 2), at(5, 5), {{2, 2}, {3, 3}, {4, 4}}},
        {at(4, 4), at(4, 4), {}},
        {at(1, 1), at(3, 8), {{1, 1}, {1, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}, {3, 7}}},
        {at(0, 3), at(5, 3), {}},
        {at(3, 0), at(3, 5), {}},
        {at(3, 3), at(10, 3), {}},
        {at(3, 3), at(3, 10), {}},
    };
    for (const Case& c : cases)
    {
        matrix<U16> m = mt::make<U16>(10, 10, U16(0));
        Ravell::DrawLine(m, c.a, c.b, 7);
        EXPECT_EQ(c.want, written(m, 7)) << c.a.first << "," << c.a.second << " -> " << c.b.first << "," << c.b.second;
    }
}

TEST(Drawing, Crosses)
{
    matrix<U16> m = mt::make<U16>(20, 20, U16(0));
    // Each arm covers offsets -2 to +1, so two arms of four pixels share the centre and give
    // seven.
    Ravell::DrawCross1(m, at(10, 10), 2, 3);
    EXPECT_EQ((Pixels{{10, 8}, {10, 9}, {10, 10}, {10, 11}, {8, 10}, {9, 10}, {11, 10}}), written(m, 3));
    Ravell::DrawCross1(m, at(5, 5), 1, 4);
    // Size 1 draws nothing, not even the centre.
    EXPECT_TRUE(written(m, 4).empty());
    // The horizontal arm would begin at column -2 and is dropped entirely, while the vertical arm
    // is kept.
    Ravell::DrawCross1(m, at(15, 1), 3, 5);
    EXPECT_EQ((Pixels{{12, 1}, {13, 1}, {14, 1}, {15, 1}, {16, 1}, {17, 1}}), written(m, 5));
    Ravell::DrawCross1(m, at(5, 17), 4, 6);
    Pixels right = written(m, 6);
    long maxCol = 0;
    for (const auto& p : right)
        if (p.first == 5)
            maxCol = std::max(maxCol, p.second);
    // On the right the arm is shortened instead: offset +3 would reach column 20, but it stops at
    // 18, one short of the last column.
    EXPECT_EQ(18, maxCol);

    matrix<U16> w = mt::make<U16>(20, 20, U16(0));
    Ravell::DrawCross3(w, at(10, 10), 3, 8);
    // three rows of columns 7..12 and three columns of rows 7..12
    EXPECT_EQ(3u * 6u * 2u - 9u, written(w, 8).size());
    EXPECT_EQ(8, w[9][7]);
    EXPECT_EQ(8, w[11][12]);
    EXPECT_EQ(0, w[10][13]);
}

TEST(Drawing, PolygonSelfTest)
{
    OstraRGBImg<U16> img(400, 400, Ravell::Alignment());
    // The background is 1, so a 0 in a plane can only come from drawing.
    img = U16(1);
    EXPECT_EQ(0, Ravell::TestDrawLine(img, at(200, 200)));
    // 16 marks of 30000; the first around (181, 298)
    EXPECT_EQ(30000, img[1][181][298]);
    EXPECT_EQ(30000, img[1][178][297]);
    // The exact count also shows that no two marks overlap and that no edge is drawn over them in
    // this plane.
    EXPECT_EQ(16u * 37u, written(img[1], 30000).size());
    // the first edge runs from the second vertex (220, 298) to the first (181, 298)
    EXPECT_EQ(15000, img[0][200][298]);
    EXPECT_EQ(45000, img[2][200][298]);
    // Only the presence of this colour is checked, not its place, so the search stops at the first
    // hit.
    bool hasTop = false;
    for (long r = 0; r < 400 && !hasTop; ++r)
        for (long c = 0; c < 400 && !hasTop; ++c)
            hasTop = img[0][r][c] == 60000 && img[2][r][c] == 0;
    EXPECT_TRUE(hasTop);
}

TEST(Drawing, RampPattern)
{
    matrix<U16> m = mt::make<U16>(300, 5, U16(0));
    Ravell::PicFillTstPat(m, 1, 1);
    EXPECT_EQ(0, m[0][0]);
    EXPECT_EQ(7, m[3][4]);
    // The value is row * 256 + column, kept to 16 bits: row 256 gives 65536 and wraps to 0, and
    // [257][3] gives 256 + 3 = 259.
    Ravell::PicFillTstPat(m, 256, 1);
    EXPECT_EQ(0, m[256][0]);
    EXPECT_EQ(257 * 256 % 65536 + 3, m[257][3]);
}
