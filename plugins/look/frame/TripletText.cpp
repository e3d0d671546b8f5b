/*
 * Converts three numbers to and from space-separated text in the classic locale, so the decimal
 * point is a dot on every host.
 */
#include "plugins/look/frame/TripletText.h"

#include "foundation/ErrorValue.h"

#include <locale>
#include <sstream>

namespace TripletText
{
void read(const std::string& text, double values[3])
{
    // Collected apart from values, so that the caller's array is untouched when too few numbers
    // are found.
    double found[3];
    int count = 0;
    size_t start = 0;
    while (count < 3 && start <= text.size())
    {
        size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        std::istringstream piece(text.substr(start, end - start));
        piece.imbue(std::locale::classic());
        double v = 0.0;
        // Pieces without a leading number are skipped: "1  x 2 3" yields 1, 2, 3. Text after the
        // third number is ignored.
        if (piece >> v)
            found[count++] = v;
        start = end + 1;
    }
    if (count < 3)
        throw ErrorValue("Triplet '%s' has fewer than three numbers", text.c_str());
    for (int i = 0; i < 3; ++i)
        values[i] = found[i];
}

std::string write(const double values[3])
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    // Default precision keeps six significant digits, so 0.1234567 is written as 0.123457 and
    // reads back rounded.
    stream << values[0] << ' ' << values[1] << ' ' << values[2];
    return stream.str();
}
} // namespace TripletText
