/*
 * Tests the registry of root sequences and the frame gate that keeps frame moves and rendering in
 * step. A sequence is found by node and name, and changes to it are announced through callbacks,
 * which the fixture records for comparison. A SequenceLocker takes the gate for a frame; the
 * report that completes the frame opens it, and a frame move on another thread waits until then.
 * Activation decides which root nodes must report before a frame counts as complete.
 */
#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "FileIo/ImageMetaData.h"
#include "ImageInput/Buffer.h"
#include "ImageInput/InputManager.h"
#include "ImageInput/ReadManager.h"
#include "foundation/PerformanceSensor/PerformanceMonitor.h"
#include "foundation/PerformanceSensor/PerformanceSensor.h"
#include "gpu/src/Gpu.h"

namespace
{
// Holds the arguments of one render progress callback, without the node.
struct Progress
{
    std::string sequence;
    uint32_t frame, start, end;
    bool complete;
};

// Records the input manager's callbacks in plain vectors, in the order they arrive. They need no
// lock as long as callbacks are raised on one thread at a time, which a new test has to respect.
class InputManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        im.onRootSequenceAdded([this](const ElementIdHashedString&, const std::string& s) { added.push_back(s); });
        im.onRootSequenceRemoved([this](const ElementIdHashedString&, const std::string& s) { removed.push_back(s); });
        im.onRenderProgress(
            [this](const ElementIdHashedString&, const std::string& s, uint32_t f, uint32_t a, uint32_t b, bool c) {
                progress.push_back(Progress{s, f, a, b, c});
            });
        im.onRootSequenceActivationChanged([this](const ElementIdHashedString&, const std::string& s, bool a)
                                           { activations.push_back(s + (a ? "+" : "-")); });
        im.onRootSequenceChanged(
            [this](const ElementIdHashedString&, const std::string& s, uint32_t a, uint32_t b, uint32_t n, uint32_t z,
                   const std::string& text)
            {
                // Joins the arguments into one string, so that a single comparison covers them
                // all: sequence "s" with range 100 to 200 and text "file.dpx" gives
                // "s:100-200/0/0/file.dpx".
                changes.push_back(s + ":" + std::to_string(a) + "-" + std::to_string(b) + "/" + std::to_string(n) +
                                  "/" + std::to_string(z) + "/" + text);
            });
    }

    // Declared before the input manager, which receives its address, and therefore destroyed after
    // it.
    PerformanceMonitor monitor;
    InputManager im{&monitor};
    ElementIdHashedString nodeA{"Reader", "a"};
    ElementIdHashedString nodeB{"Reader", "b"};
    std::vector<std::string> added, removed, activations, changes;
    std::vector<Progress> progress;
};

// True when fn is still blocked after a short wait; then waits for it to finish after release.
template <typename F>
bool blocksUntil(F fn, const std::function<void()>& release)
{
    std::atomic<bool> done{false};
    std::thread t(
        [&]
        {
            fn();
            done = true;
        });
    // Gives the thread time to reach the point where it blocks. On a heavily loaded machine fn may
    // not have started yet, which also counts as blocked.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const bool blocked = !done;
    // Runs on the calling thread. If it does not unblock fn, the join below never returns and the
    // test hangs instead of failing.
    release();
    t.join();
    return blocked && done;
}
} // namespace

TEST_F(InputManagerTest, RegistrationIsCounted)
{
    im.addRootSequence(nodeA, "main", "out", nullptr);
    // A second registration under the same name raises the use count and is announced again, but
    // the first output port stays.
    im.addRootSequence(nodeA, "main", "other", nullptr);
    EXPECT_EQ(added, (std::vector<std::string>{"main", "main"}));
    EXPECT_EQ(im.useCount(nodeA, "main"), 2);
    EXPECT_EQ(im.getOutPort(nodeA, "main"), "out");
    im.removeRootSequence(nodeA, "main");
    EXPECT_EQ(removed.size(), 1u);
    EXPECT_TRUE(im.hasRootSequence(nodeA));
    im.removeRootSequence(nodeA, "main");
    EXPECT_FALSE(im.hasRootSequence(nodeA));
    // One removal too many is ignored: nothing is announced and the count does not drop below
    // zero, so two removals remain on record.
    im.removeRootSequence(nodeA, "main");
    EXPECT_EQ(removed.size(), 2u);
    EXPECT_EQ(im.getOutPort(nodeA, "main"), "");
    EXPECT_EQ(im.getBuffer(nodeA, "main"), nullptr);
}

TEST_F(InputManagerTest, QueriesInNameOrder)
{
    velora::Gpu gpu;
    ReadManager rm(gpu, "test", nullptr);
    // Registered in reverse alphabetical order, so the sorted result cannot come from insertion
    // order.
    im.addRootSequence(nodeA, "zeta", "out1", &rm);
    im.addRootSequence(nodeA, "alpha", "out0", nullptr);
    EXPECT_EQ(im.getRootSequences(nodeA), (std::vector<std::string>{"alpha", "zeta"}));
    // The list for a whole node leaves out sequences without a read manager, while the query by
    // name returns null for them.
    EXPECT_EQ(im.getReadManager(nodeA), std::vector<ReadManager*>{&rm});
    EXPECT_EQ(im.getReadManager(nodeA, "zeta"), &rm);
    EXPECT_EQ(im.getReadManager(nodeA, "alpha"), nullptr);
    // Registration also connects the read manager to its owner: it learns the input manager, the
    // sequence name and the performance monitor.
    EXPECT_EQ(rm.inputManager(), &im);
    EXPECT_EQ(rm.sequenceId(), "zeta");
    EXPECT_EQ(rm.performanceMonitor(), &monitor);
    EXPECT_TRUE(im.getRootSequences(nodeB).empty());
    // The read manager is local to this test and the input manager belongs to the fixture, so it
    // has to be taken out before it is destroyed.
    im.removeRootSequence(nodeA, "zeta");
}

TEST_F(InputManagerTest, ChangeOutsideRangeResetsCurrentToZero)
{
    im.addRootSequence(nodeA, "s", "out", nullptr);
    im.setCurrentFrame(nodeA, "s", 50);
    im.changeRootSequence(nodeA, "s", 100, 200, "file.dpx");
    EXPECT_EQ(im.getStartFrame(nodeA, "s"), 100u);
    EXPECT_EQ(im.getEndFrame(nodeA, "s"), 200u);
    // Frame 50 lies outside 100 to 200. The current frame then falls back to 0, not to the new
    // start frame.
    EXPECT_EQ(im.getCurrentFrame(nodeA, "s"), 0u);
    EXPECT_EQ(changes, std::vector<std::string>{"s:100-200/0/0/file.dpx"});
    // An unknown node is ignored without an announcement.
    im.changeRootSequence(nodeB, "s", 1, 2, "");
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(InputManagerTest, SetModeErrors)
{
    EXPECT_EQ(im.setMode(nodeA, "s", InputManager::ModePlayback).getMsg(), "Node 'ElementID(Reader:a)' not found");
    im.addRootSequence(nodeA, "s", "out", nullptr);
    EXPECT_EQ(im.setMode(nodeA, "x", InputManager::ModePlayback, 3).getMsg(), "Sequence 'x' not found");
    // A refused mode change leaves no trace: no progress callback, no counted report, and the
    // frame gate is free again.
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(im.reportCount(), 0u);
    EXPECT_FALSE(im.isFrameGateHeld());
}

TEST_F(InputManagerTest, SetModeMovesOwnBufferAndReports)
{
    im.addRootSequence(nodeA, "s", "out", nullptr);
    im.getBuffer(nodeA, "s")->allocate(20, 16, false);
    // The last three numbers are in mark, out mark and position. The sequence has no read manager,
    // so its own buffer is the one moved.
    ASSERT_FALSE(im.setMode(nodeA, "s", InputManager::ModeNone, 5, 15, 7).isError());
    Buffer* b = im.getBuffer(nodeA, "s");
    EXPECT_EQ(b->getIn(), 5);
    EXPECT_EQ(b->getOut(), 15);
    EXPECT_EQ(b->position(), 7);
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].frame, 7u);
    EXPECT_EQ(progress[0].start, 5u);
    EXPECT_EQ(progress[0].end, 15u);
    EXPECT_TRUE(progress[0].complete);
    EXPECT_FALSE(im.isFrameGateHeld());
    // With a single number only the position moves; with none, as in the call after it, the
    // position stays where it was.
    ASSERT_FALSE(im.setMode(nodeA, "s", InputManager::ModeNone, 9).isError());
    EXPECT_EQ(b->position(), 9);
    ASSERT_FALSE(im.setMode(nodeA, "s", InputManager::ModePlayback).isError());
    EXPECT_EQ(b->position(), 9);
    EXPECT_EQ(im.getMode(nodeA, "s"), InputManager::ModePlayback);
}

TEST_F(InputManagerTest, FrameMovesOnlyActiveSequences)
{
    im.addRootSequence(nodeA, "s", "out", nullptr);
    im.addRootSequence(nodeB, "s", "out", nullptr);
    im.getBuffer(nodeA, "s")->allocate(20, 16, false);
    im.getBuffer(nodeB, "s")->allocate(20, 16, false);
    {
        // The activator is destroyed at once, yet the node stays active, as the count below shows.
        // Activation outlasts the object that requested it.
        InputManager::RootNodeActivator activate(&im, {nodeA});
    }
    EXPECT_EQ(activations, std::vector<std::string>{"s+"});
    EXPECT_EQ(im.activeRootCount(), 1u);
    // The current frame changes only for the active node, but the buffers of both nodes move to
    // 12.
    im.setCurrentFrame(12, InputManager::ModeNone);
    EXPECT_EQ(im.getCurrentFrame(nodeA, "s"), 12u);
    EXPECT_EQ(im.getCurrentFrame(nodeB, "s"), 0u);
    EXPECT_EQ(im.getBuffer(nodeA, "s")->position(), 12);
    EXPECT_EQ(im.getBuffer(nodeB, "s")->position(), 12);
    // In playback mode the active sequence's buffer is left at 12, while the inactive one still
    // follows to 13.
    im.setCurrentFrame(13, InputManager::ModePlayback);
    EXPECT_EQ(im.getBuffer(nodeA, "s")->position(), 12);
    EXPECT_EQ(im.getBuffer(nodeB, "s")->position(), 13);
    im.stopAll();
    EXPECT_EQ(im.getMode(nodeA, "s"), InputManager::ModeNone);
}

TEST_F(InputManagerTest, ReportsCompleteAFrameWhenEveryActiveRootReported)
{
    im.addRootSequence(nodeA, "s", "out", nullptr);
    im.addRootSequence(nodeB, "t", "out", nullptr);
    // With no active root node there is nobody else to wait for, so one report completes the
    // frame.
    im.updateRenderProgress(nodeA, "s", 1, true, true);
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_TRUE(progress[0].complete);
    InputManager::RootNodeActivator activate(&im, {nodeA, nodeB});
    EXPECT_EQ(activations.size(), 2u);
    // Two active nodes have to report: the first report for frame 2 is incomplete, the second
    // completes it and clears the count. The report for frame 3 then starts again at one.
    im.updateRenderProgress(nodeA, "s", 2, true, true);
    im.updateRenderProgress(nodeB, "t", 2, true, true);
    im.updateRenderProgress(nodeA, "s", 3, true, true);
    ASSERT_EQ(progress.size(), 4u);
    EXPECT_FALSE(progress[1].complete);
    EXPECT_TRUE(progress[2].complete);
    EXPECT_FALSE(progress[3].complete);
    EXPECT_EQ(im.reportCount(), 1u);
    // A report for an unknown sequence is neither counted nor announced.
    im.updateRenderProgress(nodeA, "missing", 3, true, true);
    EXPECT_EQ(im.reportCount(), 1u);
    // With the last argument false the progress callback is skipped, but the current frame still
    // moves to 4.
    im.updateRenderProgress(nodeB, "t", 4, true, false);
    EXPECT_EQ(progress.size(), 4u);
    EXPECT_EQ(im.getCurrentFrame(nodeB, "t"), 4u);
}

// The engine holds the gate for a frame; a frame move waits until the last active root node
// has reported, not until the engine lets go.
TEST_F(InputManagerTest, FrameGateOpensOnCompletingReport)
{
    im.addRootSequence(nodeA, "s", "out", nullptr);
    InputManager::RootNodeActivator activate(&im, {nodeA});
    InputManager::SequenceLocker frame(&im);
    EXPECT_TRUE(im.isFrameGateHeld());
    // The move to frame 7 runs on a second thread, while this one holds the gate. The report from
    // the only active node lets it through.
    EXPECT_TRUE(blocksUntil([this] { im.setCurrentFrame(7, InputManager::ModeNone); },
                            [this] { im.updateRenderProgress(nodeA, "s", 6, true, true); }));
    EXPECT_EQ(im.getCurrentFrame(nodeA, "s"), 7u);
    // The gate is free although the locker is still in scope.
    EXPECT_FALSE(im.isFrameGateHeld());
}

// A stale or second release never ends a hold another thread has taken since.
TEST_F(InputManagerTest, StaleReleaseKeepsAnotherThreadsHold)
{
    im.addRootSequence(nodeA, "s", "out", nullptr);
    // Held by pointer, so that the test can choose the moment of its release.
    std::unique_ptr<InputManager::SequenceLocker> first(new InputManager::SequenceLocker(&im));
    // With no active root nodes this report completes the frame and opens the gate, which leaves
    // the first locker with nothing to release.
    im.updateRenderProgress(nodeA, "s", 1, true, true);
    EXPECT_FALSE(im.isFrameGateHeld());

    std::promise<void> taken, letGo;
    std::thread other(
        [&]
        {
            InputManager::SequenceLocker second(&im);
            taken.set_value();
            letGo.get_future().wait();
        });
    // Waits until the second locker has the gate; otherwise the reset could run before there is
    // another hold to disturb.
    taken.get_future().wait();
    first.reset();
    EXPECT_TRUE(im.isFrameGateHeld());
    // The frame move still waits, which shows that the hold is in force and not merely reported as
    // such.
    EXPECT_TRUE(blocksUntil([this] { im.setCurrentFrame(nodeA, "s", 3); }, [&] { letGo.set_value(); }));
    other.join();
    EXPECT_FALSE(im.isFrameGateHeld());
    EXPECT_EQ(im.getCurrentFrame(nodeA, "s"), 3u);
}

TEST_F(InputManagerTest, BenchAndSensor)
{
    im.addRootSequence(nodeA, "s", "out", nullptr);
    PerformanceSensor* fps = im.fpsSensor();
    ASSERT_NE(fps, nullptr);
    EXPECT_EQ(fps->name(), "Image processing fps");
    fps->activate();
    ASSERT_FALSE(im.setMode(nodeA, "s", InputManager::ModePlayback, 0, 100, 0).isError());
    for (int i = 0; i < 4; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        im.updateRenderProgress(nodeA, "s", static_cast<uint32_t>(i), true, true);
    }
    // A sleep of at least 10 ms per frame limits the rate to about 100 per second. The lower bound
    // is wide because a loaded machine sleeps longer.
    EXPECT_GT(fps->value(), 10.0);
    EXPECT_LT(fps->value(), 110.0);
    im.setMode(nodeA, "s", InputManager::ModeNone);
    // Once playback has ended, the next report sets the sensor to zero.
    im.updateRenderProgress(nodeA, "s", 5, true, true);
    EXPECT_EQ(fps->value(), 0.0);
    fps->release();
}

TEST_F(InputManagerTest, ImageMetaDataForSequences)
{
    boost::any value = im.createImageMetaData("Reader", "a", "out", "main");
    // any_cast throws unless the stored type matches exactly, so callers have to ask for this very
    // shared_ptr type.
    auto record = boost::any_cast<boost::shared_ptr<ImageMetaData>>(value);
    ASSERT_TRUE(record);
    std::string type, name, port, sequence;
    record->createdBy(type, name, port, sequence);
    EXPECT_EQ(type, "Reader");
    EXPECT_EQ(name, "a");
    EXPECT_EQ(port, "out");
    EXPECT_EQ(sequence, "main");
}
