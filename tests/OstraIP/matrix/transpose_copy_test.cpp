// Transposition, quarter turn, element-type copies and the area text.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "OstraIP/OstraDim.h"
#include "OstraIP/OstraMatcopy.h"
#include "OstraIP/OstraMatrix.h"
#include "tests/OstraIP/support/OstraTestSupport.h"

using Ravell::Alignment;
using Ravell::AOI;
using Ravell::matrix;

namespace
{
using ostratest::gAlloc;

// Values are read row by row without an end check, so the list must hold at least rows * cols
// entries.
template <class T>
matrix<T> filled(long rows, long cols, std::initializer_list<T> values)
{
    matrix<T> m(rows, cols, Alignment(), gAlloc);
    auto it = values.begin();
    for (long r = 0; r < rows; ++r)
        for (long c = 0; c < cols; ++c)
            m[r][c] = *it++;
    return m;
}

// Walks DY and DX, the size of the current area, so padding and elements outside the area never
// reach the vector.
template <class T>
std::vector<T> elements(const matrix<T>& m)
{
    std::vector<T> v;
    for (long r = 0; r < m.DY(); ++r)
        for (long c = 0; c < m.DX(); ++c)
            v.push_back(m[r][c]);
    return v;
}
} // namespace

TEST(Transpose, TransposeAndQuarterTurn)
{
    matrix<int> m = filled<int>(2, 3, {1, 2, 3, 4, 5, 6});
    matrix<int> t = m.transpose();
    EXPECT_EQ(t.DY(), 3);
    EXPECT_EQ(t.DX(), 2);
    // Element [r][c] moves to [c][r], so the first row of the result is the first column of the
    // source, 1 and 4.
    EXPECT_EQ(elements(t), (std::vector<int>{1, 4, 2, 5, 3, 6}));
    EXPECT_NE(t.m_memdesc.get(), m.m_memdesc.get());
    // The quarter turn runs counter-clockwise: the last column, 3 and 6, becomes the first row.
    EXPECT_EQ(elements(m.pseudoTranspose()), (std::vector<int>{3, 6, 2, 5, 1, 4}));
}

TEST(Transpose, OnlyTheAreaWithDefaultLayout)
{
    matrix<unsigned char> m = filled<unsigned char>(3, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    // The area holds 6, 7 above 10, 11; the result contains these four only.
    ASSERT_TRUE(m.setAOI(AOI(1, 2, 1, 2)));
    EXPECT_EQ(elements(m.transpose()), (std::vector<unsigned char>{6, 10, 7, 11}));

    // The source has an alignment of its own, but the result does not inherit it: nine rows of one
    // byte each still get the default pitch of 16.
    matrix<unsigned char> row(1, 9, Alignment(1, 1, 0, 1, 0), gAlloc);
    row = (unsigned char)3;
    matrix<unsigned char> col = row.transpose();
    EXPECT_EQ(col.DY(), 9);
    EXPECT_EQ(col.DX(), 1);
    EXPECT_EQ(col.Pitch(), 16);

    matrix<double> empty;
    EXPECT_EQ(empty.transpose().DX(), 0);
    // Transposing an empty matrix gives an empty one without a memory descriptor, not an error.
    EXPECT_FALSE(empty.pseudoTranspose().m_memdesc);
}

TEST(Matcopy, ConversionsToUnsignedChar)
{
    matrix<unsigned char> dst(1, 4, Alignment(), gAlloc);
    // Integers keep their low 8 bits and are not clamped: 300 - 256 = 44, and -1 becomes 255.
    Ravell::matcopy(dst, filled<int>(1, 4, {300, -1, 255, 256}));
    EXPECT_EQ(elements(dst), (std::vector<unsigned char>{44, 255, 255, 0}));
    Ravell::matcopy(dst, filled<unsigned int>(1, 4, {300u, 0xffffffffu, 7u, 512u}));
    EXPECT_EQ(elements(dst), (std::vector<unsigned char>{44, 255, 7, 0}));
    Ravell::matcopy(dst, filled<unsigned short>(1, 4, {300, 65535, 1, 256}));
    EXPECT_EQ(elements(dst), (std::vector<unsigned char>{44, 255, 1, 0}));
    // Fractions are cut towards zero before the low bits are taken: -1.5 becomes -1 and then 255,
    // 256.5 becomes 256 and then 0.
    Ravell::matcopy(dst, filled<double>(1, 4, {255.9, 256.5, -1.5, 300.0}));
    EXPECT_EQ(elements(dst), (std::vector<unsigned char>{255, 0, 255, 44}));
    // NaN and values beyond 32 bits take the lowest 32-bit value, whose low 8 bits are 0
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Ravell::matcopy(dst, filled<float>(1, 4, {nan, 1e20f, -1e20f, 65.7f}));
    EXPECT_EQ(elements(dst), (std::vector<unsigned char>{0, 0, 0, 65}));
}

TEST(Matcopy, SizesSameMemoryAndAreas)
{
    matrix<unsigned char> dst(3, 5, Alignment(), gAlloc);
    dst = (unsigned char)9;
    try
    {
        Ravell::matcopy(dst, matrix<int>(4, 5, Alignment(), gAlloc));
        FAIL();
    }
    catch (const ErrorValue& ev)
    {
        EXPECT_EQ(ev.getMsg(), "matcopy: matrices differ in size: [3][5] != [4][5]");
    }
    // The last element still holds 9, as the sizes are checked before anything is written.
    EXPECT_EQ(dst[2][4], 9);

    matrix<float> f = filled<float>(2, 2, {1.f, 2.f, 3.f, 4.f});
    // The copy shares the memory of f, so source and destination are the same elements in both
    // calls.
    matrix<float> same(f);
    Ravell::matcopy(same, f);
    Ravell::matcopy(f, f);
    EXPECT_EQ(elements(f), (std::vector<float>{1.f, 2.f, 3.f, 4.f}));

    matrix<float> big(4, 4, Alignment(), gAlloc);
    big = 0.f;
    // The 2 x 2 source goes to rows 1 to 2 and columns 2 to 3 of the frame; the elements next to
    // them stay 0.
    ASSERT_TRUE(big.setAOI(AOI(1, 2, 2, 2)));
    Ravell::matcopy(big, f);
    big.resetAOI();
    EXPECT_EQ(big[1][2], 1.f);
    EXPECT_EQ(big[2][3], 4.f);
    EXPECT_EQ(big[1][1], 0.f);
    EXPECT_EQ(big[3][3], 0.f);
}

TEST(AOIText, Forms)
{
    EXPECT_EQ(AOI(0, 1, 0, 2).asText(), "[0:1][0:2]");
    EXPECT_EQ(AOI(0, 1080, 0, 1920).asText(), "[0:1080][0:1920]");
    EXPECT_EQ(AOI(10, 100, 20, 200).asText(), "[10:100][20:200]");
    // The text is start:size for rows, then columns. Invalid areas are printed unchanged, which
    // the error messages rely on.
    EXPECT_EQ(AOI(-1, 0, 5, -2).asText(), "[-1:0][5:-2]");
    EXPECT_EQ(Ravell::Dim(3, 1920, 1080).asText(), "[3][1920][1080]");
}
