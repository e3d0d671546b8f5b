// Quick render of the timeline's in-to-out range through the section writers, with the real
// viewer and its camera timeline: file numbers, frames read, missing points.
#include "tests/gui/engine/support/FacadeJobs.h"
#include "tests/gui/engine/support/RenderQueueTest.h"

#include "gui/viewer/timeline/NorvaTimeline.h"
#include "gui/viewer/timeline/NorvaTimelinePanel.h"
#include "gui/viewer/timeline/Playhead.h"
#include "gui/viewer/timeline/Timescale.h"
#include "gui/viewer/widget/ZrViewer.h"

#include <QOpenGLContext>
#include <QProgressBar>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QThread>
#include <QThreadPool>

#include <QtConcurrent/QtConcurrentRun>

#include <filesystem>

// After Qt: Xlib defines names that Qt uses.
#include <GL/glx.h>
#undef None
#undef Bool
#undef Status

using facadetest::JobsTest;

namespace
{
const std::string& longInput()
{
    static testsupport::ScratchDir dir("facade-quick-input");
    static const std::string pattern = rqtest::writeDpxSequence(dir.path(), 16);
    return pattern;
}

std::string minOf(const std::string& file)
{
    return rqtest::statsMin({file}).front();
}

// "Stats Min" of frame k of the input, which a gain of 0 stops keeps: red 100 + 10k, green 200,
// blue 300 + k.
std::string inputMin(int k)
{
    char expected[64];
    std::snprintf(expected, sizeof(expected), "Stats Min: %d 200 %d (of 1023)", 100 + 10 * k, 300 + k);
    return expected;
}

std::string quickName(int i)
{
    char name[32];
    std::snprintf(name, sizeof(name), "quick_%04d.dpx", i);
    return name;
}

// The first `count` quick-render files exist and hold input frames first, first + 1, ...
void expectQuickFrames(const testsupport::ScratchDir& out, int count, int first)
{
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i)
    {
        ASSERT_TRUE(std::filesystem::exists(out.file(quickName(i)))) << quickName(i);
        files.push_back(out.file(quickName(i)));
    }
    const std::vector<std::string> mins = rqtest::statsMin(files);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(inputMin(first + i), mins[i]) << quickName(i);
}

// What a pool thread has current after a quick render: the toolkit's record and GLX's.
struct PoolThreadContext
{
    bool toolkit;
    bool glx;
};

PoolThreadContext poolThreadContext()
{
    QFuture<PoolThreadContext> probe = QtConcurrent::run(
        [] {
            return PoolThreadContext{QOpenGLContext::currentContext() != nullptr, glXGetCurrentContext() != nullptr};
        });
    // Waiting on the future could run the probe in this thread instead.
    while (!probe.isFinished())
        QThread::msleep(1);
    return probe.result();
}

bool openGl()
{
    return std::getenv("DISPLAY") && facadetest::window().hasOpenGLSupport();
}

class QuickRender : public JobsTest
{
protected:
    // gpu: the facade's engine with its GPU; else the CPU path. Either way the synchronous frames
    // run in a pool thread.
    void load(const std::string& outDir, bool gpu = false)
    {
        dropPump();
        if (!gpu)
            setenv("HALVARON_NO_OPENGL", "", 1);
        makePump();
        unsetenv("HALVARON_NO_OPENGL");
        rqtest::Port port;
        port.dir = outDir;
        port.filename = "quick_####";
        std::string xml = rqtest::processingXml(longInput(), outDir, {port}, 16, 0.0);
        xml.erase(xml.find("<timeline"), xml.find("</timeline>") + 11 - xml.find("<timeline"));
        const int current = job(processing(xml), longInput(), 0, 15);
        build();
        viewer.reset(new Zr::ZrViewer(facadetest::window()));
        viewer->create(false, false);
        pump->setViewer(viewer.get());
        facadetest::window().viewerWidget = viewer.get();
        ASSERT_FALSE(m_editor->expandToJob(current).isError());
        ASSERT_TRUE(rqtest::waitFor(
            [&]
            {
                QApplication::processEvents();
                return viewer->timelinePanel()->sequenceFrameCount(ElementIdHashedString("SequenceInput", "src"),
                                                                   "sequence") > 0;
            }));
    }
    void TearDown() override
    {
        if (pump)
            pump->setViewer(nullptr);
        facadetest::window().viewerWidget = nullptr;
        viewer.reset();
        JobsTest::TearDown();
    }
    std::unique_ptr<Zr::ZrViewer> viewer;
};
} // namespace

TEST_F(QuickRender, InTenToOutFourteenWritesFiveNumberedFrames)
{
    testsupport::ScratchDir out("facade-quick");
    load(out.path());
    Kivo::Timeline::Timescale* scale = viewer->timelinePanel()->timeline()->timescale();
    scale->setIn(10);
    scale->setOut(14);
    ASSERT_EQ(10, scale->getIn(true));
    ASSERT_EQ(14, scale->getOut(true));
    // The editor's marks: the gain node's output is rendered interactively.
    ASSERT_FALSE(pump->renderManager()->setRenderTargets({"gain.out"}).isError());
    facadetest::ModalAnswerer answerer;
    pump->renderToDisk();
    EXPECT_EQ(14, viewer->timelinePanel()->timeline()->playhead()->position());
    // Input frames 10 to 14.
    ASSERT_NO_FATAL_FAILURE(expectQuickFrames(out, 5, 10));
    EXPECT_FALSE(std::filesystem::exists(out.file(quickName(5))));
}

TEST_F(QuickRender, InEqualToOutRendersOneFrame)
{
    testsupport::ScratchDir out("facade-quick");
    load(out.path());
    Kivo::Timeline::Timescale* scale = viewer->timelinePanel()->timeline()->timescale();
    scale->setIn(12);
    scale->setOut(12);
    ASSERT_FALSE(pump->renderManager()->setRenderTargets({"gain.out"}).isError());
    facadetest::ModalAnswerer answerer;
    pump->renderToDisk();
    EXPECT_EQ(inputMin(12), minOf(out.file(quickName(0))));
    EXPECT_FALSE(std::filesystem::exists(out.file(quickName(1))));
}

namespace
{
// Cancels the next progress dialog when its value reaches `at`. The dialog adds its children in
// its constructor; once the bar is among them the value is followed from the start.
class ProgressCancel : public QObject
{
public:
    explicit ProgressCancel(int at) : m_at(at) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ChildAdded || m_bar)
            return false;
        auto* dialog = qobject_cast<QProgressDialog*>(watched);
        QProgressBar* bar = dialog ? dialog->findChild<QProgressBar*>() : nullptr;
        if (!bar)
            return false;
        m_bar = bar;
        QObject::connect(bar, &QProgressBar::valueChanged, dialog,
                         [this, dialog](int value)
                         {
                             if (value != m_at || cancelledAt >= 0)
                                 return;
                             cancelledAt = value;
                             label = dialog->labelText();
                             minimum = dialog->minimum();
                             maximum = dialog->maximum();
                             dialog->cancel();
                         });
        return false;
    }
    int cancelledAt = -1;
    QString label;
    int minimum = -1;
    int maximum = -1;

private:
    int m_at;
    QPointer<QProgressBar> m_bar;
};
} // namespace

TEST_F(QuickRender, CancelDuringTheThirdFrameFinishesItAndStops)
{
    testsupport::ScratchDir out("facade-quick");
    load(out.path());
    Kivo::Timeline::Timescale* scale = viewer->timelinePanel()->timeline()->timescale();
    scale->setIn(3);
    scale->setOut(9);
    ASSERT_FALSE(pump->renderManager()->setRenderTargets({"gain.out"}).isError());
    // The progress value 2 is set just before the third frame runs: cancel then, as a user
    // pressing the button while that frame renders. The dialog is caught while it is made, so
    // that no frame can pass before the test listens (before it is shown it serves no events).
    ProgressCancel cancel(2);
    QApplication::instance()->installEventFilter(&cancel);
    pump->renderToDisk();
    QApplication::instance()->removeEventFilter(&cancel);
    EXPECT_EQ("Rendering to Disk ...", cancel.label);
    EXPECT_EQ(0, cancel.minimum);
    EXPECT_EQ(6, cancel.maximum);
    const int cancelledAt = cancel.cancelledAt;
    ASSERT_EQ(2, cancelledAt);
    ASSERT_NO_FATAL_FAILURE(expectQuickFrames(out, 3, 3));
    EXPECT_FALSE(std::filesystem::exists(out.file(quickName(3))));
    EXPECT_EQ(5, viewer->timelinePanel()->timeline()->playhead()->position());
    // The engine's outputs are restored: a further frame writes no file.
    ASSERT_FALSE(pump->renderManager()->singleRun(std::string(), 7, true).isError());
    EXPECT_FALSE(std::filesystem::exists(out.file(quickName(7))));
}

// The GPU engine: the processor's GL context is current in the engine's worker during an
// interactive frame; every quick-render frame takes it over in a pool thread, and the worker
// gets it back for the next interactive frame. Between frames it is current in no thread, and no
// pool thread keeps the toolkit's record of it, which would outlive the context.
TEST_F(QuickRender, GpuFramesTakeTheContextOverFromTheWorkerAndBack)
{
    if (!openGl())
        GTEST_SKIP() << "no OpenGL display";
    // One pool thread: the probe runs where the frames ran.
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    struct Restore
    {
        QThreadPool* pool;
        int threads;
        ~Restore() { pool->setMaxThreadCount(threads); }
    } restore{pool, threads};

    testsupport::ScratchDir out("facade-quick");
    load(out.path(), true);
    ASSERT_NE(nullptr, pump->renderManager()->getGPU());
    Kivo::Timeline::Timescale* scale = viewer->timelinePanel()->timeline()->timescale();
    scale->setIn(10);
    scale->setOut(14);
    ASSERT_FALSE(pump->renderManager()->setRenderTargets({"gain.out"}).isError());

    QSignalSpy frames(pump.get(), SIGNAL(metaDataReady(QString, QString, MetaDataMap)));
    ASSERT_FALSE(pump->renderManager()->singleRun(std::string(), 3, false).isError());
    ASSERT_TRUE(rqtest::waitFor([&] { return frames.count() > 0; }));
    EXPECT_FALSE(pump->renderManager()->getGlobalError().isError());

    facadetest::ModalAnswerer answerer;
    pump->renderToDisk();
    EXPECT_TRUE(answerer.titles.empty());
    EXPECT_FALSE(pump->renderManager()->getGlobalError().isError());
    ASSERT_NO_FATAL_FAILURE(expectQuickFrames(out, 5, 10));
    const PoolThreadContext after = poolThreadContext();
    EXPECT_FALSE(after.glx);
    EXPECT_FALSE(after.toolkit);

    // Worker and pool thread take turns.
    const int before = frames.count();
    ASSERT_FALSE(pump->renderManager()->singleRun(std::string(), 4, false).isError());
    ASSERT_TRUE(rqtest::waitFor([&] { return frames.count() > before; }));
    EXPECT_FALSE(pump->renderManager()->getGlobalError().isError());
    scale->setIn(0);
    scale->setOut(1);
    pump->renderToDisk();
    EXPECT_FALSE(pump->renderManager()->getGlobalError().isError());
    EXPECT_EQ(inputMin(1), minOf(out.file(quickName(1))));

    // The pool thread ends after the engine and its contexts are gone.
    dropPump();
    pool->waitForDone();
}

TEST_F(QuickRender, MissingInOrOutPointAsksForThem)
{
    testsupport::ScratchDir out("facade-quick");
    load(out.path());
    Kivo::Timeline::Timescale* scale = viewer->timelinePanel()->timeline()->timescale();
    scale->setIn(-1);
    scale->setOut(-1);
    facadetest::ModalAnswerer answerer;
    pump->renderToDisk();
    ASSERT_EQ(1u, answerer.titles.size());
    EXPECT_TRUE(answerer.titles[0].startsWith("Render to Disk"));
    EXPECT_NE(-1, answerer.texts[0].indexOf("Please set in and out point"));
    EXPECT_TRUE(std::filesystem::is_empty(out.path()));
}
