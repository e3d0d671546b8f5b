#ifndef TESTS_GPU_SUPPORT_GLTESTENVIRONMENT_H
#define TESTS_GPU_SUPPORT_GLTESTENVIRONMENT_H

// A real device on the test display (Xvfb with Mesa's llvmpipe under scripts/test.sh): an X
// window as the device context's native handle, the default context manager, and the main
// context current on the test's thread.

#include <gtest/gtest.h>

#include "gpu/src/Gpu.h"
#include "gpu/src/app/veloraWindow.h"
#include "gpu/src/context/veloraContextManager.h"

#include <GL/glew.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

// Xlib's macros clash with GoogleTest's names.
#undef None
#undef Bool
#undef Status

#include <string>

class TestWindow : public veloraWindow
{
public:
    void attachGpu(velora::Gpu* gpu) { mGpu = gpu; }
    int invalidatedControls = 0;

    void run() override {}
    void close() override {}
    void toggleFullscreen() override {}
    void showWindow() override {}
    void hideWindow() override {}
    void setWindowTitle(const std::string&) override {}
    void invalidateCtrl(guiControl*) override { ++invalidatedControls; }
    int screenWidth() const override { return 1920; }
    int screenHeight() const override { return 1200; }
    void getMousePos(int& x, int& y) override { x = y = 0; }
    void centerMousePointer() override {}
    void showMousePointer() override {}
    void hideMousePointer() override {}
    void showArrowCursor() override {}
    void showWaitCursor() override {}
};

class GlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "no X display (run under xvfb-run)";
        xwindow = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 64, 64, 0, 0, 0);
        veloraDeviceContext dc;
        dc.set(reinterpret_cast<void*>(xwindow));
        ErrorValue e = gpu.create(&window, dc, nullptr);
        ASSERT_FALSE(e.isError()) << e.getMsg();
        window.attachGpu(&gpu);
        e = gpu.contextManager()->useContext(nullptr);
        ASSERT_FALSE(e.isError()) << e.getMsg();
        velora::Gpu::returnError();
    }

    void TearDown() override
    {
        if (display)
        {
            XDestroyWindow(display, xwindow);
            XCloseDisplay(display);
        }
    }

    static std::string glErrorText() { return velora::Gpu::returnError().getMsg(); }

    Display* display = nullptr;
    Window xwindow = 0;
    TestWindow window;
    velora::Gpu gpu;
};

#endif
