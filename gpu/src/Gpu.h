#ifndef GPU_GPU_H
#define GPU_GPU_H

#include "foundation/ErrorValue.h"
#include "gpu/src/context/veloraDeviceContext.h"
#include "gpu/src/manager/veloraGUIManager.h"
#include "gpu/src/manager/veloraMemoryManager.h"
#include "gpu/src/manager/veloraTextureManager.h"

#include <boost/thread/mutex.hpp>

#include <string>

class veloraWindow;
class veloraContextManager;

namespace velora
{
// The device: main window, its device context, the context manager and the per-device managers.
class Gpu
{
public:
    Gpu();
    virtual ~Gpu();

    virtual ErrorValue create(veloraWindow* window, veloraDeviceContext& dc, veloraContextManager* contextManager);

    void setMainWindow(veloraWindow* window) { mMainWindow = window; }
    veloraWindow* window() const { return mMainWindow; }

    veloraDeviceContext* dc() { return &mDc; }
    veloraContextManager* contextManager() { return mContextManager; }
    veloraTextureManager* textureManager() { return &mTextureManager; }
    veloraMemoryManager* memoryManager() { return &mMemoryManager; }
    veloraGUIManager* guiManager() { return &mGuiManager; }

    // Serialises mappings of shared textures between threads.
    static boost::mutex& mutex() { return mMtxGPU; }

    // Reads and clears every pending OpenGL error of the current context; the text names the last.
    static ErrorValue returnError(unsigned int* code = nullptr);
    static void throwError();
    // The text returnError gives for one OpenGL error code.
    static std::string errorText(unsigned int code);

private:
    Gpu(const Gpu&) = delete;
    Gpu& operator=(const Gpu&) = delete;

    veloraWindow* mMainWindow;
    veloraDeviceContext mDc;
    veloraContextManager* mContextManager;
    veloraContextManager* mOwnContextManager;
    veloraTextureManager mTextureManager;
    veloraMemoryManager mMemoryManager;
    veloraGUIManager mGuiManager;

    static boost::mutex mMtxGPU;
};
} // namespace velora

#endif
