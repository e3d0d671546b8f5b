// Statistics of a view, rectangle painting and column re-sorting.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "OpsTestUtil.h"
#include "OstraIP/OstraMatrixOps.h"

using namespace opstest;
using Ravell::AOI;
using Ravell::matrix;

template <class T>
class StatTyped : public ::testing::Test
{
};
using StatTypes = opstest::MatrixElementTypes;
TYPED_TEST_SUITE(StatTyped, StatTypes);

TYPED_TEST(StatTyped, SingleElementAndRamp)
{
    using T = TypeParam;
    matrix<T> one = filled<T>(1, 1, {T(5)});
    EXPECT_EQ(one.MinOf(), T(5));
    EXPECT_EQ(one.MaxOf(), T(5));
    EXPECT_EQ(one.AverageOf_d(), 5.0);
    EXPECT_EQ(one.VarianceOf_d(), 0.0);
    EXPECT_EQ(one.StdDeviationOf_d(), 0.0);
    EXPECT_EQ(one.Centroid(), std::make_pair(0.0, 0.0));

    matrix<T> line = filled<T>(1, 4, {T(1), T(2), T(3), T(4)});
    EXPECT_EQ(line.AverageOf_d(), 2.5);
    EXPECT_DOUBLE_EQ(line.VarianceOf_d(), 5.0 / 3.0);
    EXPECT_EQ(line.Centroid(), std::make_pair(0.0, 2.0));
    EXPECT_EQ(line.MinOf(), T(1));
    EXPECT_EQ(line.MaxOf(), T(4));

    matrix<T> noCols = opstest::emptyView<T>(3, 0);
    EXPECT_EQ(thrown([&] { noCols.AverageOf_d(); }),
              "Ravell::matrix<T>::AverageOf_d(): failed, since buffer is too empty");
    EXPECT_EQ(thrown([&] { noCols.VarianceOf_d(); }),
              "Ravell::matrix<T>::VarianceOf_d(): failed, since buffer is to empty");
    EXPECT_EQ(thrown([&] { noCols.StdDeviationOf_d(); }),
              "Ravell::matrix<T>::VarianceOf_d(): failed, since buffer is to empty");
    const auto c = opstest::emptyView<T>(0, 3).Centroid();
    EXPECT_TRUE(std::isnan(c.first) && std::isnan(c.second));
}

TEST(Stat, CentroidSignednessAndNaN)
{
    EXPECT_EQ(filled<int>(2, 2, {0, 0, 0, 4}).Centroid(), std::make_pair(1.0, 1.0));
    EXPECT_EQ(filled<int>(1, 2, {-3, 2}).MinOf(), -3);
    EXPECT_EQ(filled<unsigned int>(1, 2, {4294967295u, 2u}).MinOf(), 2u);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(filled<double>(1, 3, {nan, 1.0, 2.0}).MinOf()));
    EXPECT_TRUE(std::isnan(filled<double>(1, 3, {nan, 1.0, 2.0}).MaxOf()));
    EXPECT_EQ(filled<double>(1, 3, {1.0, nan, 2.0}).MaxOf(), 2.0);
    EXPECT_EQ(filled<double>(1, 3, {1.0, nan, -2.0}).MinOf(), -2.0);
    // A view narrowed inside a frame reads only its own elements.
    matrix<unsigned short> frame = constant<unsigned short>(4, 4, 100);
    matrix<unsigned short> view = frame.aoi(AOI(1, 2, 1, 2));
    view.set(3);
    EXPECT_EQ(view.AverageOf_d(), 3.0);
    EXPECT_EQ(view.MaxOf(), 3);
}

TEST(Stat, MaxAbsDiff)
{
    EXPECT_EQ(Ravell::maxAbsDiff(filled<unsigned short>(1, 2, {10, 3}), filled<unsigned short>(1, 2, {3, 10})), 7);
    EXPECT_EQ(Ravell::maxAbsDiff(filled<int>(1, 2, {-5, 3}), filled<int>(1, 2, {4, 3})), 9);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(Ravell::maxAbsDiff(filled<double>(1, 2, {nan, 1.0}), filled<double>(1, 2, {0.0, 3.5})), 2.5);
    EXPECT_EQ(Ravell::maxAbsDiff(opstest::emptyView<float>(0, 0), opstest::emptyView<float>(0, 0)), 0.f);
    EXPECT_EQ(thrown([] { Ravell::maxAbsDiff(make<unsigned short>(4, 5), make<unsigned short>(5, 4)); }),
              "MaxAbsDiff: size of matrices differ");
}

namespace
{
// Places (row, column) whose element differs from 0.
std::vector<std::pair<long, long>> written(const matrix<unsigned char>& m)
{
    std::vector<std::pair<long, long>> out;
    for (long r = 0; r < m.DY(); ++r)
        for (long c = 0; c < m.DX(); ++c)
            if (m[r][c])
                out.emplace_back(r, c);
    return out;
}

size_t countWritten(const matrix<unsigned char>& m)
{
    return written(m).size();
}
} // namespace

TEST(Draw, OutlineOfOneElement)
{
    for (long thickness : {1L, 5L})
    {
        opstest::LogSink log;
        matrix<unsigned char> m = constant<unsigned char>(10, 10, 0);
        m.drawRect(AOI(2, 4, 3, 5), 9, -1, thickness);
        EXPECT_EQ(log.contains("new thickness = 1"), thickness == 5);
        for (long r = 0; r < 10; ++r)
            for (long c = 0; c < 10; ++c)
            {
                const bool edge = ((r == 2 || r == 5) && c >= 3 && c <= 7) || ((c == 3 || c == 7) && r >= 2 && r <= 5);
                EXPECT_EQ(m[r][c], edge ? 9 : 0) << r << "," << c << " thickness " << thickness;
            }
    }
}

TEST(Draw, DashesClippingAndOrigin)
{
    matrix<unsigned char> m = constant<unsigned char>(10, 10, 0);
    m.drawRect(AOI(0, 3, 0, 3), 1, -1, 1);
    EXPECT_EQ(m[0][0], 0);
    EXPECT_EQ(m[0][1], 1);
    EXPECT_EQ(m[0][2], 1);
    EXPECT_EQ(m[1][0], 1);
    EXPECT_EQ(m[2][0], 1);

    matrix<unsigned char> far = constant<unsigned char>(10, 10, 0);
    far.drawRect(AOI(20, 5, 20, 5), 1, -1, 1);
    EXPECT_EQ(written(far), (std::vector<std::pair<long, long>>{{9, 9}}));

    matrix<unsigned char> dashed = constant<unsigned char>(1, 20, 0);
    dashed.drawRect(AOI(0, 1, 0, 20), 1, 4, 1);
    for (long c = 0; c < 20; ++c)
        EXPECT_EQ(dashed[0][c], (c & 4) ? 1 : 0) << c;

    matrix<unsigned char> none = constant<unsigned char>(10, 10, 0);
    none.drawRect(AOI(1, 5, 1, 5), 1, -1, 0);
    none.drawRect(AOI(1, 0, 1, 5), 1, -1, 1);
    EXPECT_EQ(countWritten(none), 0u);
    matrix<unsigned char>().drawRect(AOI(0, 1, 0, 1), 1, -1, 1);

    const long big = std::numeric_limits<long>::max();
    matrix<unsigned char> huge = constant<unsigned char>(4, 4, 0);
    huge.drawRect(AOI(1, big, 1, big), 1, -1, 1);
    EXPECT_EQ(huge[1][3], 1);
    EXPECT_EQ(huge[3][1], 1);
    EXPECT_EQ(huge[0][0], 0);
    matrix<unsigned char> outside = constant<unsigned char>(4, 4, 0);
    outside.setOutsideOfAOI(AOI(1, big, 1, big), 1);
    EXPECT_EQ(countWritten(outside), 7u);
}

TEST(Draw, ThickRingsGoInward)
{
    matrix<unsigned char> m = constant<unsigned char>(10, 10, 0);
    m.drawRect(AOI(1, 8, 1, 8), 1, -1, 2);
    EXPECT_EQ(m[2][4], 1);
    EXPECT_EQ(m[4][2], 1);
    EXPECT_EQ(m[7][4], 1);
    EXPECT_EQ(m[4][7], 1);
    EXPECT_EQ(m[3][4], 0);
    EXPECT_EQ(m[4][4], 0);
}

TEST(Draw, OutsideOfArea)
{
    struct Case
    {
        AOI aoi;
        size_t count;
    };
    for (const Case& k : {Case{AOI(2, 4, 3, 5), 80u}, Case{AOI(-5, 3, 0, 10), 100u}, Case{AOI(0, 10, 0, 10), 0u},
                          Case{AOI(2, 4, 3, 0), 100u}, Case{AOI(2, 4, 12, 3), 100u}, Case{AOI(-2, 4, -3, 5), 96u}})
    {
        matrix<unsigned char> m = constant<unsigned char>(10, 10, 0);
        m.setOutsideOfAOI(k.aoi, 1);
        EXPECT_EQ(countWritten(m), k.count) << k.aoi.asText();
    }
    matrix<unsigned char> m = constant<unsigned char>(10, 10, 0);
    m.setOutsideOfAOI(AOI(2, 4, 3, 5), 1);
    EXPECT_EQ(m[2][2], 1);
    EXPECT_EQ(m[2][3], 0);
    EXPECT_EQ(m[5][7], 0);
    EXPECT_EQ(m[5][8], 1);
    EXPECT_EQ(m[6][5], 1);
}

TEST(Resort, MemberReordersEveryRow)
{
    struct Case
    {
        long count;
        std::vector<int> expected;
    };
    for (const Case& k : {Case{2, {0, 2, 4, 1, 3, 5}}, Case{3, {0, 3, 1, 4, 2, 5}}, Case{1, {0, 1, 2, 3, 4, 5}},
                          Case{6, {0, 1, 2, 3, 4, 5}}})
    {
        matrix<int> m = filled<int>(2, 6, {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5});
        EXPECT_TRUE(m.resortColumns(k.count));
        std::vector<int> both = k.expected;
        both.insert(both.end(), k.expected.begin(), k.expected.end());
        EXPECT_EQ(elements(m), both) << k.count;
    }
}

TEST(Resort, RoundTripAndNarrowedView)
{
    matrix<unsigned short> frame = make<unsigned short>(3, 14);
    for (long r = 0; r < 3; ++r)
        for (long c = 0; c < 14; ++c)
            frame[r][c] = static_cast<unsigned short>(r * 100 + c);
    const std::vector<unsigned short> before = elements(frame);
    matrix<unsigned short> view = frame.aoi(AOI(1, 2, 1, 12));
    EXPECT_TRUE(view.resortColumns(4));
    EXPECT_EQ(frame[1][1], 101);
    EXPECT_EQ(frame[1][2], 105);
    EXPECT_EQ(frame[1][0], 100);
    EXPECT_EQ(frame[1][13], 113);
    EXPECT_TRUE(view.resortColumns(3));
    EXPECT_EQ(elements(frame), before);
}

TEST(Resort, Errors)
{
    matrix<float> m = filled<float>(1, 6, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(thrown([&] { m.resortColumns(4); }),
              "matrix<T>::resort32() : width of matrix of size [1][6] is not a multiple of 4");
    EXPECT_EQ(thrown([&] { m.resortColumns(0); }),
              "matrix<T>::resort32() : invalid group size 0 for matrix of size [1][6]");
    EXPECT_EQ(elements(m), (std::vector<float>{1, 2, 3, 4, 5, 6}));
    matrix<float> noCols = opstest::emptyView<float>(2, 0);
    EXPECT_TRUE(noCols.resortColumns(3));

    matrix<unsigned short> src = filled<unsigned short>(1, 6, {0, 1, 2, 3, 4, 5});
    matrix<unsigned short> dst = make<unsigned short>(1, 6);
    EXPECT_TRUE(Ravell::resortColumns(dst, src, 2));
    EXPECT_EQ(elements(dst), (std::vector<unsigned short>{0, 2, 4, 1, 3, 5}));
    EXPECT_EQ(thrown([&] { Ravell::resortColumns(dst, src, 4); }),
              "resortColumns() : width of matrix of size [1][6] is not a multiple of 4");
    matrix<unsigned short> other = make<unsigned short>(6, 1);
    EXPECT_EQ(thrown([&] { Ravell::resortColumns(other, src, 1); }),
              "resortColumns: matrices differ in size: [6][1] != [1][6]");
}
