#ifndef GPU_TIMER_ANIMATOR_H
#define GPU_TIMER_ANIMATOR_H

#include "foundation/ErrorValue.h"
#include "gpu/src/timer/Timer.h"

namespace velora
{
// A value running linearly from minimum to maximum over a duration, once or looping.
class Animator : public Timer
{
public:
    Animator();
    virtual ~Animator() {}

    // Refuses a duration that is not positive (the value would divide by it).
    ErrorValue create(double a, double b, double duration, bool loop);

    virtual void start();
    virtual void stop();

    double getValue();
    void setValue(double x);

    double minimum() const { return mMinimum; }
    double maximum() const { return mMaximum; }

private:
    bool mLoop;
    double mMinimum;
    double mMaximum;
    double mRange;
    double mDuration;
};
} // namespace velora

#endif
