#ifndef TESTS_PARALLELNODES_THREADSTARTFAILURE_H
#define TESTS_PARALLELNODES_THREADSTARTFAILURE_H

#include <pthread.h>

// While it lives, new threads ask for a stack larger than the machine can give, so that
// pthread_create fails with EAGAIN as it does when a process runs out of resources.
class ThreadStartFailure
{
public:
    ThreadStartFailure()
    {
        pthread_getattr_default_np(&m_saved);
        pthread_attr_t huge;
        pthread_getattr_default_np(&huge);
        pthread_attr_setstacksize(&huge, static_cast<size_t>(1) << 44);
        pthread_setattr_default_np(&huge);
        pthread_attr_destroy(&huge);
    }
    ~ThreadStartFailure()
    {
        pthread_setattr_default_np(&m_saved);
        pthread_attr_destroy(&m_saved);
    }
    ThreadStartFailure(const ThreadStartFailure&) = delete;
    ThreadStartFailure& operator=(const ThreadStartFailure&) = delete;

private:
    pthread_attr_t m_saved;
};

#endif
