/*
 * Applies add, subtract, multiply, divide and copy element by element to a vector, with a second
 * vector or a scalar as the right operand and the result stored in the left one. The public
 * functions only choose an operation; vecvec and vecscalar check the operands and run the loop,
 * and element() does the arithmetic for one pair. The operand types may differ, and the macros at
 * the end instantiate the supported pairs. A new pair needs an entry there.
 */
#include "OstraIP/OstraVecOps.h"

#include <type_traits>

#include "OstraIP/OstraElemConvert.h"

namespace Ravell
{
namespace
{
// Used as a template argument, so the operation is settled at compile time and the loops contain
// no switch.
enum class Op
{
    Add,
    Sub,
    Mul,
    Div,
    Copy
};

// Supplies the function name for the size error in vecvec; Copy is covered by the default branch.
const char* sizeName(Op op)
{
    switch (op)
    {
        case Op::Add:
            return "vecadd";
        case Op::Sub:
            return "vecsub";
        case Op::Mul:
            return "vecmul";
        case Op::Div:
            return "vecdiv";
        default:
            return "veccopy";
    }
}

// One element: computed in the common type of T and S; integer results keep T's low bits,
// floating results go into an integer T by truncation.
template <Op op, class T, class S>
inline T element(T d, S b)
{
    // C follows the usual arithmetic conversions: two unsigned chars are computed in int, an
    // unsigned short with a float in float, an int with a double in double.
    typedef decltype(T() + S()) C;
    if constexpr (std::is_integral<C>::value)
    {
        // Signed overflow is undefined while unsigned arithmetic wraps, so sums, differences and
        // products are formed in UC. Two unsigned shorts of 65535 promote to int and their product
        // would overflow it; in unsigned int it is 0xFFFE0001, of which the low 16 bits, 1, are
        // kept. In the same way, 200 + 100 in unsigned char gives 44.
        typedef typename std::make_unsigned<C>::type UC;
        const C a = static_cast<C>(d);
        const C c = static_cast<C>(b);
        if constexpr (op == Op::Add)
            return conv::lowBits<T>(static_cast<UC>(static_cast<UC>(a) + static_cast<UC>(c)));
        else if constexpr (op == Op::Sub)
            return conv::lowBits<T>(static_cast<UC>(static_cast<UC>(a) - static_cast<UC>(c)));
        else if constexpr (op == Op::Mul)
            return conv::lowBits<T>(static_cast<UC>(static_cast<UC>(a) * static_cast<UC>(c)));
        else if constexpr (op == Op::Div)
        {
            // The most negative value divided by -1 wraps to itself instead of trapping.
            if constexpr (std::is_signed<C>::value)
                if (c == C(-1))
                    return conv::lowBits<T>(static_cast<UC>(UC(0) - static_cast<UC>(a)));
            // The callers have refused a zero divisor and -1 is dealt with above, so this division
            // cannot trap. It truncates toward zero: an unsigned short 10 divided by a short -3 is
            // -3, stored as 65533.
            return conv::lowBits<T>(a / c);
        }
        else
            return conv::lowBits<T>(c);
    }
    else
    {
        const C a = static_cast<C>(d);
        const C c = static_cast<C>(b);
        // Computed in C, so an int paired with a float is first rounded to float precision, which
        // is exact only up to 2^24. A floating division by zero does not trap, which is why no
        // zero check exists for it.
        C r;
        if constexpr (op == Op::Add)
            r = a + c;
        else if constexpr (op == Op::Sub)
            r = a - c;
        else if constexpr (op == Op::Mul)
            r = a * c;
        else if constexpr (op == Op::Div)
            r = a / c;
        else
            r = c;
        // An integer T loses the fraction only here, after the operation: 7 * 0.5 is 3.5 and is
        // stored as 3.
        if constexpr (std::is_floating_point<T>::value)
            return static_cast<T>(r);
        else
            return conv::fromDouble<T>(static_cast<double>(r));
    }
}

// True when both types are integers, the one case in which element() divides in integer arithmetic
// and a zero divisor must be refused. One floating operand makes the common type floating.
template <class T, class S>
constexpr bool integerDivision()
{
    return std::is_integral<T>::value && std::is_integral<S>::value;
}

// All checks come before the first write, so a throw leaves dst as it was. Element i depends only
// on the two elements at i, so dst and src may be the same vector. Two empty vectors pass the size
// check and nothing happens.
template <Op op, class T, class S>
void vecvec(vec<T>& dst, const vec<S>& src)
{
    const SInt n = dst.GetSize();
    if (n != src.GetSize())
        throw ErrorValue("%s: vectors differ in size: %ld != %ld", sizeName(op), n, src.GetSize());
    T* d = dst.GetDataPtr();
    const S* s = src.GetDataPtr();
    // An integer division by zero would stop the process: refuse it before anything changes.
    if constexpr (op == Op::Div && integerDivision<T, S>())
        for (SInt i = 0; i < n; ++i)
            if (s[i] == S(0))
                throw ErrorValue("vecdiv: division by zero at element %ld", i);
    for (SInt i = 0; i < n; ++i)
        d[i] = element<op, T, S>(d[i], s[i]);
}

// The scalar keeps its own type S and is not converted to T first, so multiplying an unsigned char
// vector by 0.5 halves it instead of clearing it.
template <Op op, class T, class S>
void vecscalar(vec<T>& dst, S scalar)
{
    T* d = dst.GetDataPtr();
    const SInt n = dst.GetSize();
    // Tested before the divisor, so dividing an empty vector by zero is not an error.
    if (d == nullptr || n <= 0)
        return;
    if constexpr (op == Op::Div && integerDivision<T, S>())
        if (scalar == S(0))
            throw ErrorValue("vecscalardiv: division by zero");
    for (SInt i = 0; i < n; ++i)
        d[i] = element<op, T, S>(d[i], scalar);
}
} // namespace

// This and the four functions below store the result in dst and throw when the sizes differ.
template <class T, class S>
void vecvecadd(vec<T>& dst, const vec<S>& src)
{
    vecvec<Op::Add>(dst, src);
}
template <class T, class S>
void vecvecsub(vec<T>& dst, const vec<S>& src)
{
    vecvec<Op::Sub>(dst, src);
}
template <class T, class S>
void vecvecmul(vec<T>& dst, const vec<S>& src)
{
    vecvec<Op::Mul>(dst, src);
}
// With two integer types a zero anywhere in src throws and dst stays unchanged.
template <class T, class S>
void vecvecdiv(vec<T>& dst, const vec<S>& src)
{
    vecvec<Op::Div>(dst, src);
}
// Converts while copying, but does not resize dst. A short -1 becomes 65535 in an unsigned short,
// and a float 3.9 becomes 3 in an int.
template <class T, class S>
void vecveccopy(vec<T>& dst, const vec<S>& src)
{
    vecvec<Op::Copy>(dst, src);
}
// S is deduced from the argument, so the type of a literal decides which instantiation is called.
template <class T, class S>
void vecscalaradd(vec<T>& dst, S scalar)
{
    vecscalar<Op::Add>(dst, scalar);
}
template <class T, class S>
void vecscalarsub(vec<T>& dst, S scalar)
{
    vecscalar<Op::Sub>(dst, scalar);
}
template <class T, class S>
void vecscalarmul(vec<T>& dst, S scalar)
{
    vecscalar<Op::Mul>(dst, scalar);
}
template <class T, class S>
void vecscalardiv(vec<T>& dst, S scalar)
{
    vecscalar<Op::Div>(dst, scalar);
}

// Instantiates the five vector functions for one pair, T being the destination and S the source.
// The semicolons are part of the macro, so its uses have none.
#define OSTRA_VECVEC(T, S)                                                                                             \
    template void vecvecadd<T, S>(vec<T>&, const vec<S>&);                                                             \
    template void vecvecsub<T, S>(vec<T>&, const vec<S>&);                                                             \
    template void vecvecmul<T, S>(vec<T>&, const vec<S>&);                                                             \
    template void vecvecdiv<T, S>(vec<T>&, const vec<S>&);                                                             \
    template void vecveccopy<T, S>(vec<T>&, const vec<S>&);

// There is no copy among the scalar functions; vec<T>::set fills a vector with one value.
#define OSTRA_VECSCALAR(T, S)                                                                                          \
    template void vecscalaradd<T, S>(vec<T>&, S);                                                                      \
    template void vecscalarsub<T, S>(vec<T>&, S);                                                                      \
    template void vecscalarmul<T, S>(vec<T>&, S);                                                                      \
    template void vecscalardiv<T, S>(vec<T>&, S);

typedef unsigned char uchar_t;
typedef signed char schar_t;
typedef unsigned short ushort_t;
typedef unsigned int uint_t;
typedef unsigned long ulong_t;

// The scalar list is not a mirror of the vector list: (ushort_t, int) exists only for vectors and
// (double, long) only for scalars. Float vectors combine with float alone in both lists.
OSTRA_VECVEC(uchar_t, uchar_t)
OSTRA_VECVEC(uchar_t, float)
OSTRA_VECVEC(uchar_t, double)
OSTRA_VECVEC(schar_t, schar_t)
OSTRA_VECVEC(schar_t, float)
OSTRA_VECVEC(schar_t, double)
OSTRA_VECVEC(ushort_t, uchar_t)
OSTRA_VECVEC(ushort_t, ushort_t)
OSTRA_VECVEC(ushort_t, short)
OSTRA_VECVEC(ushort_t, int)
OSTRA_VECVEC(ushort_t, float)
OSTRA_VECVEC(ushort_t, double)
OSTRA_VECVEC(short, schar_t)
OSTRA_VECVEC(short, short)
OSTRA_VECVEC(short, float)
OSTRA_VECVEC(short, double)
OSTRA_VECVEC(uint_t, uchar_t)
OSTRA_VECVEC(uint_t, ushort_t)
OSTRA_VECVEC(uint_t, uint_t)
OSTRA_VECVEC(uint_t, float)
OSTRA_VECVEC(uint_t, double)
OSTRA_VECVEC(int, uchar_t)
OSTRA_VECVEC(int, schar_t)
OSTRA_VECVEC(int, ushort_t)
OSTRA_VECVEC(int, short)
OSTRA_VECVEC(int, int)
OSTRA_VECVEC(int, float)
OSTRA_VECVEC(int, double)
OSTRA_VECVEC(ulong_t, uchar_t)
OSTRA_VECVEC(ulong_t, ushort_t)
OSTRA_VECVEC(ulong_t, uint_t)
OSTRA_VECVEC(ulong_t, ulong_t)
OSTRA_VECVEC(ulong_t, float)
OSTRA_VECVEC(ulong_t, double)
OSTRA_VECVEC(long, uchar_t)
OSTRA_VECVEC(long, schar_t)
OSTRA_VECVEC(long, ushort_t)
OSTRA_VECVEC(long, short)
OSTRA_VECVEC(long, int)
OSTRA_VECVEC(long, long)
OSTRA_VECVEC(long, float)
OSTRA_VECVEC(long, double)
OSTRA_VECVEC(float, float)
OSTRA_VECVEC(double, double)

OSTRA_VECSCALAR(uchar_t, uchar_t)
OSTRA_VECSCALAR(uchar_t, float)
OSTRA_VECSCALAR(uchar_t, double)
OSTRA_VECSCALAR(schar_t, schar_t)
OSTRA_VECSCALAR(schar_t, float)
OSTRA_VECSCALAR(schar_t, double)
OSTRA_VECSCALAR(ushort_t, uchar_t)
OSTRA_VECSCALAR(ushort_t, ushort_t)
OSTRA_VECSCALAR(ushort_t, float)
OSTRA_VECSCALAR(ushort_t, double)
OSTRA_VECSCALAR(short, schar_t)
OSTRA_VECSCALAR(short, short)
OSTRA_VECSCALAR(short, float)
OSTRA_VECSCALAR(short, double)
OSTRA_VECSCALAR(uint_t, uchar_t)
OSTRA_VECSCALAR(uint_t, ushort_t)
OSTRA_VECSCALAR(uint_t, uint_t)
OSTRA_VECSCALAR(uint_t, float)
OSTRA_VECSCALAR(uint_t, double)
OSTRA_VECSCALAR(int, schar_t)
OSTRA_VECSCALAR(int, short)
OSTRA_VECSCALAR(int, int)
OSTRA_VECSCALAR(int, float)
OSTRA_VECSCALAR(int, double)
OSTRA_VECSCALAR(ulong_t, uchar_t)
OSTRA_VECSCALAR(ulong_t, ushort_t)
OSTRA_VECSCALAR(ulong_t, uint_t)
OSTRA_VECSCALAR(ulong_t, ulong_t)
OSTRA_VECSCALAR(ulong_t, float)
OSTRA_VECSCALAR(ulong_t, double)
OSTRA_VECSCALAR(long, schar_t)
OSTRA_VECSCALAR(long, short)
OSTRA_VECSCALAR(long, int)
OSTRA_VECSCALAR(long, long)
OSTRA_VECSCALAR(long, float)
OSTRA_VECSCALAR(long, double)
OSTRA_VECSCALAR(float, float)
OSTRA_VECSCALAR(double, double)
OSTRA_VECSCALAR(double, long)
} // namespace Ravell
