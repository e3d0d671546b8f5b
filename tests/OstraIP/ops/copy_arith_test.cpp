// Copies with conversion, clamping, range mapping and rounding; element arithmetic between views.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "OpsTestUtil.h"
#include "OstraIP/OstraMatcopy.h"
#include "OstraIP/OstraMatrixOps.h"

using namespace opstest;
using Ravell::AOI;
using Ravell::DRange;
using Ravell::matrix;

TEST(Copy, PlainConversionTruncatesAndKeepsLowBits)
{
    matrix<unsigned short> u = make<unsigned short>(1, 4);
    // Out of range integers wrap instead of being clamped: -1 becomes 65535, and 70000 - 65536 =
    // 4464.
    Ravell::matcopy(u, filled<int>(1, 4, {-1, 70000, 65536, 5}));
    EXPECT_EQ(elements(u), (std::vector<unsigned short>{65535, 4464, 0, 5}));
    // The fraction is dropped towards zero first, then the low 16 bits are kept. So -1.7 goes
    // through -1 to 65535, while -0.9 becomes 0.
    Ravell::matcopy(u, filled<double>(1, 4, {65535.9, -1.7, 65536.5, -0.9}));
    EXPECT_EQ(elements(u), (std::vector<unsigned short>{65535, 65535, 0, 0}));
    Ravell::matcopy(u, filled<unsigned long>(1, 4, {0x1234567890abcdefUL, 1, 2, 3}));
    EXPECT_EQ(u[0][0], 0xcdef);
    // Only the ordinary value 2.5 is checked; the results for NaN and 1e20 are left open here.
    Ravell::matcopy(u, filled<float>(1, 4, {std::nanf(""), 1e20f, 2.5f, 3.f}));
    EXPECT_EQ(u[0][2], 2);

    matrix<float> f = make<float>(1, 2);
    // 16777217 is 2^24 + 1, which a float cannot hold, so it is rounded to 2^24.
    Ravell::matcopy(f, filled<int>(1, 2, {16777217, -3}));
    EXPECT_EQ(elements(f), (std::vector<float>{16777216.f, -3.f}));
    matrix<double> d = make<double>(1, 2);
    Ravell::matcopy(d, filled<signed char>(1, 2, {-128, 127}));
    EXPECT_EQ(elements(d), (std::vector<double>{-128.0, 127.0}));
    matrix<unsigned int> ui = make<unsigned int>(1, 1);
    Ravell::matcopy(ui, filled<unsigned char>(1, 1, {200}));
    EXPECT_EQ(ui[0][0], 200u);
    // 16-bit planes from 8-bit ones keep every value, in both forms
    Ravell::matcopy(u, filled<unsigned char>(1, 4, {0, 1, 128, 255}));
    EXPECT_EQ(elements(u), (std::vector<unsigned short>{0, 1, 128, 255}));
    // The form with offsets writes at row 0, column 2, so the first two elements keep the values
    // of the copy before.
    Ravell::matcopy(u, filled<unsigned char>(1, 2, {254, 7}), 0, 2);
    EXPECT_EQ(elements(u), (std::vector<unsigned short>{0, 1, 254, 7}));
}

TEST(Copy, SizeRulesAndEmptyViews)
{
    // Two views of 0 x 5 match and the copy does nothing. 0 x 5 against 5 x 0 is still an error:
    // having no elements on either side does not replace the size check.
    matrix<int> a = opstest::emptyView<int>(0, 5);
    Ravell::matcopy(a, opstest::emptyView<unsigned short>(0, 5));
    EXPECT_EQ(thrown(
                  []
                  {
                      matrix<int> x = opstest::emptyView<int>(0, 5);
                      Ravell::matcopy(x, opstest::emptyView<int>(5, 0));
                  }),
              "matcopy: matrices differ in size: [0][5] != [5][0]");
    EXPECT_EQ(thrown(
                  []
                  {
                      matrix<double> empty;
                      Ravell::matcopy(empty, make<float>(2, 2));
                  }),
              "matcopy: matrices differ in size: [0][0] != [2][2]");
    struct Case
    {
        const char* expected;
        std::function<void(matrix<unsigned short>&)> run;
    };
    // The destination is 2 x 3 and the sources are 3 x 2, so the element count agrees and only the
    // shape differs.
    const Case cases[] = {
        {"matcopy_limited: matrices differ in size: [2][3] != [3][2]", [](matrix<unsigned short>& d)
         { Ravell::matcopy_limited(d, make<double>(3, 2), (unsigned short)0, (unsigned short)1); }},
        {"matrcopy: matrices differ in size: [2][3] != [3][2]",
         [](matrix<unsigned short>& d) {
             Ravell::matrcopy(d, make<float>(3, 2), DRange{0, 1}, DRange{0, 2});
         }},
        {"matcopy: matrices differ in size: [2][3] != [3][2]",
         [](matrix<unsigned short>& d) {
             // With equal ranges there is nothing to rescale, and the error then carries the name
             // of the plain copy, matcopy, instead of matrcopy.
             Ravell::matrcopy(d, make<float>(3, 2), DRange{0, 1}, DRange{0, 1});
         }},
        {"matround: matrices differ in size: [2][3] != [3][2]",
         [](matrix<unsigned short>& d) { Ravell::matround(d, make<double>(3, 2)); }},
    };
    for (const Case& k : cases)
    {
        matrix<unsigned short> d = constant<unsigned short>(2, 3, 9);
        EXPECT_EQ(thrown([&] { k.run(d); }), k.expected);
        // The six elements still hold 9, so each operation checks the sizes before its first
        // write.
        EXPECT_EQ(elements(d), std::vector<unsigned short>(6, 9));
    }
}

TEST(Copy, SameMemoryAndOverlap)
{
    matrix<double> m = filled<double>(2, 2, {1, 2, 3, 4});
    matrix<double> shallow(m);
    // Both names refer to the same memory. Neither the plain copy nor the one with equal ranges
    // may disturb the elements.
    Ravell::matcopy(shallow, m);
    Ravell::matrcopy(m, shallow, DRange{0, 1}, DRange{0, 1});
    EXPECT_EQ(elements(m), (std::vector<double>{1, 2, 3, 4}));

    matrix<int> frame = filled<int>(1, 6, {1, 2, 3, 4, 5, 6});
    matrix<int> left = frame.aoi(AOI(0, 1, 0, 4));
    matrix<int> right = frame.aoi(AOI(0, 1, 1, 4));
    // The views overlap, shifted by one column. Elements are copied from left to right, so each
    // one written is the next one read and the first value spreads: 1 2 3 4 5 6 becomes 1 1 1 1 1
    // 6. Callers must not expect the source to be buffered.
    Ravell::matcopy(right, left);
    EXPECT_EQ(elements(frame), (std::vector<int>{1, 1, 1, 1, 1, 6}));
}

TEST(Copy, OffsetFormClipsAtTheDestination)
{
    matrix<unsigned short> src = make<unsigned short>(4, 4);
    for (long r = 0; r < 4; ++r)
        for (long c = 0; c < 4; ++c)
            src[r][c] = static_cast<unsigned short>(10 * r + c + 1);
    matrix<double> dst = constant<double>(5, 5, 0.0);
    // Placed at row 2, column 3, only 3 rows and 2 columns of the 4 x 4 source fit into the 5 x 5
    // destination. The rest is cut off without an error.
    Ravell::matcopy(dst, src, 2, 3);
    for (long r = 0; r < 5; ++r)
        for (long c = 0; c < 5; ++c)
            EXPECT_EQ(dst[r][c], (r >= 2 && c >= 3) ? 10.0 * (r - 2) + (c - 3) + 1 : 0.0) << r << "," << c;
    matrix<double> untouched = constant<double>(5, 5, 0.0);
    // An offset at or beyond the edge leaves nothing to copy. The largest long also checks that
    // the clipping does not overflow by adding the source size to the offset.
    Ravell::matcopy(untouched, src, 5, 0);
    Ravell::matcopy(untouched, src, 0, 7);
    Ravell::matcopy(untouched, src, std::numeric_limits<long>::max(), std::numeric_limits<long>::max());
    EXPECT_EQ(elements(untouched), std::vector<double>(25, 0.0));
    matrix<int> neg = constant<int>(3, 3, 0);
    Ravell::matcopy(neg, filled<int>(2, 2, {1, 2, 3, 4}), -1, 0);
    EXPECT_EQ(elements(neg), (std::vector<int>{1, 2, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(Copy, LimitedRangeAndRounding)
{
    matrix<unsigned short> d = make<unsigned short>(1, 4);
    // Here values are clamped rather than wrapped: -3.0 gives 0 and 70000.0 gives 65535. Fractions
    // inside the range are still cut, 0.7 to 0.
    Ravell::matcopy_limited(d, filled<double>(1, 4, {0.7, 65535.9, -3.0, 70000.0}), (unsigned short)0,
                            (unsigned short)65535);
    EXPECT_EQ(elements(d), (std::vector<unsigned short>{0, 65535, 0, 65535}));
    // The limits need not be those of the type: 11.5 is inside 10 to 15 and is cut to 11, while
    // 5.0 is raised to 10.
    Ravell::matcopy_limited(d, filled<double>(1, 4, {-3.0, 11.5, 20.0, 5.0}), (unsigned short)10, (unsigned short)15);
    EXPECT_EQ(elements(d), (std::vector<unsigned short>{10, 11, 15, 10}));
    // With the limits reversed the lower one is tested first: -1 and 5 are below 10 and give 10,
    // while 100 and 20 pass that test, exceed 5 and give 5.
    Ravell::matcopy_limited(d, filled<int>(1, 4, {-1, 5, 100, 20}), (unsigned short)10, (unsigned short)5);
    EXPECT_EQ(elements(d), (std::vector<unsigned short>{10, 10, 5, 5}));

    matrix<unsigned char> c = make<unsigned char>(1, 3);
    // The destination range comes before the source range. 65535 / 255 = 257, so 32768 maps to
    // about 127.5 and is cut to 127, and 300 maps to 1.
    Ravell::matrcopy(c, filled<unsigned short>(1, 3, {65535, 32768, 300}), DRange{0, 255}, DRange{0, 65535});
    EXPECT_EQ(elements(c), (std::vector<unsigned char>{255, 127, 1}));
    matrix<double> dd = make<double>(1, 3);
    // Values outside the source range end at the borders of the destination range, also for
    // double: -1.0 gives 0 and 2.0 gives 10.
    Ravell::matrcopy(dd, filled<double>(1, 3, {-1.0, 0.5, 2.0}), DRange{0, 10}, DRange{0, 1});
    EXPECT_EQ(elements(dd), (std::vector<double>{0.0, 5.0, 10.0}));

    matrix<int> i = make<int>(1, 5);
    // Halves are rounded away from zero: 2.5 to 3, -2.5 to -3 and -0.5 to -1.
    Ravell::matround(i, filled<double>(1, 5, {2.5, -2.5, 0.4999, -0.5, 0.5}));
    EXPECT_EQ(elements(i), (std::vector<int>{3, -3, 0, -1, 1}));
    matrix<unsigned short> us = make<unsigned short>(1, 2);
    // Rounding comes first, then the low 16 bits are kept: -2.5 becomes -3 and so 65533, 70000.2
    // becomes 70000 and so 4464.
    Ravell::matround(us, filled<float>(1, 2, {-2.5f, 70000.2f}));
    EXPECT_EQ(elements(us), (std::vector<unsigned short>{65533, 4464}));
}

TEST(Arith, WrapAroundAndPrecisionPerPair)
{
    matrix<unsigned short> u = filled<unsigned short>(1, 3, {65000, 65000, 0});
    // The sum is formed with the signed int and then reduced to 16 bits: 66000 - 65536 = 464, and
    // 0 - 1 = 65535.
    Ravell::matadd(u, filled<int>(1, 3, {1000, -65000, -1}));
    EXPECT_EQ(elements(u), (std::vector<unsigned short>{464, 0, 65535}));
    matrix<unsigned short> s = filled<unsigned short>(1, 1, {0});
    // For two unsigned short views the difference wraps to 65535; it is not held at 0.
    Ravell::matsub_limited(s, filled<unsigned short>(1, 1, {1}));
    EXPECT_EQ(s[0][0], 65535);
    matrix<int> i = filled<int>(1, 2, {std::numeric_limits<int>::max(), 3});
    // Adding 1 to the largest int has to give the smallest one, a wrap that plain signed addition
    // does not guarantee in C++.
    Ravell::matadd(i, filled<short>(1, 2, {1, -5}));
    EXPECT_EQ(elements(i), (std::vector<int>{std::numeric_limits<int>::min(), -2}));
    // The destination is wider than the source, so a hundred full 16-bit values add up to 6553500
    // without loss.
    matrix<unsigned long> acc = constant<unsigned long>(1, 1, 0);
    for (int k = 0; k < 100; ++k)
        Ravell::matadd(acc, constant<unsigned short>(1, 1, 65535));
    EXPECT_EQ(acc[0][0], 6553500ul);
    matrix<double> d = filled<double>(1, 2, {1.5, 2.0});
    // The double destination keeps its fraction until the end: 1.5 * 2 - (-1) = 4 and 2 * 3 - 1 =
    // 5.
    Ravell::matmul(d, filled<unsigned short>(1, 2, {2, 3}));
    Ravell::matsub(d, filled<short>(1, 2, {-1, 1}));
    EXPECT_EQ(elements(d), (std::vector<double>{4.0, 5.0}));
    matrix<float> f = filled<float>(1, 3, {1.f, -1.f, 0.f});
    // The zeros are integers, but the division is done in floating point and yields infinities and
    // NaN instead of failing.
    Ravell::matdiv(f, filled<int>(1, 3, {0, 0, 0}));
    EXPECT_EQ(f[0][0], std::numeric_limits<float>::infinity());
    EXPECT_EQ(f[0][1], -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(f[0][2]));
}

TEST(Arith, SameViewAsBothOperands)
{
    matrix<double> a = filled<double>(1, 3, {1.0, 0.0, -2.0});
    // Each element is read before it is overwritten, so one view may serve as both operands.
    Ravell::matadd(a, a);
    EXPECT_EQ(elements(a), (std::vector<double>{2.0, 0.0, -4.0}));
    Ravell::matdiv(a, a);
    EXPECT_EQ(a[0][0], 1.0);
    // 0 / 0 gives NaN; dividing a view by itself is not replaced by a fill with ones.
    EXPECT_TRUE(std::isnan(a[0][1]));
    Ravell::matsub(a, a);
    EXPECT_EQ(a[0][0], 0.0);
    matrix<unsigned char> m = filled<unsigned char>(1, 2, {4, 9});
    Ravell::matmin(m, m);
    Ravell::matmax(m, m);
    EXPECT_EQ(elements(m), (std::vector<unsigned char>{4, 9}));
    // The choice is made element by element: 4 stays below 5, and 9 gives way to 1.
    Ravell::matmin(m, filled<unsigned char>(1, 2, {5, 1}));
    EXPECT_EQ(elements(m), (std::vector<unsigned char>{4, 1}));
    Ravell::matmax(m, filled<unsigned char>(1, 2, {200, 0}));
    EXPECT_EQ(elements(m), (std::vector<unsigned char>{200, 1}));
}

TEST(Arith, SizeMessagesNameTheOperation)
{
    struct Case
    {
        const char* expected;
        std::function<void(matrix<unsigned short>&, const matrix<unsigned short>&)> run;
    };
    // matsub_limited reports its size error under the name matsub, so the two entries expect the
    // same text.
    const Case cases[] = {
        {"matadd", [](auto& d, const auto& s) { Ravell::matadd(d, s); }},
        {"matsub", [](auto& d, const auto& s) { Ravell::matsub(d, s); }},
        {"matsub", [](auto& d, const auto& s) { Ravell::matsub_limited(d, s); }},
        {"matmin", [](auto& d, const auto& s) { Ravell::matmin(d, s); }},
        {"matmax", [](auto& d, const auto& s) { Ravell::matmax(d, s); }},
    };
    for (const Case& k : cases)
    {
        matrix<unsigned short> d = opstest::emptyView<unsigned short>(0, 5);
        EXPECT_EQ(thrown([&] { k.run(d, opstest::emptyView<unsigned short>(5, 0)); }),
                  std::string(k.expected) + ": matrices differ in size: [0][5] != [5][0]");
        // Matching empty views must pass through each operation without an error.
        k.run(d, opstest::emptyView<unsigned short>(0, 5));
    }
    // matmul and matdiv are checked separately with a double destination and an int source.
    matrix<double> d = make<double>(2, 2);
    EXPECT_EQ(thrown([&] { Ravell::matmul(d, make<int>(1, 2)); }), "matmul: matrices differ in size: [2][2] != [1][2]");
    EXPECT_EQ(thrown([&] { Ravell::matdiv(d, make<int>(1, 2)); }), "matdiv: matrices differ in size: [2][2] != [1][2]");
}

TEST(Arith, ThresholdIntoAMask)
{
    matrix<unsigned short> m = filled<unsigned short>(1, 4, {0, 99, 100, 65535});
    // The limit itself counts: 100 becomes 7, and smaller values become 0. The mask is written
    // over the input.
    Ravell::mat_threshold_ge(m, (unsigned short)100, (unsigned short)7);
    EXPECT_EQ(elements(m), (std::vector<unsigned short>{0, 0, 7, 7}));
    // An unsigned element cannot be below 0, so this threshold marks the whole view, including the
    // former zeros.
    Ravell::mat_threshold_ge(m, (unsigned short)0, (unsigned short)1);
    EXPECT_EQ(elements(m), std::vector<unsigned short>(4, 1));
    matrix<unsigned short> src = filled<unsigned short>(1, 3, {10, 300, 299});
    matrix<unsigned char> dst = make<unsigned char>(1, 3);
    // With a separate destination the mask may have another element type, and the source keeps its
    // values.
    Ravell::mat_threshold_ge(dst, src, (unsigned short)300, (unsigned char)255);
    EXPECT_EQ(elements(dst), (std::vector<unsigned char>{0, 255, 0}));
    EXPECT_EQ(elements(src), (std::vector<unsigned short>{10, 300, 299}));
    matrix<unsigned char> wrong = make<unsigned char>(3, 1);
    // The text names the operation twice and spells it differently from the function. The
    // comparison is exact, so a change to either part breaks this test.
    EXPECT_EQ(thrown([&] { Ravell::mat_threshold_ge(wrong, src, (unsigned short)1, (unsigned char)1); }),
              "matthresholdQE() : matthresholdQE: matrices differ in size: [3][1] != [1][3]");
}
