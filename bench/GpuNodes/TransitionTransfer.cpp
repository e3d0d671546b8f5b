// The transition nodes' transfers of a 2048 x 1556 frame: three planes interleaved into an RGBA
// texture and back, and one plane as a block. Needs a display: run under xvfb-run with
// LIBGL_ALWAYS_SOFTWARE=1 where there is no GPU.

#include <benchmark/benchmark.h>

#include "GpuNodes/TransitionNode.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "gpu/src/Gpu.h"
#include "gpu/src/app/veloraWindow.h"
#include "gpu/src/context/veloraContextManager.h"
#include "gpu/src/texture/Texture.h"

#include <GL/glew.h>
#include <X11/Xlib.h>

#include <memory>
#include <string>

namespace
{
const int kWidth = 2048, kHeight = 1556;

// gpu.create() takes a window, but the transfers need no event loop, cursor or mouse, so the
// actions do nothing and the queries answer zero.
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

// Everything a transfer needs, set up once. Both textures are built on gpu, so gpu must outlive
// them. After a failed set-up the object still exists, with ready false and the reason in error.
struct Device
{
    BenchWindow window;
    velora::Gpu gpu;
    std::unique_ptr<velora::Texture> rgba, grey;
    bool ready = false;
    std::string error;
    Display* display = nullptr;
    Window xwindow = 0;

    Device()
    {
        display = XOpenDisplay(nullptr);
        if (!display)
        {
            error = "no X display";
            return;
        }
        // The 8 x 8 window is never mapped. It only provides the handle for the device context,
        // and its size does not matter because the pixels go to textures of the full frame size.
        xwindow = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 8, 8, 0, 0, 0);
        veloraDeviceContext dc;
        dc.set(reinterpret_cast<void*>(xwindow));
        ErrorValue e = gpu.create(&window, dc, nullptr);
        // From here each step runs only if the one before succeeded, so e ends up holding the
        // first error. The context is made current before the textures are created, since GL calls
        // need one.
        if (!e.isError())
            e = gpu.contextManager()->useContext(nullptr);
        if (!e.isError())
        {
            rgba.reset(new velora::Texture(gpu));
            // Rectangle textures have no mipmaps and do not allow repeat wrapping, so the filters
            // are plain nearest and the edges are clamped.
            e = rgba->create(kWidth, kHeight, 4, GL_TEXTURE_RECTANGLE_ARB, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE,
                             GL_CLAMP_TO_EDGE);
        }
        if (!e.isError())
        {
            grey.reset(new velora::Texture(gpu));
            e = grey->create(kWidth, kHeight, 1, GL_TEXTURE_RECTANGLE_ARB, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE,
                             GL_CLAMP_TO_EDGE);
        }
        ready = !e.isError();
        error = e.getMsg();
    }

    // Textures go while their context still lives; then the window and the display connection.
    ~Device()
    {
        rgba.reset();
        grey.reset();
        // display is null when the connection failed, and then no window was created either.
        if (display)
        {
            XDestroyWindow(display, xwindow);
            XCloseDisplay(display);
        }
    }
};

Device& device()
{
    static Device d;
    return d;
}

// Each plane gets one flat value: 1000, 2000 and 3000 for three planes. The cast would start to
// wrap at the 66th plane.
Ravell::img<unsigned short> frame(long planes)
{
    Kivo::Memory::StandardMemAllocator allocator;
    Ravell::img<unsigned short> image(planes, kHeight, kWidth, Ravell::Alignment(), allocator);
    for (long p = 0; p < planes; ++p)
        image.m_planes[p].set(static_cast<unsigned short>(1000 * (p + 1)));
    return image;
}

// Upload picks the direction at compile time. The texture is passed as a pointer to member, so a
// benchmark can name it without a Device; the object is first built by device() inside this
// function, ahead of the timed loop.
template <bool Upload>
void transfer(benchmark::State& state, long planes, std::unique_ptr<velora::Texture> Device::*texture)
{
    Device& d = device();
    // A machine without a display ends here with a skipped benchmark and its message.
    if (!d.ready)
    {
        state.SkipWithError(d.error.c_str());
        return;
    }
    Ravell::img<unsigned short> image = frame(planes);
    for (auto _ : state)
    {
        ErrorValue e = Upload ? TransitionNode::transitionCpuGpu(image, *(d.*texture))
                              : TransitionNode::transitionGpuCpu(*(d.*texture), image);
        if (e.isError())
        {
            state.SkipWithError(e.getMsg().c_str());
            break;
        }
    }
    // The size is the texture's and not the image's. For the RGBA pair they differ: the texture
    // was created with four channels while the image has three planes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * (d.*texture)->sizeInBytes()));
}

void BM_UploadRgbIntoRgba(benchmark::State& state)
{
    transfer<true>(state, 3, &Device::rgba);
}

void BM_DownloadRgbaIntoRgb(benchmark::State& state)
{
    // No upload comes first, so the values read back are whatever the texture holds; only the time
    // is of interest.
    transfer<false>(state, 3, &Device::rgba);
}

void BM_UploadOnePlane(benchmark::State& state)
{
    transfer<true>(state, 1, &Device::grey);
}

void BM_DownloadOnePlane(benchmark::State& state)
{
    transfer<false>(state, 1, &Device::grey);
}
} // namespace

BENCHMARK(BM_UploadRgbIntoRgba)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DownloadRgbaIntoRgb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UploadOnePlane)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DownloadOnePlane)->Unit(benchmark::kMillisecond);
