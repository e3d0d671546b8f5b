#include "gpu/src/Gpu.h"

#include "gpu/src/GpuError.h"
#include "gpu/src/context/veloraContextManager.h"

#include <GL/glew.h>

namespace velora
{
boost::mutex Gpu::mMtxGPU;

Gpu::Gpu()
    : mMainWindow(nullptr), mContextManager(nullptr), mOwnContextManager(nullptr), mTextureManager(*this),
      mMemoryManager(*this), mGuiManager(*this)
{
    mDc.set(nullptr);
}

Gpu::~Gpu()
{
    // A manager passed in by the owner stays alive; one made here is freed with the device.
    mContextManager = nullptr;
    delete mOwnContextManager;
}

ErrorValue Gpu::create(veloraWindow* window, veloraDeviceContext& dc, veloraContextManager* contextManager)
{
    try
    {
        mMainWindow = window;
        if (!window)
            throw ErrorValue("Main window is invalid.");
        mDc = dc;
        if (!mDc.get())
            throw ErrorValue("Device context is invalid or uninitialized.");
        if (contextManager)
        {
            mContextManager = contextManager;
        }
        else
        {
            if (!mOwnContextManager)
                mOwnContextManager = new veloraContextManager(*this);
            mContextManager = mOwnContextManager;
        }
        throwIfError(mContextManager->create());
        throwIfError(mTextureManager.create());
        throwIfError(mMemoryManager.create());
        throwIfError(mGuiManager.create());
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Error creating GPU.");
    }
    return ErrorValue();
}

ErrorValue Gpu::returnError(unsigned int*)
{
    ErrorValue result;
    // Without a current context glGetError reports nothing useful and may not return 0.
    for (int guard = 0; guard < 64; ++guard)
    {
        GLenum code = glGetError();
        if (code == GL_NO_ERROR)
            break;
        switch (code)
        {
        case GL_INVALID_ENUM: result.setError("GL_ERROR: Invalid enum"); break;
        case GL_INVALID_VALUE: result.setError("GL_ERROR: Invalid value"); break;
        case GL_INVALID_OPERATION: result.setError("GL_ERROR: Invalid operation"); break;
        case GL_STACK_OVERFLOW: result.setError("GL_ERROR: Stack overflow"); break;
        case GL_STACK_UNDERFLOW: result.setError("GL_ERROR: Stack underflow"); break;
        case GL_OUT_OF_MEMORY: result.setError("GL_ERROR: Out of memory"); break;
        case GL_INVALID_FRAMEBUFFER_OPERATION: result.setError("GL_ERROR: Invalid framebuffer operation"); break;
        case GL_TABLE_TOO_LARGE: result.setError("GL_ERROR: Table too large"); break;
        default: result.setError("GL_ERROR: Unknown error %d", static_cast<int>(code)); break;
        }
    }
    return result;
}

void Gpu::throwError()
{
    ErrorValue e = returnError(nullptr);
    if (e.isError())
        throw e;
}
} // namespace velora
