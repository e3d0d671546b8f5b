#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "OstraIP/OstraVec.h"

using Ravell::vec;

template <class T>
class VecTyped : public ::testing::Test
{
};
typedef ::testing::Types<unsigned char, unsigned short, short, unsigned int, int, unsigned long, long, float, double>
    VecTypes;
TYPED_TEST_SUITE(VecTyped, VecTypes);

TYPED_TEST(VecTyped, EmptyVectorsDoNothing)
{
    for (SInt n : {SInt(0), SInt(-3)})
    {
        vec<TypeParam> v(n);
        EXPECT_EQ(v.GetSize(), 0);
        EXPECT_EQ(v.GetDataPtr(), nullptr);
        EXPECT_FALSE(v.mOwnsData);
        v.set(TypeParam(3));
        v.zero();
        v.setID();
        v.setRamp(TypeParam(0), TypeParam(9));
        v.setWedge(TypeParam(1), 2.0);
        v.setGauss(1, 1, 5);
        v.setGauss(1, 1);
        EXPECT_EQ(v.MinOf(), TypeParam(0));
        EXPECT_EQ(v.MaxOf(), TypeParam(0));
        EXPECT_EQ(v.SumOf_d(), 0.0);
        EXPECT_TRUE(v.asStdVector().empty());
    }
}

TYPED_TEST(VecTyped, AdjustKeepsOrClears)
{
    vec<TypeParam> v(5);
    for (SInt i = 0; i < 5; ++i)
        EXPECT_EQ(v[i], TypeParam(0));
    v.set(TypeParam(7));
    TypeParam* before = v.GetDataPtr();
    v.adjust(5);
    EXPECT_EQ(v.GetDataPtr(), before);
    EXPECT_EQ(v[4], TypeParam(7));
    v.adjust(6);
    ASSERT_EQ(v.GetSize(), 6);
    for (SInt i = 0; i < 6; ++i)
        EXPECT_EQ(v[i], TypeParam(0));
    v.adjust(0);
    EXPECT_EQ(v.GetSize(), 0);
    EXPECT_EQ(v.GetDataPtr(), nullptr);
}

TYPED_TEST(VecTyped, MinMaxSumOverBlocks)
{
    // 21 elements: two blocks of eight and a tail, extremes placed in block and tail.
    vec<TypeParam> v(21);
    for (SInt i = 0; i < 21; ++i)
        v[i] = TypeParam(10 + i % 5);
    v[11] = TypeParam(2);
    v[19] = TypeParam(90);
    EXPECT_EQ(v.MinOf(), TypeParam(2));
    EXPECT_EQ(v.MaxOf(), TypeParam(90));
    double sum = 0;
    for (SInt i = 0; i < 21; ++i)
        sum += double(v[i]);
    EXPECT_EQ(v.SumOf_d(), sum);
}

TEST(Vec, MapErrorsLeaveEmpty)
{
    int buf[4] = {1, 2, 3, 4};
    vec<int> v(3);
    try
    {
        v.map(nullptr, 5);
        FAIL();
    }
    catch (const ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg(), "vec<T>::map((nil),5) failed: invalid parameters.");
    }
    EXPECT_EQ(v.GetSize(), 0);
    EXPECT_EQ(v.GetDataPtr(), nullptr);
    EXPECT_THROW(v.map(buf, 0), ErrorValue);
    EXPECT_THROW(vec<int>(buf, -1), ErrorValue);
}

TEST(Vec, MappedMemoryBelongsToCaller)
{
    unsigned short mem[4] = {1, 2, 3, 4};
    {
        vec<unsigned short> m(mem, 4);
        EXPECT_FALSE(m.mOwnsData);
        vec<unsigned short> src(4);
        src.setID();
        m.copyFrom(src); // same size: written into the caller's memory
        EXPECT_EQ(mem[3], 3);
        vec<unsigned short> big(5);
        big.set(9);
        m = big; // another size: own copy, caller's memory untouched
        EXPECT_TRUE(m.mOwnsData);
        EXPECT_EQ(m[4], 9);
        EXPECT_EQ(mem[0], 0);
        m.map(mem, 4);
        m.copyFrom(m);
    }
    // destroying the mapped vector left the memory alone
    EXPECT_EQ(mem[0], 0);
    EXPECT_EQ(mem[3], 3);
}

TEST(Vec, StdVectorRoundTrip)
{
    vec<float> v;
    v = std::vector<float>{1.5f, -2.f};
    ASSERT_EQ(v.GetSize(), 2);
    EXPECT_EQ(v.asStdVector(), (std::vector<float>{1.5f, -2.f}));
    v = std::vector<float>{};
    EXPECT_EQ(v.GetSize(), 0);
    vec<float> copy(v);
    EXPECT_EQ(copy.GetSize(), 0);
    v = std::vector<float>{3.f};
    vec<float> deep(v);
    deep[0] = 4.f;
    EXPECT_EQ(v[0], 3.f);
}

TEST(Vec, SetIdLimits)
{
    vec<unsigned short> u16(65536);
    u16.setID();
    EXPECT_EQ(u16[0], 0);
    EXPECT_EQ(u16[65535], 65535);
    u16.adjust(65537);
    u16.set(5);
    u16.setID();
    EXPECT_EQ(u16.MaxOf(), 0);
    vec<unsigned char> u8(256);
    u8.setID();
    EXPECT_EQ(u8[255], 255);
    u8.adjust(257);
    u8.set(1);
    u8.setID();
    EXPECT_EQ(u8.MaxOf(), 0);
    vec<short> s16(32769);
    s16.set(3);
    s16.setID();
    EXPECT_EQ(s16.MaxOf(), 0);
    vec<float> f(3);
    f.setID();
    EXPECT_EQ(f[2], 2.0f);
}

TEST(Vec, RampWedgeGauss)
{
    vec<double> d(4);
    d.setRamp(0, 100);
    EXPECT_EQ(d.asStdVector(), (std::vector<double>{0, 25, 50, 75}));
    vec<double> one(1);
    one.setRamp(0, 100);
    EXPECT_EQ(one[0], 0.0);
    vec<unsigned char> u8(256);
    u8.setRamp(0, 255);
    EXPECT_EQ(u8[253], 252);
    EXPECT_EQ(u8[254], 253);
    EXPECT_EQ(u8[255], 254);

    vec<int> w(4);
    w.setWedge(10, 0.5);
    EXPECT_EQ(w.asStdVector(), (std::vector<int>{10, 10, 11, 11}));
    vec<unsigned char> wrap(8);
    wrap.setWedge(250, 1.0);
    EXPECT_EQ(wrap.asStdVector(), (std::vector<unsigned char>{250, 251, 252, 253, 254, 255, 0, 1}));

    vec<double> g(5);
    g.setGauss(2, 1);
    const double want[5] = {0.05399096651318806, 0.24197072451914337, 0.3989422804014327, 0.24197072451914337,
                            0.05399096651318806};
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(g[i], want[i]) << i;
    vec<unsigned short> gu(5);
    gu.setGauss(2, 1);
    EXPECT_EQ(gu.MaxOf(), 0);
    gu.setGauss(2, 1, 1000);
    EXPECT_EQ(gu.asStdVector(), (std::vector<unsigned short>{135, 606, 1000, 606, 135}));
}

TEST(Vec, SetNegativeZeroAndNaNOrder)
{
    vec<float> f(3);
    f.set(-0.0f);
    for (SInt i = 0; i < 3; ++i)
        EXPECT_FALSE(std::signbit(f[i]));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    f = std::vector<float>{nan, 1, 2};
    EXPECT_TRUE(std::isnan(f.MinOf()));
    f = std::vector<float>{1, nan, 0};
    EXPECT_EQ(f.MinOf(), 0.0f);
    vec<unsigned int> u;
    u = std::vector<unsigned int>{4294967295u, 1};
    EXPECT_EQ(u.MinOf(), 1u);
    vec<int> s;
    s = std::vector<int>{-1, 1};
    EXPECT_EQ(s.MinOf(), -1);
    vec<unsigned long> big;
    big = std::vector<unsigned long>{18446744073709551615ul};
    EXPECT_EQ(big.SumOf_d(), 1.8446744073709552e19);
}
