// A 2048 x 1556 16-bit RGB frame through the display queue into the viewer's texture on the
// test display, beside a plain texture upload of the same image.

#include "tests/support/TintwerkTestPaths.h"
#include "GpuNodes/TransitionNode.h"
#include "foundation/KivoMem/ManagedMemAllocator.h"
#include "bench/gui/engine/BenchWindow.h"
#include "gui/engine/ZrImagePump.h"
#include "gui/toolkit/KivoApplication.h"
#include "gui/toolkit/ZrCredentials.h"
#include "gui/viewer/widget/ZrViewer.h"

#include <QApplication>
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace
{
// Both benchmarks share one lazily built Scene, which holds the application, window, pump, viewer
// and a synthetic 16-bit image. The queue benchmark wraps the image in a display record, pushes it
// and delivers the queue's pending events by hand, all inside the timed iteration. The upload
// benchmark skips the queue and transfers the same image into a texture it creates each time.
const int FW = 2048, FH = 1556;

using benchtools::BenchWindow;

struct Scene
{
    Scene()
    {
        // Set before the application is constructed, so that it already holds for contexts created
        // from then on.
        QCoreApplication::setAttribute(Qt::AA_DontCheckOpenGLContextThreadAffinity);
        // Qt's application classes keep referring to argc and argv, so these must outlive the
        // constructor.
        static int argc = 1;
        static char name[] = "facade-bench";
        static char* argv[] = {name, nullptr};
        app.reset(new KivoApplication(QStringLiteral("FacadeBench-%1").arg(::getpid()), argc, argv));
        window.reset(new BenchWindow(*app, QStringLiteral("/tmp/facade-bench-%1.sqlite").arg(::getpid())));
        setenv("HALVARON_NODE_PLUGINS", std::string(TINTWERK_BINARY_DIR).append("/plugins").c_str(), 1);
        pump.reset(new Zr::ZrImagePump(*window));
        viewer.reset(new Zr::ZrViewer(*window));
        viewer->create(false, false);
        viewer->resize(1024, 800);
        viewer->show();
        pump->setViewer(viewer.get());
        QApplication::processEvents();

        Kivo::Memory::ManagedMemAllocator allocator;
        image.reset(new Ravell::img<unsigned short>(3, FH, FW, Ravell::Alignment(), allocator));
        // The mask wraps the ramp into 16 bits: at c=2, y=1555, x=2047 the sum 65504 + 10885 +
        // 2000 is 78389, stored as 12853.
        for (int c = 0; c < 3; ++c)
            for (int y = 0; y < FH; ++y)
                for (int x = 0; x < FW; ++x)
                    image->m_planes[c][y][x] = static_cast<unsigned short>((x * 32 + y * 7 + c * 1000) & 0xFFFF);
    }
    ~Scene()
    {
        // The pump lets go of the viewer before the viewer is deleted, and is shut down while the
        // window it was built on still exists. The application goes last because the widgets need
        // it.
        pump->setViewer(nullptr);
        viewer.reset();
        pump->shutdown();
        pump.reset();
        window.reset();
        app.reset();
    }
    std::unique_ptr<KivoApplication> app;
    std::unique_ptr<BenchWindow> window;
    std::unique_ptr<Zr::ZrImagePump> pump;
    std::unique_ptr<Zr::ZrViewer> viewer;
    std::unique_ptr<Ravell::img<unsigned short>> image;
};

Scene& scene()
{
    static Scene s;
    return s;
}

void BM_DisplayQueueToViewerTexture(benchmark::State& state)
{
    Scene& s = scene();
    Kivo::HalvaronLib::ImageDisplayQueue& queue = s.pump->displayQueue();
    for (auto _ : state)
    {
        Kivo::HalvaronLib::ImageDisplayQueue::Image record(s.window->gpu());
        record.key = "ElementID(Viewer:v)";
        record.nodeName = "v";
        record.nodeType = "Viewer";
        record.portName = "out";
        record.image.map(*s.image);
        queue.push(record);
        // The benchmark loop never returns to an event loop, so events posted to the queue would
        // otherwise stay pending and go unmeasured.
        QCoreApplication::sendPostedEvents(&queue);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DisplayQueueToViewerTexture)->Unit(benchmark::kMillisecond);

void BM_PlainTextureUpload(benchmark::State& state)
{
    Scene& s = scene();
    s.window->gpuContextManager().useContext(nullptr);
    for (auto _ : state)
    {
        // A new texture in each iteration puts its creation and release into the measured time.
        velora::Texture texture(s.window->gpu());
        texture.create(FW, FH, 4, 0x84F5, 0x2600, 0x2600, 0x812F, 0x812F);
        TransitionNode::transitionCpuGpu(*s.image, texture);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainTextureUpload)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
