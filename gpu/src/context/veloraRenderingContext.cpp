/*
 * Creates GLX contexts that can be current without a window, each with its own small pbuffer as
 * drawable, and also wraps contexts made elsewhere. Creation settles on an X display and a
 * configuration and traps X errors; activation binds the context to the calling thread and loads
 * the GL functions once per process. Copies share the same raw handles and the destructor frees
 * nothing, so release one copy and drop the others.
 */
#include "gpu/src/context/veloraRenderingContext.h"

#include "gpu/src/GpuError.h"

#include <GL/glew.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <boost/thread/mutex.hpp>

namespace
{
// Xlib must be made thread-safe before the first other Xlib call of the process.
struct XThreadsInit
{
    XThreadsInit() { XInitThreads(); }
} g_xThreadsInit;

// Guards g_display and g_glewReady. It is not recursive, so libraryDisplay and initGlew must not
// call each other.
boost::mutex g_displayMutex;
Display* g_display = nullptr;
bool g_glewReady = false;

// Context creation errors (BadMatch on an incompatible share context) must not end the process.
boost::mutex g_createMutex;
int g_xErrorCode = 0;
// Stands in for Xlib's default handler, which would exit the process. A later error overwrites an
// earlier one; create only tests for nonzero.
int recordXError(Display*, XErrorEvent* event)
{
    g_xErrorCode = event->error_code;
    return 0;
}

Display* libraryDisplay()
{
    boost::mutex::scoped_lock lock(g_displayMutex);
    // A failed open leaves the pointer null, so the next call tries again.
    if (!g_display)
        g_display = XOpenDisplay(nullptr);
    return g_display;
}

GLXFBConfig chooseConfig(Display* display)
{
    const int attributes[] = {GLX_DRAWABLE_TYPE,
                              GLX_PBUFFER_BIT,
                              GLX_RENDER_TYPE,
                              GLX_RGBA_BIT,
                              GLX_DOUBLEBUFFER,
                              True,
                              GLX_RED_SIZE,
                              8,
                              GLX_GREEN_SIZE,
                              8,
                              GLX_BLUE_SIZE,
                              8,
                              GLX_DEPTH_SIZE,
                              24,
                              None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
    if (!configs || count < 1)
    {
        if (configs)
            XFree(configs);
        return nullptr;
    }
    GLXFBConfig chosen = configs[0];
    // XFree releases only the array; the configuration handle taken from it remains valid.
    XFree(configs);
    return chosen;
}

ErrorValue initGlew()
{
    boost::mutex::scoped_lock lock(g_displayMutex);
    if (g_glewReady)
        return ErrorValue();
    // Needs a current context, which is why makeCurrent calls initGlew only after binding one.
    GLenum result = glewInit();
    if (result != GLEW_OK)
        return ErrorValue("GLEW initialization failed: %s", reinterpret_cast<const char*>(glewGetErrorString(result)));
    // glewInit may leave a harmless GL error behind on some drivers.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    g_glewReady = true;
    return ErrorValue();
}
} // namespace

veloraRenderingContext::veloraRenderingContext() : mContext(nullptr), mDrawable(0), mDisplay(nullptr), mOwned(false) {}

veloraRenderingContext::~veloraRenderingContext() {}

void veloraRenderingContext::set(void* context)
{
    mContext = context;
    mOwned = false;
    // Without a drawable makeCurrent refuses the context; adopt supplies one.
    mDrawable = 0;
}

void veloraRenderingContext::adopt(void* context, void* display, unsigned long drawable)
{
    mContext = context;
    mDisplay = display;
    mDrawable = drawable;
    // Not owned, so release detaches the context but leaves it and its drawable to their owner.
    mOwned = false;
    mDc.setDisplay(display);
}

ErrorValue veloraRenderingContext::create(veloraDeviceContext& dc, veloraRenderingContext& shareWith)
{
    try
    {
        mDc = dc;
        // The display comes from the device context if set, then from the share context, then from
        // the library's own connection.
        Display* display = static_cast<Display*>(dc.getDisplay());
        // A share list must live on the same display connection as the new context.
        if (!display && shareWith.get())
            display = static_cast<Display*>(shareWith.display());
        if (!display)
            display = libraryDisplay();
        if (!display)
            throw ErrorValue("Could not open X display.");
        GLXFBConfig config = static_cast<GLXFBConfig>(dc.getBufferConfig());
        if (!config)
            config = chooseConfig(display);
        if (!config)
            throw ErrorValue("No GLX frame buffer configuration with pbuffers found.");

        GLXContext share = static_cast<GLXContext>(shareWith.get());
        GLXContext context = nullptr;
        GLXPbuffer pbuffer = 0;
        int xError = 0;
        {
            boost::mutex::scoped_lock lock(g_createMutex);
            g_xErrorCode = 0;
            // The X error handler is global to the process, so g_createMutex covers the whole
            // swap, including reading the code and restoring the previous handler.
            int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(recordXError);
            context = glXCreateNewContext(display, config, GLX_RGBA_TYPE, share, True);
            // X errors arrive asynchronously. The round trip delivers them while recordXError is
            // still installed; otherwise they could reach the previous handler.
            XSync(display, False);
            if (context && g_xErrorCode == 0)
            {
                // One pixel is enough to make the context current; larger output needs a
                // framebuffer object.
                const int pbufferAttributes[] = {GLX_PBUFFER_WIDTH, 1, GLX_PBUFFER_HEIGHT, 1, None};
                pbuffer = glXCreatePbuffer(display, config, pbufferAttributes);
                XSync(display, False);
            }
            xError = g_xErrorCode;
            XSetErrorHandler(previous);
        }
        // A context handle can come back even though the server reported an error, so the recorded
        // code decides. Both handles are dropped, and the null test below then reports the
        // failure.
        if (context && xError != 0)
        {
            if (pbuffer)
                glXDestroyPbuffer(display, pbuffer);
            glXDestroyContext(display, context);
            context = nullptr;
        }
        mContext = context;
        if (!context)
            throw ErrorValue("Could not create NSOpenGLContext context.");
        if (!pbuffer)
        {
            glXDestroyContext(display, context);
            mContext = nullptr;
            throw ErrorValue("Could not create pbuffer for the rendering context.");
        }
        mDrawable = pbuffer;
        mDisplay = display;
        mOwned = true;
        mDc.setDisplay(display);
        mDc.setBufferConfig(config);
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Error creating rendering context.");
    }
    return ErrorValue();
}

ErrorValue veloraRenderingContext::makeCurrent()
{
    try
    {
        Display* display = static_cast<Display*>(mDisplay);
        if (!mContext || !display || !mDrawable)
            throw ErrorValue("Context has no drawable.");
        if (!glXMakeContextCurrent(display, mDrawable, mDrawable, static_cast<GLXContext>(mContext)))
            throw ErrorValue("glXMakeContextCurrent failed.");
        velora::throwIfError(initGlew());
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Error activating rendering context.");
    }
    return ErrorValue();
}

ErrorValue veloraRenderingContext::release()
{
    try
    {
        Display* display = static_cast<Display*>(mDisplay);
        // Detaching comes first because GLX delays the destruction of a context that is still
        // current in some thread.
        if (display)
            glXMakeContextCurrent(display, None, None, nullptr);
        if (mOwned && display)
        {
            if (mContext)
                glXDestroyContext(display, static_cast<GLXContext>(mContext));
            if (mDrawable)
                glXDestroyPbuffer(display, mDrawable);
        }
        // With the handles cleared, a second release destroys nothing; mDisplay stays, so it would
        // still detach the calling thread's context.
        mContext = nullptr;
        mDrawable = 0;
        mOwned = false;
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Error releasing rendering context.");
    }
    return ErrorValue();
}
