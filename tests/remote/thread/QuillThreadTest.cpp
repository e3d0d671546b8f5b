// The thread base's terminate flag and message queue with real threads.
#include "remote/quillThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

TEST(QuillThread, QueueKeepsOrderAndCount)
{
    quillThread thread;
    quillThread::messageQueue& queue = thread.queue();
    EXPECT_EQ(0, queue.messageCount());
    for (int value : {7, 3, 11, 0, -5})
        queue.putq(quillThread::Message(value));
    EXPECT_EQ(5, queue.messageCount());
    for (int value : {7, 3, 11, 0, -5})
        EXPECT_EQ(value, queue.getq());
    EXPECT_EQ(0, queue.messageCount());
}

TEST(QuillThread, TimedGetReturnsMinusOneAfterTheDeadline)
{
    quillThread thread;
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(-1, thread.queue().getq(quillThread::delayNanoSeconds(150000000LL)));
    const auto waited = std::chrono::steady_clock::now() - before;
    EXPECT_GE(waited, std::chrono::milliseconds(140));
    // A deadline read in the wrong unit waits minutes; a loaded machine adds far less than that.
    EXPECT_LT(waited, std::chrono::seconds(10));

    // A message put while another thread waits reaches it before the deadline.
    auto taken = std::async(std::launch::async, [&] { return thread.queue().getq(quillThread::delaySeconds(5)); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    thread.queue().putq(quillThread::Message(42));
    EXPECT_EQ(42, taken.get());
}

TEST(QuillThread, ClearDiscardsMessagesAndWakesWaiters)
{
    quillThread thread;
    thread.queue().putq(quillThread::Message(1));
    thread.queue().putq(quillThread::Message(2));
    thread.queue().clear();
    EXPECT_EQ(0, thread.queue().messageCount());
    EXPECT_EQ(-1, thread.queue().getq(quillThread::delayNanoSeconds(1000000LL)));

    for (bool timed : {false, true})
    {
        std::promise<void> waiting;
        auto taken =
            std::async(std::launch::async,
                       [&]
                       {
                           waiting.set_value();
                           return timed ? thread.queue().getq(quillThread::delaySeconds(30)) : thread.queue().getq();
                       });
        waiting.get_future().wait();
        // The waiter may not wait yet when a clear comes; one of the next clears then wakes it, long
        // before the 30 s deadline of the timed wait.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        do
            thread.queue().clear();
        while (taken.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready &&
               std::chrono::steady_clock::now() < giveUp);
        ASSERT_EQ(std::future_status::ready, taken.wait_for(std::chrono::seconds(0))) << timed;
        EXPECT_EQ(-1, taken.get());
    }
}

TEST(QuillThread, MaximumSizeIsStoredButNotEnforced)
{
    quillThread thread;
    EXPECT_EQ(0, thread.queue().maxSize());
    thread.queue().setMaxSize(2);
    EXPECT_EQ(2, thread.queue().maxSize());
    for (int i = 0; i < 4; ++i)
        thread.queue().putq(quillThread::Message(i));
    EXPECT_EQ(4, thread.queue().messageCount());
}

TEST(QuillThread, TerminateFlagIsSeenByTheRunningThread)
{
    quillThread thread;
    EXPECT_FALSE(thread.shouldTerminate());
    thread.run(); // without a service it returns at once
    std::thread runner(
        [&]
        {
            while (!thread.shouldTerminate())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    thread.terminate();
    runner.join();
    EXPECT_TRUE(thread.shouldTerminate());
    thread.terminate();
    EXPECT_TRUE(thread.shouldTerminate());
}

TEST(QuillThread, DelaysAreAbsoluteTimesFromNow)
{
    const boost::system_time now = boost::get_system_time();
    const boost::posix_time::time_duration seconds = quillThread::delaySeconds(3) - now;
    EXPECT_GE(seconds.total_milliseconds(), 2990);
    EXPECT_LT(seconds.total_milliseconds(), 3500);
    // Whole seconds move into the seconds part.
    const boost::posix_time::time_duration nanos = quillThread::delayNanoSeconds(2500000000LL) - now;
    EXPECT_GE(nanos.total_milliseconds(), 2490);
    EXPECT_LT(nanos.total_milliseconds(), 3000);
}
