/*
 * Turns matrix text into nine floats and these into GLSL. set parses the rows, load feeds it the
 * content of a file, and fragmentCode prints the values as a mat3 literal. Numbers are read and
 * printed independently of the process locale, so a decimal comma cannot get into either step.
 */
#include "plugins/tintops/matrix/veloraMatrix.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <limits>
#include <locale>
#include <sstream>
#include <sys/stat.h>

#include "gpu/src/Gpu.h"

namespace
{
// atof in the C locale, whatever locale the process runs in.
double cNumber(const std::string& text)
{
    // Created on the first call and kept for the life of the process. Text that does not start
    // with a number gives 0.
    static locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    return strtod_l(text.c_str(), nullptr, cLocale);
}

// Numbers beyond the float range become infinities explicitly rather than through an
// out-of-range conversion.
float toFloat(double v)
{
    if (v > std::numeric_limits<float>::max())
        return std::numeric_limits<float>::infinity();
    if (v < -std::numeric_limits<float>::max())
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

// Whole numbers as "<integer>.0", others with six decimals; always with a point.
std::string glslNumber(float value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    const double v = value;
    // So 2 is printed as "2.0" and 0.25 as "0.250000".
    if (std::fmod(v, 1.0) == 0.0)
    {
        // Beyond the range of long the integer conversion is undefined: the same text comes
        // from the fixed form with one decimal.
        if (v >= -9223372036854775808.0 && v < 9223372036854775808.0)
            out << static_cast<long>(v) << ".0";
        else
            out << std::fixed << std::setprecision(1) << v;
    }
    else
        out << std::fixed << std::setprecision(6) << v;
    return out.str();
}
} // namespace

veloraMatrix::veloraMatrix(velora::Gpu&)
{
    for (float& v : values)
        v = 0.0f;
}

veloraMatrix::~veloraMatrix() {}

ErrorValue veloraMatrix::create()
{
    ErrorValue e = velora::Gpu::returnError();
    if (e.isError())
        e.propagate("Error creating matrix.");
    return e;
}

ErrorValue veloraMatrix::set(const std::string& text)
{
    // Values are filled in order, and those that the text has no row for keep what they held
    // before; an empty text changes nothing.
    int next = 0;
    size_t start = 0;
    while (start < text.size() && next < 9)
    {
        // A bar separates rows only when no further line break follows, so one text should keep to
        // one separator.
        size_t end = text.find('\n', start + 1);
        if (end == std::string::npos)
            end = text.find('|', start + 1);
        if (end == std::string::npos)
            end = text.size();
        std::string row = text.substr(start, end - start);
        // A row of blanks only is erased whole and then yields three zeros.
        row.erase(0, row.find_first_not_of(" \t"));
        std::istringstream numbers(row);
        std::string number;
        for (int column = 0; column < 3 && next < 9; ++column)
        {
            numbers >> number;
            // Once a read fails the stream stays failed, so a short row such as "1 2" is filled up
            // as 1, 2, 0.
            values[next++] = numbers ? toFloat(cNumber(number)) : 0.0f;
        }
        start = end + 1;
    }
    return ErrorValue();
}

ErrorValue veloraMatrix::load(const std::string& path)
{
    std::ifstream file(path.c_str(), std::ios::in | std::ios::binary);
    if (!file)
    {
        ErrorValue e("Matrix file not found '%s'.", path.c_str());
        return e.propagate("Failed to load matrix file %s.", path.c_str());
    }
    std::string text;
    struct stat info;
    if (stat(path.c_str(), &info) == 0 && info.st_size > 0)
    {
        text.resize(static_cast<size_t>(info.st_size));
        file.read(&text[0], static_cast<std::streamsize>(text.size()));
        // Keeps just the bytes actually read, in case the file is shorter than the size reported.
        text.resize(static_cast<size_t>(file.gcount()));
    }
    file.close();
    return set(text);
}

std::string veloraMatrix::fragmentCode(const std::string& input, const std::string& output, bool clamp) const
{
    std::string matrix = "mat3(";
    for (int k = 0; k < 9; ++k)
    {
        if (k > 0)
            matrix += ",";
        matrix += glslNumber(values[k]);
    }
    matrix += ")";
    if (clamp)
        return output + " = clamp(" + input + " * " + matrix + ", vec3(0.0), vec3(1.0));";
    // GLSL fills mat3 by columns, so the row-by-row values form the transpose; multiplying with
    // the vector on the left makes up for it, and red becomes r * values[0] + g * values[1] + b *
    // values[2]. In this form input is not used: output must already hold the colour.
    return output + " *= " + matrix + ";";
}
