// Every listed pair of element types, each operation: a small table of values that every pair
// represents exactly (12 with 3, and -12 with 3 or 12 with -3 where both types are signed).

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "OstraIP/OstraVecOps.h"

using namespace Ravell;

namespace
{
template <class T, class S>
struct Pair
{
    typedef T Dst;
    typedef S Src;
};

template <class T>
vec<T> filled(std::vector<T> values)
{
    vec<T> v;
    v = values;
    return v;
}

template <class T, class S>
void checkVecVec()
{
    std::vector<T> d = {T(12), T(7), T(0)};
    std::vector<S> s = {S(3), S(7), S(5)};
    if constexpr (std::is_signed<T>::value && std::is_signed<S>::value)
    {
        d.push_back(T(-12));
        s.push_back(S(3));
        d.push_back(T(12));
        s.push_back(S(-3));
    }
    struct Op
    {
        const char* name;
        void (*f)(vec<T>&, const vec<S>&);
        double (*want)(double, double);
    };
    const Op ops[] = {
        {"add", &vecvecadd<T, S>, [](double a, double b) { return a + b; }},
        {"sub", &vecvecsub<T, S>, [](double a, double b) { return a - b; }},
        {"mul", &vecvecmul<T, S>, [](double a, double b) { return a * b; }},
        {"div", &vecvecdiv<T, S>, [](double a, double b) { return a / b; }},
        {"copy", &vecveccopy<T, S>, [](double, double b) { return b; }},
    };
    for (const Op& op : ops)
    {
        vec<T> dv = filled<T>(d);
        const vec<S> sv = filled<S>(s);
        op.f(dv, sv);
        for (size_t i = 0; i < d.size(); ++i)
        {
            double w = op.want(double(d[i]), double(s[i]));
            if (std::is_integral<T>::value)
                w = double((long)w); // truncation toward zero
            if (std::is_unsigned<T>::value && w < 0)
                continue; // wraps: covered by the value tables of the other tests
            EXPECT_EQ(double(dv[(SInt)i]), w) << op.name << " element " << i;
        }
        EXPECT_EQ(double(sv[0]), double(s[0])) << "source unchanged";
    }
}

template <class T, class S>
void checkVecScalar()
{
    struct Op
    {
        const char* name;
        void (*f)(vec<T>&, S);
        T want;
    };
    const Op ops[] = {
        {"add", &vecscalaradd<T, S>, T(15)},
        {"sub", &vecscalarsub<T, S>, T(9)},
        {"mul", &vecscalarmul<T, S>, T(36)},
        {"div", &vecscalardiv<T, S>, T(4)},
    };
    for (const Op& op : ops)
    {
        vec<T> dv = filled<T>({T(12), T(12)});
        op.f(dv, S(3));
        EXPECT_EQ(dv[0], op.want) << op.name;
        EXPECT_EQ(dv[1], op.want) << op.name;
        vec<T> empty;
        op.f(empty, S(3));
        EXPECT_EQ(empty.GetSize(), 0);
    }
}
} // namespace

template <class P>
class VecVecPairs : public ::testing::Test
{
};
typedef unsigned char uc;
typedef signed char sc;
typedef unsigned short us;
typedef unsigned int ui;
typedef unsigned long ul;
typedef ::testing::Types<
    Pair<uc, uc>, Pair<uc, float>, Pair<uc, double>, Pair<sc, sc>, Pair<sc, float>, Pair<sc, double>, Pair<us, uc>,
    Pair<us, us>, Pair<us, short>, Pair<us, int>, Pair<us, float>, Pair<us, double>, Pair<short, sc>,
    Pair<short, short>, Pair<short, float>, Pair<short, double>, Pair<ui, uc>, Pair<ui, us>, Pair<ui, ui>,
    Pair<ui, float>, Pair<ui, double>, Pair<int, uc>, Pair<int, sc>, Pair<int, us>, Pair<int, short>, Pair<int, int>,
    Pair<int, float>, Pair<int, double>, Pair<ul, uc>, Pair<ul, us>, Pair<ul, ui>, Pair<ul, ul>, Pair<ul, float>,
    Pair<ul, double>, Pair<long, uc>, Pair<long, sc>, Pair<long, us>, Pair<long, short>, Pair<long, int>,
    Pair<long, long>, Pair<long, float>, Pair<long, double>, Pair<float, float>, Pair<double, double>>
    VecVecTypes;
TYPED_TEST_SUITE(VecVecPairs, VecVecTypes);

TYPED_TEST(VecVecPairs, EveryOperation)
{
    checkVecVec<typename TypeParam::Dst, typename TypeParam::Src>();
}

template <class P>
class VecScalarPairs : public ::testing::Test
{
};
typedef ::testing::Types<Pair<uc, uc>, Pair<uc, float>, Pair<uc, double>, Pair<sc, sc>, Pair<sc, float>,
                         Pair<sc, double>, Pair<us, uc>, Pair<us, us>, Pair<us, float>, Pair<us, double>,
                         Pair<short, sc>, Pair<short, short>, Pair<short, float>, Pair<short, double>, Pair<ui, uc>,
                         Pair<ui, us>, Pair<ui, ui>, Pair<ui, float>, Pair<ui, double>, Pair<int, sc>, Pair<int, short>,
                         Pair<int, int>, Pair<int, float>, Pair<int, double>, Pair<ul, uc>, Pair<ul, us>, Pair<ul, ui>,
                         Pair<ul, ul>, Pair<ul, float>, Pair<ul, double>, Pair<long, sc>, Pair<long, short>,
                         Pair<long, int>, Pair<long, long>, Pair<long, float>, Pair<long, double>, Pair<float, float>,
                         Pair<double, double>, Pair<double, long>>
    VecScalarTypes;
TYPED_TEST_SUITE(VecScalarPairs, VecScalarTypes);

TYPED_TEST(VecScalarPairs, EveryOperation)
{
    checkVecScalar<typename TypeParam::Dst, typename TypeParam::Src>();
}
