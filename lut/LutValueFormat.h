#pragma once

#include <istream>

// printf/scanf conversions of one table value, per element type.
template <typename T>
struct LutValueFormat;

#define LUT_VALUE_FORMAT(T, PRINT, SCAN)                                                                               \
    template <>                                                                                                        \
    struct LutValueFormat<T>                                                                                           \
    {                                                                                                                  \
        static constexpr const char* print = PRINT;                                                                    \
        static constexpr const char* scan = SCAN;                                                                      \
    };

LUT_VALUE_FORMAT(unsigned char, "%hhu", "%hhu")
LUT_VALUE_FORMAT(unsigned short, "%hu", "%hu")
LUT_VALUE_FORMAT(unsigned int, "%u", "%u")
LUT_VALUE_FORMAT(unsigned long, "%lu", "%lu")
// float values are printed widened to double
LUT_VALUE_FORMAT(float, "%f", "%f")
LUT_VALUE_FORMAT(double, "%f", "%lf")

#undef LUT_VALUE_FORMAT

// Reads one value of a value list; an unsigned char is a decimal number, not a character.
template <typename T>
inline void readLutNumber(std::istream& in, T& value)
{
    in >> value;
}

template <>
inline void readLutNumber<unsigned char>(std::istream& in, unsigned char& value)
{
    unsigned int v = 0;
    in >> v;
    if (!in.fail() && v > 255)
        in.setstate(std::ios::failbit);
    else
        value = static_cast<unsigned char>(v);
}
