#ifndef TESTS_SUPPORT_THREADCANCEL_H
#define TESTS_SUPPORT_THREADCANCEL_H

// A thread cancelled inside a message or action handler: the unwinding must reach the thread's end.
// A runner that swallows it lets the thread go on, or (glibc) aborts the process when the
// swallowed unwind is destroyed; run the probe in a death test so that either shows as a failure.

#include <pthread.h>

#include <cstdlib>
#include <functional>

namespace testsupport
{
// Cancels the calling thread at a cancellation point: call it inside the handler under test.
inline void cancelHere()
{
    pthread_cancel(pthread_self());
    pthread_testcancel();
}

// Runs `body` on a new thread and exits the process with 0 when the thread ended cancelled without
// going on after `body`, 1 otherwise.
inline void exitWithCancelOutcome(const std::function<void()>& body)
{
    struct Probe
    {
        const std::function<void()>* body;
        bool wentOn;
    } probe{&body, false};
    pthread_t thread;
    if (pthread_create(
            &thread, nullptr,
            [](void* p) -> void*
            {
                Probe* probe = static_cast<Probe*>(p);
                (*probe->body)();
                probe->wentOn = true;
                return nullptr;
            },
            &probe) != 0)
        std::_Exit(2);
    void* result = nullptr;
    pthread_join(thread, &result);
    std::_Exit(result == PTHREAD_CANCELED && !probe.wentOn ? 0 : 1);
}
} // namespace testsupport

#endif
