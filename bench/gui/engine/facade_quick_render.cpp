// Quick render through the facade: the camera timeline's in-to-out range of 24 frames of a
// 2048 x 1556 10-bit DPX sequence through SequenceInput -> Gain, written as 10-bit DPX files by
// the processing's output section, with the real job editor on a SQLite file and the real viewer.
// Each frame runs synchronously in a pool thread while the interface thread serves events, as the
// rendering panel's button does. Argument 0 is the CPU engine, 1 the GPU engine (Mesa under Xvfb;
// skipped without OpenGL). "fps" is frames per second of the whole range.

#include "tests/support/TintwerkTestPaths.h"
#include "gui/viewer/HalvaronApplicationWindow.h"
#include "gui/engine/ZrImagePump.h"
#include "gui/jobs/ZrContext.h"
#include "gui/jobs/ZrJobEditor.h"
#include "gui/toolkit/KivoApplication.h"
#include "gui/toolkit/ZrCredentials.h"
#include "gui/viewer/timeline/NorvaTimeline.h"
#include "gui/viewer/timeline/NorvaTimelinePanel.h"
#include "gui/viewer/timeline/Timescale.h"
#include "gui/viewer/widget/ZrViewer.h"
#include "ImagePump/RenderManager.h"
#include "foundation/LoggerSingleton.h"
#include "kivodb/db/ColumnList.h"
#include "kivodb/db/Insert.h"
#include "tests/support/TestFiles.h"
#include "zrdb/db/zrjob.h"
#include "bench/gui/engine/BenchTools.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
// World lasts for the whole program and holds the application, the window, the database and the
// input clip. Each benchmark run adds a job of its own to the database and builds a Scene, which
// lends its pump, job editor and viewer to World's window and withdraws them again at the end.
// Selecting the job in the editor signals the pump, and the timeline fills while events are
// processed. Then the Scene sets the in and out points and the render target, and the render loop
// starts only if all of that succeeded.
const int Frames = 24;

using benchtools::quiet;
using benchtools::runTool;

// Unlike the credentials, the three raw pointers are not owned here. The current Scene sets and
// clears them, so the accessors return null while no Scene exists.
class BenchWindow : public Kivo::HalvaronLib::HalvaronApplicationWindow
{
public:
    BenchWindow(KivoApplication& application, const std::string& databaseFile)
        : HalvaronApplicationWindow(application),
          credentials_(QString::fromStdString(databaseFile), QString(), QString(), QString(), 0, dbintern::DbSqlite)
    {
    }
    Zr::ZrImagePump* imagePump() override { return pump; }
    Zr::ZrCredentials* credentials() override { return &credentials_; }
    Zr::ZrJobEditor* jobEditor() override { return editor; }
    Zr::ZrNodeMatrixEditor* nodeMatrixEditor() override { return nullptr; }
    Zr::ZrViewer* viewer() override { return viewerWidget; }

    Zr::ZrCredentials credentials_;
    Zr::ZrImagePump* pump = nullptr;
    Zr::ZrJobEditor* editor = nullptr;
    Zr::ZrViewer* viewerWidget = nullptr;
};

// Settings, the application, the database with one job per engine kind and the input sequence,
// once per program.
struct World
{
    World()
    {
        // The configuration and runtime directories are redirected to a scratch directory before
        // the application starts, so a run neither reads nor changes the user's own settings.
        setenv("XDG_CONFIG_HOME", settings.path().c_str(), 1);
        setenv("XDG_RUNTIME_DIR", settings.path().c_str(), 1);
        // QSettings::setPath has no effect on QSettings objects that already exist, so both
        // formats are redirected before the application can create one.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(settings.path()));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(settings.path()));
        setenv("HALVARON_NODE_PLUGINS", std::string(TINTWERK_BINARY_DIR).append("/plugins").c_str(), 1);
        qInstallMessageHandler(quiet);
        // Every frame logs; the console would measure the terminal.
        LoggerSingleton::Instance();
        LoggerSingleton::enableConsole(false);
        // Engine threads make the shared contexts current in threads of their own.
        QCoreApplication::setAttribute(Qt::AA_DontCheckOpenGLContextThreadAffinity);
        // Static because Qt's application classes keep referring to argc and argv after this
        // constructor has returned.
        static int argc = 1;
        static char name[] = "bench-quick-render";
        static char* argv[] = {name, nullptr};
        app.reset(new KivoApplication(QStringLiteral("QuickRenderBench-%1").arg(::getpid()), argc, argv));
        window.reset(new BenchWindow(*app, settings.file("zrjob.sqlite")));

        const std::string first = input.file("clip_0000.dpx");
        runTool({"oiiotool", "--pattern", "fill:top=0.1,0.2,0.3:bottom=0.5,0.6,0.7", "2048x1556", "3", "-d", "uint10",
                 "-o", first});
        // The outside tool runs just once; frames 1 to 23 are copies of frame 0, named
        // clip_0001.dpx to clip_0023.dpx. copy_file throws if the first frame does not exist.
        for (int k = 1; k < Frames; ++k)
        {
            char frame[32];
            std::snprintf(frame, sizeof(frame), "/clip_%04d.dpx", k);
            std::filesystem::copy_file(first, input.path() + frame);
        }
    }

    // The four # signs stand for the four-digit frame number that the constructor writes with
    // %04d.
    std::string pattern() const { return input.path() + "/clip_####.dpx"; }

    // Builds the graph and its output section as one XML text. The paths are inserted without
    // escaping, so they must not contain characters that are special in XML. The output numbering
    // starts at 0, so frame 23 becomes quick_0023.dpx, the file the benchmark looks for. There is
    // no timeline section here; the Scene sets the range on the timeline itself.
    std::string processing(const std::string& outDir) const
    {
        return "<ip><ipgraph version=\"1.0\"><node id=\"src\" type=\"SequenceInput\"><param name=\"filename\" "
               "value=\"" +
               pattern() +
               "\"/></node><node id=\"gain\" type=\"Gain\"><param name=\"gain\" value=\"0.5\" "
               "type=\"double\"/><connection parent=\"src\" outport=\"out\" inport=\"in\"/></node></ipgraph>"
               "<output version=\"1.0\"><globaldir>" +
               outDir +
               "</globaldir><target id=\"gain\" type=\"Gain\"><port id=\"out\" type=\"Image\"><dir>$globaldir</dir>"
               "<filename>quick_####</filename><startframe>0</startframe><format>DPX 10bit</format></port>"
               "</target></output></ip>";
    }

    // A project, reel and job on a new processing; the job's key.
    int addJob(const std::string& outDir)
    {
        db::zrjob db(*window->credentials()->getDBConnection());
        // Incrementing the counter here gives the rows of each job their own names; the first call
        // makes quick-1, p1 and job1.
        db::ColumnList processingColumns(db.processing.name, ("quick-" + std::to_string(++count)).c_str(), 0);
        processingColumns.add(db.processing.data, processing(outDir).c_str(), 0);
        db::Insert insertProcessing(db.processing);
        insertProcessing.columns(processingColumns);
        db.execute(insertProcessing);
        // The generated key is read right after the insert because the job row below refers to it.
        // The reel and the job pick up the keys of their parents in the same way, so parents must
        // be inserted first.
        const int processingKey = db.processing.pkey.currentValue();
        db::ColumnList project(db.project.projectname, ("p" + std::to_string(count)).c_str(), 0);
        db::Insert insertProject(db.project);
        insertProject.columns(project);
        db.execute(insertProject);
        db::ColumnList reel(db.reel.reelname, "reel", 0);
        reel.add(db.reel.project, db.project.pkey.currentValue());
        reel.add(db.reel.nrinproject, 1);
        db::Insert insertReel(db.reel);
        insertReel.columns(reel);
        db.execute(insertReel);
        db::ColumnList job(db.job.name, ("job" + std::to_string(count)).c_str(), 0);
        job.add(db.job.reel, db.reel.pkey.currentValue());
        job.add(db.job.nrinreel, 1);
        job.add(db.job.sequence, pattern().c_str(), 0);
        job.add(db.job.startframe, 0);
        // The end frame is inclusive: 0 to 23 are the 24 frames.
        job.add(db.job.endframe, Frames - 1);
        job.add(db.job.processing, processingKey);
        db::Insert insertJob(db.job);
        insertJob.columns(job);
        db.execute(insertJob);
        return db.job.pkey.currentValue();
    }

    // Members are destroyed in reverse order, so the window and application go before the scratch
    // directories that hold their database and settings.
    testsupport::ScratchDir settings{"bench-quick-settings"};
    testsupport::ScratchDir input{"bench-quick-input"};
    std::unique_ptr<KivoApplication> app;
    std::unique_ptr<BenchWindow> window;
    int count = 0;
};

// Hands out the holder itself, not just the World, so that main can destroy the World at a moment
// of its choosing.
std::unique_ptr<World>& worldHolder()
{
    static std::unique_ptr<World> w;
    return w;
}

World& world()
{
    // Built on first use, so a run that executes no benchmark creates no application. A call after
    // main has reset the holder would build a second World.
    if (!worldHolder())
        worldHolder().reset(new World);
    return *worldHolder();
}

// The facade as the main window wires it: job editor, viewer with its camera timeline, the job
// loaded and its in and out points on the first and last frame.
struct Scene
{
    explicit Scene(bool gpu)
    {
        World& w = world();
        const int jobKey = w.addJob(out.path());
        // The variable is present only while the pump is being constructed. Removing it afterwards
        // keeps a CPU run from affecting the GPU run that follows in the same process.
        if (!gpu)
            setenv("HALVARON_NO_OPENGL", "1", 1);
        pump.reset(new Zr::ZrImagePump(*w.window));
        unsetenv("HALVARON_NO_OPENGL");
        // Stored before the viewer is built, because the viewer receives the window and can ask it
        // for the pump and the editor.
        w.window->pump = pump.get();
        context.reset(new Zr::ZrContext(QStringLiteral("Global")));
        editor.reset(new Zr::ZrJobEditor(*w.window->credentials(), *context, QStringLiteral("ZrJobEditor"), nullptr));
        w.window->editor = editor.get();
        pump->setJobEditor(editor.get());
        // Connected before expandToJob below, so that a currentJob signal emitted while the job is
        // being selected reaches the pump.
        QObject::connect(editor.get(), SIGNAL(currentJob(QModelIndex)), pump.get(), SLOT(jobChanged(QModelIndex)));
        viewer.reset(new Zr::ZrViewer(*w.window));
        viewer->create(false, false);
        pump->setViewer(viewer.get());
        w.window->viewerWidget = viewer.get();
        // Leaves ready false, and the benchmark then skips. The constructor has still completed,
        // so the destructor cleans up as usual.
        if (editor->expandToJob(jobKey).isError())
            return;
        QElapsedTimer timer;
        timer.start();
        // The clip's length reaches the timeline while events are processed, so this thread keeps
        // serving them until 24 frames are known. After ten seconds it gives up waiting and goes
        // on to the checks below.
        while (viewer->timelinePanel()->sequenceFrameCount(ElementIdHashedString("SequenceInput", "src"), "sequence") <
                   Frames &&
               timer.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        Kivo::Timeline::Timescale* scale = viewer->timelinePanel()->timeline()->timescale();
        scale->setIn(0);
        scale->setOut(Frames - 1);
        // The points are read back to confirm that the timeline accepted 0 and 23. The target
        // "gain.out" combines the node id and port id from the processing XML, and is requested
        // only if both points match.
        ready = scale->getIn(true) == 0 && scale->getOut(true) == Frames - 1 &&
                !pump->renderManager()->setRenderTargets({"gain.out"}).isError();
    }
    ~Scene()
    {
        World& w = world();
        // Each object is detached before it is deleted: the pump forgets the viewer, and the
        // window's pointers are cleared. The pump goes before the editor because it was given a
        // pointer to it.
        pump->setViewer(nullptr);
        w.window->viewerWidget = nullptr;
        viewer.reset();
        pump->shutdown();
        w.window->pump = nullptr;
        pump.reset();
        w.window->editor = nullptr;
        editor.reset();
        context.reset();
    }

    testsupport::ScratchDir out{"bench-quick-out"};
    std::unique_ptr<Zr::ZrImagePump> pump;
    std::unique_ptr<Zr::ZrContext> context;
    std::unique_ptr<Zr::ZrJobEditor> editor;
    std::unique_ptr<Zr::ZrViewer> viewer;
    bool ready = false;
};

void BM_QuickRender24Frames(benchmark::State& state)
{
    World& w = world();
    const bool gpu = state.range(0) != 0;
    // DISPLAY is tested first, so the window is not asked about OpenGL when there is no display.
    if (gpu && (!std::getenv("DISPLAY") || !w.window->hasOpenGLSupport()))
    {
        state.SkipWithError("no OpenGL display");
        return;
    }
    // Built outside the timed loop and destroyed on return, so that only one Scene at a time uses
    // the window's pointers.
    Scene scene(gpu);
    if (!scene.ready)
    {
        state.SkipWithError("job not loaded");
        return;
    }
    char last[32];
    std::snprintf(last, sizeof(last), "/quick_%04d.dpx", Frames - 1);
    for (auto _ : state)
    {
        // Removing the previous iteration's last frame makes the check below prove that this
        // iteration wrote it. A missing file is no error here, as in the first iteration.
        std::filesystem::remove(scene.out.path() + last);
        scene.pump->renderToDisk();
        if (!std::filesystem::exists(scene.out.path() + last))
            state.SkipWithError("the last frame was not written");
    }
    state.SetItemsProcessed(state.iterations() * Frames);
    // kIsRate divides by the elapsed time: three iterations count 72 frames, so 36 seconds would
    // give 2 fps.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations() * Frames), benchmark::Counter::kIsRate);
}
// Rendering happens in other threads, so wall time is used instead of this thread's CPU time. The
// fixed count avoids repeated trial runs of a slow benchmark.
BENCHMARK(BM_QuickRender24Frames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
} // namespace

// The window and the application go before the toolkit's own statics do.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The Scenes are locals of the benchmark function and already gone here. If no benchmark ran,
    // the holder is empty and this does nothing.
    worldHolder().reset();
    return 0;
}
