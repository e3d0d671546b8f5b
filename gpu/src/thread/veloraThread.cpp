/*
 * Runs repeatedTask() until terminate() sets a flag, which a mutex guards because the request may
 * come from another thread.
 */
#include "gpu/src/thread/veloraThread.h"

veloraThread::veloraThread() : mStop(false) {}

veloraThread::~veloraThread() {}

void veloraThread::initialize() {}

void veloraThread::run()
{
    // A task under way finishes before the flag is looked at again.
    while (!shouldTerminate())
        repeatedTask();
}

void veloraThread::terminate()
{
    boost::mutex::scoped_lock lock(mMutex);
    mStop = true;
}

bool veloraThread::shouldTerminate()
{
    boost::mutex::scoped_lock lock(mMutex);
    return mStop;
}

void veloraThread::execute(veloraThread* thread)
{
    thread->run();
}
