/*
 * Parses numbers with the C library's strtod_l and strtol_l on one shared "C" locale object, which
 * is created on first use and kept until the process ends.
 */
#include "ImagePump/CLocaleNumbers.h"

#include <cstdlib>
#include <locale.h>

namespace
{
locale_t cLocale()
{
    static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}
} // namespace

namespace CLocaleNumbers
{
double toDouble(const char* text)
{
    return toDouble(text, nullptr);
}

double toDouble(const char* text, char** end)
{
    return strtod_l(text, end, cLocale());
}

long toLong(const char* text, char** end)
{
    return strtol_l(text, end, 10, cLocale());
}

int toInt(const char* text)
{
    return static_cast<int>(toLong(text, nullptr));
}
} // namespace CLocaleNumbers
