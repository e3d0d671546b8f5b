#ifndef FOUNDATION_BENCH_H
#define FOUNDATION_BENCH_H

#include <cstdint>
#include <string>

namespace Kivo
{
// Wall-clock stopwatch (gettimeofday) for timing and logging long operations.
class Bench
{
public:
    // CLEAR (0) starts the stopwatch at construction; any other value leaves it not started.
    enum clear_t
    {
        CLEAR = 0,
        NOCLEAR = 1
    };

    explicit Bench(clear_t c = CLEAR);
    ~Bench() {}

    void cleartime();
    void setInvalid() { m_valid = false; }

    // -1 when not started.
    double diff_sec() const;
    double diff_msec() const;
    double diff_usec() const;

    // As above and restart at the moment of measuring; a stopwatch not started starts and gives -1.
    double diff_sec_restart();
    double diff_msec_restart();
    double diff_usec_restart();

    // Current local time of day "hh:mm:ss.mmm".
    std::string time_string();
    std::string time_string_restart();

private:
    double elapsed(double perSec, double usecPer, int64_t& nowSec, int32_t& nowUsec) const;
    double measure(double perSec, double usecPer) const;
    double measureRestart(double perSec, double usecPer);

    int64_t m_sec;
    int32_t m_usec;
    bool m_valid;
};
} // namespace Kivo

#endif
