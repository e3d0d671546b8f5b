// Every element-type pair the library offers links and runs on a small view.

#include <gtest/gtest.h>

#include "OpsTestUtil.h"
#include "OstraIP/OstraMatcopy.h"
#include "OstraIP/OstraMatrixOps.h"

using namespace opstest;
using Ravell::DRange;
using Ravell::matrix;

namespace
{
// Runs the copy, arithmetic, threshold, histogram and masked-statistics templates for the listed
// element types on tiny constant matrices. The helper templates hold the checks shared by many
// pairs: they fill a destination and a source, apply the operation and compare an element with a
// value worked out by hand. The tests then name the pairs, destination type first and source type
// second, so a pair without a usable definition already shows up in the build. Calls that fit no
// helper are written out, often as chains in which a step works on the previous result, so their
// order matters.
template <class D, class S>
void copies()
{
    matrix<D> d = constant<D>(2, 3, D(0));
    const matrix<S> s = constant<S>(2, 3, S(7));
    Ravell::matcopy(d, s);
    EXPECT_EQ(d[1][2], D(7));
    // With the offset (1, 1) the 2x3 source covers rows 1 to 2 and columns 1 to 3, so its last
    // element [1][2] lands on big[2][3]. big[0][0] lies outside that block and must keep its 0.
    matrix<D> big = constant<D>(3, 4, D(0));
    Ravell::matcopy(big, s, 1, 1);
    EXPECT_EQ(big[2][3], D(7));
    EXPECT_EQ(big[0][0], D(0));
}

// Checks the linear mapping from the source range 0..20, given last, to the destination range
// 0..100: 10 is half of 20 and becomes 50. The result is a whole number that fits the smallest
// destination type used, unsigned char, so the comparison can be exact.
template <class D, class S>
void rangeCopies()
{
    matrix<D> d = constant<D>(1, 2, D(0));
    Ravell::matrcopy(d, constant<S>(1, 2, S(10)), DRange{0, 100}, DRange{0, 20});
    EXPECT_EQ(d[0][1], D(50));
}

// WithSub: the pair is offered for matsub and matsub_limited too (chosen at compile time, so that
// pairs without them are never referenced, whatever the optimisation level).
template <class D, class S, bool WithSub>
void arithmetic()
{
    // The steps build on each other: 6 + 2 = 8 after matadd, then 8 - 2 - 2 = 4 after the two
    // subtractions. The values never go below 0, so unsigned destinations don't wrap.
    matrix<D> d = constant<D>(2, 2, D(6));
    const matrix<S> s = constant<S>(2, 2, S(2));
    Ravell::matadd(d, s);
    EXPECT_EQ(d[1][1], D(8));
    if constexpr (WithSub)
    {
        Ravell::matsub(d, s);
        Ravell::matsub_limited(d, s);
        EXPECT_EQ(d[1][1], D(4));
    }
}
} // namespace

// The value 7 that copies() uses is exact in all the types named here, from signed char to double,
// so one expected value serves them all.
TEST(Instances, CopyPairs)
{
    copies<double, double>();
    copies<double, float>();
    copies<double, int>();
    copies<double, unsigned int>();
    copies<double, short>();
    copies<double, unsigned short>();
    copies<double, signed char>();
    copies<double, unsigned char>();
    copies<float, int>();
    copies<float, unsigned int>();
    copies<float, unsigned short>();
    copies<int, int>();
    copies<int, unsigned short>();
    copies<int, unsigned char>();
    copies<unsigned int, unsigned int>();
    copies<unsigned int, unsigned short>();
    copies<unsigned int, unsigned char>();
    copies<unsigned short, double>();
    copies<unsigned short, float>();
    copies<unsigned short, unsigned long>();
    copies<unsigned short, int>();
    copies<unsigned short, unsigned int>();
    copies<unsigned short, unsigned short>();
    copies<unsigned short, unsigned char>();
    copies<short, short>();
    copies<unsigned char, unsigned char>();
}

TEST(Instances, RangeRoundAndLimitedPairs)
{
    rangeCopies<unsigned short, unsigned short>();
    rangeCopies<unsigned short, unsigned int>();
    rangeCopies<unsigned short, int>();
    rangeCopies<unsigned short, float>();
    rangeCopies<unsigned short, double>();
    rangeCopies<unsigned char, unsigned short>();
    rangeCopies<unsigned char, unsigned int>();
    rangeCopies<unsigned char, int>();
    rangeCopies<unsigned char, float>();
    rangeCopies<unsigned char, double>();
    rangeCopies<int, int>();
    rangeCopies<float, float>();
    rangeCopies<double, double>();

    matrix<unsigned short> u = constant<unsigned short>(1, 1, 0);
    matrix<int> i = constant<int>(1, 1, 0);
    // Halves must go away from zero. 2.5 to 3 rules out rounding to the even neighbour, which
    // would give 2, and -1.5 to -2 rules out adding 0.5 and taking the floor, which would give -1.
    Ravell::matround(u, constant<float>(1, 1, 1.5f));
    EXPECT_EQ(u[0][0], 2);
    Ravell::matround(u, constant<double>(1, 1, 2.5));
    EXPECT_EQ(u[0][0], 3);
    Ravell::matround(i, constant<float>(1, 1, -1.5f));
    EXPECT_EQ(i[0][0], -2);
    Ravell::matround(i, constant<double>(1, 1, -2.5));
    EXPECT_EQ(i[0][0], -3);
    // Values outside the limits are set to the nearer one: 9.0 becomes 5 and 0 becomes 1. The
    // casts give the limits the element type of the destination instead of int.
    Ravell::matcopy_limited(u, constant<double>(1, 1, 9.0), (unsigned short)1, (unsigned short)5);
    EXPECT_EQ(u[0][0], 5);
    Ravell::matcopy_limited(u, constant<int>(1, 1, 0), (unsigned short)1, (unsigned short)5);
    EXPECT_EQ(u[0][0], 1);
}

TEST(Instances, ArithmeticPairs)
{
    arithmetic<unsigned short, unsigned short, true>();
    arithmetic<unsigned short, int, false>();
    arithmetic<int, int, true>();
    arithmetic<int, unsigned short, true>();
    arithmetic<int, unsigned char, true>();
    arithmetic<int, short, false>();
    arithmetic<unsigned int, unsigned short, false>();
    arithmetic<unsigned int, unsigned char, false>();
    arithmetic<unsigned long, unsigned short, false>();
    arithmetic<double, double, true>();
    arithmetic<double, int, true>();
    arithmetic<double, unsigned short, true>();
    matrix<double> d = constant<double>(1, 1, 1.0);
    // Subtracting -1 twice raises 1 to 3, which shows that the sign of the short source survives
    // the conversion. The products and quotients below go on from this 3.
    Ravell::matsub(d, constant<short>(1, 1, -1));
    Ravell::matsub_limited(d, constant<short>(1, 1, -1));
    EXPECT_EQ(d[0][0], 3.0);
    // 3 * 2 * 2 * 2 = 24, with a different source type for each factor. The three divisions that
    // follow bring it back to 3.
    Ravell::matmul(d, constant<double>(1, 1, 2.0));
    Ravell::matmul(d, constant<int>(1, 1, 2));
    Ravell::matmul(d, constant<unsigned short>(1, 1, 2));
    EXPECT_EQ(d[0][0], 24.0);
    Ravell::matdiv(d, constant<double>(1, 1, 2.0));
    Ravell::matdiv(d, constant<int>(1, 1, 2));
    Ravell::matdiv(d, constant<unsigned short>(1, 1, 2));
    EXPECT_EQ(d[0][0], 3.0);
    matrix<float> f = constant<float>(1, 1, 12.f);
    // 12 / 2 / 2 / 3 = 1, each quotient being exact in float.
    Ravell::matdiv(f, constant<float>(1, 1, 2.f));
    Ravell::matdiv(f, constant<int>(1, 1, 2));
    Ravell::matdiv(f, constant<unsigned short>(1, 1, 3));
    EXPECT_EQ(f[0][0], 1.f);
    matrix<unsigned short> u = constant<unsigned short>(1, 1, 5);
    // The order decides the result: min(5, 3) = 3, then max(3, 4) = 4. For unsigned char the calls
    // are swapped: max(5, 9) = 9, then min(9, 8) = 8.
    Ravell::matmin(u, constant<unsigned short>(1, 1, 3));
    Ravell::matmax(u, constant<unsigned short>(1, 1, 4));
    EXPECT_EQ(u[0][0], 4);
    matrix<unsigned char> c = constant<unsigned char>(1, 1, 5);
    Ravell::matmax(c, constant<unsigned char>(1, 1, 9));
    Ravell::matmin(c, constant<unsigned char>(1, 1, 8));
    EXPECT_EQ(c[0][0], 8);
    matrix<unsigned short> src = constant<unsigned short>(1, 1, 4);
    // The threshold itself counts as reached: 4 >= 4 writes the given value 9. Below the threshold
    // the destination is set to 0 and does not keep its old value, as the next call shows with 4
    // against 5. The threshold has the source's type and the written value the destination's.
    Ravell::mat_threshold_ge(u, src, (unsigned short)4, (unsigned short)9);
    EXPECT_EQ(u[0][0], 9);
    Ravell::mat_threshold_ge(c, src, (unsigned short)5, (unsigned char)9);
    EXPECT_EQ(c[0][0], 0);
    matrix<unsigned char> csrc = constant<unsigned char>(1, 1, 4);
    Ravell::mat_threshold_ge(c, csrc, (unsigned char)4, (unsigned char)3);
    EXPECT_EQ(c[0][0], 3);
}

TEST(Instances, StatisticPairs)
{
    // The mask marks both elements as good. Two equal samples have variance 0 whether the sum of
    // squares is divided by n or by n - 1, so the expected values don't depend on that choice.
    const matrix<unsigned char> good = constant<unsigned char>(1, 2, 1);
    EXPECT_EQ(Ravell::mat_maskedAverage_d(constant<unsigned short>(1, 2, 4), constant<unsigned short>(1, 2, 1),
                                          Ravell::MASK_NONZERO_IS_GOOD),
              4.0);
    EXPECT_EQ(Ravell::mat_maskedVariance_d(constant<unsigned short>(1, 2, 4), good, Ravell::MASK_NONZERO_IS_GOOD), 0.0);
    EXPECT_EQ(Ravell::mat_maskedStdDeviation_d(constant<unsigned int>(1, 2, 4), good, Ravell::MASK_NONZERO_IS_GOOD),
              0.0);
    EXPECT_EQ(Ravell::mat_maskedAverage_d(constant<int>(1, 2, -4), good, Ravell::MASK_NONZERO_IS_GOOD), -4.0);
    EXPECT_EQ(Ravell::mat_maskedVariance_d(constant<double>(1, 2, 0.5), good, Ravell::MASK_NONZERO_IS_GOOD), 0.0);
    // The operands are ordered both ways: the second is larger in the int and float calls, the
    // first in the double call. A difference taken without its absolute value would therefore
    // fail.
    EXPECT_EQ(Ravell::maxAbsDiff(constant<int>(1, 1, -1), constant<int>(1, 1, 1)), 2);
    EXPECT_EQ(Ravell::maxAbsDiff(constant<float>(1, 1, 0.5f), constant<float>(1, 1, 1.f)), 0.5f);
    EXPECT_EQ(Ravell::maxAbsDiff(constant<double>(1, 1, 3.0), constant<double>(1, 1, 1.0)), 2.0);

    // Eight bins cover the values 0 to 7. All three elements are 2, so bin 2 holds 3, and the 50
    // percent quantile is bin 2 whether counted from the low or the high end.
    Ravell::vec<int> hi(8);
    Ravell::mathist(constant<unsigned short>(1, 3, 2), hi);
    EXPECT_EQ(hi[2], 3);
    EXPECT_EQ(Ravell::mathistLquantil(hi, 50), 2);
    EXPECT_EQ(Ravell::mathistHquantil(hi, 50), 2);
    double sum = 0;
    // The sum is taken over the element values, not over the counts: 3 * 2 = 6.
    Ravell::mathistandsum(constant<unsigned short>(1, 3, 2), hi, sum);
    EXPECT_EQ(sum, 6.0);
}
