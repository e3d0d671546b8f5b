/*
 * Checks how a sensor counts its activations, records values with minimum and maximum, and signals
 * new values, and how a monitor lists sensors and reports changes of that list. A sensor built
 * with a monitor enters its list on construction and leaves it on destruction, so the inner blocks
 * in the monitor tests set when notifications happen. The threaded tests compare exact totals
 * after joining.
 */
#include "foundation/PerformanceSensor/PerformanceMonitor.h"
#include "foundation/PerformanceSensor/PerformanceSensor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

// Values set while no activation is held are dropped without a signal and leave value, minimum and
// maximum untouched.
TEST(PerformanceSensor, RecordsOnlyWhileActivated)
{
    PerformanceSensor s("fps", nullptr, true);
    int signals = 0;
    s.onNewValue([&signals] { ++signals; });
    EXPECT_EQ("fps", s.name());
    EXPECT_TRUE(s.signalsUpdate());

    s.setValue(5.0);
    EXPECT_EQ(0.0, s.value());
    // Before the first value the minimum of 1 lies above the maximum of 0, so the pair is no valid
    // range yet.
    EXPECT_EQ(1.0, s.min());
    EXPECT_EQ(0.0, s.max());
    EXPECT_EQ(0, signals);

    // two viewers, one leaves: still active
    s.activate();
    s.activate();
    s.release();
    s.setValue(5.0);
    EXPECT_EQ(5.0, s.value());
    EXPECT_EQ(1, signals);

    s.release();
    s.release(); // stays at 0
    s.setValue(7.0);
    EXPECT_EQ(5.0, s.value());
    EXPECT_EQ(1, signals);

    // one activate after the extra release is enough: the count did not go below 0
    s.activate();
    s.setValue(7.0);
    EXPECT_EQ(7.0, s.value());
    EXPECT_EQ(2, signals);
}

TEST(PerformanceSensor, MinimumAndMaximum)
{
    // Each case uses a fresh sensor, feeds it the values in order and compares the final state;
    // value is the last one set, not the largest.
    struct Case
    {
        std::vector<double> values;
        bool resetFirst;
        double value, min, max;
    };
    const Case cases[] = {
        {{5, 3, 8}, false, 8, 3, 8}, {{0.5}, false, 0.5, 0.5, 0.5},
        {{0}, false, 0, 0, 0},       {{-2}, false, -2, -2, 0}, // a first value of 0 or less leaves the maximum at 0
        {{5}, true, 5, 0, 5},                                  // after reset the minimum stays 0 for positive values
        {{-1, 4}, true, 4, -1, 4},
    };
    for (const Case& c : cases)
    {
        PerformanceSensor s("x", nullptr, false);
        s.activate();
        // The reset comes after activation and before the first value. It makes 0 the starting
        // minimum, so a following 5 gives minimum 0 instead of 5.
        if (c.resetFirst)
            s.reset();
        for (double v : c.values)
            s.setValue(v);
        EXPECT_EQ(c.value, s.value());
        EXPECT_EQ(c.min, s.min());
        EXPECT_EQ(c.max, s.max());
    }
}

TEST(PerformanceSensor, SignalOnlyWhenUpdatesAreSignalled)
{
    // Without update signalling the value is still accepted, but the connected callback is not
    // called.
    PerformanceSensor quiet("quiet", nullptr, false);
    int signals = 0;
    quiet.onNewValue([&signals] { ++signals; });
    quiet.activate();
    quiet.setValue(1.0);
    EXPECT_EQ(0, signals);

    PerformanceSensor loud("loud", nullptr, true);
    int a = 0, b = 0;
    loud.onNewValue([&a] { ++a; });
    loud.onNewValue([&b] { ++b; });
    loud.activate();
    loud.setValue(1.0);
    loud.setValue(2.0);
    EXPECT_EQ(2, a);
    EXPECT_EQ(2, b);
}

TEST(PerformanceSensor, ConcurrentValuesKeepMinAndMaxConsistent)
{
    PerformanceSensor s("threads", nullptr, true);
    // Atomic because the callback can run on several setting threads at once.
    std::atomic<int> signals(0);
    s.onNewValue([&signals] { ++signals; });
    s.activate();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&s, t]
            {
                // Thread t sets t * 1000 + 1 to t * 1000 + 1000, so the four ranges cover 1 to
                // 4000 without overlap. A lost update of an extreme would show in min or max
                // whatever the thread order.
                for (int i = 1; i <= 1000; ++i)
                    s.setValue(t * 1000 + i);
            });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(4000, signals.load());
    EXPECT_EQ(1.0, s.min());
    EXPECT_EQ(4000.0, s.max());
}

// The list keeps registration order, allows duplicates and answers an index past its end with
// null.
TEST(PerformanceMonitor, RegistrationList)
{
    PerformanceMonitor m;
    EXPECT_EQ(0u, m.count());
    EXPECT_EQ(nullptr, m.sensor(0));
    {
        PerformanceSensor a("a", &m, false);
        PerformanceSensor b("b", &m, false);
        ASSERT_EQ(2u, m.count());
        EXPECT_EQ(&a, m.sensor(0));
        EXPECT_EQ(&b, m.sensor(1));
        EXPECT_EQ(nullptr, m.sensor(2));

        // registering twice lists twice; one deregistration removes both, order of the rest kept
        m.registerSensor(&a);
        EXPECT_EQ(3u, m.count());
        PerformanceSensor c("c", &m, false);
        // The list a, b, a, c becomes b, c.
        m.deregisterSensor(&a);
        ASSERT_EQ(2u, m.count());
        EXPECT_EQ(&b, m.sensor(0));
        EXPECT_EQ(&c, m.sensor(1));
        // Puts a back so that its destructor has an entry to remove.
        m.registerSensor(&a);
    }
    // destroyed sensors leave the list
    EXPECT_EQ(0u, m.count());
}

// Each sensor that lives in a block causes two notifications, one on entering the list and one on
// leaving it.
TEST(PerformanceMonitor, NotifiesOnlyThroughTheStoredConnection)
{
    PerformanceMonitor m;
    int first = 0, second = 0;

    // no onSensorsChanged call: nothing is emitted
    {
        PerformanceSensor s("s", &m, false);
    }

    boost::signals2::connection c1 = m.onSensorsChanged([&first] { ++first; });
    EXPECT_TRUE(c1.connected());
    {
        PerformanceSensor s("s", &m, false);
    }
    EXPECT_EQ(2, first);

    // all connected callbacks are called while the stored (latest) connection is connected
    boost::signals2::connection c2 = m.onSensorsChanged([&second] { ++second; });
    {
        PerformanceSensor s("s", &m, false);
    }
    EXPECT_EQ(4, first);
    EXPECT_EQ(2, second);

    // disconnecting the latest silences the monitor, although the first is still connected
    c2.disconnect();
    EXPECT_TRUE(c1.connected());
    {
        PerformanceSensor s("s", &m, false);
    }
    EXPECT_EQ(4, first);
    EXPECT_EQ(2, second);

    // disconnecting an earlier one only drops that callback
    boost::signals2::connection c3 = m.onSensorsChanged([&second] { ++second; });
    c1.disconnect();
    // Registering null still notifies once, which raises second from 2 to 3 while first stays at
    // 4.
    m.registerSensor(nullptr);
    EXPECT_EQ(4, first);
    EXPECT_EQ(3, second);
    EXPECT_TRUE(c3.connected());
}

// The callback calls back into the monitor, so a notification sent while holding a non-recursive
// list lock would deadlock here.
TEST(PerformanceMonitor, ListenerMayReadTheList)
{
    PerformanceMonitor m;
    std::vector<std::size_t> counts;
    m.onSensorsChanged([&m, &counts] { counts.push_back(m.count()); });
    {
        PerformanceSensor a("a", &m, false);
        PerformanceSensor b("b", &m, false);
    }
    // The list is already changed when the callback runs: a makes 1, b makes 2, then b leaves
    // first because locals are destroyed in reverse order.
    EXPECT_EQ((std::vector<std::size_t>{1, 2, 1, 0}), counts);
}

TEST(PerformanceMonitor, SensorsComeAndGoFromSeveralThreads)
{
    PerformanceMonitor m;
    std::atomic<int> notifications(0);
    m.onSensorsChanged([&notifications] { ++notifications; });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&m]
            {
                for (int i = 0; i < 200; ++i)
                {
                    PerformanceSensor s("worker", &m, false);
                    // The results are ignored; the calls only make readers compete with
                    // registrations from the other threads. The pointer from sensor(0) must not be
                    // used, as its sensor may already be gone.
                    m.count();
                    m.sensor(0);
                }
            });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(0u, m.count());
    // 4 threads times 200 sensors times 2 notifications is 1600.
    EXPECT_EQ(4 * 200 * 2, notifications.load());
}
