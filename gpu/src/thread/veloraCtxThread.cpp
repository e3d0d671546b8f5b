/*
 * Brackets the thread's loop with use and release of the rendering context that the manager keeps
 * for this object.
 */
#include "gpu/src/thread/veloraCtxThread.h"

#include "gpu/src/Gpu.h"
#include "gpu/src/context/veloraContextManager.h"

void veloraCtxThread::initialize()
{
    if (mGpu && mGpu->contextManager())
        mGpu->contextManager()->requestContext(this);
}

void veloraCtxThread::run()
{
    veloraContextManager* manager = mGpu ? mGpu->contextManager() : nullptr;
    if (manager)
        manager->useContext(this);
    // Returns only after terminate(), so the context stays in use until then.
    veloraThread::run();
    if (manager)
        manager->releaseContext(this);
}
