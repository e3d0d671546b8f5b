#ifndef GPU_THREAD_VELORATHREAD_H
#define GPU_THREAD_VELORATHREAD_H

#include <boost/thread/mutex.hpp>

// A thread body that repeats its task until asked to stop.
class veloraThread
{
public:
    veloraThread();
    virtual ~veloraThread();

    virtual void initialize();
    virtual void run();
    virtual void repeatedTask() = 0;
    virtual void terminate();

    bool shouldTerminate();

    static void execute(veloraThread* thread);

private:
    boost::mutex mMutex;
    bool mStop;
};

#endif
