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

double HighPerfTimer::diff_sec() const
{
    return m_started ? static_cast<double>(m_impl->stop()) / 1000000.0 : -1;
}

double HighPerfTimer::diff_msec() const
{
    return m_started ? static_cast<double>(m_impl->stop()) / 1000.0 : -1;
}

double HighPerfTimer::diff_usec() const
{
    return m_started ? static_cast<double>(m_impl->stop()) : -1;
}

double HighPerfTimer::diff_sec_restart()
{
    if (!m_started)
    {
        cleartime();
        return -1;
    }
    double d = static_cast<double>(m_impl->stop()) / 1000000.0;
    m_impl->start();
    return d;
}

double HighPerfTimer::diff_msec_restart()
{
    if (!m_started)
    {
        cleartime();
        return -1;
    }
    double d = static_cast<double>(m_impl->stop()) / 1000.0;
    m_impl->start();
    return d;
}

double HighPerfTimer::diff_usec_restart()
{
    if (!m_started)
    {
        cleartime();
        return -1;
    }
    double d = static_cast<double>(m_impl->stop());
    m_impl->start();
    return d;
}
} // namespace Kivo
