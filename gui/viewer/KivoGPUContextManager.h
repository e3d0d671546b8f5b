#ifndef GUI_VIEWER_KIVOGPUCONTEXTMANAGER_H
#define GUI_VIEWER_KIVOGPUCONTEXTMANAGER_H

#include "gpu/src/context/veloraContextManager.h"
#include "gui/viewer/KivoGPUContext.h"

#include <boost/thread/mutex.hpp>

#include <map>

class KivoGPUMainWindow;
class veloraCtxThread;

// One hidden GL context per engine processor, all sharing with the main context; the null key is
// the interface thread's main context. The mutex also keeps context switches out of the viewer's
// painting.
class KivoGPUContextManager : public veloraContextManager
{
public:
    KivoGPUContextManager(velora::Gpu& gpu, KivoGPUMainWindow& window);
    ~KivoGPUContextManager() override;

    ErrorValue create() override;
    ErrorValue requestContext(veloraCtxThread* key) override;
    ErrorValue useContext(veloraCtxThread* key) override;
    ErrorValue releaseContext(veloraCtxThread* key) override;

    KivoGPUContext& mainContext() { return m_mainContext; }
    boost::mutex& mutex() { return m_mutex; }
    KivoGPUMainWindow& window() { return m_window; }

    // The context of a key, null when none was requested.
    KivoGPUContext* context(veloraCtxThread* key);
    size_t contextCount();

protected:
    // A new hidden context for an engine processor, sharing with the main context.
    virtual KivoGPUContext* newProcessorContext();

private:
    // Lets the library's own context bookkeeping know the main context's native GLX context.
    void adoptNativeMainContext();

    velora::Gpu& m_gpu;
    KivoGPUMainWindow& m_window;
    KivoGPUContext m_mainContext;
    boost::mutex m_mutex;
    std::map<veloraCtxThread*, KivoGPUContext*> m_contexts;
};

#endif
