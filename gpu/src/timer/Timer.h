#ifndef GPU_TIMER_TIMER_H
#define GPU_TIMER_TIMER_H

#include <boost/thread/mutex.hpp>

namespace velora
{
// Wall-clock stopwatch in seconds for drawing code; safe to use from several threads.
class Timer
{
public:
    Timer();
    virtual ~Timer();

    virtual void start();
    virtual void stop();
    virtual double getElapsedTime();
    virtual void setElapsedTime(double startTime);
    // Seconds since the previous call (or since start), 0 when stopped.
    virtual double getIntervall();

    bool isRunning();
    // Seconds from t0 to now, both as seconds since the epoch.
    static double getElapsedTime(double t0);
    static double now();

private:
    boost::mutex mMutex;
    bool mRunning;
    double mStartTime;
    double mIntervalMark;
};
} // namespace velora

#endif
