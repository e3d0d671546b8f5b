#ifndef REMOTE_REMOTECONTROLRESULT_H
#define REMOTE_REMOTECONTROLRESULT_H

#include "foundation/ErrorValue.h"

#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/thread_time.hpp>

#include <functional>
#include <string>

namespace Halvaron
{
// What one waiting request shares with the interface thread: the error, the result and whether
// the operation has started or is done. A request that has not started by its deadline gives up,
// and its operation never runs; a late result is then dropped. Once started, it waits until done.
class RemoteControlResult
{
public:
    explicit RemoteControlResult(int timeoutSeconds);

    // Interface thread: stores the error, then the result, and wakes the request. A record that
    // is already done or abandoned keeps its answer.
    void finish(const ErrorValue& error, int result);
    // Whether the request no longer waits (timed out or answered otherwise).
    bool abandoned() const;
    // Interface thread: the operation starts, unless the request has given up (false then).
    bool start();
    // Interface thread: why the operation cannot start yet, for the answer when the request gives up.
    void holdBack(const std::string& reason);
    std::string heldBackBy() const;
    // Milliseconds until the deadline, at least 0.
    long remainingMs() const;

    // Request thread: waits until done, the deadline unless started, or until gone() (asked a few
    // times a second) answers true; false when not done (the record is then abandoned).
    bool wait(const std::function<bool()>& gone = std::function<bool()>());
    ErrorValue error() const;
    int result() const;

private:
    mutable boost::mutex m_mutex;
    boost::condition_variable m_condition;
    ErrorValue m_error;
    int m_result;
    bool m_done;
    bool m_abandoned;
    bool m_started;
    std::string m_heldBackBy;
    boost::system_time m_deadline;
};
} // namespace Halvaron

#endif
