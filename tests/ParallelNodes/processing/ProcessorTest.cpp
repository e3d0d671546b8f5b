/*
 * Tests how work is split into numbered chunks and run under each threading model, first with bare
 * chunks and then with stripes of image lines. RecordingProcessor notes which chunks ran, in which
 * threads and how many at once; PixelProcessor changes an image so that threaded results can be
 * compared with a single-threaded one. For the shared pool the order of calls matters: model, then
 * group, then thread count. Other tests cover error order, pool sizes and reference counts, and
 * failing thread starts.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "../ThreadStartFailure.h"
#include "ParallelNodes/GenericParallelProcessor.h"
#include "ParallelNodes/StripedParallelProcessor.h"
#include "ParallelNodes/thrpool/SharedThreadPoolManager.h"

namespace
{
// Records which chunk ran in which thread and how many ran at once.
class RecordingProcessor : public GenericParallelProcessor
{
public:
    ErrorValue processChunk(int chunk) override
    {
        int now = ++running;
        int seen = maxRunning.load();
        // Raises the maximum without a lock. If another thread changes it first, the failed
        // exchange reloads seen: with now = 3 and a new maximum of 4, the loop ends and 4 stays.
        while (now > seen && !maxRunning.compare_exchange_weak(seen, now))
        {
        }
        // Keeps each chunk busy long enough to overlap with others; instant chunks could finish
        // one by one and hide the real parallelism.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        {
            // The vector and the set are shared by all workers and need the lock; the two counters
            // are atomic and do not.
            std::lock_guard<std::mutex> lock(mutex);
            chunks.push_back(chunk);
            threads.insert(std::this_thread::get_id());
        }
        --running;
        if (failing.count(chunk))
            return ErrorValue("chunk %d failed", chunk);
        return ErrorValue();
    }
    // Read by the workers without the lock, so it must be filled before process() is called.
    std::set<int> failing;
    // Holds the order in which chunks got here, which is the chunk order only when they run one
    // after another.
    std::vector<int> chunks;
    std::set<std::thread::id> threads;
    std::atomic<int> running{0};
    std::atomic<int> maxRunning{0};
    std::mutex mutex;
};

// Per-pixel operation on a 16-bit RGB image, stripe by stripe.
class PixelProcessor : public StripedParallelProcessor
{
public:
    // Keeps a reference to the caller's pixels and works in place, so the vector must outlive the
    // processor and keep its size while it runs.
    PixelProcessor(std::vector<unsigned short>& img, int width) : img(img), width(width) {}
    ErrorValue processStripe(int firstLine, int numLines) override
    {
        for (int y = firstLine; y < firstLine + numLines; ++y)
            for (int x = 0; x < width * 3; ++x)
            {
                unsigned short& v = img[static_cast<size_t>(y) * width * 3 + x];
                v = static_cast<unsigned short>((v * 3u + static_cast<unsigned>(y) * 7u + x) & 0xffff);
            }
        return ErrorValue();
    }
    std::vector<unsigned short>& img;
    int width;
};

// Fills the image from the index alone, so each call with the same size gives the same pixels;
// element 1, for example, is 61883.
std::vector<unsigned short> testImage(int width, int height)
{
    std::vector<unsigned short> img(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < img.size(); ++i)
        img[i] = static_cast<unsigned short>(i * 2654435761u >> 13);
    return img;
}
} // namespace

TEST(GenericParallelProcessor, ModelNamesAreTheAcceptedNames)
{
    std::vector<std::string> names = GenericParallelProcessor::getThreadingModelNames();
    EXPECT_EQ(names,
              (std::vector<std::string>{"default", "native", "pthread-pool", "shared-pthread-pool", "OpenMP", "None"}));
    for (const std::string& n : names)
        EXPECT_FALSE(GenericParallelProcessor::validateThreadingModel(n).isError()) << n;
    // Names are matched exactly, including case, and an empty name is refused too.
    for (const char* bad : {"Boost", "boost", "openmp", "NONE", ""})
        EXPECT_EQ(GenericParallelProcessor::validateThreadingModel(bad).getMsg(),
                  std::string("invalid threading model '") + bad + "'");
    EXPECT_EQ(GenericParallelProcessor::translateThreadingModelName("OpenMP"), GenericParallelProcessor::TM_OPENMP);
    EXPECT_THROW(GenericParallelProcessor::translateThreadingModelName("Boost"), ErrorValue);
}

TEST(GenericParallelProcessor, ModelsThatCannotRunAreRefusedWhenSet)
{
    RecordingProcessor p;
    // The value 4 is no usable model; the setter reports it and keeps the model set before.
    ErrorValue e = p.setThreadingModel(static_cast<GenericParallelProcessor::ThreadingModel>(4));
    EXPECT_EQ(e.getMsg(), "invalid threading model 4");
    EXPECT_EQ(p.getThreadingModel(), GenericParallelProcessor::TM_DEFAULT);
    EXPECT_TRUE(p.setThreadingModel("Boost").isError());
    EXPECT_EQ(p.getThreadingModel(), GenericParallelProcessor::TM_DEFAULT);
}

TEST(GenericParallelProcessor, NewProcessorRunsChunkZeroInCaller)
{
    RecordingProcessor p;
    EXPECT_FALSE(p.process().isError());
    EXPECT_EQ(p.chunks, std::vector<int>{0});
    EXPECT_EQ(*p.threads.begin(), std::this_thread::get_id());
    // Zero and negative counts are raised to 1 without an error.
    EXPECT_FALSE(p.setNumThreads(0).isError());
    EXPECT_EQ(p.getNumThreads(), 1);
    p.setNumThreads(-3);
    EXPECT_EQ(p.getNumThreads(), 1);
}

TEST(GenericParallelProcessor, EveryModelRunsEveryChunkOnce)
{
    for (const std::string& model : GenericParallelProcessor::getThreadingModelNames())
    {
        RecordingProcessor p;
        ASSERT_FALSE(p.setThreadingModel(model).isError()) << model;
        // Only the shared pool needs a group, and it must be set after the model and before the
        // count so that the pool grows to five workers.
        p.setThreadGroupId("grp-every");
        p.setNumThreads(5);
        ErrorValue e = p.process();
        ASSERT_FALSE(e.isError()) << model << ": " << e.getMsg();
        // A multiset ignores the order but still exposes a chunk that ran twice, which a set would
        // hide.
        std::multiset<int> got(p.chunks.begin(), p.chunks.end());
        EXPECT_EQ(got, (std::multiset<int>{0, 1, 2, 3, 4})) << model;
        if (model == "None")
        {
            EXPECT_EQ(p.chunks, (std::vector<int>{0, 1, 2, 3, 4}));
        }
    }
}

TEST(GenericParallelProcessor, ChunkErrorsNewestFirst)
{
    RecordingProcessor p;
    p.setThreadingModel("native");
    p.setNumThreads(3);
    p.failing = {0, 1};
    // The order of the messages follows the chunk numbers, highest on top, and not the moment at
    // which each chunk failed.
    EXPECT_EQ(p.process().getMsg(), "chunk 1 failed\n  - chunk 0 failed");
    RecordingProcessor q;
    q.setThreadingModel("pthread-pool");
    q.setNumThreads(4);
    q.failing = {1, 3};
    EXPECT_EQ(q.process().getMsg(), "chunk 3 failed\n  - chunk 1 failed");
}

TEST(GenericParallelProcessor, SharedPoolDefaultGroupIsNull)
{
    RecordingProcessor p;
    p.setThreadingModel("shared-pthread-pool");
    p.setThreadGroupId("default");
    p.setNumThreads(2);
    EXPECT_EQ(p.process().getMsg(), "Error processing, shared threadpool for group 'default' is NULL!");

    // A group sent before the model is not kept.
    RecordingProcessor q;
    q.setThreadGroupId("grp-early");
    q.setThreadingModel("shared-pthread-pool");
    q.setNumThreads(2);
    EXPECT_EQ(q.getThreadGroupId(), "");
    EXPECT_EQ(q.process().getMsg(), "Error processing, shared threadpool for group '' is NULL!");
}

TEST(GenericParallelProcessor, SharedPoolSizedToLargestCountOfGroup)
{
    SharedThreadPoolManager* m = SharedThreadPoolManager::Instance();
    {
        RecordingProcessor a;
        a.setThreadingModel("shared-pthread-pool");
        a.setThreadGroupId("grp-size");
        a.setNumThreads(8);
        EXPECT_EQ(m->getThreadPool("grp-size")->get_max_parallel(), 8u);
        // getThreadPool() takes a reference of its own, so each call is paired with a release;
        // otherwise the count of 2 expected below would be too high.
        m->releaseThreadPool("grp-size");
        {
            RecordingProcessor b;
            b.setThreadingModel("shared-pthread-pool");
            b.setThreadGroupId("grp-size");
            b.setNumThreads(4);
            EXPECT_EQ(m->referenceCount("grp-size"), 2);
            // The second processor asks for 4 workers, but the pool keeps the 8 that the first one
            // needs.
            EXPECT_EQ(m->getThreadPool("grp-size")->get_max_parallel(), 8u);
            m->releaseThreadPool("grp-size");
            EXPECT_FALSE(b.process().isError());
            EXPECT_FALSE(a.process().isError());
        }
        EXPECT_EQ(m->referenceCount("grp-size"), 1);
        // Leaving the shared model gives the reference back at once, without waiting for the
        // destructor.
        a.setThreadingModel("None");
        EXPECT_EQ(m->referenceCount("grp-size"), 0);
    }

    // Count before group: the pool is made with one worker.
    RecordingProcessor c;
    c.setThreadingModel("shared-pthread-pool");
    c.setNumThreads(8);
    c.setThreadGroupId("grp-late");
    EXPECT_EQ(m->getThreadPool("grp-late")->get_max_parallel(), 1u);
    m->releaseThreadPool("grp-late");
    EXPECT_FALSE(c.process().isError());
    // All eight chunks still run, one at a time on the single worker.
    EXPECT_EQ(c.maxRunning.load(), 1);
}

TEST(GenericParallelProcessor, PrivatePoolKeptAcrossModelChanges)
{
    RecordingProcessor p;
    p.setThreadingModel("pthread-pool");
    p.setNumThreads(4);
    EXPECT_EQ(p.privatePoolSize(), 4u);
    p.setThreadingModel("None");
    // Changing the count under another model does not touch the private pool, so the eight chunks
    // later queue for its four workers.
    p.setNumThreads(8);
    p.setThreadingModel("pthread-pool");
    EXPECT_EQ(p.privatePoolSize(), 4u);
    EXPECT_FALSE(p.process().isError());
    EXPECT_EQ(p.chunks.size(), 8u);
    EXPECT_LE(p.maxRunning.load(), 4);
    EXPECT_LE(p.threads.size(), 4u);
}

TEST(GenericParallelProcessor, OpenMPTeamSplitsContiguously)
{
    RecordingProcessor p;
    p.setThreadingModel("OpenMP");
    p.setNumThreads(3);
    ASSERT_FALSE(p.process().isError());
    EXPECT_EQ(std::multiset<int>(p.chunks.begin(), p.chunks.end()), (std::multiset<int>{0, 1, 2}));
}

TEST(GenericParallelProcessor, ThreadStartFailuresAreReportedNotHung)
{
    RecordingProcessor p;
    p.setThreadingModel("native");
    p.setNumThreads(2);
    {
        // Changes the default thread attributes of the whole process, so every thread started with
        // default attributes in this block fails.
        ThreadStartFailure failure;
        ErrorValue e = p.process();
        EXPECT_NE(e.getMsg().find("failed to start the thread of chunk 1"), std::string::npos) << e.getMsg();
        EXPECT_NE(e.getMsg().find("failed to start the thread of chunk 0"), std::string::npos) << e.getMsg();

        RecordingProcessor q;
        // The count is set while the default model is active, so the pool is first created, and
        // fails, in the setThreadingModel() call below.
        q.setNumThreads(2);
        testing::internal::CaptureStderr();
        EXPECT_EQ(q.setThreadingModel("pthread-pool").getMsg(), "failed to create tthread pool");
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(q.getThreadingModel(), GenericParallelProcessor::TM_DEFAULT);
    }
    // With the saved attributes restored, the same processor runs normally, so a failed start
    // leaves no lasting damage.
    EXPECT_FALSE(p.process().isError());
}

TEST(StripedParallelProcessor, EveryModelMatchesOneThread)
{
    // Both sizes are prime, so 2, 3 and 8 threads get stripes of unequal height.
    const int width = 97, height = 211;
    std::vector<unsigned short> reference = testImage(width, height);
    {
        PixelProcessor one(reference, width);
        one.setThreadingModel("None");
        one.setNumThreads(1);
        one.setDY(height);
        ASSERT_FALSE(one.process().isError());
    }
    for (const std::string& model : GenericParallelProcessor::getThreadingModelNames())
        for (int threads : {1, 2, 3, 8, 300})
        {
            // A fresh image is needed for each run because the processor overwrites its input.
            std::vector<unsigned short> img = testImage(width, height);
            PixelProcessor p(img, width);
            ASSERT_FALSE(p.setThreadingModel(model).isError());
            p.setThreadGroupId("grp-stripes");
            ASSERT_FALSE(p.setNumThreads(threads).isError());
            p.setDY(height);
            ErrorValue e = p.process();
            ASSERT_FALSE(e.isError()) << model << " " << threads << ": " << e.getMsg();
            EXPECT_EQ(img, reference) << model << " with " << threads << " threads";
            EXPECT_FALSE(Ravell::ThreadStripes::check(p.getStripes()).isError());
        }
}

TEST(StripedParallelProcessor, ZeroThreadsIsAnError)
{
    std::vector<unsigned short> img = testImage(4, 4);
    PixelProcessor p(img, 4);
    p.setDY(4);
    // No thread count was set, and a striped processor reports that as an error where the plain
    // one runs chunk 0 in the caller.
    EXPECT_EQ(p.process().getMsg(), "Invalid number of threads 0");
    // The setter returns the value in effect, which is never below 1.
    EXPECT_EQ(p.setLineMul(0), 1);
    EXPECT_EQ(p.setLineMul(-2), 1);
    EXPECT_EQ(p.setLineMul(2), 2);
}
