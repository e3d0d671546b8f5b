// The curve nodes on a 2048 x 1556 RGB frame: the CPU table look-up in place and into a new
// output at 1, 2 and all cores beside memcpy of the same bytes, and the GPU node's frame on the test
// display. The GPU part needs a display: run under xvfb-run with LIBGL_ALWAYS_SOFTWARE=1.


#include <benchmark/benchmark.h>

#include "GpuNodes/NodePortTexture.h"
#include "GpuNodes/TransitionNode.h"
#include "IpGraph/NodePortImg.h"
#include "IpGraph/RenderState.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "gpu/src/Gpu.h"
#include "gpu/src/app/veloraWindow.h"
#include "gpu/src/context/veloraContextManager.h"
#include "gpu/src/texture/Texture.h"
#include "plugins/sensorcurves/plugin/nodes/CurveCpuNodes.h"
#include "plugins/sensorcurves/plugin/nodes/CurveGpuNodes.h"

#include <GL/glew.h>
#include <X11/Xlib.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
const int kWidth = 2048, kHeight = 1556;

// The plane count varies because the CPU node is fed three planes and the four-component texture
// four. Values step by 7 per pixel and 13 per plane, wrapping at 65536, so plane 1 starts at 13.
Ravell::img<unsigned short> frame(long planes)
{
    Kivo::Memory::StandardMemAllocator allocator;
    Ravell::img<unsigned short> image(planes, kHeight, kWidth, Ravell::Alignment(), allocator);
    for (long p = 0; p < planes; ++p)
        for (long y = 0; y < kHeight; ++y)
            for (long x = 0; x < kWidth; ++x)
                image.m_planes[p][y][x] = static_cast<unsigned short>((y * 2048 + x) * 7 + p * 13);
    return image;
}

int threadsOf(const benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    return n > 0 ? n : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Feeds one node from a local output port and times repeated frames. The port's image is set once,
// so in-place runs keep working on pixels that earlier iterations wrote.
void curveCpu(benchmark::State& state, bool inPlace)
{
    Kivo::Memory::StandardMemAllocator allocator;
    Vexilv3CpuNode node(ElementIdHashedString("Vexilv3", "bench"), Ravell::Alignment(), allocator);
    node.receiveMsg(std::make_pair(std::string("setNumCpuThreads"), boost::any(threadsOf(state))));
    node.receiveMsg(std::make_pair(std::string("setThreadingModel"), boost::any(std::string("pthread-pool"))));
    NodePortOutImg port(nullptr, "out");
    port.setImg(frame(3));
    NodePortIn* in = node.getInPort("in");
    in->setParentPort(&port);
    // With copyOnWrite the node leaves the input alone and writes a new image, which adds the cost
    // of the output to the look-up.
    in->copyOnWrite = !inPlace;
    RenderState render(0, 1);
    try
    {
        // This frame is not timed, so set-up done on first use stays out of the result.
        node.process(node.getOutPort("out"), &render);
        for (auto _ : state)
            node.process(node.getOutPort("out"), &render);
    }
    catch (const ErrorValue& e)
    {
        state.SkipWithError(e.getMsg().c_str());
    }
    // port is declared after node and so destroyed before it; the node must not keep a pointer to
    // it.
    in->setParentPort(nullptr);
    state.SetBytesProcessed(state.iterations() * int64_t(3) * kWidth * kHeight * 2);
}

void BM_CurveCpuInPlace(benchmark::State& state)
{
    curveCpu(state, true);
}
void BM_CurveCpuNewOutput(benchmark::State& state)
{
    curveCpu(state, false);
}
// The library's CPU time covers only the calling thread by default; real time also reflects the
// pool threads.
BENCHMARK(BM_CurveCpuInPlace)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CurveCpuNewOutput)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The bytes of the same frame copied once: what a look-up near memory bandwidth costs.
void BM_MemcpyFrame(benchmark::State& state)
{
    const size_t bytes = size_t(3) * kWidth * kHeight * 2;
    // Both buffers are written here, so the timed copies do not pay for the first touch of their
    // pages.
    std::vector<unsigned char> a(bytes, 1), b(bytes);
    for (auto _ : state)
    {
        std::memcpy(b.data(), a.data(), bytes);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(bytes));
}
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Fills in the window interface with empty methods so that Gpu::create can be given a window; no
// event loop, cursor or on-screen state is behind it.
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

// Holds the GPU state shared by repeated runs. ready turns true only after each set-up step has
// succeeded; otherwise error tells the benchmark what to report.
struct Device
{
    BenchWindow window;
    velora::Gpu gpu;
    std::unique_ptr<velora::Texture> rgba;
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
        xwindow = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 8, 8, 0, 0, 0);
        veloraDeviceContext dc;
        // An X window is an integer id, so the id itself travels in the void pointer; it does not
        // point to xwindow.
        dc.set(reinterpret_cast<void*>(xwindow));
        ErrorValue e = gpu.create(&window, dc, nullptr);
        // Each later step runs only while e holds no error, so the first failure is the one kept
        // in error.
        if (!e.isError())
            e = gpu.contextManager()->useContext(nullptr);
        if (!e.isError())
        {
            rgba.reset(new velora::Texture(gpu));
            e = rgba->create(kWidth, kHeight, 4, GL_TEXTURE_RECTANGLE_ARB, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE,
                             GL_CLAMP_TO_EDGE);
        }
        if (!e.isError())
            e = TransitionNode::transitionCpuGpu(frame(4), *rgba);
        ready = !e.isError();
        error = e.getMsg();
    }

    // Textures go while their context still lives; then the window and the display connection.
    ~Device()
    {
        rgba.reset();
        // The constructor returns early without a display, and then there is no window to destroy
        // either.
        if (display)
        {
            XDestroyWindow(display, xwindow);
            XCloseDisplay(display);
        }
    }
};

Device& device()
{
    // Built on the first call and then reused, so the library's repeated calls of the benchmark
    // share one context, and a run that filters it out opens no display.
    static Device d;
    return d;
}

// One frame of the GPU node, finished on the device.
void BM_CurveGpuFrame(benchmark::State& state)
{
    Device& d = device();
    if (!d.ready)
    {
        state.SkipWithError(d.error.c_str());
        return;
    }
    {
        Vexilv3GpuNode node(ElementIdHashedString("Vexilv3", "gpu"), d.gpu);
        NodePortOutTexture source(nullptr, d.gpu, "out");
        source.setTexture(*d.rgba);
        node.getInPort("in")->setParentPort(&source);
        RenderState render(0, 1);
        try
        {
            node.process(node.getOutPort("out"), &render);
            // OpenGL may only queue work; waiting here keeps the untimed frame from spilling into
            // the first timed one, and the wait inside the loop makes each iteration include the
            // drawing.
            glFinish();
            for (auto _ : state)
            {
                node.process(node.getOutPort("out"), &render);
                glFinish();
            }
        }
        catch (const ErrorValue& e)
        {
            state.SkipWithError(e.getMsg().c_str());
        }
        node.getInPort("in")->setParentPort(nullptr);
        source.texture = velora::Texture(d.gpu);
    }
    // Counts four 16-bit channels, 25493504 bytes a frame against 19120128 for the CPU runs, so
    // compare times rather than byte rates.
    state.SetBytesProcessed(state.iterations() * int64_t(4) * kWidth * kHeight * 2);
}
BENCHMARK(BM_CurveGpuFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
