/*
 * Checks the shared error state: storing an error, telling subscribers, clearing, and use from
 * several threads. setError keeps the latest error and calls the subscribers in the order they
 * connected, while resetError clears the state without calling them.
 */
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ImageOutput/OsState.h"
#include "tests/support/PluginTestSupport.h"

TEST(OsState, SubscribersAreCalledInOrderForEveryStoredError)
{
    OsState state;
    std::vector<std::string> calls;
    state.connect([&](ErrorValue e) { calls.push_back("first:" + e.getMsg() + ":" + std::to_string(e.getCode())); });
    state.connect([&](ErrorValue e) { calls.push_back("second:" + e.getMsg()); });
    EXPECT_FALSE(state.isError());

    state.setError(ErrorValue(3, "A"));
    state.setError(ErrorValue(4, "B"));
    // Both subscribers hear about A before either hears about B, and the later error then replaces
    // the earlier one.
    EXPECT_EQ(calls, (std::vector<std::string>{"first:A:3", "second:A", "first:B:4", "second:B"}));
    EXPECT_TRUE(state.isError());
    EXPECT_EQ(state.getError().getMsg(), "B");
    EXPECT_EQ(state.getError().getCode(), 4);
}

TEST(OsState, ValueWithoutErrorIsIgnored)
{
    OsState state;
    int called = 0;
    state.connect([&](ErrorValue) { ++called; });
    state.setError(ErrorValue("kept"));
    // Storing a value without an error neither clears the state nor calls subscribers; clearing is
    // done with resetError.
    state.setError(ErrorValue());
    EXPECT_EQ(called, 1);
    EXPECT_EQ(state.getError().getMsg(), "kept");
}

TEST(OsState, ResetClearsWithoutTellingAndLogsTheOldMessage)
{
    testsupport::LogLines log;
    OsState state;
    int called = 0;
    state.connect([&](ErrorValue) { ++called; });

    ErrorValue cleared = state.resetError();
    EXPECT_FALSE(cleared.isError());
    EXPECT_FALSE(state.isError());
    // The reset logs its line even when there was no error, with an empty old message.
    EXPECT_TRUE(log.has("DBG: OsState::resetError: old ErrorValue = ''"));

    state.setError(ErrorValue(9, "disk full"));
    // The return value is the state after clearing, not the error that was removed; the old text
    // survives only in the log.
    cleared = state.resetError();
    EXPECT_FALSE(cleared.isError());
    EXPECT_EQ(cleared.getMsg(), "");
    EXPECT_EQ(cleared.getCode(), 0);
    EXPECT_FALSE(state.isError());
    EXPECT_FALSE(state.getError().isError());
    EXPECT_TRUE(log.has("DBG: OsState::resetError: old ErrorValue = 'disk full'"));
    // The one call came from setError, so neither of the two resets notified the subscriber.
    EXPECT_EQ(called, 1);
}

TEST(OsState, ErrorsFromManyThreads)
{
    OsState state;
    int called = 0;
    state.connect([&](ErrorValue) { ++called; });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&state, t]
            {
                for (int i = 0; i < 100; ++i)
                {
                    // Odd rounds store an error in any case, which makes 50 per thread and 200 for
                    // four threads. Even rounds add one only if no error is seen, so the total has
                    // a lower bound but no fixed value.
                    if (!state.isError() || i % 2)
                        state.setError(ErrorValue(t, "thread %d", t));
                    // Reads while other threads write, so that getError runs against setError as
                    // well.
                    state.getError();
                }
            });
    for (std::thread& t : threads)
        t.join();
    // The subscriber ran under the state's lock, so the plain counter is exact.
    EXPECT_GE(called, 200);
    EXPECT_TRUE(state.isError());
}
