#include "plugins/sensorcurves/util/CurveText.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <locale.h>

namespace
{
// The C locale, made once and never freed (it lives as long as the process).
locale_t cLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}
} // namespace

namespace CurveText
{
std::string fixed6(double value)
{
    // "%f" of the largest double has 309 digits before the point.
    char buffer[400];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 6);
    if (r.ec != std::errc())
        return std::string();
    return std::string(buffer, r.ptr);
}

std::string decimal(int value)
{
    char buffer[16];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, r.ptr);
}

double parseDouble(const char* text)
{
    if (!text)
        return 0.0;
    const locale_t c = cLocale();
    return c ? strtod_l(text, nullptr, c) : std::strtod(text, nullptr);
}

int parseInt(const char* text)
{
    if (!text)
        return 0;
    const locale_t c = cLocale();
    const long v = c ? strtol_l(text, nullptr, 10, c) : std::strtol(text, nullptr, 10);
    if (v < INT_MIN)
        return INT_MIN;
    if (v > INT_MAX)
        return INT_MAX;
    return static_cast<int>(v);
}
} // namespace CurveText
