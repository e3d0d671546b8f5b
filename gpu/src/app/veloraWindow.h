/*
 * Declares the common base of windows: pure virtual functions cover the work that depends on the
 * window system, while drawing, input and size handling have default bodies. The base class leaves
 * mGpu, mFullscreen and mDc at their initial values, so a derived class has to fill them in
 * through its protected access.
 */
#ifndef GPU_APP_VELORAWINDOW_H
#define GPU_APP_VELORAWINDOW_H

#include "foundation/ErrorValue.h"
#include "gpu/src/context/veloraDeviceContext.h"
#include "gpu/src/manager/veloraFontManager.h"
#include "gpu/src/manager/veloraShaderManager.h"

#include <string>

namespace velora
{
class Gpu;
}
class guiControl;

// Abstract OpenGL window: device context, device, top-left projection and input routing into a
// tree of GUI controls. The windowing itself is the derived class's.
class veloraWindow
{
public:
    veloraWindow();
    virtual ~veloraWindow();

    virtual ErrorValue create(const std::string& title, int x, int y, int width, int height, bool flag1, bool flag2);
    virtual void run() = 0;
    virtual void close() = 0;
    virtual void toggleFullscreen() = 0;
    virtual void showWindow() = 0;
    virtual void hideWindow() = 0;
    virtual void setWindowTitle(const std::string& title) = 0;
    virtual ErrorValue invalidate();
    virtual void invalidateCtrl(guiControl* control) = 0;
    virtual std::string getApplicationDirectory();
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    virtual void onMouseMove(int x, int y);
    virtual void onLMouseButtonDown(int x, int y);
    virtual void onLMouseButtonUp(int x, int y);
    virtual void getMousePos(int& x, int& y) = 0;
    virtual void centerMousePointer() = 0;
    virtual void showMousePointer() = 0;
    virtual void hideMousePointer() = 0;
    virtual void captureMouse(guiControl* control);
    virtual void releaseMouseCapture();
    virtual void showArrowCursor() = 0;
    virtual void showWaitCursor() = 0;
    virtual void onKeyboard(unsigned char key, int a, int b, int c);
    virtual void onKeyDown(unsigned char key, int a, int b, int c);
    virtual void onKeyUp(unsigned char key, int a, int b, int c);

    ErrorValue initalizeOpenGL();
    void resize(int width, int height);
    void clearWindow();

    // Takes ownership: the control must come from new, and it is deleted when replaced or when the
    // window goes.
    void setMainControl(guiControl* control);
    guiControl* mainCtrl() const { return mMainControl; }
    guiControl* mouseCaptureCtrl() const { return mMouseCapture; }
    velora::Gpu* gpu() const { return mGpu; }
    bool fullscreen() const { return mFullscreen; }
    int width() const { return mWidth; }
    int height() const { return mHeight; }
    void setMinMaxSize(int minWidth, int minHeight, int maxWidth, int maxHeight);
    // Returns a copy, so setters called on the result do not change the window's own device
    // context.
    veloraDeviceContext dc() const { return mDc; }
    // Points to a member, as shaderFactory does, so the result is valid only while the window
    // lives.
    veloraFontManager* fontFactory() { return &mFontManager; }
    veloraShaderManager* shaderFactory() { return &mShaderManager; }

protected:
    guiControl* mMainControl;
    // While set, it takes mouse events ahead of the root. Release the capture before deleting that
    // control.
    guiControl* mMouseCapture;
    // Not deleted by the destructor, and null until a derived class sets it.
    velora::Gpu* mGpu;
    bool mFullscreen;
    int mWidth;
    int mHeight;
    int mMinWidth;
    int mMinHeight;
    int mMaxWidth;
    int mMaxHeight;
    veloraDeviceContext mDc;
    veloraFontManager mFontManager;
    veloraShaderManager mShaderManager;
};

#endif
