/*
 * Formats printf-style messages to their full length and passes them to the process logger. The
 * finished text goes in as a %s argument, so percent signs in it are not read as conversions
 * again.
 */
#include "lut/LutLog.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "foundation/LoggerSingleton.h"

namespace
{

std::string formatLine(const char* fmt, va_list args)
{
    va_list probe;
    // Measuring uses up a va_list, so it works on a copy and args stays usable for the real
    // formatting.
    va_copy(probe, args);
    const int needed = std::vsnprintf(nullptr, 0, fmt, probe);
    va_end(probe);
    if (needed <= 0)
        return std::string();
    std::string text(std::size_t(needed) + 1, '\0');
    std::vsnprintf(&text[0], text.size(), fmt, args);
    text.resize(std::size_t(needed));
    return text;
}

} // namespace

void lutLogErr(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    const std::string line = formatLine(fmt, args);
    va_end(args);
    LoggerSingleton::Instance()->logErr("%s", line.c_str());
}

void lutLogDbg(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    const std::string line = formatLine(fmt, args);
    va_end(args);
    LoggerSingleton::Instance()->logDbg("%s", line.c_str());
}
