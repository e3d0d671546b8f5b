// A 24-frame 2048x1556 sequence through the render manager's worker pool with 1, 2 and all
// workers: source -> gain -> gain -> mean value of the processor test plug-in, every frame
// posted asynchronously. "fps" is frames per second of the whole sequence, "scaling" the fps
// over the one-worker fps of the same run.

#include "tests/support/TintwerkTestPaths.h"
#include "ImagePump/RenderManager.h"
#include "RenderOutput/RenderOutputSet.h"
#include "RenderOutput/RenderOutputSignal.h"
#include "foundation/BasicLogger.h"
#include "foundation/KivoMem/ManagedMemAllocator.h"
#include "foundation/LoggerSingleton.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
// The ids and types are used again below: the render target "d.mean" names node d, and the level
// parameter is stored under type PSource and id src. A rename here has to be made there too.
const char* const graphXml = "<ipgraph version=\"1.0\">"
                             "<node id=\"src\" type=\"PSource\">"
                             "<param name=\"width\" value=\"2048\"/><param name=\"height\" value=\"1556\"/></node>"
                             "<node id=\"a\" type=\"PPass\"><connection parent=\"src\"/>"
                             "<param name=\"enabled\" value=\"true\"/><param name=\"gain\" value=\"1.1\"/></node>"
                             "<node id=\"b\" type=\"PPass\"><connection parent=\"a\"/>"
                             "<param name=\"enabled\" value=\"true\"/><param name=\"gain\" value=\"0.9\"/></node>"
                             "<node id=\"d\" type=\"PValue\"><connection parent=\"b\"/></node>"
                             "</ipgraph>";
const int sequenceFrames = 24;
// Written by the one-worker run and read by the wider ones, so that run has to come first. If it
// is filtered out the value stays 0 and "scaling" is reported as 0.
double oneWorkerFps = 0;

void RenderWorkers(benchmark::State& state)
{
    LoggerSingleton::Instance()->enableLogMsg(false);
    LoggerSingleton::Instance()->enableLogDbg(false);
    const int workers = static_cast<int>(state.range(0));
    RenderManager manager;
    manager.disableGpuSupport();
    // Each setup step runs only if the one before it succeeded, so e keeps the first error and the
    // check below reports that one.
    ErrorValue e = manager.initPlugins(BENCH_NODE_PLUGIN_DIR, "");
    if (!e.isError())
        e = manager.initialize(workers, Kivo::Memory::ManagedMemAllocator());
    if (!e.isError())
        e = manager.startThreadPool();
    if (!e.isError())
        e = manager.setXmlData(graphXml);
    if (!e.isError())
        e = manager.setRenderTargets({"d.mean"});
    if (e.isError())
    {
        state.SkipWithError(e.getMsg().c_str());
        return;
    }
    manager.threadPool.stopOnError(false);

    std::mutex mutex;
    std::condition_variable done;
    int finished = 0;
    std::vector<std::unique_ptr<RenderOutputSignal>> signals;
    std::vector<RenderOutputSignal*> list;
    for (int i = 0; i < workers; ++i)
    {
        // signals owns the objects and list carries plain pointers to them in the same order, one
        // per worker. All handlers share one counter, so it does not matter which worker finishes
        // a frame.
        signals.emplace_back(new RenderOutputSignal);
        signals.back()->connect(
            [&](const RenderOutputSet&)
            {
                // The count changes under the mutex that the waiting thread holds while it tests
                // it, so a wake-up cannot fall between that test and its sleep.
                std::lock_guard<std::mutex> lock(mutex);
                ++finished;
                done.notify_all();
            });
        list.push_back(signals.back().get());
    }
    manager.setRenderOutputGenerator(list);

    const ElementIdHashedString source("PSource", "src");
    // Runs on over all iterations instead of starting again at 0, so the second iteration begins
    // at frame 24 with level 0.2024 and no level repeats. It is also the frame total for the fps.
    int frame = 0;
    double seconds = 0;
    for (auto _ : state)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Reset before the first frame of the iteration is posted; a later reset could wipe
            // out frames already counted.
            finished = 0;
        }
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < sequenceFrames; ++f, ++frame)
        {
            // A new source level for every frame, so every node of every processor runs.
            manager.getNodeParameterStore()->add(source,
                                                 std::make_pair(std::string("level"), boost::any(0.2 + 1e-4 * frame)));
            manager.singleRun("", frame, false);
        }
        std::unique_lock<std::mutex> lock(mutex);
        // The condition is tested before sleeping, so the wait returns at once if the 24 frames
        // finished during posting.
        done.wait(lock, [&] { return finished >= sequenceFrames; });
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (manager.getGlobalError().isError())
        state.SkipWithError(manager.getGlobalError().getMsg().c_str());
    // Three iterations make 72 frames; 72 frames in 6 seconds are 12 fps.
    const double fps = seconds > 0 ? frame / seconds : 0;
    if (workers == 1)
        oneWorkerFps = fps;
    state.counters["fps"] = fps;
    state.counters["workers"] = workers;
    // 30 fps against 10 fps with one worker gives 3.0. The one-worker run has just stored its own
    // fps and so reports 1.0.
    state.counters["scaling"] = oneWorkerFps > 0 ? fps / oneWorkerFps : 0;
}

int allWorkers()
{
    // The standard lets this return 0 when the number of cores is not known; one worker is used
    // then.
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? static_cast<int>(n) : 1;
}
} // namespace

BENCHMARK(RenderWorkers)
    ->Arg(1)
    ->Arg(2)
    ->Arg(allWorkers())
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
