/*
 * Hands one outcome from a working thread to a waiting one, with a mutex guarding the shared
 * flags. The worker calls start() before acting and finish() afterwards, while the other side
 * blocks in wait(). Done and abandoned exclude each other, so whichever is set first wins.
 */
#include "remote/RemoteControlResult.h"

#include <algorithm>

namespace Halvaron
{
RemoteControlResult::RemoteControlResult(int timeoutSeconds)
    : m_result(-1), m_done(false), m_abandoned(false), m_started(false),
      m_deadline(boost::get_system_time() + boost::posix_time::seconds(timeoutSeconds))
{
}

void RemoteControlResult::finish(const ErrorValue& error, int result)
{
    {
        boost::mutex::scoped_lock lock(m_mutex);
        // The first outcome stays; a late or second one is dropped.
        if (m_done || m_abandoned)
            return;
        m_error = error;
        m_result = result;
        m_done = true;
    }
    m_condition.notify_all();
}

bool RemoteControlResult::abandoned() const
{
    boost::mutex::scoped_lock lock(m_mutex);
    // Also true once finished, so it means that no outcome is wanted any more.
    return m_abandoned || m_done;
}

bool RemoteControlResult::start()
{
    boost::mutex::scoped_lock lock(m_mutex);
    if (m_done || m_abandoned)
        return false;
    // From here the deadline no longer ends wait(); only finish() or gone() does.
    m_started = true;
    return true;
}

void RemoteControlResult::holdBack(const std::string& reason)
{
    boost::mutex::scoped_lock lock(m_mutex);
    m_heldBackBy = reason;
}

std::string RemoteControlResult::heldBackBy() const
{
    boost::mutex::scoped_lock lock(m_mutex);
    return m_heldBackBy;
}

long RemoteControlResult::remainingMs() const
{
    const boost::posix_time::time_duration left = m_deadline - boost::get_system_time();
    return left.is_negative() ? 0 : static_cast<long>(left.total_milliseconds());
}

bool RemoteControlResult::wait(const std::function<bool()>& gone)
{
    boost::mutex::scoped_lock lock(m_mutex);
    while (!m_done)
    {
        const boost::system_time soon = boost::get_system_time() + boost::posix_time::milliseconds(100);
        // start() does not notify, so a 30 s wait without gone sleeps until the deadline, then
        // sees m_started and goes on in 100 ms steps.
        boost::system_time until = m_started ? soon : m_deadline;
        if (gone)
            until = std::min(until, soon);
        if (!m_condition.timed_wait(lock, until) && !m_done)
        {
            if (!m_started && boost::get_system_time() >= m_deadline)
            {
                m_abandoned = true;
                return false;
            }
            // gone() runs unlocked so finish() is not blocked meanwhile; hence m_done is tested
            // again below.
            lock.unlock();
            const bool left = gone && gone();
            lock.lock();
            if (left && !m_done)
            {
                m_abandoned = true;
                return false;
            }
        }
    }
    return true;
}

ErrorValue RemoteControlResult::error() const
{
    boost::mutex::scoped_lock lock(m_mutex);
    return m_error;
}

int RemoteControlResult::result() const
{
    boost::mutex::scoped_lock lock(m_mutex);
    return m_result;
}
} // namespace Halvaron
