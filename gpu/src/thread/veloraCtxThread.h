#ifndef GPU_THREAD_VELORACTXTHREAD_H
#define GPU_THREAD_VELORACTXTHREAD_H

#include "gpu/src/thread/veloraThread.h"

namespace velora
{
class Gpu;
}

// A thread object whose address keys its own rendering context in the device's context manager.
class veloraCtxThread : public veloraThread
{
public:
    explicit veloraCtxThread(velora::Gpu& gpu) : mGpu(&gpu) {}
    virtual ~veloraCtxThread() {}

    virtual void initialize();
    virtual void run();

protected:
    velora::Gpu* mGpu;
};

#endif
