// In-place element-wise operations with one scalar or table argument.

#include <cmath>
#include <cstring>
#include <type_traits>

#include "OstraIP/OstraMatrix.h"
#include "OstraIP/OstraMatrixInstantiate.h"
#include "OstraIP/OstraVec.h"

// The whole-plane loops are worth vectorising even where that needs a scalar tail.
#pragma GCC optimize("vect-cost-model=dynamic")

namespace Ravell
{
namespace
{
// Integer arithmetic is done in an unsigned type at least as wide as int: the low bits are those of
// the element's own wrap-around, without signed overflow.
template <class T>
using WrapT = typename std::conditional<(sizeof(T) < sizeof(unsigned int)), unsigned int,
                                        typename std::make_unsigned<T>::type>::type;

// Replaces every element of the view by f of its old value. Each row start comes from m[r], so the
// loop does not assume that one row directly follows the previous one in memory.
template <class T, class F>
inline void forEach(matrix<T>& m, F f)
{
    const SInt rows = m.DY();
    const SInt cols = m.DX();
    for (SInt r = 0; r < rows; ++r)
    {
        T* p = m[r];
        for (SInt c = 0; c < cols; ++c)
            p[c] = f(p[c]);
    }
}

// Relies on zero bytes meaning the value 0, which holds for integers and IEEE floating point. Only
// DX() elements per row are cleared, so memory beside a narrower view keeps its content.
template <class T>
inline void clearView(matrix<T>& m)
{
    const size_t bytes = static_cast<size_t>(m.DX()) * sizeof(T);
    if (bytes == 0)
        return;
    for (SInt r = 0; r < m.DY(); ++r)
        std::memset(static_cast<void*>(m[r]), 0, bytes);
}

// Entries a table needs for every value of T; 0 when no vector can hold them.
template <class T>
constexpr SInt lutEntries()
{
    // One byte gives 1 << 8 = 256 entries and two bytes give 65536. The size test also keeps the
    // shift count below the width of SInt.
    return sizeof(T) < sizeof(SInt) ? static_cast<SInt>(static_cast<UInt>(1) << (8 * sizeof(T))) : 0;
}
} // namespace

// Integers wrap instead of saturating: 250 + 10 in unsigned char is 260, stored as 4.
template <class T>
void matrix<T>::add(T v)
{
    if constexpr (std::is_integral<T>::value)
        forEach(*this, [v](T x) { return static_cast<T>(static_cast<WrapT<T>>(x) + static_cast<WrapT<T>>(v)); });
    else
        forEach(*this, [v](T x) { return static_cast<T>(x + v); });
}

// Results below the range wrap as well: 3 - 5 in unsigned char is stored as 254.
template <class T>
void matrix<T>::sub(T v)
{
    if constexpr (std::is_integral<T>::value)
        forEach(*this, [v](T x) { return static_cast<T>(static_cast<WrapT<T>>(x) - static_cast<WrapT<T>>(v)); });
    else
        forEach(*this, [v](T x) { return static_cast<T>(x - v); });
}

// WrapT matters most here: unsigned short operands would be promoted to int, and 65535 * 65535
// overflows that. In unsigned int the product is exact and its low 16 bits give 1.
template <class T>
void matrix<T>::mul(T v)
{
    if constexpr (std::is_integral<T>::value)
        forEach(*this, [v](T x) { return static_cast<T>(static_cast<WrapT<T>>(x) * static_cast<WrapT<T>>(v)); });
    else
        forEach(*this, [v](T x) { return static_cast<T>(x * v); });
}

// Integer quotients are cut towards zero, so -7 / 2 gives -3. Floating-point types have no check
// for zero and follow IEEE rules, giving infinities or NaN.
template <class T>
void matrix<T>::div(T v)
{
    if constexpr (std::is_integral<T>::value)
    {
        // An integer division by zero would stop the process.
        if (v == 0)
        {
            // An empty view has nothing to divide, so a zero divisor is accepted there without an
            // error.
            if (DX() > 0 && DY() > 0)
                throw ErrorValue("matrix<T>::div : division by zero");
            return;
        }
        // Restricted to signed types because, for unsigned int, -1 would convert to the largest
        // value and match a legitimate divisor.
        if constexpr (std::is_signed<T>::value)
        {
            // x / -1 is the negation, which wraps for the smallest value instead of trapping.
            if (v == -1)
            {
                // For signed char, -128 stays -128, as 128 does not fit and wraps back.
                forEach(*this, [](T x) { return static_cast<T>(WrapT<T>(0) - static_cast<WrapT<T>>(x)); });
                return;
            }
        }
        forEach(*this, [v](T x) { return static_cast<T>(x / v); });
    }
    else
        forEach(*this, [v](T x) { return static_cast<T>(x / v); });
}

// Computes v - x, the reverse operand order of sub. With v = 255 in unsigned char, 0 becomes 255
// and 200 becomes 55; elements above v wrap in unsigned types.
template <class T>
void matrix<T>::invertAt(T v)
{
    if constexpr (std::is_integral<T>::value)
        forEach(*this, [v](T x) { return static_cast<T>(static_cast<WrapT<T>>(v) - static_cast<WrapT<T>>(x)); });
    else
        forEach(*this, [v](T x) { return static_cast<T>(v - x); });
}

// Floating-point types divide by 2 to the power n, so a negative n scales up. Integers are really
// shifted and ignore n <= 0: with n = -1 a float doubles while an int keeps its value.
template <class T>
void matrix<T>::rshift(long n)
{
    if constexpr (std::is_floating_point<T>::value)
    {
        T d;
        // 1 << 30 is the largest power of two an int holds; other exponents go through ldexp.
        // Limiting n to +-1100 keeps the cast to int in range and still lies beyond both ends of
        // the double exponent range, so the divisor becomes infinity or 0 as it would without the
        // limit.
        if (n >= 0 && n <= 30)
            d = static_cast<T>(1 << n);
        else
            d = static_cast<T>(std::ldexp(1.0, static_cast<int>(n < -1100 ? -1100 : (n > 1100 ? 1100 : n))));
        forEach(*this, [d](T x) { return static_cast<T>(x / d); });
    }
    else
    {
        // Small types are widened to int first, so their shift counts go up to 31.
        using W = typename std::conditional<(sizeof(T) < sizeof(int)), int, T>::type;
        const long bits = 8 * static_cast<long>(sizeof(W));
        if (n <= 0)
            return;
        // Shifting by the full width or more is undefined in C++, so the result is formed
        // separately. Signed values shift by bits - 1, which leaves only the sign: for n = 40 an
        // int 5 becomes 0 and -5 becomes -1.
        if (n >= bits)
        {
            if constexpr (std::is_signed<T>::value)
                forEach(*this, [bits](T x) { return static_cast<T>(static_cast<W>(x) >> (bits - 1)); });
            else
                forEach(*this, [](T) { return T(0); });
            return;
        }
        // Negative values round down here, unlike in div: -7 >> 1 is -4, while -7 / 2 is -3.
        forEach(*this, [n](T x) { return static_cast<T>(static_cast<W>(x) >> n); });
    }
}

template <class T>
void matrix<T>::set(T v)
{
    // Negative zero also compares equal to 0, so setting -0.0 stores +0.0. A NaN fails the
    // comparison and is written by the loop.
    if (v == T(0))
    {
        clearView(*this);
        return;
    }
    forEach(*this, [v](T) { return v; });
}

template <class T>
void matrix<T>::zero()
{
    clearView(*this);
}

// Replaces each element by the table entry it indexes. Signed types are refused because a negative
// value would index before the table.
template <class T>
void matrix<T>::applyLUT(const vec<T>& lut)
{
    if constexpr (std::is_signed<T>::value || std::is_floating_point<T>::value)
    {
        (void)lut;
        throw ErrorValue("matrix<T>::applyLUT : not implemented for signed types");
    }
    else
    {
        constexpr SInt need = lutEntries<T>();
        // Demanding the exact length lets the loop index without a bounds test, since each
        // possible value has its entry. Types as wide as SInt have need == 0 and are refused
        // whatever the length.
        if (need == 0 || lut.GetSize() != need)
            throw ErrorValue("matrix<T>::applyLUT : lut has length %ld , must have %zd", lut.GetSize(),
                             static_cast<ssize_t>(need));
        const T* t = lut.GetDataPtr();
        forEach(*this, [t](T x) { return t[x]; });
    }
}

// The pointer must lead to at least 32 vectors, which cannot be checked here. The table is chosen
// by column within the view, so column 35 uses table 35 & 31 = 3, and each row starts again at
// table 0.
template <class T>
void matrix<T>::applyLUTs32(vec<T>* luts)
{
    if constexpr (std::is_signed<T>::value || std::is_floating_point<T>::value)
    {
        (void)luts;
        throw ErrorValue("matrix<T>::applyLUTs32 : not implemented for signed types");
    }
    else
    {
        if (luts == nullptr)
            throw ErrorValue("matrix<T>::applyLUTs32 : no luts given");
        constexpr SInt need = lutEntries<T>();
        // Every table is checked: a short one would be read beyond its end.
        for (int i = 0; i < 32; ++i)
            if (need == 0 || luts[i].GetSize() != need)
                throw ErrorValue("matrix<T>::applyLUTs32 : lut has length %ld , must have %zd", luts[i].GetSize(),
                                 static_cast<ssize_t>(need));
        const T* tables[32];
        for (int i = 0; i < 32; ++i)
            tables[i] = luts[i].GetDataPtr();
        const SInt rows = DY();
        const SInt cols = DX();
        for (SInt r = 0; r < rows; ++r)
        {
            T* p = (*this)[r];
            for (SInt c = 0; c < cols; ++c)
                p[c] = tables[c & 31][p[c]];
        }
    }
}

// For types other than float and double the view is zeroed before the throw, so a caller that
// catches the error no longer has its data. An element of 0 gives minus infinity and a negative
// one gives NaN.
template <class T>
void matrix<T>::ln()
{
    if constexpr (std::is_same<T, float>::value)
        forEach(*this, [](float x) { return logf(x); });
    else if constexpr (std::is_same<T, double>::value)
        forEach(*this, [](double x) { return std::log(x); });
    else
    {
        clearView(*this);
        throw ErrorValue("matrix<T>::ln() : only implemented for float/double");
    }
}

// Clears and throws for other types just as ln does. The std:: in the double branch is required,
// because a plain log10 would find this member instead of the library function.
template <class T>
void matrix<T>::log10()
{
    if constexpr (std::is_same<T, float>::value)
        forEach(*this, [](float x) { return log10f(x); });
    else if constexpr (std::is_same<T, double>::value)
        forEach(*this, [](double x) { return std::log10(x); });
    else
    {
        clearView(*this);
        throw ErrorValue("matrix<T>::log10() : only implemented for float/double");
    }
}
} // namespace Ravell

// The member definitions are in this source file, so a new operation needs a line here to be
// linkable from elsewhere. Each member is instantiated for each listed type, which is why
// unsupported types throw at run time instead of failing to compile.
#define OSTRA_SCALAR_INSTANTIATE(T)                                                                                    \
    template void Ravell::matrix<T>::add(T);                                                                           \
    template void Ravell::matrix<T>::sub(T);                                                                           \
    template void Ravell::matrix<T>::mul(T);                                                                           \
    template void Ravell::matrix<T>::div(T);                                                                           \
    template void Ravell::matrix<T>::invertAt(T);                                                                      \
    template void Ravell::matrix<T>::rshift(long);                                                                     \
    template void Ravell::matrix<T>::set(T);                                                                           \
    template void Ravell::matrix<T>::zero();                                                                           \
    template void Ravell::matrix<T>::applyLUT(const Ravell::vec<T>&);                                                  \
    template void Ravell::matrix<T>::applyLUTs32(Ravell::vec<T>*);                                                     \
    template void Ravell::matrix<T>::ln();                                                                             \
    template void Ravell::matrix<T>::log10();
OSTRA_FOR_EACH_MATRIX_TYPE(OSTRA_SCALAR_INSTANTIATE)
