/*
 * Keeps a map from thread key to rendering context and guards it with one mutex. The main context
 * comes from create or, before that, from adoption, and later requests share with it. A thread
 * requests a context for its key, makes it current through useContext and finally gives it up
 * through releaseContext.
 */
#include "gpu/src/context/veloraContextManager.h"

#include "gpu/src/Gpu.h"
#include "gpu/src/GpuError.h"

veloraContextManager::veloraContextManager(velora::Gpu& gpu) : veloraManager(gpu) {}

veloraContextManager::~veloraContextManager() {}

ErrorValue veloraContextManager::create()
{
    try
    {
        // requestContext locks mMutex itself and the mutex is not recursive, so the lock is taken
        // only after it returns. After adoptMainContext the null key already exists, so the
        // request succeeds at once and the adopted context is kept.
        velora::throwIfError(requestContext(nullptr));
        boost::mutex::scoped_lock lock(mMutex);
        mMainContext = mContexts[nullptr];
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Error creating context manager.");
    }
    return ErrorValue();
}

ErrorValue veloraContextManager::requestContext(veloraCtxThread* key)
{
    boost::mutex::scoped_lock lock(mMutex);
    try
    {
        if (mContexts.count(key))
            return ErrorValue();
        veloraRenderingContext context;
        veloraRenderingContext none;
        ErrorValue e;
        // A worker context needs the main one to share with. The main one is created with the
        // empty context instead, which means no sharing.
        if (key && !mMainContext.get())
            e = ErrorValue("Main rendering context is invalid.");
        else
            e = context.create(*gpu().dc(), key ? mMainContext : none);
        if (e.isError())
            return e.propagate("Context creation failed for the %s.", keyName(key));
        mContexts[key] = context;
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Error during context request.");
    }
    return ErrorValue();
}

ErrorValue veloraContextManager::useContext(veloraCtxThread* key)
{
    boost::mutex::scoped_lock lock(mMutex);
    try
    {
        if (!gpu().dc()->get())
            throw ErrorValue("Device context is invalid.");
        // Once the main context is released, contexts of other keys can no longer be activated
        // here, though releaseContext still accepts them.
        if (!mMainContext.get())
            throw ErrorValue("Main rendering context is invalid.");
        std::map<veloraCtxThread*, veloraRenderingContext>::iterator it = mContexts.find(key);
        if (it == mContexts.end())
            throw ErrorValue("No context available for the %s. Called veloraContextManager::requestContext before?",
                             keyName(key));
        ErrorValue e = it->second.makeCurrent();
        if (e.isError())
            throw e.propagate("Could not activate context for the %s", keyName(key));
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Error using context.");
    }
    return ErrorValue();
}

ErrorValue veloraContextManager::releaseContext(veloraCtxThread* key)
{
    boost::mutex::scoped_lock lock(mMutex);
    try
    {
        std::map<veloraCtxThread*, veloraRenderingContext>::iterator it = mContexts.find(key);
        if (it == mContexts.end())
            throw ErrorValue("No context available for the %s. Called veloraContextManager::requestContext before?",
                             keyName(key));
        // This detaches whatever context the calling thread has current, so a thread should
        // release its own key itself.
        ErrorValue e = it->second.release();
        mContexts.erase(it);
        // Contexts must never be made to share with a released main context.
        if (!key)
            mMainContext = veloraRenderingContext();
        // The error is raised only after the entry is gone, so a failed release does not leave a
        // dead context in the map.
        velora::throwIfError(e);
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Error releasing context.");
    }
    return ErrorValue();
}

ErrorValue veloraContextManager::adoptMainContext(const veloraRenderingContext& context)
{
    boost::mutex::scoped_lock lock(mMutex);
    try
    {
        if (!context.get())
            throw ErrorValue("Main rendering context is invalid.");
        if (mContexts.count(nullptr))
            throw ErrorValue("The main thread already has a context.");
        mContexts[nullptr] = context;
        mMainContext = context;
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Error adopting context.");
    }
    return ErrorValue();
}

void* veloraContextManager::getContext(veloraCtxThread* key)
{
    boost::mutex::scoped_lock lock(mMutex);
    std::map<veloraCtxThread*, veloraRenderingContext>::const_iterator it = mContexts.find(key);
    // A missing key gives null without adding an entry, which operator[] would do.
    return it == mContexts.end() ? nullptr : it->second.get();
}
