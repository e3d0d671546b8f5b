// The server thread and its request threads without a window: however often the service is
// started and ended, its end reaches every request thread, also one that is just about to wait.
#include "remote/RemoteControl.h"
#include "remote/quillServerThread.h"
#include "tests/support/FreePort.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sched.h>
#include <thread>
#include <vector>

namespace
{
// All threads of the process on one processor: a thread that wakes another there often gives way
// to it at once, so that every step of the threads interleaves with the others.
void onOneProcessor()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0)
        return;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    {
        if (!CPU_ISSET(cpu, &allowed))
            continue;
        CPU_ZERO(&allowed);
        CPU_SET(cpu, &allowed);
        sched_setaffinity(0, sizeof(allowed), &allowed);
        return;
    }
}

// Starts the server thread and the request threads as the service does and ends them at once, the
// given number of times, while two threads keep reading the end flag as the server loop does.
// Exits with 0 once all have ended, with 1 when an end has not come back after a long while.
[[noreturn]] void startAndEnd(int times)
{
    onOneProcessor();
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread watchdog(
        [&]
        {
            std::unique_lock<std::mutex> lock(mutex);
            if (!finished.wait_for(lock, std::chrono::seconds(120), [&] { return done; }))
            {
                std::fprintf(stderr, "a request thread slept on after the end\n");
                std::_Exit(1);
            }
        });
    Halvaron::RemoteControl service;
    for (int i = 0; i < times; ++i)
    {
        quillServerThread server(service, "127.0.0.1", testsupport::freePort());
        std::atomic<bool> ended{false};
        std::vector<std::thread> threads;
        for (int t = 0; t < 2; ++t)
            threads.emplace_back(
                [&]
                {
                    while (!ended)
                        server.shouldTerminate();
                });
        threads.emplace_back([&] { server.run(); });
        for (int t = 0; t < Halvaron::RemoteControl::requestThreadCount; ++t)
            threads.emplace_back([&] { server.serveRequests(); });
        // While the request threads are on their way to their first wait.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        server.shutdown();
        for (size_t t = 2; t < threads.size(); ++t)
            threads[t].join();
        ended = true;
        threads[0].join();
        threads[1].join();
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    finished.notify_all();
    watchdog.join();
    std::_Exit(0);
}
} // namespace

TEST(QuillServerThread, EveryEndReachesTheRequestThreadsThatAreAboutToWait)
{
    // In a process of its own: a request thread that sleeps on would hold it for good.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(startAndEnd(200), ::testing::ExitedWithCode(0), "");
}
