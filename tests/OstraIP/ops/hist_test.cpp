// Histograms with clipping and wrapping counters, quantiles and statistics under a good mask.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "OpsTestUtil.h"
#include "OstraIP/OstraMatrixOps.h"

using namespace opstest;
using Ravell::matrix;
using Ravell::vec;

namespace
{
// The assignment gives the vec the length of the vector, so the number of values decides the
// number of bins.
template <class C>
vec<C> bins(std::vector<C> values)
{
    vec<C> v;
    v = values;
    return v;
}
} // namespace

TEST(Hist, ClippingAtBothEnds)
{
    vec<int> h(4);
    // Values outside the bins are counted in the nearest one: -3 joins 0 in bin 0, and 9 joins 3
    // in bin 3. No element is lost, so the counts add up to 6.
    Ravell::mathist(filled<int>(1, 6, {-3, 0, 1, 2, 3, 9}), h);
    EXPECT_EQ(h.asStdVector(), (std::vector<int>{2, 1, 1, 2}));
    vec<int> one(1);
    // A single bin is the first and the last at once and takes all four elements.
    Ravell::mathist(filled<int>(2, 2, {-1, 0, 5, 100}), one);
    EXPECT_EQ(one[0], 4);
    // One bin for each unsigned short value, so nothing is clipped here.
    vec<unsigned int> full(65536);
    full[7] = 99; // cleared before counting
    Ravell::mathist(filled<unsigned short>(1, 3, {0, 65535, 65535}), full);
    EXPECT_EQ(full[0], 1u);
    EXPECT_EQ(full[7], 0u);
    EXPECT_EQ(full[65535], 2u);
}

TEST(Hist, SixteenBitCountersWrap)
{
    vec<unsigned short> h(4);
    // 65537 equal elements exceed a 16-bit counter, which wraps to 65537 - 65536 = 1 instead of
    // stopping at its maximum.
    Ravell::mathist(constant<unsigned short>(1, 65537, 2), h);
    EXPECT_EQ(h[2], 1);
    // Without bins there is no end bin to clip to, so this is an error even though the image is
    // valid.
    vec<int> none;
    EXPECT_EQ(thrown([&] { Ravell::mathist(constant<unsigned short>(1, 2, 2), none); }),
              "mathist: histogram has no bins");
}

TEST(Hist, HistogramAndSum)
{
    vec<int> h(3);
    // The odd start value shows that sum is overwritten, not added to.
    double sum = -1.0;
    Ravell::mathistandsum(filled<int>(1, 4, {-5, 1, 7, 2}), h, sum);
    EXPECT_EQ(h.asStdVector(), (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(sum, 5.0);
    // An empty view still resets both results: the counts of the call before are cleared and the
    // sum becomes 0.
    Ravell::mathistandsum(opstest::emptyView<unsigned short>(0, 3), h, sum);
    EXPECT_EQ(sum, 0.0);
    EXPECT_EQ(h.asStdVector(), (std::vector<int>{0, 0, 0}));
}

TEST(Hist, Quantiles)
{
    struct Case
    {
        std::vector<int> bins;
        double q;
        long lower;
        long upper;
    };
    // Q is a percentage of the total count. The lower quantile adds up bins from the left, the
    // upper one from the right, until the share is reached. For {0, 5, 0, 5} and 50 the share is
    // 5, reached at bin 1 and bin 3. A share of zero or less is reached at once, so the first and
    // last bin are returned, also when the bins hold no counts.
    const Case cases[] = {
        {{0, 5, 0, 5}, 50, 1, 3}, {{0, 5, 0, 5}, 0, 0, 3},  {{0, 5, 0, 5, 0}, 100, 3, 1},
        {{0, 0, 0}, 30, 0, 2},    {{1, 1, 1, 1}, 25, 0, 3}, {{4, 0, 0, 6}, -10, 0, 3},
    };
    for (const Case& k : cases)
    {
        EXPECT_EQ(Ravell::mathistLquantil(bins<int>(k.bins), k.q), k.lower) << k.q;
        EXPECT_EQ(Ravell::mathistHquantil(bins<int>(k.bins), k.q), k.upper) << k.q;
        // The same counts as unsigned int must give the same bins, including the case with a
        // negative percentage.
        std::vector<unsigned int> u(k.bins.begin(), k.bins.end());
        EXPECT_EQ(Ravell::mathistLquantil(bins<unsigned int>(u), k.q), k.lower);
        EXPECT_EQ(Ravell::mathistHquantil(bins<unsigned int>(u), k.q), k.upper);
    }
}

TEST(Hist, QuantileErrors)
{
    const vec<int> ten = bins<int>({3, 3, 4});
    // 150 percent of 10 counts is 15, so 5 are missing once the bins run out.
    EXPECT_EQ(thrown([&] { Ravell::mathistLquantil(ten, 150); }), "mathistLquantil<T>: 5 missing for Q=150.000000");
    EXPECT_EQ(thrown([&] { Ravell::mathistHquantil(ten, 150); }), "mathistHquantil<T>: 5 missing for Q=150.000000");
    // No bins at all is an error even with 0 missing, as there is no index to return. Bins that
    // are merely zero are accepted.
    const vec<unsigned int> empty;
    EXPECT_EQ(thrown([&] { Ravell::mathistLquantil(empty, 50); }), "mathistLquantil<T>: 0 missing for Q=50.000000");
    EXPECT_EQ(thrown([&] { Ravell::mathistHquantil(empty, 5); }), "mathistHquantil<T>: 0 missing for Q=5.000000");
}

TEST(Masked, MaskTypesSelectTheGoodElements)
{
    const matrix<unsigned short> image = filled<unsigned short>(2, 2, {1, 2, 3, 6});
    const matrix<unsigned char> zeros = constant<unsigned char>(2, 2, 0);
    EXPECT_EQ(Ravell::mat_maskedAverage_d(image, zeros, Ravell::MASK_ZERO_IS_GOOD), 3.0);
    {
        opstest::LogSink log;
        // Without a good element the result is 0.0 and a log entry, not an exception.
        EXPECT_EQ(Ravell::mat_maskedAverage_d(image, zeros, Ravell::MASK_NONZERO_IS_GOOD), 0.0);
        EXPECT_TRUE(log.contains("Ravell::mat_maskedAverage_d(): no good pixel in goodmask - returning 0.0"));
        EXPECT_EQ(Ravell::mat_maskedStdDeviation_d(image, zeros, Ravell::MASK_NONZERO_IS_GOOD), 0.0);
        // The standard deviation is reported under the name of the variance, which it is computed
        // from.
        EXPECT_TRUE(log.contains("Ravell::mat_maskedVariance_d(): no good pixel in goodmask - returning 0.0"));
    }
    // Around the mean 3 the squared deviations are 4, 1, 0 and 9. Their sum 14 is divided by the
    // count less one, 3.
    EXPECT_DOUBLE_EQ(Ravell::mat_maskedVariance_d(image, zeros, Ravell::MASK_ZERO_IS_GOOD), 14.0 / 3.0);
    EXPECT_DOUBLE_EQ(Ravell::mat_maskedStdDeviation_d(image, zeros, Ravell::MASK_ZERO_IS_GOOD), std::sqrt(14.0 / 3.0));

    const matrix<unsigned char> diag = filled<unsigned char>(2, 2, {1, 0, 0, 1});
    // The diagonal selects 1 and 6, mean 3.5. The opposite mask type selects 2 and 3 with the same
    // mask, mean 2.5.
    EXPECT_EQ(Ravell::mat_maskedAverage_d(image, diag, Ravell::MASK_NONZERO_IS_GOOD), 3.5);
    EXPECT_EQ(Ravell::mat_maskedAverage_d(image, diag, Ravell::MASK_ZERO_IS_GOOD), 2.5);
    const matrix<unsigned char> single = filled<unsigned char>(2, 2, {0, 0, 0, 1});
    {
        opstest::LogSink log;
        // One good element would mean dividing by zero, so the variance is 0.0. This is not the
        // case without good elements, and so nothing is logged.
        EXPECT_EQ(Ravell::mat_maskedVariance_d(image, single, Ravell::MASK_NONZERO_IS_GOOD), 0.0);
        EXPECT_EQ(Ravell::mat_maskedStdDeviation_d(image, single, Ravell::MASK_NONZERO_IS_GOOD), 0.0);
        EXPECT_FALSE(log.contains("no good pixel"));
    }

    EXPECT_EQ(Ravell::mat_maskedAverage_d(filled<double>(1, 2, {-1.5, 4.0}), filled<unsigned char>(1, 2, {1, 0}),
                                          Ravell::MASK_NONZERO_IS_GOOD),
              -1.5);
    EXPECT_EQ(Ravell::mat_maskedAverage_d(opstest::emptyView<int>(0, 2), opstest::emptyView<unsigned char>(0, 2),
                                          Ravell::MASK_NONZERO_IS_GOOD),
              0.0);
}

TEST(Masked, ErrorsInTheirOrder)
{
    const matrix<unsigned int> image = make<unsigned int>(2, 3);
    const matrix<unsigned char> other = make<unsigned char>(3, 2);
    // This value matches neither mask type. As the sizes differ too, the messages show that the
    // sizes are checked first.
    const Ravell::mask_t bad = static_cast<Ravell::mask_t>(2);
    // Sizes are printed as columns x rows: the image of 2 rows and 3 columns appears as 3x2.
    EXPECT_EQ(thrown([&] { Ravell::mat_maskedAverage_d(image, other, bad); }),
              "Ravell::mat_maskedAverage_d(): size of image (3x2) and goodmask (2x3) differ");
    EXPECT_EQ(thrown([&] { Ravell::mat_maskedVariance_d(image, other, bad); }),
              "Ravell::mat_maskedVariance_d(): size of image (3x2) and goodmask (2x3) differ");
    EXPECT_EQ(thrown([&] { Ravell::mat_maskedStdDeviation_d(image, other, bad); }),
              "Ravell::mat_maskedVariance_d(): size of image (3x2) and goodmask (2x3) differ");
    const matrix<unsigned short> e = opstest::emptyView<unsigned short>(0, 2);
    const matrix<unsigned short> em = opstest::emptyView<unsigned short>(0, 2);
    // With matching sizes the mask type is checked even though there is no element to apply it to.
    EXPECT_EQ(thrown([&] { Ravell::mat_maskedAverage_d(e, em, bad); }),
              "mat_maskedAverage_d(): internal error: invalid masktype 2");
    EXPECT_EQ(thrown([&] { Ravell::mat_maskedVariance_d(e, em, bad); }),
              "mat_maskedVariance_d(): internal error: invalid masktype 2");
}

TEST(Masked, AverageThroughALut)
{
    vec<unsigned short> lut(4);
    for (long i = 0; i < 4; ++i)
        lut[i] = static_cast<unsigned short>(10 * i);
    const matrix<unsigned short> image = filled<unsigned short>(1, 4, {1, 3, 4, 9});
    // 1 and 3 become 10 and 30 through the table, mean 20. The elements 4 and 9 lie beyond its end
    // but are masked out, so they raise no error.
    EXPECT_EQ(Ravell::mat_maskedAverageWithLUT_d(image, lut, filled<unsigned char>(1, 4, {1, 1, 0, 0})), 20.0);
    // Without a good element this function returns NaN, whereas mat_maskedAverage_d returns 0.0.
    // Callers have to test for it differently.
    EXPECT_TRUE(std::isnan(Ravell::mat_maskedAverageWithLUT_d(image, lut, constant<unsigned char>(1, 4, 0))));
    EXPECT_TRUE(std::isnan(Ravell::mat_maskedAverageWithLUT_d(opstest::emptyView<unsigned short>(0, 4), lut,
                                                              constant<unsigned char>(1, 4, 1))));
    EXPECT_EQ(thrown(
                  [&] {
                      // Now 4 and 9 count as good. Both are reported together, so the range check
                      // does not stop at the first one.
                      Ravell::mat_maskedAverageWithLUT_d(image, lut, filled<unsigned char>(1, 4, {1, 1, 1, 1}));
                  }),
              "matrix<T,S>::mat_maskedAverageWithLUT_d : 2 pixels are out of lut range (0..3)");
    EXPECT_EQ(thrown([&] { Ravell::mat_maskedAverageWithLUT_d(image, lut, constant<unsigned char>(1, 3, 1)); }),
              "matrix<T,S>::mat_maskedAverageWithLUT_d : goodmask (3x1) is smaller than image (4x1)");
}
