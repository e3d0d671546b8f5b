// In-place scalar operations: wrap-around per element type, fills, tables and logarithms.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "OpsTestUtil.h"
#include "OstraIP/OstraVec.h"

using namespace opstest;
using Ravell::AOI;
using Ravell::matrix;
using Ravell::vec;

namespace
{
// Checks the operations that change a matrix in place: arithmetic with a scalar, shifts, fills,
// lookup tables and logarithms. For plain arithmetic a table of cases goes through runCases, which
// uses the enum to pick the method and compares the single element left behind. The typed tests
// repeat fill, wrap-around and empty-view checks for a whole list of element types. The remaining
// tests cover refused calls, where both the message and the contents afterwards matter: most leave
// the matrix untouched, but the integer logarithms clear it.
enum Op
{
    Add,
    Sub,
    Mul,
    Div,
    Inv,
    Shr
};

// One row of a table: the operation, the element before it, the scalar and the element after it.
// All values have the element type, so an expected result is written as it looks after wrapping.
template <class T>
struct Case
{
    Op op;
    T x;
    T v; // scalar (shift count for Shr)
    T expected;
};

// Applies each case to a fresh 1x1 matrix, so no case sees the result of another. A new Op needs a
// branch in the switch, otherwise the element stays x.
template <class T>
void runCases(const std::vector<Case<T>>& cases)
{
    for (const Case<T>& k : cases)
    {
        matrix<T> m = filled<T>(1, 1, {k.x});
        switch (k.op)
        {
            case Add:
                m.add(k.v);
                break;
            case Sub:
                m.sub(k.v);
                break;
            case Mul:
                m.mul(k.v);
                break;
            case Div:
                m.div(k.v);
                break;
            case Inv:
                // invertAt computes v - x, not x - v: 200 with the scalar 255 gives 55.
                m.invertAt(k.v);
                break;
            case Shr:
                m.rshift(static_cast<long>(k.v));
                break;
        }
        // The unary plus promotes character types to int, so that a failure prints numbers instead
        // of characters.
        EXPECT_EQ(m[0][0], k.expected) << "op " << k.op << " x " << +k.x << " v " << +k.v;
    }
}
} // namespace

TEST(ScalarOps, UnsignedCharWrapsAt8Bits)
{
    // Results are taken modulo 256: 250 + 10 = 260 becomes 4, 0 - 1 becomes 255 and 16 * 17 = 272
    // becomes 16.
    runCases<unsigned char>({{Add, 250, 10, 4},
                             {Sub, 0, 1, 255},
                             {Mul, 16, 17, 16},
                             {Inv, 200, 255, 55},
                             {Div, 255, 2, 127},
                             {Shr, 255, 3, 31}});
}

TEST(ScalarOps, ShortsWrapAt16Bits)
{
    // 300 * 300 = 90000, less 65536, is 24464. Division and shift treat negative numbers
    // differently: -7 / 2 drops the fraction and gives -3, while -3 shifted by 1 goes down to -2.
    // The sign bit is carried along, so -32768 shifted by 15 is -1.
    runCases<short>({{Add, 32767, 1, -32768},
                     {Sub, -32768, 1, 32767},
                     {Mul, 300, 300, 24464},
                     {Div, -7, 2, -3},
                     {Inv, 5, 2, -3},
                     {Shr, -3, 1, -2},
                     {Shr, -32768, 15, -1}});
    // 65535 * 65535 needs 32 bits, and its low 16 bits are 1. Unsigned shorts are promoted to int
    // before a multiplication, where this product would overflow, so a plain product of the two
    // elements cannot be relied on.
    runCases<unsigned short>({{Add, 65535, 2, 1},
                              {Mul, 65535, 65535, 1},
                              {Sub, 1, 2, 65535},
                              {Shr, 65535, 1, 32767},
                              {Inv, 1000, 999, 65535}});
}

TEST(ScalarOps, WideIntegersWrapInTwosComplement)
{
    // Overflow of a signed int is undefined in C++, yet these cases expect a defined wrap. That
    // includes the minimum divided by -1, whose true result 2147483648 does not fit and which must
    // give the minimum again.
    runCases<int>({{Add, 2147483647, 1, std::numeric_limits<int>::min()},
                   {Mul, 65536, 65536, 0},
                   {Div, -7, 2, -3},
                   {Div, std::numeric_limits<int>::min(), -1, std::numeric_limits<int>::min()},
                   {Shr, -1, 1, -1},
                   {Shr, -16, 2, -4}});
    runCases<unsigned int>({{Div, 7, 2, 3}, {Sub, 0, 1, 4294967295u}, {Shr, 4294967295u, 31, 1}});
    runCases<long>({{Add, std::numeric_limits<long>::max(), 1, std::numeric_limits<long>::min()}, {Shr, -8, 2, -2}});
    runCases<unsigned long long>(
        {{Sub, 0, 1, std::numeric_limits<unsigned long long>::max()}, {Shr, 1ULL << 63, 63, 1}});
}

TEST(ScalarOps, FloatingPointArithmetic)
{
    runCases<double>({{Add, 1.5, 2.25, 3.75}, {Div, 1.0, 4.0, 0.25}, {Inv, 1.0, 3.0, 2.0}});
    // For floating-point elements a right shift divides by a power of two and keeps the fraction:
    // 40 / 16 = 2.5 here and 10 / 8 = 1.25 below. A shift by 0 changes nothing.
    matrix<double> d = filled<double>(1, 1, {40.0});
    d.rshift(4);
    EXPECT_EQ(d[0][0], 2.5);
    matrix<float> s = filled<float>(1, 2, {10.f, -8.f});
    s.rshift(0);
    EXPECT_EQ(elements(s), (std::vector<float>{10.f, -8.f}));
    s.rshift(3);
    EXPECT_EQ(elements(s), (std::vector<float>{1.25f, -1.f}));
    matrix<float> f = filled<float>(1, 2, {1.0f, -1.0f});
    // Floating-point division by zero is allowed and gives an infinity with the sign of the
    // element. Integer matrices refuse it with an exception, as the next test shows.
    f.div(0.0f);
    EXPECT_EQ(f[0][0], std::numeric_limits<float>::infinity());
    EXPECT_EQ(f[0][1], -std::numeric_limits<float>::infinity());
}

TEST(ScalarOps, IntegerDivisionByZeroIsRefused)
{
    matrix<int> m = filled<int>(1, 2, {4, 5});
    EXPECT_EQ(thrown([&] { m.div(0); }), "matrix<T>::div : division by zero");
    // The divisor must be checked before the first element is touched.
    EXPECT_EQ(elements(m), (std::vector<int>{4, 5}));
}

// An empty fixture that merely carries the element type. The typed tests below run once for each
// type in MatrixElementTypes, so their code must compile for integers and floating-point types
// alike.
template <class T>
class ScalarFill : public ::testing::Test
{
};
using AllTypes = opstest::MatrixElementTypes;
TYPED_TEST_SUITE(ScalarFill, AllTypes);

TYPED_TEST(ScalarFill, SetAndZeroChangeOnlyTheView)
{
    using T = TypeParam;
    matrix<T> frame = make<T>(10, 10);
    // Pitch is the length of a row in bytes and may be more than ten elements, so the fill and the
    // copy in before also take in bytes behind the last column.
    const size_t bytes = static_cast<size_t>(frame.Pitch()) * 10;
    std::memset(static_cast<void*>(frame.m_full_memstart), 0x5a, bytes);
    std::vector<unsigned char> before(reinterpret_cast<unsigned char*>(frame.m_full_memstart),
                                      reinterpret_cast<unsigned char*>(frame.m_full_memstart) + bytes);
    // The AOI holds first row, row count, first column and column count: rows 2 to 4 and columns 5
    // to 8.
    matrix<T> view = frame.aoi(AOI(2, 3, 5, 4));
    for (T v : {T(7), T(0)})
    {
        view.set(v);
        const unsigned char* raw = reinterpret_cast<const unsigned char*>(frame.m_full_memstart);
        for (long r = 0; r < 10; ++r)
            for (long c = 0; c < frame.Pitch(); ++c)
            {
                // The loop walks over bytes, and the division finds the column a byte belongs to.
                // With 4-byte elements the bytes 20 to 35 of a row are columns 5 to 8.
                const long col = c / static_cast<long>(sizeof(T));
                const bool inside = r >= 2 && r < 5 && col >= 5 && col < 9 && c < 10 * static_cast<long>(sizeof(T));
                if (!inside)
                {
                    ASSERT_EQ(raw[r * frame.Pitch() + c], before[static_cast<size_t>(r * frame.Pitch() + c)]);
                }
            }
        for (long r = 0; r < 3; ++r)
            for (long c = 0; c < 4; ++c)
                EXPECT_EQ(view[r][c], v);
    }
    // The loop has left the view at 0, so it needs another value first; otherwise zero() would
    // pass without doing anything.
    view.set(T(3));
    view.zero();
    EXPECT_EQ(elements(view), std::vector<T>(12, T(0)));
}

TYPED_TEST(ScalarFill, ArithmeticWrapsAtTheElementWidth)
{
    using T = TypeParam;
    using L = std::numeric_limits<T>;
    matrix<T> m = filled<T>(1, 3, {L::max(), L::lowest(), T(6)});
    // Integers wrap from the maximum to the lowest value and back again. For floating-point types
    // the 1 is lost in the rounding at both extremes, so these stay as they are too.
    m.add(T(1));
    m.sub(T(1));
    EXPECT_EQ(elements(m), (std::vector<T>{L::max(), L::lowest(), T(6)}));
    m.mul(T(2));
    m.div(T(2));
    // Only the 6 is compared after doubling and halving, because the extremes have overflowed on
    // the way.
    EXPECT_EQ(m[0][2], T(6));
    m.invertAt(T(10));
    EXPECT_EQ(m[0][2], T(4));
    if constexpr (std::is_integral<T>::value)
    {
        matrix<T> w = filled<T>(1, 2, {L::max(), L::lowest()});
        w.add(T(1));
        EXPECT_EQ(elements(w), (std::vector<T>{L::lowest(), static_cast<T>(L::lowest() + 1)}));
        w.sub(T(1));
        EXPECT_EQ(elements(w), (std::vector<T>{L::max(), L::lowest()}));
        w.mul(T(2));
        // max * 2 keeps the low bits: all ones but the last, that is -2 for signed types.
        EXPECT_EQ(w[0][0], L::is_signed ? static_cast<T>(-2) : static_cast<T>(L::max() - 1));
        // The lowest value doubled leaves no low bits: for signed types the single set bit is
        // shifted out, and for unsigned types the value is 0 from the start.
        EXPECT_EQ(w[0][1], T(0));
        // C++ leaves a shift by the element's width or more undefined, so a count of 100 has to be
        // handled by rshift itself. The element checked is 0 and must stay 0.
        w.rshift(100);
        EXPECT_EQ(w[0][1], T(0));
    }
}

TYPED_TEST(ScalarFill, EmptyViewChangesNothing)
{
    using T = TypeParam;
    // Covers a default-constructed matrix as well as views with no rows or no columns.
    for (matrix<T> empty : {matrix<T>(), opstest::emptyView<T>(0, 3), opstest::emptyView<T>(3, 0)})
    {
        empty.add(T(1));
        empty.sub(T(1));
        empty.mul(T(2));
        empty.invertAt(T(1));
        empty.rshift(1);
        empty.set(T(4));
        empty.zero();
        // With no element to divide, a zero divisor must not throw, not even for integer types; an
        // exception would fail the test.
        empty.div(T(0));
        EXPECT_EQ(elements(empty).size(), 0u);
    }
}

TEST(ScalarOps, SetNegativeZeroStoresPositiveZero)
{
    matrix<double> m = filled<double>(1, 2, {1.0, 2.0});
    m.set(-0.0);
    // 0.0 and -0.0 compare equal, so the sign bit has to be looked at directly. In the same way a
    // NaN is unequal to itself and needs isnan.
    EXPECT_FALSE(std::signbit(m[0][0]));
    m.set(std::nan(""));
    EXPECT_TRUE(std::isnan(m[0][1]));
}

TEST(ScalarLut, LengthAndTypeChecks)
{
    matrix<unsigned short> m = filled<unsigned short>(1, 3, {0, 1, 65535});
    // This table is one entry too short. Element 65535 would index past its end, so the length
    // must be checked before anything is replaced.
    vec<unsigned short> shortLut(65535);
    EXPECT_EQ(thrown([&] { m.applyLUT(shortLut); }), "matrix<T>::applyLUT : lut has length 65535 , must have 65536");
    EXPECT_EQ(elements(m), (std::vector<unsigned short>{0, 1, 65535}));

    vec<unsigned short> inv(65536);
    for (long i = 0; i < 65536; ++i)
        inv[i] = static_cast<unsigned short>(65535 - i);
    m.applyLUT(inv);
    EXPECT_EQ(elements(m), (std::vector<unsigned short>{65535, 65534, 0}));

    matrix<int> empty;
    vec<int> ilut(4);
    // The type is refused even though the matrix is empty, so this check does not depend on there
    // being elements.
    EXPECT_EQ(thrown([&] { empty.applyLUT(ilut); }), "matrix<T>::applyLUT : not implemented for signed types");
    matrix<float> fm = filled<float>(1, 1, {1.f});
    vec<float> flut(4);
    // Just one table is passed here instead of 32, so the type must be refused before the others
    // are read.
    EXPECT_EQ(thrown([&] { fm.applyLUTs32(&flut); }), "matrix<T>::applyLUTs32 : not implemented for signed types");

    matrix<unsigned long> lm = filled<unsigned long>(1, 1, {1});
    vec<unsigned long> llut(256);
    EXPECT_EQ(thrown([&] { lm.applyLUT(llut); }), "matrix<T>::applyLUT : lut has length 256 , must have 0");
    EXPECT_EQ(lm[0][0], 1u);
    matrix<unsigned int> um = filled<unsigned int>(1, 1, {1});
    vec<unsigned int> ulut(256);
    EXPECT_EQ(thrown([&] { um.applyLUT(ulut); }), "matrix<T>::applyLUT : lut has length 256 , must have 4294967296");
}

TEST(ScalarLut, ThirtyTwoTablesCycleByColumn)
{
    // Table t maps each input to t, so the element left in the matrix tells which table was used.
    std::vector<vec<unsigned char>> luts(32);
    for (int t = 0; t < 32; ++t)
    {
        luts[t].initialize(256);
        for (int i = 0; i < 256; ++i)
            luts[t][i] = static_cast<unsigned char>(t);
    }
    matrix<unsigned char> m = opstest::constant<unsigned char>(2, 70, 9);
    m.applyLUTs32(luts.data());
    for (long r = 0; r < 2; ++r)
    {
        // Column c uses table c % 32: 38 gives 6 and 69 gives 5. The count starts again in each
        // row. If it ran on from the 70 columns of row 0, row 1 would begin with table 6.
        EXPECT_EQ(m[r][0], 0);
        EXPECT_EQ(m[r][32], 0);
        EXPECT_EQ(m[r][64], 0);
        EXPECT_EQ(m[r][6], 6);
        EXPECT_EQ(m[r][38], 6);
        EXPECT_EQ(m[r][69], 5);
    }
}

TEST(ScalarLut, EveryOneOfTheThirtyTwoTablesIsChecked)
{
    std::vector<vec<unsigned char>> luts(32);
    // Table 17 alone is too short. Columns 0 to 16 have tables of the right length, yet the matrix
    // must keep its 200s, so all tables are checked before the first write.
    for (int t = 0; t < 32; ++t)
        luts[t].initialize(t == 17 ? 100 : 256);
    matrix<unsigned char> m = opstest::constant<unsigned char>(1, 40, 200);
    EXPECT_EQ(thrown([&] { m.applyLUTs32(luts.data()); }),
              "matrix<T>::applyLUTs32 : lut has length 100 , must have 256");
    EXPECT_EQ(elements(m), std::vector<unsigned char>(40, 200));
    EXPECT_EQ(thrown([&] { m.applyLUTs32(nullptr); }), "matrix<T>::applyLUTs32 : no luts given");
}

TEST(ScalarLog, FloatingTypesFollowTheLibrary)
{
    matrix<float> f = filled<float>(1, 3, {0.f, -1.f, 100.f});
    f.log10();
    // Zero and negative input are not errors: they give minus infinity and NaN, as in the standard
    // library.
    EXPECT_EQ(f[0][0], -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(f[0][1]));
    EXPECT_FLOAT_EQ(f[0][2], 2.f);
    matrix<double> d = filled<double>(1, 2, {0.0, std::exp(2.0)});
    d.ln();
    EXPECT_EQ(d[0][0], -std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(d[0][1], 2.0);
}

TEST(ScalarLog, IntegerTypesClearTheViewAndThrow)
{
    matrix<unsigned short> m = filled<unsigned short>(1, 2, {5, 6});
    EXPECT_EQ(thrown([&] { m.ln(); }), "matrix<T>::ln() : only implemented for float/double");
    // Unlike a refused div or applyLUT, this call changes the matrix before it throws. A caller
    // that catches the exception finds zeros, not the old values.
    EXPECT_EQ(elements(m), (std::vector<unsigned short>{0, 0}));
    matrix<int> i = filled<int>(1, 1, {5});
    EXPECT_EQ(thrown([&] { i.log10(); }), "matrix<T>::log10() : only implemented for float/double");
    EXPECT_EQ(i[0][0], 0);
}
