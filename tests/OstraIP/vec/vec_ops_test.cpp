#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "OstraIP/OstraVecOps.h"
#include "tests/OstraIP/support/OstraTestSupport.h"

using namespace Ravell;

using ostratest::messageOf;

namespace
{
template <class T>
vec<T> make(std::initializer_list<T> l)
{
    vec<T> v;
    v = std::vector<T>(l);
    return v;
}
} // namespace

TEST(VecOps, SizeMismatchNamesTheOperation)
{
    vec<int> d = make<int>({1, 2, 3});
    vec<short> s = make<short>({1, 2});
    vec<int> empty;
    EXPECT_EQ(messageOf([&] { vecvecadd(d, s); }), "vecadd: vectors differ in size: 3 != 2");
    EXPECT_EQ(messageOf([&] { vecvecsub(d, s); }), "vecsub: vectors differ in size: 3 != 2");
    EXPECT_EQ(messageOf([&] { vecvecmul(d, s); }), "vecmul: vectors differ in size: 3 != 2");
    EXPECT_EQ(messageOf([&] { vecvecdiv(d, s); }), "vecdiv: vectors differ in size: 3 != 2");
    EXPECT_EQ(messageOf([&] { vecveccopy(d, s); }), "veccopy: vectors differ in size: 3 != 2");
    EXPECT_EQ(messageOf([&] { vecvecadd(empty, d); }), "vecadd: vectors differ in size: 0 != 3");
    EXPECT_EQ(d.asStdVector(), (std::vector<int>{1, 2, 3}));
    vec<int> e2;
    vecvecadd(empty, e2);
    vecscalaradd(empty, 5);
}

TEST(VecOps, IntegerWrapAndTruncation)
{
    vec<unsigned char> u8 = make<unsigned char>({250, 5, 16});
    vec<unsigned char> k = make<unsigned char>({10, 10, 16});
    vec<unsigned char> a = u8;
    vecvecadd(a, k);
    EXPECT_EQ(a[0], 4);
    vec<unsigned char> b = u8;
    vecvecsub(b, k);
    EXPECT_EQ(b[1], 251);
    vec<unsigned char> c = u8;
    vecvecmul(c, k);
    EXPECT_EQ(c[2], 0);

    vec<unsigned short> us = make<unsigned short>({65535});
    vecvecdiv(us, make<short>({-2}));
    EXPECT_EQ(us[0], 32769);
    vec<short> s = make<short>({-32768});
    vecvecdiv(s, make<short>({-1}));
    EXPECT_EQ(s[0], -32768);
    vec<int> imin = make<int>({std::numeric_limits<int>::min()});
    vecscalardiv(imin, -1);
    EXPECT_EQ(imin[0], std::numeric_limits<int>::min());

    vec<int> restore = make<int>({std::numeric_limits<int>::max(), -5});
    vecscalaradd(restore, 10);
    vecscalarsub(restore, 10);
    EXPECT_EQ(restore[0], std::numeric_limits<int>::max());
    EXPECT_EQ(restore[1], -5);
}

TEST(VecOps, FloatingOperandsIntoIntegers)
{
    struct Case
    {
        unsigned char d;
        float s;
        int op; // 0 add, 1 sub
        unsigned char want;
    } cases[] = {{3, 4.5f, 1, 255}, {200, 100.7f, 0, 44}, {10, 0.9f, 0, 10}};
    for (const Case& c : cases)
    {
        vec<unsigned char> d = make<unsigned char>({c.d});
        vec<float> s = make<float>({c.s});
        if (c.op == 0)
            vecvecadd(d, s);
        else
            vecvecsub(d, s);
        EXPECT_EQ(d[0], c.want) << int(c.d) << " op " << c.s;
    }
    vec<int> i = make<int>({16777217, -7});
    vecvecadd(i, make<float>({0.f, 0.f}));
    EXPECT_EQ(i[0], 16777216);
    vecscalardiv(i, 2.0f);
    EXPECT_EQ(i[1], -3);

    vec<unsigned long> ul(1);
    vecveccopy(ul, make<double>({1e19}));
    EXPECT_EQ(ul[0], 10000000000000000000ul);
    vecveccopy(ul, make<float>({-1.5f}));
    EXPECT_EQ(ul[0], 18446744073709551615ul);
    vec<unsigned int> ui(1);
    vecveccopy(ui, make<float>({-1.f}));
    EXPECT_EQ(ui[0], 4294967295u);
    vec<short> nanDst(1);
    vecveccopy(nanDst, make<double>({std::nan("")})); // defined, whatever it stores
}

TEST(VecOps, SelfOperandAndScalars)
{
    vec<double> d = make<double>({8, 2, 0});
    vecscalardiv(d, 4L);
    EXPECT_EQ(d.asStdVector(), (std::vector<double>{2, 0.5, 0}));
    vec<int> v = make<int>({3, 0, -4});
    vecvecadd(v, v);
    EXPECT_EQ(v.asStdVector(), (std::vector<int>{6, 0, -8}));
    vec<double> q = make<double>({3, 0});
    vecvecdiv(q, q);
    EXPECT_EQ(q[0], 1.0);
    EXPECT_TRUE(std::isnan(q[1]));
    vecvecsub(v, v);
    EXPECT_EQ(v.asStdVector(), (std::vector<int>{0, 0, 0}));
}

TEST(VecOps, IntegerDivisionByZeroIsRefused)
{
    vec<int> v = make<int>({4, 6});
    EXPECT_EQ(messageOf([&] { vecvecdiv(v, make<int>({2, 0})); }), "vecdiv: division by zero at element 1");
    EXPECT_EQ(v.asStdVector(), (std::vector<int>{4, 6}));
    EXPECT_EQ(messageOf([&] { vecscalardiv(v, 0); }), "vecscalardiv: division by zero");
    vec<float> f = make<float>({1});
    vecscalardiv(f, 0.f);
    EXPECT_TRUE(std::isinf(f[0]));
}
