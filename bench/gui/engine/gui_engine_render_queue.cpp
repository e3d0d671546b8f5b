// The local render queue against the engine alone: a 24-frame 2048 x 1556 10-bit DPX job through
// the queue (its thread, events and saving) and the same frames by direct synchronous singleRun
// calls; saving and loading a queue of 200 jobs in the settings.

#include "tests/support/TintwerkTestPaths.h"
#include "ImageInput/InputManager.h"
#include "ImageOutput/FileOutputManager.h"
#include "ImagePump/RenderManager.h"
#include "foundation/KivoMem/ManagedMemAllocator.h"
#include "foundation/LoggerSingleton.h"
#include "gui/viewer/HalvaronApplicationWindow.h"
#include "gui/engine/ZrLocalRenderQueue.h"
#include "gui/engine/ZrRenderQueueModel.h"
#include "gui/toolkit/KivoApplication.h"
#include "gui/toolkit/ZrCredentials.h"
#include "tests/support/PluginTestSupport.h"
#include "tests/support/TestFiles.h"
#include "bench/gui/engine/BenchTools.h"

#include <QCoreApplication>
#include <QSettings>

#include <benchmark/benchmark.h>

#include <tinyxml.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Two benchmarks render the same processing, once through the queue model and once by driving a
// RenderManager directly, so the difference is what the queue adds. Both take the clip and the XML
// from a World built on first use, and each writes to its own scratch directory. The queue version
// has to process events until the model reports that it is done, while the direct version calls
// the engine frame by frame and then flushes the saves. The other two benchmarks use a queue
// filled with 200 jobs and measure only its storage in the settings, without rendering.
const int Frames = 24;

// The queue classes need a window to be built on. This one offers default credentials and answers
// null for the pump, editors and viewer.
class BenchWindow : public Kivo::HalvaronLib::HalvaronApplicationWindow
{
public:
    explicit BenchWindow(KivoApplication& application) : HalvaronApplicationWindow(application) {}
    Zr::ZrImagePump* imagePump() override { return nullptr; }
    Zr::ZrCredentials* credentials() override { return &credentials_; }
    Zr::ZrJobEditor* jobEditor() override { return nullptr; }
    Zr::ZrNodeMatrixEditor* nodeMatrixEditor() override { return nullptr; }
    Zr::ZrViewer* viewer() override { return nullptr; }
    Zr::ZrCredentials credentials_;
};

using benchtools::quiet;
using benchtools::runTool;

// Settings, plug-ins, the application and the input sequence, once per program.
struct World
{
    World()
    {
        // The GPU window needs a display (Xvfb); the engine itself renders on the CPU.
        if (!std::getenv("DISPLAY"))
            setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // Set before the application and any engine exist, so that it is in place whenever they
        // look for it.
        setenv("HALVARON_NO_OPENGL", "1", 1);
        setenv("XDG_CONFIG_HOME", settings.path().c_str(), 1);
        setenv("XDG_RUNTIME_DIR", settings.path().c_str(), 1);
        // Saved queues go through the settings, so the scratch directory keeps the 200 test jobs
        // out of the user's configuration. The redirection must come first because setPath does
        // not affect existing QSettings objects.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(settings.path()));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(settings.path()));
        const std::string built = std::string(TINTWERK_BINARY_DIR) + "/plugins/";
        // Two libraries are staged in a private directory, and the plug-in variable points there
        // instead of at the full build directory.
        testsupport::stagePlugin(built + "libFrameIntake.so", plugins.path(), "libFrameIntake.so");
        testsupport::stagePlugin(built + "libTintOps.so", plugins.path(), "libTintOps.so");
        setenv("HALVARON_NODE_PLUGINS", plugins.path().c_str(), 1);
        qInstallMessageHandler(quiet);
        // Every frame logs; the console would measure the terminal.
        LoggerSingleton::Instance();
        LoggerSingleton::enableConsole(false);
        static int argc = 1;
        static char name[] = "bench-render-queue";
        static char* argv[] = {name, nullptr};
        app.reset(new KivoApplication(QStringLiteral("RenderQueueBench-%1").arg(::getpid()), argc, argv));
        window.reset(new BenchWindow(*app));

        const std::string first = input.file("clip_0000.dpx");
        runTool({"oiiotool", "--pattern", "fill:top=0.1,0.2,0.3:bottom=0.5,0.6,0.7", "2048x1556", "3", "-d", "uint10",
                 "-o", first});
        // Copies of one generated frame stand in for a sequence, so each frame has the same
        // content and costs the same to read.
        for (int k = 1; k < Frames; ++k)
        {
            char frame[32];
            std::snprintf(frame, sizeof(frame), "/clip_%04d.dpx", k);
            std::filesystem::copy_file(first, input.path() + frame);
        }
    }

    // The XML carries its own timeline because no viewer supplies one. The frame count is 24 but
    // the sequence end is inclusive, hence 23. The paths are inserted without escaping and must
    // not contain characters that are special in XML.
    std::string processing(const std::string& outDir) const
    {
        const std::string n = std::to_string(Frames);
        return "<ip><ipgraph version=\"1.0\"><node id=\"src\" type=\"SequenceInput\"><param name=\"filename\" "
               "value=\"" +
               input.path() +
               "/clip_####.dpx\"/></node><node id=\"gain\" type=\"Gain\"><param name=\"gain\" value=\"0.5\" "
               "type=\"double\"/><connection parent=\"src\" outport=\"out\" inport=\"in\"/></node></ipgraph>"
               "<output version=\"1.0\"><globaldir>" +
               outDir +
               "</globaldir><target id=\"gain\" type=\"Gain\"><port id=\"out\" type=\"Image\"><dir>$globaldir</dir>"
               "<filename>f_####</filename><startframe>0</startframe><format>DPX 10bit</format></port></target>"
               "</output><timeline version=\"1.1\"><start>0</start><frames>" +
               n +
               "</frames><in>-1</in><out>-1</out><input id=\"src\" type=\"SequenceInput\"><sequence id=\"s\">"
               "<start>0</start><end>" +
               std::to_string(Frames - 1) + "</end><posOnTimeline>0</posOnTimeline></sequence></input></timeline></ip>";
    }

    // The directories are declared first and so destroyed last, after the window and the
    // application that use them.
    testsupport::ScratchDir settings{"bench-rq-settings"};
    testsupport::PluginDir plugins{"bench-rq-plugins"};
    testsupport::ScratchDir input{"bench-rq-input"};
    std::unique_ptr<KivoApplication> app;
    std::unique_ptr<BenchWindow> window;
};

// The function-local static is built by the first benchmark that asks for it and lasts until the
// program exits.
World& world()
{
    static World w;
    return w;
}

void BM_QueueJob(benchmark::State& state)
{
    World& w = world();
    testsupport::ScratchDir out("bench-rq-out");
    Zr::ZrRenderQueueModel model(*w.window);
    // The XML is prepared once, outside the loop, so building the text is not part of the time.
    const QString xml = QString::fromStdString(w.processing(out.path()));
    for (auto _ : state)
    {
        model.addJob(QStringLiteral("bench"), QStringLiteral("job"), xml);
        model.start();
        // The model needs this thread's event loop to advance, so events are served in slices of
        // up to 5 ms. Both conditions must hold before the status is read: the state is idle and
        // nothing is rendering any more.
        while (model.state() != Zr::ZrRenderQueueEvent::QueueIdle || model.isRendering())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (model.localRenderQueue()->jobStatus(0) != Zr::ZrRenderQueueEvent::JobFinished)
            state.SkipWithError("job did not finish");
        // Emptying the queue puts the next iteration's job at index 0 again, which is where the
        // status check looks.
        model.clear();
    }
    state.SetItemsProcessed(state.iterations() * Frames);
}
BENCHMARK(BM_QueueJob)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_DirectSingleRun(benchmark::State& state)
{
    World& w = world();
    testsupport::ScratchDir out("bench-rq-direct");
    // The engine is configured completely before the loop, so loading plug-ins, parsing and
    // building the graph are not timed.
    RenderManager engine;
    engine.disableGpuSupport();
    engine.initPlugins(Zr::ZrLocalRenderQueue::getPluginPath(), std::string());
    engine.initialize(1, Kivo::Memory::ManagedMemAllocator());
    engine.startThreadPool();
    engine.setCopyOnlyMode(false);
    engine.setMemoryUsageMode(Graph::MemoryReleaseEarly);
    const std::string xml = w.processing(out.path());
    // The XML is used twice: the parsed document supplies the render targets and output sequences,
    // while the engine receives the same text through setXmlData.
    TiXmlDocument document;
    document.Parse(xml.c_str());
    std::vector<std::string> targets;
    Zr::ZrLocalRenderQueue::getRenderTargets(document, targets);
    engine.setXmlData(xml.c_str());
    Zr::ZrLocalRenderQueue::HandlerList handlers;
    Zr::ZrLocalRenderQueue::SequenceList sequences;
    // Called after setXmlData, because it is given the engine and by then the graph has been
    // handed over. The handlers stay in this function's scope for as long as the loop renders.
    Zr::ZrLocalRenderQueue::createOutputSequences(document, std::string(), &engine, handlers, sequences);
    engine.setRenderTargets(targets);
    engine.setOutImageSequence(sequences);
    for (auto _ : state)
    {
        for (int i = 0; i < Frames; ++i)
        {
            // The input side is moved to the frame before singleRun is called with the same
            // number, so reading and writing agree on the frame.
            engine.getInputManager()->setCurrentFrame(static_cast<uint32_t>(i), InputManager::ModeNone);
            ErrorValue e = engine.singleRun(std::string(), i, true);
            if (e.isError())
            {
                // The break leaves only the frame loop, so the flush below still runs for the
                // frames already rendered.
                state.SkipWithError(e.getMsg().c_str());
                break;
            }
        }
        // Waits inside the timed region for the queued saves, so that writing the files counts
        // here as it does for the queue.
        engine.getFileOutputManager()->saveCoordinator()->flushQueue();
    }
    state.SetItemsProcessed(state.iterations() * Frames);
    // The sequences and handlers were declared after the engine and are destroyed before it, so
    // the engine is given an empty list first.
    engine.setOutImageSequence(Zr::ZrLocalRenderQueue::SequenceList());
}
// Wall time, and the same three iterations as the queue benchmark, keep the two results
// comparable.
BENCHMARK(BM_DirectSingleRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A queue of 200 jobs written to and read back from the settings.
struct Saved
{
    // Calling world() here makes sure that the application and the redirected settings exist
    // before the queue is constructed.
    Saved() : queue(QStringLiteral("local"), nullptr, *world().window)
    {
        // Drops any jobs the queue may already hold from an earlier save, so that it contains
        // exactly the 200 added below.
        queue.clear();
        const QString xml = QString::fromStdString(world().processing(out.path()));
        for (int i = 0; i < 200; ++i)
            queue.addJob(QStringLiteral("project"), QStringLiteral("job %1").arg(i), xml);
    }
    testsupport::ScratchDir out{"bench-rq-saved"};
    Zr::ZrLocalRenderQueue queue;
};

void BM_SaveQueue(benchmark::State& state)
{
    // Filling the queue happens before the loop; each iteration then writes the same 200 jobs
    // again.
    Saved saved;
    for (auto _ : state)
        saved.queue.saveQueue();
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_SaveQueue)->Unit(benchmark::kMillisecond);

void BM_LoadQueue(benchmark::State& state)
{
    Saved saved;
    // Saved once up front, so that the first loadQueue already has the jobs to read.
    saved.queue.saveQueue();
    for (auto _ : state)
    {
        // With the queue emptied first, a size of 200 afterwards can only come from loading. The
        // time therefore includes clearing as well as reading.
        saved.queue.clear();
        saved.queue.loadQueue();
        if (saved.queue.size() != 200)
            state.SkipWithError("queue not restored");
    }
    // Counts jobs, not passes, so the reported rate is jobs per second, as in the save benchmark.
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_LoadQueue)->Unit(benchmark::kMillisecond);
} // namespace
