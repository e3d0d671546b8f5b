/*
 * Keeps the state of a window that does not depend on the window system, sets up a pixel-based
 * OpenGL projection and passes input to a tree of controls under one root. Mouse events go to the
 * captured control if there is one, otherwise to the root, while keys go straight to the root.
 * OpenGL setup and resizing need a current context, and a root control set later learns its size
 * only at the next resize.
 */
#include "gpu/src/app/veloraWindow.h"

#include "gpu/src/Gpu.h"
#include "gpu/src/GpuError.h"
#include "gpu/src/gui/basic/guiControl.h"

#include <GL/glew.h>

#include <unistd.h>

#include <cstdio>
#include <vector>

veloraWindow::veloraWindow()
    : mMainControl(nullptr), mMouseCapture(nullptr), mGpu(nullptr), mFullscreen(false), mWidth(640), mHeight(480),
      mMinWidth(200), mMinHeight(200), mMaxWidth(-1), mMaxHeight(-1)
{
}

veloraWindow::~veloraWindow()
{
    // The root control is owned here; the capture pointer is only borrowed and is not deleted.
    delete mMainControl;
}

ErrorValue veloraWindow::create(const std::string&, int, int, int, int, bool, bool)
{
    // The pointer is cleared without a delete, so a root control has to be set after this call,
    // not before it.
    mMainControl = nullptr;
    ErrorValue e = mFontManager.create();
    if (e.isError())
        return e;
    e = mShaderManager.create();
    if (e.isError())
        return e;
    return ErrorValue();
}

ErrorValue veloraWindow::initalizeOpenGL()
{
    glShadeModel(GL_SMOOTH);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glEnable(GL_CULL_FACE);
    // Winding is judged on screen, where the projection from resize puts y = 0 at the top. A quad
    // given as (0,0), (0,h), (w,h), (w,0) is counter-clockwise and drawn; the reverse order is
    // culled.
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    const GLenum disabled[] = {GL_MULTISAMPLE, GL_ALPHA_TEST, GL_BLEND,      GL_DITHER,
                               GL_FOG,         GL_LIGHTING,   GL_LOGIC_OP,   GL_STENCIL_TEST,
                               GL_TEXTURE_1D,  GL_TEXTURE_2D, GL_TEXTURE_3D, GL_COLOR_MATERIAL};
    for (GLenum capability : disabled)
        glDisable(capability);
    const GLubyte* vendor = glGetString(GL_VENDOR);
    const GLubyte* renderer = glGetString(GL_RENDERER);
    const GLubyte* version = glGetString(GL_VERSION);
    // glGetString returns null on failure, for instance with no current context, and null must not
    // reach %s.
    if (vendor)
        printf("Vendor   - %s\n", reinterpret_cast<const char*>(vendor));
    else
        printf("Unknown graphic vendor\n");
    if (renderer)
        printf("Renderer - %s\n", reinterpret_cast<const char*>(renderer));
    else
        printf("Unknown renderer\n");
    if (version)
        printf("Version  - %s\n", reinterpret_cast<const char*>(version));
    else
        printf("Unknown graphic version\n");
    fflush(stdout);
    glFinish();
    resize(mWidth, mHeight);
    return velora::Gpu::returnError().propagate("Error initializing OpenGL.");
}

void veloraWindow::resize(int width, int height)
{
    mWidth = width;
    mHeight = height;
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Swapping bottom and top puts the origin in the upper left corner. At 640x480, (0,0) maps to
    // (-1,1) and (640,480) to (1,-1) in normalized coordinates.
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (mMainControl)
        mMainControl->resize(width, height);
}

void veloraWindow::clearWindow()
{
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

ErrorValue veloraWindow::invalidate()
{
    ErrorValue result;
    clearWindow();
    if (mMainControl)
    {
        result = mMainControl->drawControl();
        if (result.isError())
        {
            printf("veloraWindow::invalidate(): ERROR:\n%s\n", result.getMsg().c_str());
            fflush(stdout);
        }
    }
    return result.propagate("Error invalidating main window");
}

std::string veloraWindow::getApplicationDirectory()
{
    // The result is the working directory of the process. A path that does not fit into 4096 bytes
    // with its terminator makes getcwd fail and gives an empty string.
    std::vector<char> buffer(4096, '\0');
    if (!getcwd(buffer.data(), buffer.size()))
        return std::string();
    return std::string(buffer.data());
}

void veloraWindow::onMouseMove(int x, int y)
{
    if (mMouseCapture)
        mMouseCapture->onMouseMove(x, y);
    else if (mMainControl)
        mMainControl->onMouseMove(x, y);
}

void veloraWindow::onLMouseButtonDown(int x, int y)
{
    if (mMouseCapture)
        mMouseCapture->onLMouseButtonDown(x, y);
    else if (mMainControl)
        mMainControl->onLMouseButtonDown(x, y);
}

void veloraWindow::onLMouseButtonUp(int x, int y)
{
    if (mMouseCapture)
        mMouseCapture->onLMouseButtonUp(x, y);
    else if (mMainControl)
        mMainControl->onLMouseButtonUp(x, y);
}

void veloraWindow::captureMouse(guiControl* control)
{
    // Captures do not nest: a new one replaces the old, and one release clears it.
    mMouseCapture = control;
}

void veloraWindow::releaseMouseCapture()
{
    mMouseCapture = nullptr;
}

void veloraWindow::onKeyboard(unsigned char key, int a, int b, int c)
{
    if (mMainControl)
        mMainControl->onKeyboard(key, a, b, c);
}

void veloraWindow::onKeyDown(unsigned char key, int a, int b, int c)
{
    if (mMainControl)
        mMainControl->onKeyDown(key, a, b, c);
}

void veloraWindow::onKeyUp(unsigned char key, int a, int b, int c)
{
    if (mMainControl)
        mMainControl->onKeyUp(key, a, b, c);
}

void veloraWindow::setMainControl(guiControl* control)
{
    // Passing the current root again must not delete it, since the same pointer is stored below.
    // Null deletes the old root and leaves the window without one.
    if (mMainControl != control)
        delete mMainControl;
    mMainControl = control;
}

void veloraWindow::setMinMaxSize(int minWidth, int minHeight, int maxWidth, int maxHeight)
{
    // The limits are only stored; resize does not clamp to them.
    mMinWidth = minWidth;
    mMinHeight = minHeight;
    mMaxWidth = maxWidth;
    mMaxHeight = maxHeight;
}
