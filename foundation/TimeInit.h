#ifndef FOUNDATION_TIMEINIT_H
#define FOUNDATION_TIMEINIT_H

#include <ctime>

// Wall-clock time taken at construction, in the layout of the old ftime record.
struct TimeInit_t
{
    TimeInit_t()
    {
        struct timespec ts;
        clock_gettime(CLOCK_REALTIME, &ts);
        time = ts.tv_sec;
        millitm = static_cast<unsigned short>(ts.tv_nsec / 1000000);
        timezone = 0;
        dstflag = 0;
    }

    time_t time;
    unsigned short millitm;
    short timezone;
    short dstflag;
};

// Every unit that includes this holds its own copy, filled at static initialisation.
static TimeInit_t sTimeInit;

#endif
