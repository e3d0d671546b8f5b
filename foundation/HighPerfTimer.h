#ifndef FOUNDATION_HIGHPERFTIMER_H
#define FOUNDATION_HIGHPERFTIMER_H

#include <cstdint>

namespace Kivo
{
// Platform part of the timer: reads a monotonic tick counter.
class HighPerfTimerImpl
{
public:
    virtual ~HighPerfTimerImpl() {}
    virtual void start() = 0;
    // Whole microseconds since the last start; the start stays.
    virtual uint64_t stop() = 0;
};

// Monotonic stopwatch in microseconds.
class HighPerfTimer
{
public:
    HighPerfTimer();
    ~HighPerfTimer();

    void cleartime();

    // -1 when never started.
    double diff_sec() const;
    double diff_msec() const;
    double diff_usec() const;

    // Elapsed time, then the start moves to now; a timer never started starts and gives -1.
    double diff_sec_restart();
    double diff_msec_restart();
    double diff_usec_restart();

private:
    HighPerfTimer(const HighPerfTimer&) = delete;
    HighPerfTimer& operator=(const HighPerfTimer&) = delete;
    double measure(double usecPerUnit) const;
    double measureRestart(double usecPerUnit);

    bool m_started;
    HighPerfTimerImpl* m_impl;
};
} // namespace Kivo

#endif
