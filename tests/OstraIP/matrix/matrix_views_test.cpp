// Buffer maps, copies, views and areas of interest of one matrix, with their exact errors.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "OstraIP/OstraMatrix.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "tests/OstraIP/support/OstraTestSupport.h"

using Ravell::Alignment;
using Ravell::AOI;
using Ravell::LinBuf;
using Ravell::matrix;

using ostratest::messageOf;

namespace
{
// The value of an element names its place in the full frame: row 2, column 3 holds 203. Later
// expectations read positions off these numbers, so the formula must not change. For narrow types
// the cast keeps only the low bits; as unsigned char, row 3 starts at 300 - 256 = 44.
template <class T>
matrix<T> numbered(long rows, long cols)
{
    Kivo::Memory::StandardMemAllocator alloc;
    matrix<T> m(rows, cols, Alignment(), alloc);
    for (long r = 0; r < rows; ++r)
        for (long c = 0; c < cols; ++c)
            m[r][c] = static_cast<T>(r * 100 + c);
    return m;
}

// Compares frame, area and memory descriptor with the default state, so one leftover pointer or
// size makes it false. It is used after failed or self-referring maps to show that the target let
// go of its former memory.
template <class T>
bool isEmpty(const matrix<T>& m)
{
    return m.m_full_dx == 0 && m.m_full_dy == 0 && m.m_full_offs == 0 && m.m_full_memstart == nullptr &&
           m.m_aoi_dx == 0 && m.m_aoi_dy == 0 && m.m_aoi_offs == 0 && m.m_aoi_memstart == nullptr &&
           m.m_aoi_memlinelen == 0 && m.m_aoi == AOI() && !m.m_memdesc;
}
} // namespace

TEST(MatrixMap, BufferSizeCheck)
{
    std::vector<char> buf(1200);
    // The third argument is padding in bytes after each row. A row takes 10 * 2 + 100 = 120 bytes,
    // so ten rows fill the 1200 bytes exactly, and row 3 starts at byte 360.
    LinBuf<unsigned short> ok(reinterpret_cast<unsigned short*>(buf.data()), 1200, 100);
    matrix<unsigned short> m(10, 10, ok);
    EXPECT_EQ(m.DX(), 10);
    EXPECT_EQ(m.DY(), 10);
    EXPECT_EQ(m.Offs(), 100);
    EXPECT_EQ(m.Pitch(), 120);
    EXPECT_EQ(m[3], reinterpret_cast<unsigned short*>(buf.data() + 360));
    EXPECT_EQ(m.m_memdesc->m_block, buf.data());
    EXPECT_EQ(m.m_memdesc->m_size, 1200u);
    // The vector owns the bytes, so the descriptor names no allocator for them.
    EXPECT_EQ(m.m_memdesc->m_allocator, nullptr);
    EXPECT_EQ(m.m_memdesc->memlinelen, 120);

    // One byte short is refused although the last element ends at byte 1100: the padding of the
    // last row counts towards the needed size too.
    LinBuf<unsigned short> small(reinterpret_cast<unsigned short*>(buf.data()), 1199, 100);
    EXPECT_EQ(messageOf([&] { m.map(10, 10, small); }),
              "Ravell::matrix<T>::map : failed, since buffer is to small (imgsize=1200,bufsize=1199)");
    EXPECT_TRUE(isEmpty(m)) << "a failed map leaves the target empty";

    // negative sizes and padding would reach past the buffer: refused the same way
    LinBuf<unsigned short> negPad(reinterpret_cast<unsigned short*>(buf.data()), 1200, -2);
    // A padding of -2 would give rows of 18 bytes for 20 bytes of elements.
    EXPECT_NE(messageOf([&] { m.map(10, 10, negPad); }).find("buffer is to small"), std::string::npos);
    EXPECT_NE(messageOf([&] { m.map(-1, 10, ok); }).find("buffer is to small"), std::string::npos);
    // The byte count for 2^62 rows and columns does not fit into 64 bits. A product that simply
    // wrapped could look small enough, so the check has to refuse sizes like these as well.
    EXPECT_NE(messageOf([&] { m.map(0x4000000000000000L, 0x4000000000000000L, ok); }).find("buffer is to small"),
              std::string::npos);
}

TEST(MatrixMap, CopySharesViewAsFullFrame)
{
    matrix<int> src = numbered<int>(6, 8);
    // The area starts at row 2, column 1 and has 3 rows and 4 columns. Copying turns it into a
    // frame of its own, which is why copy[0][0] is 201 and the area of the copy starts at 0, 0.
    ASSERT_TRUE(src.setAOI(AOI(2, 3, 1, 4)));
    matrix<int> copy(src);
    EXPECT_EQ(copy.m_memdesc.get(), src.m_memdesc.get());
    EXPECT_EQ(copy.getFullDX(), 4);
    EXPECT_EQ(copy.getFullDY(), 3);
    EXPECT_EQ(copy.getAOI(), AOI(0, 3, 0, 4));
    EXPECT_EQ(copy.m_full_memstart, src.m_aoi_memstart);
    EXPECT_EQ(copy.Pitch(), src.Pitch());
    EXPECT_EQ(copy[0][0], 201);
    // Through the copy this is row 1, column 2; in the frame of src it is row 3, column 3. Both
    // matrices address it alike because src still has its area set.
    copy[1][2] = -7;
    EXPECT_EQ(src[1][2], -7) << "a write through a copy is seen by all";
    // a copy has no area of its own, so setAOI is accepted; resetAOI returns to the copied view
    EXPECT_TRUE(copy.setAOI(AOI(1, 1, 1, 1)));
    copy.resetAOI();
    EXPECT_EQ(copy.DX(), 4);

    matrix<int> dup;
    // Unlike the copy constructor, shallow_copy keeps the full 6 x 8 frame and the area inside it,
    // so the area could still be reset to the whole frame.
    dup.shallow_copy(src);
    EXPECT_EQ(dup.getFullDX(), 8);
    EXPECT_EQ(dup.getAOI(), AOI(2, 3, 1, 4));
    EXPECT_EQ(dup.m_aoi_memstart, src.m_aoi_memstart);
    // The three holders of the memory are src, copy and dup.
    EXPECT_EQ(src.m_memdesc.use_count(), 3);
}

TEST(MatrixMap, AreaViews)
{
    matrix<short> m = numbered<short>(5, 5);
    // whole view is accepted and identical
    matrix<short> whole = m.aoi(0, 5, 0, 5);
    EXPECT_EQ(whole.m_aoi_memstart, m.m_aoi_memstart);
    EXPECT_EQ(whole.Offs(), m.Offs());

    // views of views add up
    matrix<short> v1 = m.aoi(AOI(1, 3, 1, 4));
    // v1 starts at row 1, column 1 of m, and v2 at row 1, column 2 of v1. The offsets add up to
    // row 2, column 3 of m, hence 203.
    matrix<short> v2 = v1.aoi(1, 2, 2, 2);
    EXPECT_EQ(v2[0][0], 203);
    EXPECT_EQ(v2[1][1], 304);
    EXPECT_EQ(v2.Pitch(), m.Pitch());
    // Offs is the number of bytes between the end of one row of the view and the start of the
    // next: the pitch less two columns of two bytes.
    EXPECT_EQ(v2.Offs(), m.Pitch() - 2 * 2);

    // Each bracket in the messages reads start:size, rows first. The cases cover an empty side, a
    // negative start, and a start inside with a size that runs over the edge. The last one has a
    // size for which start + size would overflow a long.
    const struct
    {
        AOI a;
        const char* msg;
    } bad[] = {
        {AOI(0, 0, 0, 5), "map: AOI [0:0][0:5] is empty or outside of matrix of size 5x5"},
        {AOI(0, 1, 0, 0), "map: AOI [0:1][0:0] is empty or outside of matrix of size 5x5"},
        {AOI(-1, 2, 0, 2), "map: AOI [-1:2][0:2] is empty or outside of matrix of size 5x5"},
        {AOI(0, 2, 4, 2), "map: AOI [0:2][4:2] is empty or outside of matrix of size 5x5"},
        {AOI(4, 2, 0, 1), "map: AOI [4:2][0:1] is empty or outside of matrix of size 5x5"},
        {AOI(1, 0x7fffffffffffffffL, 0, 1),
         "map: AOI [1:9223372036854775807][0:1] is empty or outside of matrix of size 5x5"},
    };
    for (const auto& b : bad)
        EXPECT_EQ(messageOf([&] { matrix<short> v(m, b.a); }), b.msg);

    matrix<short> target = numbered<short>(2, 2);
    // The target held a 2 x 2 matrix before; the refused map has already released it when the
    // error is thrown.
    EXPECT_EQ(messageOf([&] { target.map(m, AOI(0, 6, 0, 1)); }),
              "map: AOI [0:6][0:1] is empty or outside of matrix of size 5x5");
    EXPECT_TRUE(isEmpty(target));

    // every map empties the target first: a matrix given as its own source ends empty
    matrix<short> self = numbered<short>(3, 3);
    // No error here: the source is empty by the time it is read, and mapping an empty matrix is
    // allowed. With an area given, the same order shows up as a size of 0x0 in the message below.
    self.map(self);
    EXPECT_TRUE(isEmpty(self));
    matrix<short> self2 = numbered<short>(3, 3);
    EXPECT_EQ(messageOf([&] { self2.map(self2, AOI(0, 1, 0, 1)); }),
              "map: AOI [0:1][0:1] is empty or outside of matrix of size 0x0");
}

TEST(MatrixMap, CentredAreas)
{
    matrix<unsigned char> m = numbered<unsigned char>(5, 5);
    // The start is half the difference of the sizes, cut towards zero: (5 - 2) / 2 = 1 and (5 - 1)
    // / 2 = 2. Only addresses are compared, so the wrapped unsigned char values do not matter.
    EXPECT_EQ(m.caoi(2, 2).m_aoi_memstart, m[1] + 1);
    EXPECT_EQ(m.caoi(5, 5).m_aoi_memstart, m[0]);
    EXPECT_EQ(m.caoi(2, 1).m_aoi_memstart, m[1] + 2) << "the odd extra row lies below the area";
    // (5 - 6) / 2 is cut to 0, so the start looks valid and only the size 6 is too large. With 7
    // the start becomes -1.
    EXPECT_EQ(messageOf([&] { m.caoi(6, 5); }), "map: AOI [0:6][0:5] is empty or outside of matrix of size 5x5");
    EXPECT_EQ(messageOf([&] { m.caoi(7, 7); }), "map: AOI [-1:7][-1:7] is empty or outside of matrix of size 5x5");
    // the start is reported as computed, also far outside the view and for absurd sizes
    EXPECT_EQ(messageOf([&] { m.caoi(9, 1); }), "map: AOI [-2:9][2:1] is empty or outside of matrix of size 5x5");
    // 5 - LONG_MIN is 2^63 + 5, which does not fit a long, yet half of it, 2^62 + 2, is the
    // reported row start. The difference must therefore not be formed in plain long arithmetic.
    EXPECT_EQ(messageOf([&] { m.caoi(LONG_MIN, LONG_MAX); }),
              "map: AOI [4611686018427387906:-9223372036854775808][-4611686018427387901:9223372036854775807] is "
              "empty or outside of matrix of size 5x5");
}

TEST(MatrixAOI, SetAndReset)
{
    matrix<unsigned short> empty;
    EXPECT_EQ(messageOf([&] { empty.setAOI(AOI(0, 1, 0, 1)); }),
              "Ravell::matrix::setAOI() : AOI [0:1][0:1] is empty or outside of matrix of size 0x0");
    empty.resetAOI();
    EXPECT_TRUE(isEmpty(empty));

    matrix<unsigned short> m = numbered<unsigned short>(4, 6);
    // Because the whole frame does not count as an area, the next setAOI is accepted without a
    // reset in between.
    EXPECT_TRUE(m.setAOI(AOI(0, 4, 0, 6))) << "the whole frame counts as no area";
    EXPECT_TRUE(m.setAOI(AOI(1, 2, 3, 2)));
    // This area would fit the frame, but a second one is refused until resetAOI has been called.
    EXPECT_EQ(messageOf([&] { m.setAOI(AOI(0, 1, 0, 1)); }), "Ravell::matrix::setAOI() aoi already set");
    m.resetAOI();
    // The size in the message gives columns before rows, 6x4 for 4 rows of 6, while the brackets
    // give rows first.
    EXPECT_EQ(messageOf([&] { m.setAOI(AOI(3, 2, 0, 1)); }),
              "Ravell::matrix::setAOI() : AOI [3:2][0:1] is empty or outside of matrix of size 6x4");
    EXPECT_EQ(m.getAOI(), AOI(0, 4, 0, 6)) << "a refused area changes nothing";

    // Arguments are row and column, counted from 0, so (3, 5) is the last element and 4 or 6 is
    // one step outside.
    EXPECT_TRUE(m.WithinFrame(3, 5));
    EXPECT_FALSE(m.WithinFrame(4, 0));
    EXPECT_FALSE(m.WithinFrame(0, 6));
    EXPECT_FALSE(m.WithinFrame(-1, 0));
    EXPECT_FALSE(m.WithinFrame(0, -1));
}

TEST(MatrixAOI, LinePointersAndLayout)
{
    matrix<float> m = numbered<float>(8, 12);
    ASSERT_TRUE(m.setAOI(AOI(2, 3, 5, 4)));
    // The returned array holds one pointer for each row of the area. The caller owns the array and
    // releases it with delete[]; the elements stay with the matrix.
    float** lpa = m.getLPA();
    const char* base = reinterpret_cast<const char*>(m.m_full_memstart);
    // Row r of the area lies 2 + r pitches below the frame start and 5 floats of 4 bytes to the
    // right.
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(reinterpret_cast<const char*>(lpa[r]), base + (2 + r) * m.Pitch() + 5 * 4);
    delete[] lpa;

    Ravell::MatrixMemLayout layout;
    // The layout describes the full frame of 8 x 12 elements, although an area is set.
    m.getMemLayout(layout);
    EXPECT_EQ(layout.memstart, base);
    EXPECT_EQ(layout.dy, 8);
    EXPECT_EQ(layout.dx, 12);
    EXPECT_EQ(layout.elemsize, 4);
    EXPECT_EQ(layout.memlinelen, m.Pitch());
    EXPECT_EQ(m.Pitch(), m.m_aoi_memlinelen);
}

TEST(MatrixElements, FillWritesOnlyTheView)
{
    matrix<unsigned short> m = numbered<unsigned short>(4, 6);
    ASSERT_TRUE(m.setAOI(AOI(1, 2, 2, 3)));
    m = (unsigned short)0;
    m.resetAOI();
    // Reading the whole frame after the reset shows that the fill stepped over the elements beside
    // the area and did not run on through the rows. Rows 1 to 2 and columns 2 to 4 are zero, the
    // rest keep their numbers.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 6; ++c)
        {
            const bool inside = r >= 1 && r <= 2 && c >= 2 && c <= 4;
            EXPECT_EQ(m[r][c], inside ? 0 : r * 100 + c) << r << "," << c;
        }

    matrix<double> d = numbered<double>(2, 3);
    d = -0.0;
    // -0.0 compares equal to 0.0, so only the sign bit can show which of the two was stored.
    EXPECT_FALSE(std::signbit(d[1][2])) << "-0.0 is stored as all-zero bytes";
    d = std::nan("");
    EXPECT_TRUE(std::isnan(d[0][0]));
}

TEST(MatrixElements, SwapBytes)
{
    matrix<unsigned short> m = numbered<unsigned short>(3, 4);
    m[1][1] = 0x1234;
    // The area covers columns 1 and 2 of row 1. 102 is 0x0066 and becomes 0x6600, while the
    // neighbour 103 in column 3 must stay as it is.
    ASSERT_TRUE(m.setAOI(AOI(1, 1, 1, 2)));
    m.swapBytes();
    m.resetAOI();
    EXPECT_EQ(m[1][1], 0x3412);
    EXPECT_EQ(m[1][2], (unsigned short)(((102 & 0xff) << 8) | (102 >> 8)));
    EXPECT_EQ(m[1][3], 103);
    EXPECT_EQ(m[0][1], 1);

    matrix<unsigned char> c = numbered<unsigned char>(2, 2);
    // Elements of one byte have nothing to swap, so the call is accepted and changes nothing.
    c.swapBytes();
    EXPECT_EQ(c[1][1], 101);

    matrix<float> f = numbered<float>(2, 2);
    // Unsupported element types throw instead of leaving the data silently unswapped, and the
    // elements are unchanged afterwards.
    EXPECT_EQ(messageOf([&] { f.swapBytes(); }), "matrix<T>::swapBytes() : not implemented for that data type");
    EXPECT_EQ(f[1][1], 101.0f);
    matrix<long> l = numbered<long>(1, 1);
    EXPECT_EQ(messageOf([&] { l.swapBytes(); }), "matrix<T>::swapBytes() : not implemented for that data type");
}

TEST(MatrixElements, AssignmentCopiesElements)
{
    matrix<int> a = numbered<int>(3, 4);
    matrix<int> b = numbered<int>(5, 5);
    ASSERT_TRUE(b.setAOI(AOI(1, 3, 1, 4)));
    // Sizes are compared with the area of b, 3 x 4, not with its 5 x 5 frame. a[2][3] lands in
    // b[2][3] of the area, which is row 3, column 4 of the frame; the corners 0 and 404 lie
    // outside and survive.
    b = a;
    EXPECT_NE(b.m_memdesc.get(), a.m_memdesc.get()) << "assignment shares nothing";
    EXPECT_EQ(b[2][3], 203);
    b.resetAOI();
    EXPECT_EQ(b[0][0], 0);
    EXPECT_EQ(b[3][4], 203);
    EXPECT_EQ(b[4][4], 404);
    matrix<int> c = numbered<int>(4, 3);
    // The size of the destination comes first in the message.
    EXPECT_EQ(messageOf([&] { c = a; }), "matcopy: matrices differ in size: [4][3] != [3][4]");
}

TEST(MatrixElements, PrintMatrixVarsWritesTheFields)
{
    matrix<unsigned short> m = numbered<unsigned short>(5, 7);
    ASSERT_TRUE(m.setAOI(AOI(1, 3, 2, 4)));
    testing::internal::CaptureStdout();
    m.PrintMatrixVars("plane");
    const std::string out = testing::internal::GetCapturedStdout();
    char expect[1024];
    // The expected text is built at run time because it contains addresses. Seven elements of 2
    // bytes take 14 of the 32 bytes in a row, which leaves m_full_offs = 18; the four columns of
    // the area take 8 and leave m_aoi_offs = 24.
    snprintf(expect, sizeof(expect),
             "\n PrintMatrixVars(this=%p: plane)\n"
             "m_full_dx=7, m_full_dy=5, m_full_offs=%ld, m_full_memstart=%p\n"
             "m_aoi_dx =4, m_aoi_dy =3, m_aoi_offs =%ld, m_aoi_memstart =%p, m_aoi_memlinelen=32\n"
             "m_aoi:  y=1, dy=3, x=2, dx=4\n\n",
             static_cast<void*>(&m), m.m_full_offs, static_cast<void*>(m.m_full_memstart), m.m_aoi_offs,
             static_cast<void*>(m.m_aoi_memstart));
    EXPECT_EQ(out, expect);
    EXPECT_EQ(m.m_full_offs, 18);
    EXPECT_EQ(m.m_aoi_offs, 24);
}
