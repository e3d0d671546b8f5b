/*
 * Measures seconds from a start mark on the wall clock and keeps a second mark for the time
 * between calls, with one mutex guarding both marks and the running flag.
 */
#include "gpu/src/timer/Timer.h"

#include <sys/time.h>

namespace velora
{
Timer::Timer() : mRunning(false), mStartTime(0.0), mIntervalMark(0.0)
{
    // During construction this reaches Timer's own stop(), not an override.
    stop();
}

Timer::~Timer()
{
    boost::mutex::scoped_lock lock(mMutex);
    mRunning = false;
}

double Timer::now()
{
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    return static_cast<double>(tv.tv_sec) + static_cast<double>(tv.tv_usec) / 1000000.0;
}

double Timer::getElapsedTime(double t0)
{
    return now() - t0;
}

void Timer::start()
{
    boost::mutex::scoped_lock lock(mMutex);
    mRunning = true;
    mStartTime = mIntervalMark = now();
}

void Timer::stop()
{
    boost::mutex::scoped_lock lock(mMutex);
    mRunning = false;
    mStartTime = mIntervalMark = 0.0;
}

bool Timer::isRunning()
{
    boost::mutex::scoped_lock lock(mMutex);
    return mRunning;
}

double Timer::getElapsedTime()
{
    boost::mutex::scoped_lock lock(mMutex);
    return mRunning ? now() - mStartTime : 0.0;
}

void Timer::setElapsedTime(double startTime)
{
    boost::mutex::scoped_lock lock(mMutex);
    // Takes a start time in epoch seconds, not a duration: with now() - 3 a running timer reports
    // about 3 s elapsed.
    mStartTime = mIntervalMark = startTime;
}

double Timer::getIntervall()
{
    boost::mutex::scoped_lock lock(mMutex);
    if (!mRunning)
        return 0.0;
    double t = now();
    double d = t - mIntervalMark;
    mIntervalMark = t;
    return d;
}
} // namespace velora
