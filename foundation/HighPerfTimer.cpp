#include "foundation/HighPerfTimer.h"

#include "foundation/HighPerfTimerPosix.h"

#include <ctime>

namespace Kivo
{
namespace
{
uint64_t monotonicNs()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<uint64_t>(ts.tv_nsec);
}
} // namespace

HighPerfTimerPosix::HighPerfTimerPosix() : m_startNs(monotonicNs()) {}

void HighPerfTimerPosix::start()
{
    m_startNs = monotonicNs();
}

uint64_t HighPerfTimerPosix::stop()
{
    return (monotonicNs() - m_startNs) / 1000;
}

HighPerfTimer::HighPerfTimer() : m_started(false), m_impl(new HighPerfTimerPosix()) {}

HighPerfTimer::~HighPerfTimer()
{
    delete m_impl;
}

void HighPerfTimer::cleartime()
{
    m_impl->start();
    m_started = true;
}

// Microseconds since the start divided by usecPerUnit (1 for microseconds: exact).
double HighPerfTimer::measure(double usecPerUnit) const
{
    return m_started ? static_cast<double>(m_impl->stop()) / usecPerUnit : -1;
}

double HighPerfTimer::measureRestart(double usecPerUnit)
{
    if (!m_started)
    {
        cleartime();
        return -1;
    }
    double d = static_cast<double>(m_impl->stop()) / usecPerUnit;
    m_impl->start();
    return d;
}

double HighPerfTimer::diff_sec() const
{
    return measure(1000000.0);
}
double HighPerfTimer::diff_msec() const
{
    return measure(1000.0);
}
double HighPerfTimer::diff_usec() const
{
    return measure(1.0);
}
double HighPerfTimer::diff_sec_restart()
{
    return measureRestart(1000000.0);
}
double HighPerfTimer::diff_msec_restart()
{
    return measureRestart(1000.0);
}
double HighPerfTimer::diff_usec_restart()
{
    return measureRestart(1.0);
}
} // namespace Kivo
