// A processing reset and loaded anew while the engine renders it, as the viewer does when a
// processing is activated or stored again: a frame runs its graph on the values stored for it, or
// runs no node at all. The striped look and colour nodes of the look graph start without a
// threading model and fail a frame that runs them before the stored one reached them.

#include "tests/support/TintwerkTestPaths.h"
#include "ImagePump/DataSourceV2.h"
#include "ImagePump/NodeParameterStore.h"
#include "ImagePump/RenderManager.h"
#include "RenderOutput/RenderOutputSet.h"
#include "RenderOutput/RenderOutputSignal.h"
#include "foundation/KivoMem/ManagedMemAllocator.h"
#include "tests/ImagePump/lookrender/LookFrames.h"
#include "tests/support/ThreadState.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>

namespace
{
using namespace looktest;

// Drives the job input's file name, so the engine asks it on the worker while a frame sends the
// stored values, before the look nodes get theirs. Once armed, it holds that frame there until the
// thread that resets the engine sleeps.
class HoldingMaster : public DataSourceV2
{
public:
    std::string nodeMessage(const std::string&, const std::string& nodeType) override
    {
        return nodeType == "JobInput" ? "filename" : std::string();
    }
    boost::any translateValue(const std::string&, const std::string&, const std::string&,
                              const std::string& value) override
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (armed)
        {
            armed = false;
            holding = true;
            changed.notify_all();
            changed.wait(lock, [&] { return resetter != 0; });
            const pid_t tid = resetter;
            lock.unlock();
            resetterSlept = testsupport::waitUntilAsleep(tid);
        }
        return value;
    }

    void arm()
    {
        std::lock_guard<std::mutex> lock(mutex);
        armed = true;
    }
    bool waitUntilHolding()
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(60), [&] { return holding; });
    }
    // The calling thread resets the engine next; the held frame goes on once it sleeps.
    void resetFromThisThread()
    {
        std::lock_guard<std::mutex> lock(mutex);
        resetter = gettid();
        changed.notify_all();
    }

    std::atomic<bool> resetterSlept{false};

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool armed = false;
    bool holding = false;
    pid_t resetter = 0;
};

class ReplacedWhileRenderingTest : public LookRenderTest
{
protected:
    void SetUp() override
    {
        LookRenderTest::SetUp();
        manager.disableGpuSupport();
        ErrorValue e = manager.initPlugins(LOOK_PLUGIN_DIR, "");
        if (!e.isError())
            e = manager.initialize(1, Kivo::Memory::ManagedMemAllocator());
        if (!e.isError())
            e = manager.startThreadPool();
        ASSERT_FALSE(e.isError()) << e.getMsg();
        manager.threadPool.stopOnError(false);
        signal.connect(
            [this](const RenderOutputSet& set)
            {
                std::lock_guard<std::mutex> lock(framesMutex);
                errors[set.frameNumber()] = set.processingError().isError() ? set.processingError().getMsg() : "";
                framesDone.notify_all();
            });
        ASSERT_FALSE(manager.setRenderOutputGenerator({&signal}).isError());
    }

    void load()
    {
        ASSERT_FALSE(manager.setXmlData(lookXml(graded).c_str()).isError());
        ASSERT_FALSE(manager.setRenderTargets({"sat"}).isError());
    }

    // As the viewer asks: an error an earlier frame left does not refuse the next.
    void request(int frame)
    {
        manager.resetGlobalError();
        ASSERT_FALSE(manager.singleRun(src.file(frameName(frame % kFrames)), frame, false).isError());
    }

    // The frames' errors ("" for a frame that rendered) once that many frames are done.
    std::map<int, std::string> done(size_t count)
    {
        std::unique_lock<std::mutex> lock(framesMutex);
        EXPECT_TRUE(framesDone.wait_for(lock, std::chrono::seconds(60), [&] { return errors.size() >= count; }))
            << errors.size() << " of " << count << " frames";
        return errors;
    }

    // Destroyed after the engine, which holds it.
    HoldingMaster master;
    RenderOutputSignal signal;
    RenderManager manager;
    std::mutex framesMutex;
    std::condition_variable framesDone;
    std::map<int, std::string> errors;
};
} // namespace

TEST_F(ReplacedWhileRenderingTest, AResetWaitsForTheFrameSendingTheStoredValues)
{
    load();
    ASSERT_FALSE(manager.enslaveNode("file", "JobInput", "src", &master).isError());
    master.arm();
    request(0);
    ASSERT_TRUE(master.waitUntilHolding());
    master.resetFromThisThread();
    EXPECT_FALSE(manager.clearParametersAndRenderTargets().isError());
    EXPECT_TRUE(master.resetterSlept) << "the frame was let go before the reset got as far as it could";
    EXPECT_EQ(done(1).at(0), "");

    // Values and targets are gone together: the next frame runs no node of the old graph.
    EXPECT_TRUE(manager.getNodeParameterStore()
                    ->getParametersForNode(ElementIdHashedString("SaturationMatrix", "sat"))
                    .empty());
    request(1);
    EXPECT_EQ(done(2).at(1), "No render targets have been set");

    load();
    request(2);
    EXPECT_EQ(done(3).at(2), "");
}

// After every frame request the processing is reset and loaded again, as remote activations and
// stores of the current processing come in a racing session.
TEST_F(ReplacedWhileRenderingTest, FramesRacingResetsAndLoadsRenderOrRunNoNode)
{
    const int rounds = 300;
    for (int i = 0; i < rounds; ++i)
    {
        ASSERT_FALSE(manager.clearParametersAndRenderTargets().isError());
        load();
        request(i);
    }
    std::set<std::string> failures;
    for (const auto& frame : done(rounds))
        if (!frame.second.empty())
            failures.insert(frame.second);
    failures.erase("No render targets have been set");
    EXPECT_TRUE(failures.empty()) << *failures.begin();
}
