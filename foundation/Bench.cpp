/*
 * Measures elapsed wall-clock time from a stored start of seconds and microseconds, and formats
 * the current local time. The diff calls pass unit factors to measure() or measureRestart(), which
 * share elapsed() for the arithmetic. cleartime() sets the start and marks it valid; without a
 * valid start the diff calls give -1.
 */
#include "foundation/Bench.h"

#include <cstdio>
#include <ctime>
#include <sys/time.h>

namespace Kivo
{
namespace
{
void now(int64_t& sec, int32_t& usec)
{
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    sec = static_cast<int64_t>(tv.tv_sec);
    usec = static_cast<int32_t>(tv.tv_usec);
}

std::string timeOfDay(int64_t sec, int32_t usec)
{
    time_t t = static_cast<time_t>(sec);
    struct tm lt;
    localtime_r(&t, &lt);
    char buf[32];
    // Integer division cuts the microseconds to whole milliseconds without rounding, so 999999
    // gives 999 and the field never grows to four digits.
    std::snprintf(buf, sizeof(buf), "%02d:%02d:%02d.%03d", lt.tm_hour, lt.tm_min, lt.tm_sec, usec / 1000);
    return buf;
}
} // namespace

Bench::Bench(clear_t c) : m_sec(0), m_usec(0), m_valid(false)
{
    if (c == CLEAR)
        cleartime();
}

void Bench::cleartime()
{
    now(m_sec, m_usec);
    m_valid = true;
}

// Time since the start as ds * perSec + dus / usecPer (factors that keep each unit's arithmetic
// exact); the moment of measuring comes back in nowSec/nowUsec.
double Bench::elapsed(double perSec, double usecPer, int64_t& nowSec, int32_t& nowUsec) const
{
    now(nowSec, nowUsec);
    const int64_t ds = nowSec - m_sec;
    // May be negative, which the sum evens out: from 10 s 900000 us to 12 s 100000 us, ds is 2 and
    // dus is -800000, giving 2 - 0.8 = 1.2 seconds or 2000 - 800 = 1200 milliseconds.
    const int32_t dus = nowUsec - m_usec;
    return static_cast<double>(ds) * perSec + static_cast<double>(dus) / usecPer;
}

double Bench::measure(double perSec, double usecPer) const
{
    if (!m_valid)
        return -1;
    int64_t ns;
    int32_t nus;
    return elapsed(perSec, usecPer, ns, nus);
}

double Bench::measureRestart(double perSec, double usecPer)
{
    if (!m_valid)
    {
        cleartime();
        return -1;
    }
    int64_t ns;
    int32_t nus;
    const double d = elapsed(perSec, usecPer, ns, nus);
    // The reading that ended this interval begins the next one, so back-to-back intervals add up
    // without a gap.
    m_sec = ns;
    m_usec = nus;
    return d;
}

double Bench::diff_sec() const
{
    return measure(1.0, 1000000.0);
}
double Bench::diff_msec() const
{
    return measure(1000.0, 1000.0);
}
double Bench::diff_usec() const
{
    return measure(1000000.0, 1.0);
}
double Bench::diff_sec_restart()
{
    return measureRestart(1.0, 1000000.0);
}
double Bench::diff_msec_restart()
{
    return measureRestart(1000.0, 1000.0);
}
double Bench::diff_usec_restart()
{
    return measureRestart(1000000.0, 1.0);
}

std::string Bench::time_string()
{
    int64_t sec;
    int32_t usec;
    now(sec, usec);
    return timeOfDay(sec, usec);
}

std::string Bench::time_string_restart()
{
    if (!m_valid)
    {
        cleartime();
        return "Bench not initialized";
    }
    int64_t sec;
    int32_t usec;
    now(sec, usec);
    m_sec = sec;
    m_usec = usec;
    return timeOfDay(sec, usec);
}
} // namespace Kivo
