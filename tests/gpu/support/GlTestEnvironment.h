#ifndef TESTS_GPU_SUPPORT_GLTESTENVIRONMENT_H
#define TESTS_GPU_SUPPORT_GLTESTENVIRONMENT_H

// A real device on the test display (Xvfb with Mesa's llvmpipe under scripts/test.sh): an X
// window as the device context's native handle, the default context manager, and the main
// context current on the test's thread.

#include <gtest/gtest.h>

#include "gpu/src/Gpu.h"
#include "gpu/src/app/veloraWindow.h"
#include "gpu/src/context/veloraContextManager.h"
#include "gpu/src/texture/Texture.h"

#include <GL/glew.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

// Xlib's macros clash with GoogleTest's names.
#undef None
#undef Bool
#undef Status

#include <cstring>
#include <string>
#include <vector>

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

class GpuGlTest : public ::testing::Test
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

// Viewport and projection of w x h pixels with the origin at the lower left, model-view reset.
inline void pixelProjection(int w, int h)
{
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, w, 0, h, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// Packed 16-bit test samples that differ from row to row and plane to plane.
inline std::vector<unsigned short> testSamples(int width, int height, int planes, unsigned int seed)
{
    std::vector<unsigned short> data(static_cast<size_t>(width) * height * planes);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<unsigned short>((i * 2654435761u + seed) >> 7);
    return data;
}

inline std::vector<float> testFloats(int width, int height, int planes, float offset)
{
    std::vector<float> data(static_cast<size_t>(width) * height * planes);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = offset + static_cast<float>(i) * 0.37f - 3.0f;
    return data;
}

// Reads a texture back through a read mapping into a vector of T.
template <typename T>
std::vector<T> mapRead(velora::Gpu& gpu, velora::Texture& texture, ErrorValue* error = nullptr)
{
    std::vector<T> out(texture.sizeInBytes() / sizeof(T));
    void* p = nullptr;
    ErrorValue e = gpu.memoryManager()->map(texture, p, veloraMemoryManager::READ);
    if (!e.isError())
    {
        memcpy(out.data(), p, texture.sizeInBytes());
        e = gpu.memoryManager()->unmap(texture, veloraMemoryManager::READ);
    }
    if (error)
        *error = e;
    else
        EXPECT_FALSE(e.isError()) << e.getMsg();
    return out;
}

// Uploads through a write mapping.
template <typename T>
ErrorValue mapWrite(velora::Gpu& gpu, velora::Texture& texture, const std::vector<T>& data)
{
    void* p = nullptr;
    ErrorValue e = gpu.memoryManager()->map(texture, p, veloraMemoryManager::WRITE);
    if (e.isError())
        return e;
    memcpy(p, data.data(), texture.sizeInBytes());
    return gpu.memoryManager()->unmap(texture, veloraMemoryManager::WRITE);
}

#endif
