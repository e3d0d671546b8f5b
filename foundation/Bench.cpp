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

void Bench::elapsed(int64_t& ds, int32_t& dus, int64_t& nowSec, int32_t& nowUsec) const
{
    now(nowSec, nowUsec);
    ds = nowSec - m_sec;
    dus = nowUsec - m_usec;
}

double Bench::diff_sec() const
{
    if (!m_valid)
        return -1;
    int64_t ds, ns;
    int32_t dus, nus;
    elapsed(ds, dus, ns, nus);
    return static_cast<double>(ds) + static_cast<double>(dus) / 1000000.0;
}

double Bench::diff_msec() const
{
    if (!m_valid)
        return -1;
    int64_t ds, ns;
    int32_t dus, nus;
    elapsed(ds, dus, ns, nus);
    return static_cast<double>(ds) * 1000.0 + static_cast<double>(dus) / 1000.0;
}

double Bench::diff_usec() const
{
    if (!m_valid)
        return -1;
    int64_t ds, ns;
    int32_t dus, nus;
    elapsed(ds, dus, ns, nus);
    return static_cast<double>(ds) * 1000000.0 + static_cast<double>(dus);
}

double Bench::diff_sec_restart()
{
    if (!m_valid)
    {
        cleartime();
        return -1;
    }
    int64_t ds, ns;
    int32_t dus, nus;
    elapsed(ds, dus, ns, nus);
    m_sec = ns;
    m_usec = nus;
    return static_cast<double>(ds) + static_cast<double>(dus) / 1000000.0;
}

double Bench::diff_msec_restart()
{
    if (!m_valid)
    {
        cleartime();
        return -1;
    }
    int64_t ds, ns;
    int32_t dus, nus;
    elapsed(ds, dus, ns, nus);
    m_sec = ns;
    m_usec = nus;
    return static_cast<double>(ds) * 1000.0 + static_cast<double>(dus) / 1000.0;
}

double Bench::diff_usec_restart()
{
    if (!m_valid)
    {
        cleartime();
        return -1;
    }
    int64_t ds, ns;
    int32_t dus, nus;
    elapsed(ds, dus, ns, nus);
    m_sec = ns;
    m_usec = nus;
    return static_cast<double>(ds) * 1000000.0 + static_cast<double>(dus);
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
