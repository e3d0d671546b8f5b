// Element-wise arithmetic between two equally sized views, and thresholding into a mask.

#include <type_traits>

#include "OstraIP/OstraMatrix.h"
#include "OstraIP/OstraMatrixOps.h"

// The whole-plane loops are worth vectorising even where that needs a scalar tail.
#pragma GCC optimize("vect-cost-model=dynamic")

namespace Ravell
{
namespace
{
// Both views need the same shape, because the loops take their bounds from dst alone and would
// otherwise leave src's view. Two empty views of equal shape pass, and the loops then do nothing.
template <class T, class U>
inline void checkSize(const char* name, const matrix<T>& dst, const matrix<U>& src)
{
    if (dst.DX() != src.DX() || dst.DY() != src.DY())
        throw ErrorValue("%s: matrices differ in size: [%ld][%ld] != [%ld][%ld]", name, dst.DY(), dst.DX(), src.DY(),
                         src.DX());
}

// Applies f to each pair of elements and stores the result in dst, so dst is both the left operand
// and the target. The size check comes first, which means a mismatch throws before any element has
// changed. The functor type is a template parameter, which lets the compiler inline the lambda
// into the inner loop.
template <class T, class U, class F>
inline void combine(const char* name, matrix<T>& dst, const matrix<U>& src, F f)
{
    checkSize(name, dst, src);
    const SInt rows = dst.DY();
    const SInt cols = dst.DX();
    for (SInt r = 0; r < rows; ++r)
    {
        // Line pointers are fetched anew for each row because the two views can have different
        // line lengths.
        T* d = dst[r];
        const U* s = src[r];
        for (SInt c = 0; c < cols; ++c)
            d[c] = f(d[c], s[c]);
    }
}

// Integer destinations compute in an unsigned type of at least int's width: the low bits are the
// destination's wrap-around, without signed overflow.
template <class T>
using WrapT = typename std::conditional<(sizeof(T) < sizeof(unsigned int)), unsigned int,
                                        typename std::make_unsigned<T>::type>::type;

// Integer sums wrap at the width of T: unsigned short 65535 plus 2 gives 65537, stored as 1. A
// negative addend works too: 5 plus int -3 is 5 + 4294967293, which wraps to 2 in unsigned int.
template <class T, class U>
inline T addOf(T d, U s)
{
    if constexpr (std::is_integral<T>::value)
        return static_cast<T>(static_cast<WrapT<T>>(d) + static_cast<WrapT<T>>(s));
    else
        return static_cast<T>(d + static_cast<T>(s));
}

// Differences wrap in the same way as sums: unsigned short 3 minus 5 is 4294967294 in unsigned int
// and is stored as 65534.
template <class T, class U>
inline T subOf(T d, U s)
{
    if constexpr (std::is_integral<T>::value)
        return static_cast<T>(static_cast<WrapT<T>>(d) - static_cast<WrapT<T>>(s));
    else
        return static_cast<T>(d - static_cast<T>(s));
}
} // namespace

template <class T, class U>
void matadd(matrix<T>& dst, const matrix<U>& src)
{
    combine("matadd", dst, src, [](T d, U s) { return addOf<T, U>(d, s); });
}

template <class T, class U>
void matsub(matrix<T>& dst, const matrix<U>& src)
{
    combine("matsub", dst, src, [](T d, U s) { return subOf<T, U>(d, s); });
}

template <class T, class U>
void matsub_limited(matrix<T>& dst, const matrix<U>& src)
{
    matsub(dst, src);
}

// The source element is converted to T before the multiplication, so the product is formed in the
// destination's type. The instantiations below use double destinations only; an integer one would
// need the unsigned detour of addOf to keep clear of signed overflow.
template <class T, class U>
void matmul(matrix<T>& dst, const matrix<U>& src)
{
    combine("matmul", dst, src, [](T d, U s) { return static_cast<T>(d * static_cast<T>(s)); });
}

// The instantiated destinations are double and float, so a zero divisor yields an infinity or NaN
// and does not stop the loop. With a float destination an int divisor is rounded to float first:
// 16777217 divides as 16777216.
template <class T, class U>
void matdiv(matrix<T>& dst, const matrix<U>& src)
{
    combine("matdiv", dst, src, [](T d, U s) { return static_cast<T>(d / static_cast<T>(s)); });
}

// The elements are compared before the source is cast to T, and on a tie dst keeps its own value.
template <class T, class U>
void matmin(matrix<T>& dst, const matrix<U>& src)
{
    combine("matmin", dst, src, [](T d, U s) { return s < d ? static_cast<T>(s) : d; });
}

template <class T, class U>
void matmax(matrix<T>& dst, const matrix<U>& src)
{
    combine("matmax", dst, src, [](T d, U s) { return d < s ? static_cast<T>(s) : d; });
}

// Turns the view into a two-valued mask in place: with threshold 100 and value 1, an element of 99
// becomes 0 and one of 100 becomes 1. The original elements are lost.
template <class T>
void mat_threshold_ge(matrix<T>& m, T threshold, T value)
{
    for (SInt r = 0; r < m.DY(); ++r)
    {
        T* p = m[r];
        for (SInt c = 0; c < m.DX(); ++c)
            p[c] = p[c] >= threshold ? value : T(0);
    }
}

// Writes the mask of src into dst, whose previous contents play no part. The comparison is made in
// src's type and only value has dst's type, so unsigned short elements can be tested at full range
// while the mask has one byte per element.
template <class T, class U>
void mat_threshold_ge(matrix<T>& dst, matrix<U>& src, U threshold, T value)
{
    try
    {
        checkSize("matthresholdQE", dst, src);
    }
    catch (const ErrorValue& inner)
    {
        // The inner text is passed as an argument and not as the format, so a percent sign in it
        // could not be taken for a conversion.
        throw ErrorValue("matthresholdQE() : %s", inner.getMsg().c_str());
    }
    for (SInt r = 0; r < dst.DY(); ++r)
    {
        T* d = dst[r];
        const U* s = src[r];
        for (SInt c = 0; c < dst.DX(); ++c)
            d[c] = s[c] >= threshold ? value : T(0);
    }
}

// The definitions are in this source file, so code elsewhere can link only against the type pairs
// instantiated here. A new pair needs its own line, destination type first.
#define OSTRA_ARITH_PAIR(OP, T, U) template void OP<T, U>(matrix<T>&, const matrix<U>&);
OSTRA_ARITH_PAIR(matadd, unsigned short, unsigned short)
OSTRA_ARITH_PAIR(matadd, unsigned short, int)
OSTRA_ARITH_PAIR(matadd, int, int)
OSTRA_ARITH_PAIR(matadd, int, unsigned short)
OSTRA_ARITH_PAIR(matadd, int, unsigned char)
OSTRA_ARITH_PAIR(matadd, int, short)
OSTRA_ARITH_PAIR(matadd, unsigned int, unsigned short)
OSTRA_ARITH_PAIR(matadd, unsigned int, unsigned char)
OSTRA_ARITH_PAIR(matadd, unsigned long, unsigned short)
OSTRA_ARITH_PAIR(matadd, double, double)
OSTRA_ARITH_PAIR(matadd, double, int)
OSTRA_ARITH_PAIR(matadd, double, unsigned short)

#define OSTRA_SUB_PAIRS(OP)                                                                                            \
    OSTRA_ARITH_PAIR(OP, unsigned short, unsigned short)                                                               \
    OSTRA_ARITH_PAIR(OP, int, int)                                                                                     \
    OSTRA_ARITH_PAIR(OP, int, unsigned short)                                                                          \
    OSTRA_ARITH_PAIR(OP, int, unsigned char)                                                                           \
    OSTRA_ARITH_PAIR(OP, double, double)                                                                               \
    OSTRA_ARITH_PAIR(OP, double, int)                                                                                  \
    OSTRA_ARITH_PAIR(OP, double, unsigned short)                                                                       \
    OSTRA_ARITH_PAIR(OP, double, short)
OSTRA_SUB_PAIRS(matsub)
OSTRA_SUB_PAIRS(matsub_limited)
#undef OSTRA_SUB_PAIRS

OSTRA_ARITH_PAIR(matmul, double, double)
OSTRA_ARITH_PAIR(matmul, double, int)
OSTRA_ARITH_PAIR(matmul, double, unsigned short)

OSTRA_ARITH_PAIR(matdiv, double, double)
OSTRA_ARITH_PAIR(matdiv, double, int)
OSTRA_ARITH_PAIR(matdiv, double, unsigned short)
OSTRA_ARITH_PAIR(matdiv, float, float)
OSTRA_ARITH_PAIR(matdiv, float, int)
OSTRA_ARITH_PAIR(matdiv, float, unsigned short)

OSTRA_ARITH_PAIR(matmin, unsigned short, unsigned short)
OSTRA_ARITH_PAIR(matmin, unsigned char, unsigned char)
OSTRA_ARITH_PAIR(matmax, unsigned short, unsigned short)
OSTRA_ARITH_PAIR(matmax, unsigned char, unsigned char)
#undef OSTRA_ARITH_PAIR

template void mat_threshold_ge(matrix<unsigned short>&, unsigned short, unsigned short);
template void mat_threshold_ge(matrix<unsigned char>&, unsigned char, unsigned char);
template void mat_threshold_ge(matrix<unsigned short>&, matrix<unsigned short>&, unsigned short, unsigned short);
template void mat_threshold_ge(matrix<unsigned char>&, matrix<unsigned short>&, unsigned short, unsigned char);
template void mat_threshold_ge(matrix<unsigned char>&, matrix<unsigned char>&, unsigned char, unsigned char);
} // namespace Ravell
