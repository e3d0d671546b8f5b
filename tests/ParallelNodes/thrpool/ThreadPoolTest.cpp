#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "../ThreadStartFailure.h"
#include "ParallelNodes/thrpool/SharedThreadPoolManager.h"
#include "ParallelNodes/thrpool/TThreadPool.h"
#include "ParallelNodes/thrpool/TThreadPoolShared.h"

namespace
{
// A job that runs until the test opens its gate.
class GateJob : public TThreadPool::TJob
{
public:
    GateJob(int no, std::atomic<int>& done, std::atomic<int>* deleted = nullptr)
        : TThreadPool::TJob(no), done(done), deleted(deleted)
    {
    }
    ~GateJob() override
    {
        if (deleted)
            ++*deleted;
    }
    void run(void*) override
    {
        std::unique_lock<std::mutex> lock(mutex);
        cond.wait(lock, [] { return open; });
        ++done;
    }
    static void openGate()
    {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        cond.notify_all();
    }
    static void closeGate()
    {
        std::lock_guard<std::mutex> lock(mutex);
        open = false;
    }

    std::atomic<int>& done;
    std::atomic<int>* deleted;
    static std::mutex mutex;
    static std::condition_variable cond;
    static bool open;
};
std::mutex GateJob::mutex;
std::condition_variable GateJob::cond;
bool GateJob::open = false;

class CountJob : public TThreadPoolShared::TJob
{
public:
    CountJob(int no, std::atomic<int>& count) : TThreadPoolShared::TJob(no), count(count) {}
    void run(void*) override { ++count; }
    std::atomic<int>& count;
};

class SleepThread : public TThread
{
public:
    void run() override { ran = true; }
    std::atomic<bool> ran{false};
};
} // namespace

TEST(ThreadPool, ThreeWorkersFiveJobs)
{
    GateJob::closeGate();
    std::atomic<int> done{0};
    std::atomic<int> deleted{0};
    TThreadPool pool(3);
    EXPECT_EQ(pool.get_max_parallel(), 3u);
    for (int i = 0; i < 3; ++i)
        pool.run(new GateJob(i, done, &deleted));

    std::atomic<bool> fourthHandedOver{false};
    std::thread submitter(
        [&]
        {
            pool.run(new GateJob(3, done, &deleted));
            fourthHandedOver = true;
            pool.run(new GateJob(4, done, &deleted));
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fourthHandedOver.load()) << "run must block while no worker is idle";
    GateJob::openGate();
    submitter.join();
    pool.sync_all();
    EXPECT_EQ(done.load(), 5);
    EXPECT_EQ(deleted.load(), 5);
    EXPECT_EQ(pool.idle_count(), 3u);
}

TEST(ThreadPool, SyncWaitsForOneJobAndKeepsJobsNotMarkedForDeletion)
{
    GateJob::openGate();
    std::atomic<int> done{0};
    std::atomic<int> deleted{0};
    TThreadPool pool(2);
    GateJob* job = new GateJob(0, done, &deleted);
    pool.run(job, nullptr, false);
    pool.sync(job);
    EXPECT_EQ(done.load(), 1);
    EXPECT_FALSE(job->is_busy());
    pool.sync(job);
    pool.sync(nullptr);
    pool.run(nullptr);
    pool.sync_all();
    EXPECT_EQ(deleted.load(), 0);
    delete job;
    EXPECT_EQ(deleted.load(), 1);
}

TEST(ThreadPool, SharedPoolGrowsButNeverShrinks)
{
    std::atomic<int> count{0};
    TThreadPoolShared pool(1);
    pool.increaseThreads(1);
    EXPECT_EQ(pool.get_max_parallel(), 1u);
    pool.increaseThreads(4);
    EXPECT_EQ(pool.get_max_parallel(), 4u);
    pool.increaseThreads(2);
    EXPECT_EQ(pool.get_max_parallel(), 4u);
    for (int i = 0; i < 10; ++i)
        pool.run(new CountJob(i, count));
    pool.sync_all();
    EXPECT_EQ(count.load(), 10);
    EXPECT_EQ(pool.idle_count(), 4u);
}

// A worker that cannot be started is not counted: nothing waits for it.
TEST(ThreadPool, WorkerStartFailureDoesNotHang)
{
    testing::internal::CaptureStderr();
    {
        ThreadStartFailure failure;
        TThreadPool pool(3);
        EXPECT_EQ(pool.get_max_parallel(), 0u);
        pool.sync_all();
    }
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("(TThread) create : pthread_create ("), std::string::npos) << err;
    EXPECT_NE(err.find("(TThreadPool) TThreadPool : could not allocate thread\n"), std::string::npos) << err;

    std::atomic<int> count{0};
    TThreadPoolShared shared(2);
    testing::internal::CaptureStderr();
    {
        ThreadStartFailure failure;
        shared.increaseThreads(5);
    }
    err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("(TThreadPoolShared) TThreadPoolShared : could not allocate thread"), std::string::npos);
    EXPECT_EQ(shared.get_max_parallel(), 2u);
    for (int i = 0; i < 4; ++i)
        shared.run(new CountJob(i, count));
    shared.sync_all();
    EXPECT_EQ(count.load(), 4);
}

TEST(ThreadPool, ThreadObjectCreateJoinAndMessages)
{
    SleepThread t;
    t.create();
    testing::internal::CaptureStdout();
    t.create();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "(TThread) create : thread is already running\n");
    t.join();
    EXPECT_TRUE(t.ran.load());
    EXPECT_FALSE(t.is_running());
    // Cancelling from another thread does nothing.
    SleepThread u;
    u.cancel();
    EXPECT_FALSE(u.is_running());
}

TEST(SharedThreadPoolManager, ReferenceCountedGroups)
{
    SharedThreadPoolManager* m = SharedThreadPoolManager::Instance();
    EXPECT_EQ(m, SharedThreadPoolManager::Instance());
    TThreadPoolShared* a = m->getThreadPool("grp-ref");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->get_max_parallel(), 1u);
    EXPECT_EQ(m->getThreadPool("grp-ref"), a);
    EXPECT_EQ(m->referenceCount("grp-ref"), 2);
    m->releaseThreadPool("grp-ref");
    EXPECT_EQ(m->referenceCount("grp-ref"), 1);
    m->releaseThreadPool("grp-ref");
    EXPECT_EQ(m->referenceCount("grp-ref"), 0);
    m->releaseThreadPool("grp-ref");
    EXPECT_EQ(m->referenceCount("grp-ref"), 0);

    EXPECT_EQ(m->getThreadPool("default"), nullptr);
    EXPECT_EQ(m->getThreadPool(""), nullptr);
    EXPECT_EQ(m->referenceCount("default"), 0);
    m->releaseThreadPool("default");
    m->releaseThreadPool("");

    m->initThreadPool("grp-init");
    EXPECT_EQ(m->referenceCount("grp-init"), 1);
    m->initThreadPool("grp-init");
    EXPECT_EQ(m->referenceCount("grp-init"), 1);
    m->releaseThreadPool("grp-init");
}

TEST(SharedThreadPoolManager, InstanceCreatedOnceUnderContention)
{
    SharedThreadPoolManager::destroy();
    std::atomic<SharedThreadPoolManager*> seen[8];
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&seen, i] { seen[i] = SharedThreadPoolManager::Instance(); });
    for (auto& t : threads)
        t.join();
    for (int i = 1; i < 8; ++i)
        EXPECT_EQ(seen[i].load(), seen[0].load());
}
