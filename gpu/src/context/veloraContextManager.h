#ifndef GPU_CONTEXT_VELORACONTEXTMANAGER_H
#define GPU_CONTEXT_VELORACONTEXTMANAGER_H

#include "foundation/ErrorValue.h"
#include "gpu/src/context/veloraRenderingContext.h"
#include "gpu/src/manager/veloraManager.h"

#include <boost/thread/mutex.hpp>

#include <map>

class veloraCtxThread;

// Hands out one rendering context per key (a veloraCtxThread, null for the main thread); every
// context shares its objects with the main context.
class veloraContextManager : public veloraManager
{
public:
    explicit veloraContextManager(velora::Gpu& gpu);
    virtual ~veloraContextManager();

    virtual ErrorValue create();
    virtual ErrorValue requestContext(veloraCtxThread* key);
    virtual ErrorValue useContext(veloraCtxThread* key);
    virtual ErrorValue releaseContext(veloraCtxThread* key);
    virtual void* getContext(veloraCtxThread* key);

    // Makes a context made elsewhere (the viewer's toolkit context) the main context, before create():
    // every context requested afterwards shares its objects with it. The library never destroys it.
    ErrorValue adoptMainContext(const veloraRenderingContext& context);

protected:
    static const char* keyName(veloraCtxThread* key) { return key ? "context thread" : "main thread"; }

    boost::mutex mMutex;
    veloraRenderingContext mMainContext;
    std::map<veloraCtxThread*, veloraRenderingContext> mContexts;
};

#endif
