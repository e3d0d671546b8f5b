#ifndef FOUNDATION_FRAMEMETRICS_DECIMALTEXT_H
#define FOUNDATION_FRAMEMETRICS_DECIMALTEXT_H

#include <string>

namespace FrameMetrics
{

// Reads a decimal number the way the key-code and time-code texts need it: white space skipped,
// an optional sign, digits up to the first other character, 0 without digits. Values beyond the
// int range saturate instead of overflowing. A position past the end reads as 0.
int readDecimal(const std::string& text, std::string::size_type pos = 0);

// An ASCII digit, whatever the locale.
inline bool isDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace FrameMetrics

#endif
