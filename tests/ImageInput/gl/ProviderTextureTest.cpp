/*
 * Runs provider frames through to GPU textures and reads them back to compare pixels. The first
 * test covers a provider alone: grab into an element, turn it into a texture, reuse that texture
 * for the next frame. The second drives a ReadManager through live view, recording and playback,
 * with its prefetch thread filling buffers while texture() picks the frame to show. Switching from
 * live view to recording needs the thread stopped and joined first.
 */
#include "tests/gpu/support/GlTestEnvironment.h"

#include <chrono>
#include <thread>

#include "ImageInput/Buffer.h"
#include "ImageInput/InputManager.h"
#include "ImageInput/ReadManager.h"
#include "ImageInput/TestPatternProvider.h"
#include "foundation/MetaData/MetaDataMap.h"
#include "tests/ImageInput/input/TestProviders.h"

namespace
{
// Polls for up to five seconds. The condition is evaluated once more for the return value, so it
// has to stay true once it has been reached.
template <typename F>
bool eventually(F condition)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end && !condition())
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return condition();
}
} // namespace

TEST_F(GpuGlTest, ProviderTextureIsMadeOnceAndHoldsTheFrame)
{
    TestPatternProvider p(gpu);
    p.setFrameRate(1000);
    BufferElement e(320 * 240 * 2, false);
    e.setWidth(320);
    e.setHeight(240);
    ASSERT_FALSE(p.grabImage("", e).isError());
    velora::Texture first(gpu);
    ASSERT_FALSE(p.getTexture(e, first).isError());
    EXPECT_EQ(first.width(), 320);
    EXPECT_EQ(first.height(), 240);
    std::vector<unsigned short> pixels = mapRead<unsigned short>(gpu, first);
    ASSERT_EQ(pixels.size(), 320u * 240u);
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), e.data()));
    // Frame 1 shows the digit 1 in 15-pixel cells with its corner at x 107, y 15. Column 5 of its
    // top row is lit, which puts the pixel at x 107 + 75 = 182.
    EXPECT_EQ(pixels[15 * 320 + 107 + 5 * 15], 65000);

    ASSERT_FALSE(p.grabImage("", e).isError());
    velora::Texture second(gpu);
    ASSERT_FALSE(p.getTexture(e, second).isError());
    // An equal id means that the provider handed out the same texture again for a frame of
    // unchanged size.
    EXPECT_EQ(second.id(), first.id());

    BufferElement bigger(640 * 480 * 2, true);
    bigger.setWidth(640);
    bigger.setHeight(480);
    velora::Texture third(gpu);
    ASSERT_FALSE(p.getTexture(bigger, third).isError());
    EXPECT_EQ(third.width(), 640);
}

TEST_F(GpuGlTest, ReadManagerTextureLiveViewAndPlayback)
{
    FrameNumberProvider provider(gpu);
    // Holds the provider in its start, so that no frame can arrive before the check for zeros
    // below.
    provider.holdCreate = true;
    Buffer recording;
    ReadManager rm(gpu, "live", nullptr);
    InputManager im(nullptr);
    ElementIdHashedString node("Live", "cam");
    im.addRootSequence(node, "s", "out", &rm);
    rm.setImageProvider(&provider);
    MetaDataMap meta;
    EXPECT_EQ(
        [&]
        {
            try
            {
                rm.texture(meta);
            }
            catch (const ErrorValue& e)
            {
                return e.getMsg();
            }
            return std::string();
        }(),
        "No valid input size specified (input width is zero)");
    rm.setInputImageSize(16, 8, 0, 0);
    ASSERT_FALSE(im.setMode(node, "s", InputManager::ModeRecord, 0, 0, 0).isError());
    // Live view before the first grab: zeros of the input size.
    ASSERT_FALSE(rm.setMode(ReadManagerMode::LiveView).isError());
    velora::Texture t = rm.texture(meta);
    EXPECT_EQ(t.width(), 16);
    EXPECT_EQ(t.height(), 8);
    std::vector<unsigned short> pixels = mapRead<unsigned short>(gpu, t);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0), 16 * 8);

    provider.release();
    ASSERT_TRUE(eventually([&] { return provider.frames.load() >= 7; }));
    t = rm.texture(meta);
    pixels = mapRead<unsigned short>(gpu, t);
    // The texture shows a published frame, which may lag behind the provider's own count, so 5 is
    // accepted after 7 frames.
    EXPECT_GE(pixels[0], 5);
    // One number across all 128 pixels shows that the texture does not mix two frames.
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), pixels[0]), 16 * 8);
    rm.stop();
    rm.prefetchThread().join();

    // Record five frames, then play them back at the frame the input manager sets.
    rm.setRecordingBuffer(&recording);
    // A frame takes 16 x 8 x 2 = 256 bytes, so one megabyte holds 4096 of them.
    ASSERT_EQ(rm.createRecordingBuffer(1, true), 1048576u / 256u);
    ASSERT_FALSE(rm.start(0, 4, 0).isError());
    ASSERT_FALSE(rm.setMode(ReadManagerMode::Record).isError());
    ASSERT_TRUE(eventually([&] { return rm.prefetchThread().grabbedFrameCount() == 5; }));
    rm.prefetchThread().join();
    // Read back from the recording, so the check does not depend on how many numbers live view
    // used up.
    const uint16_t third = recording.get(2u)->data()[0];
    ASSERT_FALSE(rm.start(0, 4, 2).isError());
    ASSERT_FALSE(rm.setMode(ReadManagerMode::Playback).isError());
    t = rm.texture(meta);
    EXPECT_EQ(mapRead<unsigned short>(gpu, t)[0], third);
    EXPECT_EQ(recording.position(), 2);
    im.removeRootSequence(node, "s");
}
