#ifndef OSTRAIP_OSTRAELEMCONVERT_H
#define OSTRAIP_OSTRAELEMCONVERT_H

#include <cstdint>
#include <limits>
#include <type_traits>

// Conversions of computed (double or float) values into element types, shared by the vector and
// the matrix operations. Floating point to integer truncates toward zero through a signed 32- or
// 64-bit intermediate whose low bits are kept. NaN and values beyond the intermediate give its
// lowest value, as the processor's own conversion does, instead of undefined behaviour.

namespace Ravell
{
namespace conv
{
inline int32_t truncI32(double v)
{
    if (!(v > -2147483649.0 && v < 2147483648.0))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

inline int64_t truncI64(double v)
{
    if (!(v >= -9223372036854775808.0 && v < 9223372036854775808.0))
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

// Unsigned 64-bit targets take values from 2^63 to below 2^64 exactly; smaller values go through
// the signed intermediate (a negative result wraps).
inline uint64_t truncU64(double v)
{
    if (v >= 9223372036854775808.0 && v < 18446744073709551616.0)
        return static_cast<uint64_t>(v);
    return static_cast<uint64_t>(truncI64(v));
}

// Low bits of an integer value, read as T (modulo 2^width; never saturates). Narrowing to a
// signed type is modular with GCC, as C++20 makes it everywhere.
template <class T, class I>
inline T lowBits(I v)
{
    return static_cast<T>(v);
}

// Stores a computed double into T: 8-, 16- and 32-bit signed targets through a 32-bit
// intermediate, unsigned int and 64-bit signed targets through a 64-bit one, unsigned 64-bit
// targets through truncU64; float rounds to nearest, double is unchanged.
template <class T>
inline T fromDouble(double v)
{
    if constexpr (std::is_same<T, double>::value)
        return v;
    else if constexpr (std::is_same<T, float>::value)
        return static_cast<float>(v);
    else if constexpr (std::is_same<T, unsigned long>::value || std::is_same<T, unsigned long long>::value)
        return static_cast<T>(truncU64(v));
    else if constexpr (sizeof(T) < 4 || std::is_same<T, int>::value)
        return lowBits<T>(truncI32(v));
    else
        return lowBits<T>(truncI64(v));
}

// Stores a double through the 32-bit signed intermediate whatever the width of T (the narrow
// conversion of the copy, range-mapping and rounding operations).
template <class T>
inline T fromDoubleI32(double v)
{
    if constexpr (std::is_floating_point<T>::value)
        return static_cast<T>(v);
    else
        return lowBits<T>(truncI32(v));
}
} // namespace conv
} // namespace Ravell

#endif
