#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <type_traits>

#include "lut/LutLog.h"
#include "lut/LutTypes.h"
#include "lut/LutValueFormat.h"
#include "lut/ZRlut.h"

namespace
{

bool endsWithRawlut(const std::string& name)
{
    static const char ending[] = ".RAWLUT";
    const std::size_t n = sizeof(ending) - 1;
    if (name.size() < n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
    {
        if (std::toupper(static_cast<unsigned char>(name[name.size() - n + i])) != ending[i])
            return false;
    }
    return true;
}

// Appends one value and its blank; floating-point values go through double.
template <typename T>
void appendValue(std::string& line, T value)
{
    // large enough for "%f" of the largest double
    char field[400];
    int n;
    if constexpr (std::is_floating_point<T>::value)
        n = std::snprintf(field, sizeof(field), LutValueFormat<T>::print, double(value));
    else
        n = std::snprintf(field, sizeof(field), LutValueFormat<T>::print, value);
    if (n > 0)
        line.append(field, std::size_t(n) < sizeof(field) ? std::size_t(n) : sizeof(field) - 1);
    line += ' ';
}

} // namespace

template <typename T>
int ZRlut<T>::writeFile(const std::string& fileName, ZRLutFiletype_t fileType) const
{
    bool binary;
    if (fileType == LUT_TEXT)
        binary = false;
    else if (fileType == LUT_BINARY)
        binary = true;
    else
        binary = endsWithRawlut(fileName);

    std::ofstream file(fileName.c_str(),
                       binary ? std::ios::out | std::ios::trunc | std::ios::binary : std::ios::out | std::ios::trunc);
    if (!file.is_open())
    {
        lutLogErr("could not open \"%s\".", fileName.c_str());
        return -1;
    }
    const int result = writeData(file, binary);
    file.close();
    return result;
}

template <typename T>
int ZRlut<T>::writeData(std::ostream& out, bool binary) const
{
    if (binary)
    {
        for (unsigned long c = 0; c < m_noOfChan; ++c)
        {
            if (m_depth > 0)
                out.write(reinterpret_cast<const char*>(m_values[c]), std::streamsize(m_depth * sizeof(T)));
            if (out.bad() || out.fail())
            {
                lutLogErr("Serious I/O error while writing.");
                return -1;
            }
        }
        return 0;
    }

    std::string line;
    line.reserve(4096);
    char index[32];
    for (unsigned long i = 0; i < m_depth; ++i)
    {
        line.clear();
        const int n = std::snprintf(index, sizeof(index), "%lu ", i);
        line.append(index, std::size_t(n));
        for (unsigned long c = 0; c < m_noOfChan; ++c)
            appendValue(line, m_values[c][i]);
        line += '\n';
        out.write(line.data(), std::streamsize(line.size()));
        if (out.bad())
        {
            lutLogErr("Serious I/O error while writing to file!");
            return -1;
        }
    }
    return 0;
}

template <typename T>
int ZRlut<T>::writeToString(std::string& out, bool binary) const
{
    std::ostringstream stream;
    const int result = writeData(stream, binary);
    out = stream.str();
    return result;
}

#define ZRLUT_INSTANTIATE_WRITE(T)                                                                                     \
    template int ZRlut<T>::writeFile(const std::string&, ZRlut<T>::ZRLutFiletype_t) const;                             \
    template int ZRlut<T>::writeData(std::ostream&, bool) const;                                                       \
    template int ZRlut<T>::writeToString(std::string&, bool) const;
ZRLUT_FOR_EACH_TYPE(ZRLUT_INSTANTIATE_WRITE)
