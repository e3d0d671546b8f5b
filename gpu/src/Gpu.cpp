/*
 * Sets up a device in a fixed order and turns OpenGL's error flags into ErrorValue results. create
 * stores the window and device context, settles which context manager to use, then creates that
 * manager and the texture, memory and GUI managers in turn. Failures inside it travel as thrown
 * ErrorValues and leave as one returned value. The error functions are static and work on
 * whichever context is current, so they need no Gpu object.
 */
#include "gpu/src/Gpu.h"

#include "gpu/src/GpuError.h"
#include "gpu/src/context/veloraContextManager.h"

#include <GL/glew.h>

namespace velora
{
// One mutex for all Gpu objects. boost::mutex is not recursive, so a thread that already holds it
// must not lock it again.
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
    // Null if create never had to make a manager, and deleting null does nothing.
    delete mOwnContextManager;
}

// The first failure ends the sequence, so the managers after it are not created. Nothing is rolled
// back: the window, device context and manager pointer set so far stay set.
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
            // A repeated create reuses the manager made earlier instead of leaking it.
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
        // OpenGL may hold several error flags, and each call returns and clears just one, hence
        // the loop.
        GLenum code = glGetError();
        if (code == GL_NO_ERROR)
            break;
        result.setError("%s", errorText(code).c_str());
    }
    return result;
}

std::string Gpu::errorText(unsigned int code)
{
    switch (code)
    {
        case GL_INVALID_ENUM:
            return "GL_ERROR: Invalid enum";
        case GL_INVALID_VALUE:
            return "GL_ERROR: Invalid value";
        case GL_INVALID_OPERATION:
            return "GL_ERROR: Invalid operation";
        case GL_STACK_OVERFLOW:
            return "GL_ERROR: Stack overflow";
        case GL_STACK_UNDERFLOW:
            return "GL_ERROR: Stack underflow";
        case GL_OUT_OF_MEMORY:
            return "GL_ERROR: Out of memory";
        case GL_INVALID_FRAMEBUFFER_OPERATION:
            return "GL_ERROR: Invalid framebuffer operation";
        case GL_TABLE_TOO_LARGE:
            return "GL_ERROR: Table too large";
        default:
            // The number is printed in decimal: 0x0507 ends the text with 1287.
            return "GL_ERROR: Unknown error " + std::to_string(static_cast<int>(code));
    }
}

// Also reports errors left by earlier OpenGL calls that nobody has read yet, not just those of the
// latest call.
void Gpu::throwError()
{
    ErrorValue e = returnError(nullptr);
    if (e.isError())
        throw e;
}
} // namespace velora
