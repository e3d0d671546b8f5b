// Frames per second of the viewer painting a 2048 x 1556 RGB16 frame at fit zoom, with display
// range and zebra on and off, against a plain upload of the same frame through the GPU library.

#include <GL/glew.h>

#include "gpu/src/texture/Texture.h"
#include "gui/toolkit/KivoApplication.h"
#include "gui/viewer/KivoGPUMainWindow.h"
#include "gui/viewer/KivoView.h"
#include "gui/viewer/KivoViewer.h"
#include "gui/viewer/SfxHistogram.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <unistd.h>
#include <vector>

namespace
{
// Measures how long the viewer needs to paint one frame, and how long a bare upload of that frame
// takes. Scene builds the application, window, viewer and test frame once, on the first call of
// scene(), and the benchmarks share it. View settings therefore carry over from one benchmark to
// the next, so each paint benchmark sets its own display range and turns off the overlay it
// enabled. Each timed step ends in glFinish(), so the work of the GPU is counted too.
const int FW = 2048, FH = 1556;

struct Scene
{
    Scene()
    {
        // Lets a GL context be made current in a thread other than the one Qt assigns it to.
        QCoreApplication::setAttribute(Qt::AA_DontCheckOpenGLContextThreadAffinity);
        static int argc = 1;
        static char name[] = "viewer-bench";
        static char* argv[] = {name, nullptr};
        app.reset(new KivoApplication(QStringLiteral("ViewerBench-%1").arg(::getpid()), argc, argv));
        window.reset(new KivoGPUMainWindow(*app));
        viewer.reset(new KivoViewer(*window, false));
        // Without a parent the viewer is a top-level window, so it can be shown on its own at 1024
        // x 800.
        viewer->setParent(nullptr);
        viewer->create();
        viewer->resize(1024, 800);
        viewer->show();
        QApplication::processEvents();

        samples.resize(static_cast<size_t>(FW) * FH * 3);
        for (int y = 0; y < FH; ++y)
            for (int x = 0; x < FW; ++x)
            {
                // Interleaved RGB: pixel x = 1, y = 0 starts at sample 3. The factors keep the
                // ramps inside 16 bits, with peaks of 2047 * 32 = 65504, 1555 * 42 = 65310 and
                // 3602 * 16 = 57632.
                uint16_t* p = &samples[(static_cast<size_t>(y) * FW + x) * 3];
                p[0] = static_cast<uint16_t>(x * 32);
                p[1] = static_cast<uint16_t>(y * 42);
                p[2] = static_cast<uint16_t>((x + y) * 16);
            }
        // The texture calls below need a current GL context, and the event processing above may
        // have changed which one is current.
        window->gpuContextManager().useContext(nullptr);
        texture.reset(new velora::Texture(window->gpu()));
        texture->create(FW, FH, 3, GL_TEXTURE_RECTANGLE_ARB, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE,
                        GL_CLAMP_TO_EDGE);
        texture->downloadData(samples.data());
        viewer->setImage(*texture);
        QApplication::processEvents();
    }

    // Members are destroyed in reverse order: the texture and the viewer go before the window they
    // were built from, and the application goes last.
    std::unique_ptr<KivoApplication> app;
    std::unique_ptr<KivoGPUMainWindow> window;
    std::unique_ptr<KivoViewer> viewer;
    std::unique_ptr<velora::Texture> texture;
    std::vector<uint16_t> samples;
};

Scene& scene()
{
    static Scene s;
    return s;
}

void BM_ViewPaint(benchmark::State& state)
{
    Scene& s = scene();
    KivoView& view = s.viewer->view();
    if (state.range(0))
        view.setDisplayRange(0.25, 0.75);
    else
        view.setDisplayRange(0.0, 1.0);
    view.enableZebra(state.range(1) != 0);
    for (auto _ : state)
    {
        view.updateGL();
        // Painting may leave another context current; glFinish() waits only for the commands of
        // the current one.
        view.makeCurrent();
        glFinish();
    }
    view.enableZebra(false);
    if (view.error().isError())
        state.SkipWithError(view.error().getMsg().c_str());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["zoom"] = s.viewer->getZoomX();
}
// Runs four cases, each range setting with zebra off and on. Wall time is used because waiting for
// the GPU need not show up as CPU time.
BENCHMARK(BM_ViewPaint)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"range", "zebra"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The histogram measures the image on every paint while it is enabled.
void BM_ViewPaintWithHistogram(benchmark::State& state)
{
    Scene& s = scene();
    KivoView& view = s.viewer->view();
    // An earlier case may have left the range at 0.25 to 0.75.
    view.setDisplayRange(0.0, 1.0);
    view.histogram().enable();
    for (auto _ : state)
    {
        view.updateGL();
        view.makeCurrent();
        glFinish();
    }
    view.histogram().disable();
    if (view.error().isError())
        state.SkipWithError(view.error().getMsg().c_str());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ViewPaintWithHistogram)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainUpload(benchmark::State& state)
{
    Scene& s = scene();
    s.window->gpuContextManager().useContext(nullptr);
    for (auto _ : state)
    {
        s.texture->downloadData(s.samples.data());
        glFinish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Two bytes per sample: 2048 * 1556 * 3 * 2 = 19120128 bytes per upload.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(s.samples.size()) * 2);
}
BENCHMARK(BM_PlainUpload)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
