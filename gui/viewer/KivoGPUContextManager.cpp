// GLEW must come before any GL header (Qt's included).
#include <GL/glew.h>

#include "gui/viewer/KivoGPUContextManager.h"

#include <QDebug>
#include <QGLContext>

// After Qt: Xlib defines names that Qt uses.
#include <GL/glx.h>
#undef None
#undef Bool
#undef Status

namespace
{
const char* keyName(veloraCtxThread* key)
{
    return key ? "context thread" : "main thread";
}
} // namespace

// The main context has no parent and shares with none; it is the root that the processor contexts
// share with.
KivoGPUContextManager::KivoGPUContextManager(velora::Gpu& gpu, KivoGPUMainWindow& window)
    : veloraContextManager(gpu), m_gpu(gpu), m_window(window), m_mainContext(gpu, nullptr, nullptr)
{
}

KivoGPUContextManager::~KivoGPUContextManager()
{
    // The map owns the processor contexts, but m_mainContext is a member and must not be deleted
    // here. It is destroyed after this body, so it outlives the contexts sharing with it.
    for (auto& entry : m_contexts)
        if (entry.second && entry.second != &m_mainContext)
            delete entry.second;
    m_contexts.clear();
}

// The order matters: requestContext refuses to work until the main context is valid, and its null
// key only registers that context in the map. The mutex is not held here because requestContext
// locks it and it is not recursive.
ErrorValue KivoGPUContextManager::create()
{
    ErrorValue e = m_mainContext.create();
    if (e.isError())
        e.propagate("Error creating main context.");
    else
    {
        e = requestContext(nullptr);
        if (e.isError())
            e.propagate("Error requesting main context.");
        else
            adoptNativeMainContext();
    }
    return e.propagate("Error creating gpu context manager.");
}

ErrorValue KivoGPUContextManager::requestContext(veloraCtxThread* key)
{
    boost::mutex::scoped_lock lock(m_mutex);
    ErrorValue e;
    // A repeated request for a key succeeds and keeps the existing context.
    if (!m_mainContext.isValid())
        e = ErrorValue("Main rendering context is invalid.");
    else if (m_contexts.count(key))
        return ErrorValue();
    else
    {
        KivoGPUContext* context = &m_mainContext;
        if (key)
        {
            // Runs with the mutex held, so an override must not call the locking methods of this
            // class.
            context = newProcessorContext();
        }
        if (!context->context() || !context->context()->isValid())
        {
            // A context that cannot be used is not kept, and not leaked either.
            if (context != &m_mainContext)
                delete context;
            e = ErrorValue("GPU context creation failed for the %s.", keyName(key));
        }
        else
        {
            // From here the map owns a processor context, until releaseContext or the destructor
            // deletes it.
            m_contexts[key] = context;
            const QGLFormat format = context->format();
            qDebug() << "[ CONTEXT" << static_cast<void*>(context) << "thread" << static_cast<void*>(key) << "]";
            qDebug() << "  doubleBuffer =" << format.doubleBuffer();
            qDebug() << "  depth =" << format.depth();
            qDebug() << "  rgba =" << format.rgba();
            qDebug() << "  alpha =" << format.alpha();
            qDebug() << "  accum =" << format.accum();
            qDebug() << "  stencil =" << format.stencil();
            qDebug() << "  stereo =" << format.stereo();
            qDebug() << "  directRendering =" << format.directRendering();
            qDebug() << "  has overlay =" << format.hasOverlay();
        }
    }
    return e.propagate("Error during gpu context request.");
}

KivoGPUContext* KivoGPUContextManager::newProcessorContext()
{
    KivoGPUContext* context = new KivoGPUContext(m_gpu, &m_mainContext, nullptr);
    context->makeHiddenNative();
    return context;
}

void KivoGPUContextManager::adoptNativeMainContext()
{
    // Nothing to do when the base class already knows a context for the null key.
    if (veloraContextManager::getContext(nullptr))
        return;
    // The glXGetCurrent calls below report what is current in the calling thread, so the main
    // context has to be made current first. It stays current afterwards.
    m_mainContext.makeCurrent();
    veloraRenderingContext native;
    native.adopt(glXGetCurrentContext(), glXGetCurrentDisplay(), glXGetCurrentDrawable());
    if (native.get())
        adoptMainContext(native);
}

// Makes the context current in the calling thread, whichever key is given. The lock is held during
// the switch, so a caller that already holds mutex() would deadlock.
ErrorValue KivoGPUContextManager::useContext(veloraCtxThread* key)
{
    boost::mutex::scoped_lock lock(m_mutex);
    ErrorValue e;
    if (!m_mainContext.isValid())
        e = ErrorValue("Main rendering context is invalid.");
    else
    {
        auto it = m_contexts.find(key);
        if (it == m_contexts.end())
            e = ErrorValue("No context available for the %s. Called KivoContextManager::requestContext before?",
                           keyName(key));
        else
        {
            it->second->makeCurrent();
            qDebug() << "[ USING CONTEXT" << static_cast<void*>(it->second) << "thread" << static_cast<void*>(key)
                     << "]";
        }
    }
    return e.propagate("Error using context.");
}

ErrorValue KivoGPUContextManager::releaseContext(veloraCtxThread* key)
{
    boost::mutex::scoped_lock lock(m_mutex);
    auto it = m_contexts.find(key);
    if (it == m_contexts.end())
        return ErrorValue("No context available for the %s. Called veloraContextManager::requestContext before?",
                          keyName(key));
    ErrorValue e;
    try
    {
        // Releasing the null key only removes the entry; the main context lives on and can be
        // registered again with requestContext.
        if (it->second && it->second != &m_mainContext)
            delete it->second;
        m_contexts.erase(it);
    }
    catch (ErrorValue& err)
    {
        e = err;
    }
    return e.propagate("Error during context release.");
}

// The lock covers the lookup only. The manager keeps ownership, and the pointer is dangling once
// releaseContext has run for a processor's key.
KivoGPUContext* KivoGPUContextManager::context(veloraCtxThread* key)
{
    boost::mutex::scoped_lock lock(m_mutex);
    auto it = m_contexts.find(key);
    return it == m_contexts.end() ? nullptr : it->second;
}

// Includes the main context while it is registered under the null key.
size_t KivoGPUContextManager::contextCount()
{
    boost::mutex::scoped_lock lock(m_mutex);
    return m_contexts.size();
}
