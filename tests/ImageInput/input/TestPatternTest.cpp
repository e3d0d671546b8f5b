/*
 * Checks the test pattern, which draws its frame counter as centred digits, and the handling it
 * shares with other image providers: validating the element, opening the interface on the first
 * grab, switching it, and measuring the frame rate. Expected pixels are worked out from the glyph
 * table, so a frame is checked by position and by its number of lit pixels. Most tests raise the
 * frame rate to 1000, because a grab waits out its frame time and the default would slow them
 * down.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "ImageInput/TestPatternProvider.h"
#include "foundation/PerformanceSensor/PerformanceMonitor.h"
#include "foundation/PerformanceSensor/PerformanceSensor.h"
#include "gpu/src/Gpu.h"
#include "TestProviders.h"

namespace
{
// Looks only at the width x height pixels of the image, so stray values elsewhere in the element
// are not counted.
long litPixels(const BufferElement& e)
{
    long n = 0;
    for (uint64_t i = 0; i < static_cast<uint64_t>(e.width() * e.height()); ++i)
        n += e.data()[i] == 65000;
    return n;
}

// A glyph is 7 columns by 14 rows, 98 cells. The count times the cell area gives the lit pixels to
// expect in a frame.
long litCells(int digit)
{
    long n = 0;
    for (int i = 0; i < 98; ++i)
        n += gDigits[digit * 98 + i] == 65000;
    return n;
}

// Logs the interfaces opened and counts the closes. open() replaces the pattern's own version,
// while close() still passes the call on.
class CountingPattern : public TestPatternProvider
{
public:
    using TestPatternProvider::TestPatternProvider;
    ErrorValue open(const std::string& name) override
    {
        opened.push_back(name);
        return ErrorValue();
    }
    ErrorValue close() override
    {
        ++closes;
        return TestPatternProvider::close();
    }
    std::vector<std::string> opened;
    int closes = 0;
};
} // namespace

TEST(TestPattern, GlyphTable)
{
    // Row 0 of glyph 1 is ".....XX", row 13 of glyph 7 "XX.....".
    EXPECT_EQ(gDigits[98 + 5], 65000);
    // The index is digit x 98 + row x 7 + column, so this is row 0, column 4 of glyph 1, just left
    // of its lit part.
    EXPECT_EQ(gDigits[98 + 4], 0);
    EXPECT_EQ(gDigits[7 * 98 + 13 * 7 + 0], 65000);
    EXPECT_EQ(gDigits[7 * 98 + 13 * 7 + 2], 0);
    EXPECT_EQ(litCells(8), 58);
}

TEST(TestPattern, FullHdFrameUsesLargestCells)
{
    velora::Gpu gpu;
    TestPatternProvider p(gpu);
    p.setFrameRate(1000);
    EXPECT_EQ(p.name(), "Test Pattern");
    EXPECT_EQ(p.imageSizeInBytes("", 1920, 1080), 1920 * 1080 * 2);
    BufferElement e(1920 * 1080 * 2, false);
    e.setWidth(1920);
    e.setHeight(1080);
    ASSERT_FALSE(p.grabImage("", e).isError());
    // Digit 1 of 20-pixel cells: x0 = 880, left edge 890, y0 = 400; its row 0 lights columns 5 and 6.
    EXPECT_EQ(e.data()[400 * 1920 + 990], 65000);
    EXPECT_EQ(e.data()[419 * 1920 + 1029], 65000);
    EXPECT_EQ(e.data()[400 * 1920 + 989], 0);
    EXPECT_EQ(e.data()[399 * 1920 + 990], 0);
    // Each cell covers 20 x 20 = 400 pixels. An exact total rules out stray lit pixels elsewhere
    // in the frame.
    EXPECT_EQ(litPixels(e), litCells(1) * 400);
    EXPECT_EQ(e.name(), "Test Pattern");
    EXPECT_EQ(e.type(), "");
    EXPECT_EQ(e.channels(), 1);
}

TEST(TestPattern, SmallFrameAndTwoDigits)
{
    velora::Gpu gpu;
    TestPatternProvider p(gpu);
    p.setFrameRate(1000);
    BufferElement e(320 * 240 * 2, false);
    e.setWidth(320);
    e.setHeight(240);
    ASSERT_FALSE(p.grabImage("", e).isError());
    // s = 15: digit 1 from x = 107, y = 15; row 0 columns 5, 6.
    EXPECT_EQ(e.data()[15 * 320 + 107 + 5 * 15], 65000);
    EXPECT_EQ(e.data()[15 * 320 + 107 + 5 * 15 - 1], 0);
    EXPECT_EQ(litPixels(e), litCells(1) * 225);
    // Starts at 2 because frame 1 has already been grabbed. The element is reused, so the count
    // for frame 10 also shows that earlier digits were erased.
    for (int i = 2; i <= 10; ++i)
        ASSERT_FALSE(p.grabImage("", e).isError());
    EXPECT_EQ(p.frameCounter(), 10);
    // 10: s = (320 - 30) / 2 / 7 = 20, limited by the height to 15.
    EXPECT_EQ(litPixels(e), (litCells(1) + litCells(0)) * 225);
}

TEST(TestPattern, TinyFramesStayInsideTheElement)
{
    velora::Gpu gpu;
    TestPatternProvider p(gpu);
    p.setFrameRate(1000);
    BufferElement e(8 * 4 * 2, false);
    e.setWidth(8);
    e.setHeight(4);
    // Four rows cannot hold a glyph of 14, and twelve frames take the counter into two digits,
    // which narrows the room further.
    for (int i = 0; i < 12; ++i)
        EXPECT_FALSE(p.grabImage("", e).isError());
}

TEST(TestPattern, RefilledSlotKeepsOneTestDatum)
{
    velora::Gpu gpu;
    TestPatternProvider p(gpu);
    p.setFrameRate(1000);
    BufferElement e(64 * 32 * 2, false);
    e.setWidth(64);
    e.setHeight(32);
    for (int i = 0; i < 5; ++i)
        ASSERT_FALSE(p.grabImage("", e).isError());
    // The map can hold several entries under one key, so refilling a slot has to replace the old
    // entry instead of adding to it.
    EXPECT_EQ(e.getMetaData().count("test"), 1u);
    EXPECT_EQ(boost::any_cast<std::string>(e.getMetaData().get("test").datum()), "test metadata");
}

TEST(TestPattern, PacedToFrameRate)
{
    velora::Gpu gpu;
    TestPatternProvider p(gpu);
    EXPECT_EQ(p.getFrameRate(), 25.0);
    BufferElement e(64 * 32 * 2, false);
    e.setWidth(64);
    e.setHeight(32);
    auto t0 = std::chrono::steady_clock::now();
    ASSERT_FALSE(p.grabImage("", e).isError());
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    // 25 frames per second give 40 ms per frame; 38 leaves room for rounding.
    EXPECT_GE(ms, 38);
    // A frame paced in the wrong unit takes seconds; a loaded machine adds far less than that.
    EXPECT_LT(ms, 5000);
}

TEST(ImageProvider, InvalidElementsAreRefusedUntouched)
{
    velora::Gpu gpu;
    TestPatternProvider p(gpu);
    BufferElement e(64, false);
    // The width is left at 0. The check comes before the name is written or the interface is
    // opened, as the next lines confirm.
    e.setHeight(4);
    EXPECT_EQ(p.grabImage("dev", e).getMsg(), "Image size is invalid.");
    EXPECT_EQ(e.name(), "undefined");
    EXPECT_FALSE(p.isOpen());
    BufferElement empty(0, false);
    empty.setWidth(4);
    empty.setHeight(4);
    EXPECT_EQ(p.grabImage("dev", empty).getMsg(), "Element buffer size is invalid.");
    velora::Texture t(gpu);
    // The texture call puts its own message first and the cause below it.
    EXPECT_EQ(p.getTexture(e, t).getMsg(), "Failed providing texture for buffer.\n  - Image size is invalid.");
}

TEST(ImageProvider, InterfaceOpenedOnceAndSwitched)
{
    velora::Gpu gpu;
    CountingPattern p(gpu);
    p.setFrameRate(1000);
    BufferElement e(64 * 32 * 2, false);
    e.setWidth(64);
    e.setHeight(32);
    p.grabImage("cam0", e);
    p.grabImage("cam0", e);
    EXPECT_EQ(p.opened, std::vector<std::string>{"cam0"});
    EXPECT_EQ(e.device(), "cam0");
    // A different name closes the old interface and opens the new one; the repeated "cam0" before
    // it did neither.
    p.grabImage("cam1", e);
    EXPECT_EQ(p.closes, 1);
    EXPECT_EQ(p.opened, (std::vector<std::string>{"cam0", "cam1"}));
    EXPECT_FALSE(p.destroy().isError());
    EXPECT_EQ(p.closes, 2);
    EXPECT_FALSE(p.isOpen());

    CountingPattern fresh(gpu);
    EXPECT_FALSE(fresh.destroy().isError());
    // An interface that was never opened is not closed.
    EXPECT_EQ(fresh.closes, 0);
}

TEST(ImageProvider, FrameRateSensor)
{
    velora::Gpu gpu;
    PerformanceMonitor monitor;
    TestPatternProvider p(gpu);
    p.setFrameRate(100);
    p.setPerformanceMonitor(&monitor);
    ASSERT_NE(p.sensor(), nullptr);
    EXPECT_EQ(p.sensor()->name(), "Test Pattern");
    p.sensor()->activate();
    BufferElement e(64 * 32 * 2, false);
    e.setWidth(64);
    e.setHeight(32);
    for (int i = 0; i < 4; ++i)
        p.grabImage("", e);
    // 100 frames per second is the target; the bounds are wide because timing varies with the
    // load.
    EXPECT_GT(p.sensor()->value(), 20.0);
    EXPECT_LT(p.sensor()->value(), 200.0);
    p.destroy();
    // Destroying the provider resets the sensor, so it does not go on showing the last rate.
    EXPECT_EQ(p.sensor()->value(), 0.0);
    p.sensor()->release();
}
