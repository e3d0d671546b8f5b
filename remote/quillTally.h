#ifndef REMOTE_QUILLTALLY_H
#define REMOTE_QUILLTALLY_H

#include <chrono>

// Log lines of one kind that a flood of connections would repeat, as a count over a time: the
// first of a period is written as it comes, the others are counted and written as one line when
// the period is over, so that a flood of connections is no flood of the log.
class quillTally
{
public:
    using Clock = std::chrono::steady_clock;

    // what: the counted events, as in "<what>: 12 more in the last 10 s".
    explicit quillTally(const char* what, std::chrono::seconds period = std::chrono::seconds(10));

    // Counts one; true when it is the first of a period and its caller writes its line.
    bool note(Clock::time_point now);
    // Writes the count of those not written once the period is over, or at once when ending.
    void flush(Clock::time_point now, bool ending = false);

private:
    const char* m_what;
    std::chrono::seconds m_period;
    bool m_open = false;
    Clock::time_point m_since;
    long long m_count = 0;
};

#endif
