#ifndef FOUNDATION_HIGHPERFTIMERPOSIX_H
#define FOUNDATION_HIGHPERFTIMERPOSIX_H

#include "foundation/HighPerfTimer.h"

namespace Kivo
{
// The timer's implementation on clock_gettime(CLOCK_MONOTONIC).
class HighPerfTimerPosix : public HighPerfTimerImpl
{
public:
    HighPerfTimerPosix();
    void start() override;
    uint64_t stop() override;

private:
    uint64_t m_startNs;
};
} // namespace Kivo

#endif
