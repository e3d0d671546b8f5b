#pragma once

#include <istream>

// printf/scanf conversions of one table value, per element type.
template <typename T>
struct LutValueFormat;

template <>
struct LutValueFormat<unsigned char>
{
    static constexpr const char* print = "%hhu";
    static constexpr const char* scan = "%hhu";
};
template <>
struct LutValueFormat<unsigned short>
{
    static constexpr const char* print = "%hu";
    static constexpr const char* scan = "%hu";
};
template <>
struct LutValueFormat<unsigned int>
{
    static constexpr const char* print = "%u";
    static constexpr const char* scan = "%u";
};
template <>
struct LutValueFormat<unsigned long>
{
    static constexpr const char* print = "%lu";
    static constexpr const char* scan = "%lu";
};
template <>
struct LutValueFormat<float>
{
    static constexpr const char* print = "%f";
    static constexpr const char* scan = "%f";
};
template <>
struct LutValueFormat<double>
{
    static constexpr const char* print = "%f";
    static constexpr const char* scan = "%lf";
};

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
