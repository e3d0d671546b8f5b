/*
 * Checks the value an Animator derives from the time since its start, and the interval readings of
 * a Timer. An Animator is created with two bounds, a duration in seconds and a loop flag, and its
 * value moves only after start.
 */
#include "gpu/src/timer/Animator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

TEST(GpuAnimator, StoppedGivesMinimumAndBoundsAreOrdered)
{
    velora::Animator a;
    ASSERT_FALSE(a.create(5, 2, 1, false).isError());
    EXPECT_EQ(a.minimum(), 2.0);
    EXPECT_EQ(a.maximum(), 5.0);
    EXPECT_EQ(a.getValue(), 2.0);
}

TEST(GpuAnimator, HoldsMaximumOrLoops)
{
    velora::Animator once, loop;
    ASSERT_FALSE(once.create(0, 10, 2, false).isError());
    ASSERT_FALSE(loop.create(0, 10, 2, true).isError());
    once.start();
    loop.start();
    // Place the start 2.5 s in the past instead of waiting.
    double start = velora::Timer::now() - 2.5;
    // setElapsedTime takes a start time, not a span. At 2.5 s into a 2 s run, the single run holds
    // 10, while the loop is 0.5 s into its second pass: 0.5 / 2 * 10 = 2.5.
    once.setElapsedTime(start);
    loop.setElapsedTime(start);
    EXPECT_EQ(once.getValue(), 10.0);
    EXPECT_NEAR(loop.getValue(), 2.5, 0.2);
}

TEST(GpuAnimator, SetValueContinuesFromThere)
{
    velora::Animator a;
    ASSERT_FALSE(a.create(1, 3, 4, false).isError());
    a.start();
    // The argument counts from the minimum, so the value becomes 1 + 0.5 = 1.5. It then grows by
    // 0.5 per second, and the tolerance allows for 0.1 s.
    a.setValue(0.5);
    EXPECT_NEAR(a.getValue(), 1.5, 0.05);
}

TEST(GpuAnimator, ZeroDurationIsRefusedAndEmptyRangeIsHarmless)
{
    velora::Animator a;
    ErrorValue e = a.create(0, 1, 0, true);
    EXPECT_EQ(e.getMsg(), "Error creating Animator.\n  - Invalid animation duration 0.000000.");
    a.start();
    EXPECT_EQ(a.getValue(), 0.0);

    velora::Animator flat;
    ASSERT_FALSE(flat.create(4, 4, 1, true).isError());
    flat.start();
    // The range has zero width, so a division by it must not leak into the value.
    flat.setValue(1.0);
    EXPECT_EQ(flat.getValue(), 4.0);
}

TEST(GpuTimer, IntervalAndStop)
{
    velora::Timer t;
    EXPECT_EQ(t.getIntervall(), 0.0);
    t.start();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    double first = t.getIntervall();
    // Reading the interval restarts it, so this covers just the moment since the previous call.
    double second = t.getIntervall();
    EXPECT_GE(first, 0.015);
    EXPECT_LT(second, first);
    t.stop();
    EXPECT_EQ(t.getIntervall(), 0.0);
    EXPECT_EQ(t.getElapsedTime(), 0.0);
}
