/*
 * Turns the digits at a text position into an int, collecting them in 64 bits and clamping at the
 * end.
 */
#include "foundation/FrameMetrics/DecimalText.h"

#include <cctype>
#include <climits>

namespace FrameMetrics
{

int readDecimal(const std::string& text, std::string::size_type pos)
{
    const std::string::size_type n = text.size();
    while (pos < n && std::isspace(static_cast<unsigned char>(text[pos])))
        ++pos;
    bool negative = false;
    if (pos < n && (text[pos] == '+' || text[pos] == '-'))
    {
        negative = text[pos] == '-';
        ++pos;
    }
    long long v = 0;
    while (pos < n && isDecimalDigit(text[pos]))
    {
        // Stops growing once past 2147483648, so "99999999999" stays at 9999999999 and returns
        // INT_MAX; the remaining digits are only skipped.
        if (v <= static_cast<long long>(INT_MAX) + 1)
            v = v * 10 + (text[pos] - '0');
        ++pos;
    }
    if (negative)
        v = -v;
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

} // namespace FrameMetrics
