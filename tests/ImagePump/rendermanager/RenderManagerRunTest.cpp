#include "tests/ImagePump/rendermanager/RenderManagerFixture.h"

#include "ImageOutput/ImageDefinition.h"
#include "tests/support/ToolProcess.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <future>
#include <map>
#include <set>
#include <stdexcept>

// The plug-in directory, a graph, render targets and an output sequence: one synchronous run
// writes a real 10-bit DPX file that reads back with the frame's size.
TEST_F(RenderManagerTest, SynchronousSingleRunWritesDpx)
{
    start(1);
    sourceGraph();
    bindDpx(out.path() + "/frame_####.dpx");
    ErrorValue e = manager->singleRun("", 3, true);
    ASSERT_FALSE(e.isError()) << e.getMsg();
    ASSERT_TRUE(fileExists(out.file("frame_0003.dpx")));
    int width = 0, height = 0, depth = 0;
    std::string type;
    e = manager->imageInfo(out.file("frame_0003.dpx"), width, height, depth, type, 0);
    ASSERT_FALSE(e.isError()) << e.getMsg();
    EXPECT_EQ(type, "dpx");
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 8);
    EXPECT_EQ(renderedFrames(), std::vector<int>{3});
    // OpenImageIO reads the same size and the source level (0.25 of full scale in 10 bits: 256).
    std::string text;
    ASSERT_EQ(testsupport::runTool({"oiiotool", out.file("frame_0003.dpx"), "--printstats"}, &text,
                                   testsupport::ToolOutput::Stdout),
              0);
    EXPECT_NE(text.find("16 x    8, 3 channel"), std::string::npos) << text;
    EXPECT_NE(text.find("Stats Min: 256 256 256 (of 1023)"), std::string::npos) << text;

    // An empty list unbinds: frames produce no file.
    ASSERT_FALSE(manager->setOutImageSequence({}).isError());
    ASSERT_FALSE(manager->singleRun("", 4, true).isError());
    EXPECT_FALSE(fileExists(out.file("frame_0004.dpx")));

    e = manager->imageInfo(out.file("missing.dpx"), width, height, depth, type, 0);
    EXPECT_TRUE(e.isError());
    EXPECT_EQ(width + height + depth, 0);
    EXPECT_EQ(type, "");
}

// Three workers render a 10-frame sequence posted in frame order: every frame once, each worker
// takes its frames in ascending order, and every file is written.
TEST_F(RenderManagerTest, SeveralWorkersRenderTenFramesInOrder)
{
    start(3);
    EXPECT_EQ(manager->threadPool.threadCount(), 3);
    sourceGraph();
    bindDpx(out.path() + "/seq_####.dpx");
    for (int f = 0; f < 10; ++f)
        ASSERT_FALSE(manager->singleRun("", f, false).isError());
    ASSERT_FALSE(manager->threadPool.wait(10).isError());
    std::vector<int> all = renderedFrames();
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    std::map<std::thread::id, std::vector<int>> perThread;
    {
        std::lock_guard<std::mutex> lock(framesMutex);
        for (const auto& f : frames)
            perThread[f.first].push_back(f.second);
    }
    for (const auto& t : perThread)
        EXPECT_TRUE(std::is_sorted(t.second.begin(), t.second.end()));
    for (int f = 0; f < 10; ++f)
        EXPECT_TRUE(fileExists(out.file("seq_000" + std::to_string(f) + ".dpx"))) << f;
    EXPECT_FALSE(manager->getGlobalError().isError());
}

TEST_F(RenderManagerTest, RunsNeedAStartedPoolAndProcessors)
{
    for (bool synchronous : {false, true})
        EXPECT_EQ(manager->singleRun("x", 0, synchronous).getMsg(),
                  "internal error: startThreadPool() has not been called");
    std::map<std::string, PreflightResult> results{{"keep", PreflightResult()}};
    EXPECT_EQ(manager->preflight("seq", 1, results).getMsg(), "No Processors available");
    EXPECT_EQ(results.size(), 1u);

    // Zero processors: the pool runs without threads.
    ASSERT_FALSE(manager->initialize(0, Kivo::Memory::ManagedMemAllocator()).isError());
    ASSERT_FALSE(manager->startThreadPool().isError());
    EXPECT_EQ(manager->singleRun("x", 0, true).getMsg(),
              "internal error: No threads available in the thread pool (thread count is zero)");
}

// Preflight runs on the first processor and replaces the whole map with the target's size.
TEST_F(RenderManagerTest, PreflightReportsTheTargetSize)
{
    start(1);
    sourceGraph();
    std::map<std::string, PreflightResult> results{{"old", PreflightResult()}};
    ErrorValue e = manager->preflight("seq", 2, results);
    ASSERT_FALSE(e.isError()) << e.getMsg();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results["src.out"].width, 16);
    EXPECT_EQ(results["src.out"].height, 8);
    EXPECT_EQ(results["src.out"].channels, 3);
}

// One worker: the first request is taken at once, the second waits in the queue, the third
// post blocks until the worker has taken the second. Frames run in request order.
TEST_F(RenderManagerTest, QueueHoldsOneWaitingRequestPerWorker)
{
    start(1);
    sourceGraph();
    processor(0)->pause();
    ASSERT_FALSE(manager->singleRun("", 0, false).isError());
    ASSERT_TRUE(eventually([&] { return renderedFrames().size() == 1; }));
    ASSERT_FALSE(manager->singleRun("", 1, false).isError());
    std::future<ErrorValue> third = std::async(std::launch::async, [&] { return manager->singleRun("", 2, false); });
    EXPECT_EQ(third.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    processor(0)->resume(true);
    EXPECT_FALSE(third.get().isError());
    ASSERT_FALSE(manager->threadPool.wait(3).isError());
    EXPECT_EQ(renderedFrames(), (std::vector<int>{0, 1, 2}));
}

// pause twice: one resume(false) still holds the worker, a second releases it.
TEST_F(RenderManagerTest, PauseCountsAndResumeAllEndsEveryPause)
{
    start(1);
    sourceGraph();
    processor(0)->pause();
    processor(0)->pause();
    ASSERT_FALSE(manager->singleRun("", 0, false).isError());
    ASSERT_TRUE(eventually([&] { return renderedFrames().size() == 1; }));
    processor(0)->resume(false);
    ASSERT_FALSE(manager->singleRun("", 1, false).isError());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(renderedFrames().size(), 1u);
    processor(0)->resume(false);
    ASSERT_TRUE(eventually([&] { return renderedFrames().size() == 2; }));
    processor(0)->resume(false);
    processor(0)->pause();
    processor(0)->resume(true);
    ASSERT_FALSE(manager->singleRun("", 2, false).isError());
    ASSERT_TRUE(eventually([&] { return renderedFrames().size() == 3; }));
}

// Stop on error (the render manager's default): the failed frame's error is stored, the pool
// stops, runs return the error, and after clearing it the pool must be started again.
TEST_F(RenderManagerTest, StopOnErrorStopsThePool)
{
    start(1);
    ASSERT_FALSE(manager->addNode("JobInput", "src").isError());
    // No render targets: the frame fails.
    ASSERT_FALSE(manager->singleRun("", 5, false).isError());
    ASSERT_TRUE(eventually([&] { return manager->getGlobalError().isError(); }));
    EXPECT_EQ(manager->getGlobalError().getMsg(), "No render targets have been set");
    EXPECT_EQ(manager->getGlobalError().getCode(), 5);
    ASSERT_TRUE(eventually([&] { return manager->threadPool.threadCount() == 0; }));
    EXPECT_TRUE(manager->threadPool.stopped());
    EXPECT_EQ(manager->singleRun("", 6, false).getMsg(), "No render targets have been set");
    manager->resetGlobalError();
    EXPECT_EQ(manager->singleRun("", 6, false).getMsg(), "internal error: startThreadPool() has not been called");
    ASSERT_FALSE(manager->startThreadPool().isError());
    ASSERT_FALSE(manager->setRenderTargets({"src"}).isError());
    ASSERT_FALSE(manager->singleRun("", 7, true).isError());
}

// Without stop on error the worker stays; requests taken while the error is stored are dropped
// with one line each, and once the error is cleared frames run again.
TEST_F(RenderManagerTest, WithoutStopOnErrorWorkersStayAndDropRequests)
{
    start(1);
    manager->threadPool.stopOnError(false);
    ASSERT_FALSE(manager->addNode("JobInput", "src").isError());
    ASSERT_FALSE(manager->singleRun("", 1, false).isError());
    ASSERT_TRUE(eventually([&] { return manager->getGlobalError().isError(); }));
    log.clear();
    EXPECT_EQ(manager->singleRun("", 2, false).getMsg(), "No render targets have been set");
    for (int f = 0; f < 3; ++f)
        manager->threadPool.post(ImageDefinition(f, f));
    ASSERT_TRUE(eventually([&] { return log.countContaining("Global error detected") == 3; }));
    EXPECT_EQ(manager->threadPool.threadCount(), 1);
    EXPECT_FALSE(manager->threadPool.stopped());
    const size_t before = renderedFrames().size();

    manager->resetGlobalError();
    ASSERT_FALSE(manager->setRenderTargets({"src"}).isError());
    ASSERT_FALSE(manager->singleRun("", 9, false).isError());
    ASSERT_TRUE(eventually([&] { return renderedFrames().size() == before + 1; }));
    EXPECT_EQ(renderedFrames().back(), 9);
    EXPECT_FALSE(manager->getGlobalError().isError());
}

// Shutting down while a frame is held: it completes, the queued request is discarded, and no
// worker is left; a restarted pool renders again.
TEST_F(RenderManagerTest, ShutDownDiscardsQueuedRequests)
{
    start(1);
    sourceGraph();
    processor(0)->pause();
    ASSERT_FALSE(manager->singleRun("", 0, false).isError());
    ASSERT_TRUE(eventually([&] { return renderedFrames().size() == 1; }));
    ASSERT_FALSE(manager->singleRun("", 1, false).isError());
    std::future<void> stopping = std::async(std::launch::async, [&] { manager->stopProcessing(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    processor(0)->resume(true);
    stopping.get();
    EXPECT_EQ(manager->threadPool.threadCount(), 0);
    EXPECT_EQ(renderedFrames(), std::vector<int>{0});

    ASSERT_FALSE(manager->startThreadPool().isError());
    ASSERT_FALSE(manager->singleRun("", 2, false).isError());
    ASSERT_TRUE(eventually([&] { return renderedFrames().size() == 2; }));
    EXPECT_EQ(renderedFrames().back(), 2);
}

// A frame whose output cannot be written: the error is recorded, the worker stays alive, and
// the next request after clearing the error is rendered.
TEST_F(RenderManagerTest, FailedOutputWriteKeepsTheWorker)
{
    start(1);
    manager->threadPool.stopOnError(false);
    sourceGraph();
    // A plain file where the output directory should be.
    {
        std::FILE* f = std::fopen(out.file("blocker").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("x", f);
        std::fclose(f);
    }
    bindDpx(out.path() + "/blocker/sub/f_####.dpx");
    ASSERT_FALSE(manager->singleRun("", 0, false).isError());
    ASSERT_TRUE(eventually([&] { return manager->getGlobalError().isError(); }));
    EXPECT_EQ(manager->threadPool.threadCount(), 1);

    // The synchronous path returns the write error instead of throwing it.
    manager->resetGlobalError();
    EXPECT_TRUE(manager->singleRun("", 1, true).isError());
    EXPECT_FALSE(manager->getGlobalError().isError());

    bindDpx(out.path() + "/ok_####.dpx");
    ASSERT_FALSE(manager->singleRun("", 2, false).isError());
    ASSERT_TRUE(eventually([&] { return fileExists(out.file("ok_0002.dpx")); }));
    EXPECT_FALSE(manager->getGlobalError().isError());
}

// A frame still running when its caller cleared the error state (to begin a new run) fails:
// its error goes to nobody, and neither stops the pool nor refuses the new run's frames.
TEST_F(RenderManagerTest, AClearedErrorStateTakesNoErrorOfAnEarlierFrame)
{
    start(1);
    ASSERT_FALSE(manager->addNode("JobInput", "src").isError());
    int frame = 0;
    for (bool stopOnError : {false, true})
    {
        SCOPED_TRACE(stopOnError ? "stop on error" : "no stop on error");
        manager->threadPool.stopOnError(stopOnError);
        ASSERT_FALSE(manager->setRenderTargets({}).isError());
        processor(0)->pause();
        // No render targets: the frame fails and is held before its error is recorded.
        const int failing = ++frame;
        ASSERT_FALSE(manager->singleRun("", failing, false).isError());
        ASSERT_TRUE(eventually(
            [&] { return log.countContaining("Error processing frame " + std::to_string(failing) + ":") == 1; }));
        manager->resetGlobalError();
        processor(0)->resume(true);
        EXPECT_FALSE(manager->threadPool.wait(frame).isError());
        EXPECT_FALSE(manager->getGlobalError().isError()) << manager->getGlobalError().getMsg();
        EXPECT_FALSE(manager->threadPool.stopped());
        EXPECT_EQ(log.countContaining("Error of a frame requested before the error state was cleared is dropped "
                                      "(No render targets have been set)."),
                  stopOnError ? 2 : 1);

        ASSERT_FALSE(manager->setRenderTargets({"src"}).isError());
        ASSERT_FALSE(manager->singleRun("", ++frame, false).isError());
        EXPECT_FALSE(manager->threadPool.wait(frame).isError());
        EXPECT_EQ(renderedFrames().back(), frame);
    }
}

// A stop ends the frames queued or running; an error they leave, before or during the stop, is
// not what the next request reports.
TEST_F(RenderManagerTest, AStopHandsOverNoErrorOfTheFramesItEnded)
{
    start(1);
    manager->threadPool.stopOnError(false);
    ASSERT_FALSE(manager->addNode("JobInput", "src").isError());
    const std::string stopped = "internal error: startThreadPool() has not been called";

    ASSERT_FALSE(manager->singleRun("", 1, false).isError());
    ASSERT_TRUE(eventually([&] { return manager->getGlobalError().isError(); }));
    manager->stopProcessing();
    EXPECT_FALSE(manager->getGlobalError().isError());
    EXPECT_EQ(manager->singleRun("", 2, false).getMsg(), stopped);

    ASSERT_FALSE(manager->startThreadPool().isError());
    processor(0)->pause();
    ASSERT_FALSE(manager->singleRun("", 3, false).isError());
    ASSERT_TRUE(eventually([&] { return log.countContaining("Error processing frame 3:") == 1; }));
    std::future<void> stopping = std::async(std::launch::async, [&] { manager->stopProcessing(); });
    processor(0)->resume(true);
    stopping.get();
    EXPECT_EQ(manager->threadPool.threadCount(), 0);
    EXPECT_FALSE(manager->getGlobalError().isError()) << manager->getGlobalError().getMsg();
    EXPECT_EQ(manager->singleRun("", 4, false).getMsg(), stopped);
}

// A request waiting for room in the queue when a stop on error pulses it is never rendered:
// the run says so instead of reporting success.
TEST_F(RenderManagerTest, ARequestAStopKeepsOutOfTheQueueIsReported)
{
    start(1);
    sourceGraph();
    processor(0)->pause();
    ASSERT_FALSE(manager->singleRun("", 0, false).isError());
    ASSERT_TRUE(eventually([&] { return renderedFrames().size() == 1; }));
    ASSERT_FALSE(manager->singleRun("", 1, false).isError());
    std::future<ErrorValue> third = std::async(std::launch::async, [&] { return manager->singleRun("", 2, false); });
    ASSERT_TRUE(eventually([&] { return log.countContaining("singleRun: Processing , 2.") == 1; }));
    manager->threadPool.setErrorState(ErrorValue("a failed frame"));
    const ErrorValue refused = third.get();
    EXPECT_TRUE(refused.isError());
    processor(0)->resume(true);
    ASSERT_TRUE(eventually([&] { return manager->threadPool.threadCount() == 0; }));
    EXPECT_EQ(renderedFrames(), std::vector<int>{0});
    EXPECT_EQ(manager->getGlobalError().getMsg(), "a failed frame");
}

TEST_F(RenderManagerTest, ThreadPoolWaitAndNeverStartedShutDown)
{
    ThreadPool pool(nullptr);
    pool.shutDown();
    EXPECT_EQ(pool.threadCount(), 0);
    EXPECT_TRUE(pool.stopped());
    start(1);
    EXPECT_FALSE(manager->threadPool.wait(0).isError());
    manager->threadPool.setErrorState(ErrorValue("first"));
    manager->threadPool.setErrorState(ErrorValue("second"));
    EXPECT_EQ(manager->threadPool.wait(5).getMsg(), "first");
}

// Thumbnails: off with 0; with a limit, frame 7 of a CPU target is written as thumbnail7.jpg.
TEST_F(RenderManagerTest, ThumbnailsAreNamedAfterTheJobFrame)
{
    start(1);
    sourceGraph();
    manager->thumbnailDirectory = out.path();
    ASSERT_FALSE(manager->singleRun("", 6, true).isError());
    EXPECT_FALSE(fileExists(out.file("thumbnail6.jpg")));
    manager->thumbnailMaxPixels = 256;
    ErrorValue e = manager->singleRun("", 7, true);
    ASSERT_FALSE(e.isError()) << e.getMsg();
    EXPECT_TRUE(fileExists(out.file("thumbnail7.jpg")));
}

namespace
{
// Throws on the frames it is told to, returns an error on others.
class ThrowingProcessor : public Processor
{
public:
    ThrowingProcessor() : Processor(nullptr) {}
    ErrorValue process(const ImageDefinition& request) override
    {
        ++runs;
        if (request.jobFrame == 1)
            throw std::runtime_error("boom");
        if (request.jobFrame == 2)
            throw ErrorValue("disk full");
        if (request.jobFrame == 3)
            throw 42;
        return ErrorValue();
    }
    ErrorValue executeNodeAction(const ElementIdHashedString&, const std::pair<std::string, boost::any>&) override
    {
        return ErrorValue();
    }
    ErrorValue setOutputGenerator(boost::shared_ptr<OutputGenerator>) override { return ErrorValue(); }
    std::atomic<int> runs{0};
};
} // namespace

// Every kind of exception out of a frame is recorded; the worker stays for the next request.
TEST(EngineThreadPool, ExceptionsAreRecordedAndTheWorkerStays)
{
    testsupport::LogLines log;
    OsState state;
    ThreadPool pool(&state);
    pool.stopOnError(false);
    ThrowingProcessor processor;
    pool.start({&processor});
    ASSERT_EQ(pool.threadCount(), 1);
    const char* expected[] = {"std::exception in thread ", "disk full", "UNKNOWN ERROR occured in thread "};
    for (int frame = 1; frame <= 3; ++frame)
    {
        pool.post(ImageDefinition(frame, frame));
        ASSERT_TRUE(eventually([&] { return state.isError(); })) << frame;
        EXPECT_NE(state.getError().getMsg().find(expected[frame - 1]), std::string::npos) << state.getError().getMsg();
        EXPECT_EQ(pool.threadCount(), 1);
        state.resetError();
    }
    EXPECT_NE(log.countContaining("(St13runtime_error)"), 0);
    pool.post(ImageDefinition(4, 4));
    ASSERT_TRUE(eventually([&] { return processor.runs == 4; }));
    EXPECT_FALSE(pool.wait(4).isError());
    EXPECT_FALSE(state.isError());
    pool.shutDown();
    EXPECT_EQ(pool.threadCount(), 0);
}
