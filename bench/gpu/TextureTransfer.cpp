// Upload and download of a 2048 x 1556 RGB16 frame through pixel buffers, next to memcpy, under
// glibc's heap settings and under the program's.
// Needs a display: run under xvfb-run with LIBGL_ALWAYS_SOFTWARE=1 where there is no GPU.

#include <benchmark/benchmark.h>

#include "bench/support/HeapSideBySide.h"
#include "gpu/src/Gpu.h"
#include "gpu/src/app/veloraWindow.h"
#include "gpu/src/context/veloraContextManager.h"
#include "gpu/src/texture/Texture.h"

#include <GL/glew.h>
#include <X11/Xlib.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{
const int kWidth = 2048, kHeight = 1556, kPlanes = 3;

// Gives Gpu::create the window object it takes. The overrides do nothing or report zeros, as no
// user interface is driven here.
class BenchWindow : public veloraWindow
{
public:
    void run() override {}
    void close() override {}
    void toggleFullscreen() override {}
    void showWindow() override {}
    void hideWindow() override {}
    void setWindowTitle(const std::string&) override {}
    void invalidateCtrl(guiControl*) override {}
    int screenWidth() const override { return 0; }
    int screenHeight() const override { return 0; }
    void getMousePos(int& x, int& y) override { x = y = 0; }
    void centerMousePointer() override {}
    void showMousePointer() override {}
    void hideMousePointer() override {}
    void showArrowCursor() override {}
    void showWaitCursor() override {}
};

// Holds what the transfer benchmarks share. The window member is declared before gpu, which
// receives its address, so it is destroyed after gpu.
struct Device
{
    BenchWindow window;
    velora::Gpu gpu;
    std::unique_ptr<velora::Texture> texture;
    // Becomes true only when every setup step has succeeded; the benchmarks check it before using
    // gpu or texture.
    bool ready = false;
    std::string error;

    Display* display = nullptr;
    Window xwindow = 0;

    // Failures are recorded in error instead of thrown, so a machine without a display gets
    // skipped benchmarks, not an aborted run.
    Device()
    {
        display = XOpenDisplay(nullptr);
        if (!display)
        {
            error = "no X display";
            return;
        }
        xwindow = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 8, 8, 0, 0, 0);
        veloraDeviceContext dc;
        // The X window id is an integer carried in a pointer type; it is not an address and must
        // not be dereferenced.
        dc.set(reinterpret_cast<void*>(xwindow));
        ErrorValue e = gpu.create(&window, dc, nullptr);
        // A context has to be current before the texture is created, since OpenGL calls act on the
        // current context.
        if (!e.isError())
            e = gpu.contextManager()->useContext(nullptr);
        if (!e.isError())
        {
            texture.reset(new velora::Texture(gpu));
            e = texture->create(kWidth, kHeight, kPlanes, GL_TEXTURE_RECTANGLE_ARB, GL_NEAREST, GL_NEAREST,
                                GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
        }
        ready = !e.isError();
        // Assigned on success too, but read only when ready is false.
        error = e.getMsg();
    }

    // The texture goes while its context still lives; then the window and the display connection.
    ~Device()
    {
        texture.reset();
        if (display)
        {
            XDestroyWindow(display, xwindow);
            XCloseDisplay(display);
        }
    }
};

Device& device()
{
    // Set up on the first call and kept until exit. BM_Memcpy does not call it, so that baseline
    // needs no display.
    static Device d;
    return d;
}

size_t frameBytes()
{
    // 2048 x 1556 x 3 x 2 = 19,120,128 bytes. The cast comes first so that the product is computed
    // in size_t.
    return static_cast<size_t>(kWidth) * kHeight * kPlanes * sizeof(unsigned short);
}

void BM_Memcpy(benchmark::State& state)
{
    // frameBytes() counts bytes while the vectors hold 16-bit elements, hence the division by 2.
    std::vector<unsigned short> source(frameBytes() / 2, 0x1234), target(frameBytes() / 2);
    for (auto _ : state)
    {
        memcpy(target.data(), source.data(), frameBytes());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * frameBytes()));
}

void BM_UploadThroughPixelBuffer(benchmark::State& state)
{
    Device& d = device();
    if (!d.ready)
    {
        state.SkipWithError(d.error.c_str());
        return;
    }
    std::vector<unsigned short> frame(frameBytes() / 2, 0x4321);
    for (auto _ : state)
    {
        void* p = nullptr;
        // Taken anew in each iteration and held until after unmap, so map, copy and unmap form one
        // unit under the Gpu mutex. The cost of locking is part of the measured time.
        boost::mutex::scoped_lock lock(velora::Gpu::mutex());
        d.gpu.memoryManager()->map(*d.texture, p, veloraMemoryManager::WRITE);
        // The mapped pointer is used only between map and unmap, and both calls name the same
        // direction.
        memcpy(p, frame.data(), frameBytes());
        d.gpu.memoryManager()->unmap(*d.texture, veloraMemoryManager::WRITE);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * frameBytes()));
}

void BM_DownloadThroughPixelBuffer(benchmark::State& state)
{
    Device& d = device();
    if (!d.ready)
    {
        state.SkipWithError(d.error.c_str());
        return;
    }
    // Allocated once outside the loop, so only the transfer itself is timed.
    std::vector<unsigned short> frame(frameBytes() / 2);
    for (auto _ : state)
    {
        void* p = nullptr;
        boost::mutex::scoped_lock lock(velora::Gpu::mutex());
        d.gpu.memoryManager()->map(*d.texture, p, veloraMemoryManager::READ);
        // Here the mapped memory is the source; the copy has to finish before unmap ends the use
        // of p.
        memcpy(frame.data(), p, frameBytes());
        d.gpu.memoryManager()->unmap(*d.texture, veloraMemoryManager::READ);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * frameBytes()));
}
} // namespace

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UploadThroughPixelBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DownloadThroughPixelBuffer)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The benchmarks above are registered during static initialisation, so they are already known
    // when main hands over control.
    return benchsupport::runWithBothHeapSettings(argc, argv);
}
