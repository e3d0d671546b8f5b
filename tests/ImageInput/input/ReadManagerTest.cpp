/*
 * Tests the ReadManager, which picks a buffer and runs a prefetch thread that fills it from an
 * image provider. Live view rotates through a small buffer of its own; recording fills an external
 * one once, between the marks given to start(). The tests set provider and input size first, since
 * these decide the size of a frame, then change mode and wait for the thread by polling or joining
 * before they look at its results.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "ImageInput/Buffer.h"
#include "ImageInput/InputManager.h"
#include "ImageInput/ReadManager.h"
#include "TestProviders.h"
#include "gpu/src/Gpu.h"

namespace
{
// Returns as soon as the condition holds and checks it a last time after the deadline, in case it
// became true during the final sleep.
template <typename F>
bool eventually(F condition, int ms = 5000)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end)
    {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return condition();
}

class ReadManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        im.onRenderProgress([this](const ElementIdHashedString&, const std::string&, uint32_t, uint32_t, uint32_t, bool)
                            { ++reports; });
        im.onRootSequenceChanged(
            [this](const ElementIdHashedString&, const std::string&, uint32_t a, uint32_t b, uint32_t, uint32_t,
                   const std::string&)
            {
                announcedStart = a;
                announcedEnd = b;
            });
    }

    // Read managers outlive the input manager that calls them.
    velora::Gpu gpu;
    // The provider and the recording buffer come before the read manager that points to them, so
    // they are destroyed after it. A test may therefore end while live view is still running.
    FrameNumberProvider p{gpu};
    Buffer recording;
    ReadManager rm{gpu, "test", nullptr};
    InputManager im{nullptr};
    ElementIdHashedString node{"Live", "cam"};
    // Atomic because the progress reports arrive while the prefetch thread is recording.
    std::atomic<int> reports{0};
    // 99 is outside the ranges the tests expect, so a callback that was not raised shows up as a
    // mismatch.
    uint32_t announcedStart = 99, announcedEnd = 99;
};
} // namespace

TEST_F(ReadManagerTest, StartsIdleWithBuiltInTestPattern)
{
    EXPECT_EQ(rm.type(), "test");
    EXPECT_EQ(rm.mode(), ReadManagerMode::None);
    EXPECT_TRUE(rm.shouldStop());
    EXPECT_EQ(rm.buffer(), &rm.liveBuffer());
    EXPECT_EQ(rm.imageProvider()->name(), "Test Pattern");
    rm.setImageProvider(&p);
    EXPECT_EQ(rm.imageProvider(), &p);
    // A null provider brings back the built-in test pattern, so the read manager is not left
    // without an image source.
    rm.setImageProvider(nullptr);
    EXPECT_EQ(rm.imageProvider()->name(), "Test Pattern");
    EXPECT_EQ(rm.setMode(static_cast<ReadManagerMode::Mode>(7)).getMsg(), "Invalid mode 7");
}

TEST_F(ReadManagerTest, InputSizeReallocatesLiveBufferOnlyWhenChanged)
{
    rm.setInputImageSize(64, 32, 1, 2);
    ASSERT_EQ(rm.liveBuffer().size(), 5u);
    EXPECT_EQ(rm.liveBuffer().elementSize(), 64u * 32u * 2u);
    // The element's address serves as a marker: it stays the same if the buffer was not allocated
    // again.
    BufferElement* first = rm.liveBuffer().get(0u);
    rm.setInputImageSize(64, 32, 1, 2);
    EXPECT_EQ(rm.liveBuffer().get(0u), first);
    rm.setInputImageSize(64, 32, 1, 3);
    EXPECT_EQ(rm.liveBuffer().size(), 5u);
    int w, h, a, b;
    rm.getInputImageSize(w, h, a, b);
    // Packs all four values into one number, 643213, so that a single comparison covers them.
    EXPECT_EQ(w * 10000 + h * 100 + a * 10 + b, 64 * 10000 + 32 * 100 + 13);
}

TEST_F(ReadManagerTest, RecordingBufferSizing)
{
    // Without a recording buffer, and then without an input size, no frames can be created and the
    // result is 0.
    EXPECT_EQ(rm.createRecordingBuffer(100, true), 0u);
    rm.setRecordingBuffer(&recording);
    EXPECT_EQ(rm.createRecordingBuffer(100, true), 0u);
    im.addRootSequence(node, "s", "out", &rm);
    rm.setInputImageSize(1920, 1080, 0, 0);
    // A frame takes 1920 x 1080 x 2 = 4147200 bytes. 100 MB are 104857600 bytes, which hold 25.28
    // frames, rounded down to 25. The new range 0 to 24 is announced through the input manager.
    EXPECT_EQ(rm.createRecordingBuffer(100, true), 25u);
    EXPECT_EQ(recording.size(), 25u);
    EXPECT_EQ(announcedStart, 0u);
    EXPECT_EQ(announcedEnd, 24u);
    EXPECT_EQ(im.getEndFrame(node, "s"), 24u);
}

// megabytes x 1048576 is formed in 64 bits: 4097 MB of 1 GiB frames are four frames, not none.
TEST_F(ReadManagerTest, RecordingBufferBytesIn64Bits)
{
    // Frames of the interface "huge" take 1 GiB; the live buffer stays small (it is sized when
    // the input size changes, before the interface is switched).
    class HugeFrames : public FrameNumberProvider
    {
    public:
        using FrameNumberProvider::FrameNumberProvider;
        long imageSizeInBytes(const std::string& interfaceName, long width, long height) override
        {
            return interfaceName == "huge" ? (1L << 30) : width * height * 2;
        }
    };
    HugeFrames huge(gpu);
    rm.setImageProvider(&huge);
    rm.setRecordingBuffer(&recording);
    rm.setInputImageSize(16, 16, 0, 0);
    rm.setInterface("huge");
    // 4097 MB are 4296015872 bytes, just over four frames. In 32 bits the product would wrap to
    // 1048576, less than one frame.
    EXPECT_EQ(rm.createRecordingBuffer(4097, false), 4u);
    EXPECT_EQ(recording.elementSize(), 1u << 30);
    recording.deallocate();
    rm.setInterface("");
    // The provider is local to this test while the read manager belongs to the fixture, so it is
    // detached before it goes out of scope.
    rm.setImageProvider(nullptr);
}

TEST_F(ReadManagerTest, RecordFillsRecordingBufferOnceThroughProvider)
{
    rm.setImageProvider(&p);
    rm.setRecordingBuffer(&recording);
    rm.setInputImageSize(16, 8, 0, 0);
    im.addRootSequence(node, "s", "out", &rm);
    ASSERT_EQ(rm.createRecordingBuffer(1, true), 1048576u / (16 * 8 * 2));
    // Marks 2 and 9 enclose eight slots. The position 0 lies before the in mark, so recording
    // begins at slot 2.
    ASSERT_FALSE(rm.start(2, 9, 0).isError());
    EXPECT_FALSE(rm.shouldStop());
    ASSERT_FALSE(rm.setMode(ReadManagerMode::Record).isError());
    EXPECT_EQ(rm.buffer(), &recording);
    // The thread ends by itself after the out mark; no stop() is needed.
    ASSERT_TRUE(eventually([&] { return !rm.prefetchThread().isRunning(); }));
    EXPECT_EQ(rm.prefetchThread().grabbedFrameCount(), 8);
    EXPECT_EQ(p.creates.load(), 1);
    // A width of 0 shows that the slot before the in mark was not filled.
    EXPECT_EQ(recording.get(1u)->width(), 0);
    for (uint32_t i = 2; i <= 9; ++i)
    {
        // Frame numbers start at 1, so slot 2 holds 1 and slot 9 holds 8.
        EXPECT_EQ(recording.get(i)->data()[0], i - 1) << i;
        EXPECT_EQ(recording.get(i)->width(), 16);
        EXPECT_EQ(recording.get(i)->name(), "Frame Numbers");
    }
    EXPECT_EQ(recording.position(), 9);
    EXPECT_EQ(reports.load(), 8);
    EXPECT_EQ(im.getCurrentFrame(node, "s"), 9u);
}

TEST_F(ReadManagerTest, RecordModeChecks)
{
    EXPECT_EQ(rm.setMode(ReadManagerMode::Record).getMsg(), "internal error: recording buffer is NULL");
    EXPECT_EQ(rm.setMode(ReadManagerMode::Playback).getMsg(), "internal error: playback buffer is NULL");
    rm.setRecordingBuffer(&recording);
    EXPECT_EQ(rm.setMode(ReadManagerMode::Playback).getMsg(), "Cannot playback, buffer is empty");
    rm.setInputImageSize(16, 8, 0, 0);
    // The frame size is compared before the slot count: a buffer that was never allocated has
    // element size 0 instead of 256 and is reported as the wrong size.
    EXPECT_EQ(rm.setMode(ReadManagerMode::Record).getMsg(), "Buffer has wrong size, please adjust");
    // The element size now matches but there are no slots, which leads to the other message.
    recording.allocate(0, 16 * 8 * 2, false);
    EXPECT_EQ(rm.setMode(ReadManagerMode::Record).getMsg(), "Cannot record, recording buffer has not been created");
    recording.allocate(3, 100, false);
    EXPECT_EQ(rm.setMode(ReadManagerMode::Record).getMsg(), "Buffer has wrong size, please adjust");
    // The requested mode is kept even though the call was refused, so mode() alone does not tell
    // whether recording is running.
    EXPECT_EQ(rm.mode(), ReadManagerMode::Record);
}

TEST_F(ReadManagerTest, LiveViewRotatesAndStops)
{
    rm.setImageProvider(&p);
    rm.setInputImageSize(16, 8, 0, 0);
    rm.setRecordingBuffer(&recording);
    rm.createRecordingBuffer(1, false);
    rm.start(0, 0, 0);
    ASSERT_FALSE(rm.setMode(ReadManagerMode::LiveView).isError());
    // Twelve frames are more than twice the five live slots, so the buffer has rotated by the time
    // it is stopped.
    ASSERT_TRUE(eventually([&] { return p.frames.load() >= 12; }));
    // Recording is refused quietly while the thread runs.
    EXPECT_FALSE(rm.setMode(ReadManagerMode::Record).isError());
    EXPECT_EQ(rm.buffer(), &rm.liveBuffer());
    rm.stop();
    EXPECT_FALSE(rm.prefetchThread().isRunning());
    // The thread may still be finishing after isRunning() turns false; joining it comes before the
    // slots are read.
    rm.prefetchThread().join();
    Buffer& live = rm.liveBuffer();
    EXPECT_EQ(live.position(), 4);
    // The newest published frame sits at the position, older ones below it.
    const uint16_t newest = live.get()->data()[0];
    // With 12 as the newest number, slots 0 to 4 hold 8, 9, 10, 11 and 12.
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(live.get(i)->data()[0] + (4 - i), newest) << i;
    EXPECT_TRUE(rm.shouldStop());
}

TEST_F(ReadManagerTest, StopDuringGrabPublishesNothing)
{
    p.holdGrab = true;
    rm.setImageProvider(&p);
    rm.setInputImageSize(16, 8, 0, 0);
    ASSERT_FALSE(rm.setMode(ReadManagerMode::LiveView).isError());
    // Makes sure the thread is inside the grab, so that stop() falls between filling the slot and
    // publishing it.
    p.waitInGrab();
    rm.stop();
    // The grab has to be let go before the join, which would otherwise wait forever.
    p.release();
    rm.prefetchThread().join();
    // The provider did write its frame 1 into slot 0, but the position never moved, so no reader
    // is given it.
    EXPECT_EQ(rm.liveBuffer().position(), -1);
    EXPECT_EQ(rm.liveBuffer().get(0u)->data()[0], 1);
}

// A provider that fails to start ends the thread; the read manager can start a new one.
TEST_F(ReadManagerTest, FailedProviderStartCanBeRetried)
{
    p.failCreate = true;
    rm.setImageProvider(&p);
    rm.setInputImageSize(16, 8, 0, 0);
    ASSERT_FALSE(rm.setMode(ReadManagerMode::LiveView).isError());
    // The failure shows only as the thread ending, since setMode() had already returned without an
    // error.
    ASSERT_TRUE(eventually([&] { return !rm.prefetchThread().isRunning(); }));
    EXPECT_EQ(p.frames.load(), 0);
    p.failCreate = false;
    ASSERT_FALSE(rm.setMode(ReadManagerMode::LiveView).isError());
    ASSERT_TRUE(eventually([&] { return p.frames.load() >= 2; }));
    // The failed start is counted as well.
    EXPECT_EQ(p.creates.load(), 2);
}

TEST_F(ReadManagerTest, InputManagerDrivesStartAndStop)
{
    im.addRootSequence(node, "s", "out", &rm);
    ASSERT_FALSE(im.setMode(node, "s", InputManager::ModeRecord, 3, 8, 4).isError());
    EXPECT_FALSE(rm.shouldStop());
    ASSERT_FALSE(im.setMode(node, "s", InputManager::ModeNone, 6).isError());
    EXPECT_TRUE(rm.shouldStop());
    EXPECT_EQ(rm.mode(), ReadManagerMode::None);
}
