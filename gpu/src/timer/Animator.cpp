/*
 * Maps the time elapsed on the underlying Timer linearly onto a range of values, holding the
 * maximum at the end or wrapping round.
 */
#include "gpu/src/timer/Animator.h"

#include <algorithm>
#include <cmath>

namespace velora
{
Animator::Animator() : mLoop(false), mMinimum(0.0), mMaximum(0.0), mRange(0.0), mDuration(0.0) {}

ErrorValue Animator::create(double a, double b, double duration, bool loop)
{
    ErrorValue result;
    // Written as a negation so that NaN is refused too; a refused call leaves the earlier settings
    // as they were.
    if (!(duration > 0.0))
    {
        result = ErrorValue("Invalid animation duration %f.", duration);
    }
    else
    {
        mMinimum = std::min(a, b);
        mMaximum = std::max(a, b);
        mRange = mMaximum - mMinimum;
        mDuration = duration;
        mLoop = loop;
    }
    return result.propagate("Error creating Animator.");
}

void Animator::start()
{
    Timer::start();
}

void Animator::stop()
{
    Timer::stop();
}

double Animator::getValue()
{
    // Not created (no duration): nothing to animate.
    if (!(mDuration > 0.0))
        return mMinimum;
    double t = getElapsedTime();
    if (t >= mDuration)
    {
        if (!mLoop)
            return mMaximum;
        t = std::fmod(t, mDuration);
    }
    // From 10 to 20 over 4 s, looping: at 5 s t wraps to 1 and the value is 12.5. Without looping,
    // 5 s gives 20.
    return mMinimum + mRange / mDuration * t;
}

void Animator::setValue(double x)
{
    // With an empty range every position gives the minimum; there is nothing to seek.
    if (mRange == 0.0 || !(mDuration > 0.0))
        return;
    setElapsedTime(now() - mDuration / mRange * x);
}
} // namespace velora
