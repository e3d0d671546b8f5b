/*
 * Passes integer messages and a terminate flag between a controlling thread and its worker. The
 * queue and the flag have separate mutexes, so neither blocks the other. Messages leave in order
 * of arrival, and clear() ends the waits in progress by raising a counter that the readers
 * compare.
 */
#include "remote/quillThread.h"

#include "remote/RemoteControl.h"

#include <QtGlobal>

quillThread::messageQueue::messageQueue() : m_count(0), m_maxSize(0), m_clearings(0) {}

quillThread::messageQueue::~messageQueue() = default;

void quillThread::messageQueue::putq(const Message& message)
{
    {
        boost::mutex::scoped_lock lock(m_mutex);
        m_messages.push_back(message);
        ++m_count;
    }
    // Notified after the lock is released, so a woken reader need not wait for it. Readers that
    // find the count back at 0 wait again.
    m_condition.notify_all();
}

// The caller must hold m_mutex. A message of value -1 looks the same as an empty queue.
int quillThread::messageQueue::takeFirst()
{
    if (m_messages.empty())
        return -1;
    const int value = m_messages.front().value;
    m_messages.pop_front();
    --m_count;
    return value;
}

int quillThread::messageQueue::getq()
{
    boost::mutex::scoped_lock lock(m_mutex);
    const unsigned long clearings = m_clearings;
    // The loop absorbs spurious wake-ups. Without the m_clearings test a reader would sleep on
    // after clear(), since the count is still 0.
    while (m_count == 0 && clearings == m_clearings)
        m_condition.wait(lock);
    return takeFirst();
}

int quillThread::messageQueue::getq(const boost::system_time& deadline)
{
    boost::mutex::scoped_lock lock(m_mutex);
    const unsigned long clearings = m_clearings;
    while (m_count == 0 && clearings == m_clearings)
    {
        if (!m_condition.timed_wait(lock, deadline))
            break;
    }
    return takeFirst();
}

void quillThread::messageQueue::clear()
{
    {
        boost::mutex::scoped_lock lock(m_mutex);
        qDebug("RemoteControl - [QUEUE] Clearing message queue, discarding %d messages", m_count);
        m_messages.clear();
        m_count = 0;
        ++m_clearings;
    }
    m_condition.notify_all();
}

int quillThread::messageQueue::messageCount() const
{
    boost::mutex::scoped_lock lock(m_mutex);
    return m_count;
}

void quillThread::messageQueue::setMaxSize(int size)
{
    boost::mutex::scoped_lock lock(m_mutex);
    m_maxSize = size;
}

int quillThread::messageQueue::maxSize() const
{
    boost::mutex::scoped_lock lock(m_mutex);
    return m_maxSize;
}

quillThread::quillThread(Halvaron::RemoteControl* service) : m_service(service), m_terminate(false) {}

quillThread::~quillThread() = default;

void quillThread::run()
{
    if (m_service)
        m_service->waitForInitialization();
}

// Only sets the flag: a thread blocked in getq() sees it after a putq() or clear() has woken it.
void quillThread::terminate()
{
    boost::mutex::scoped_lock lock(m_terminateMutex);
    m_terminate = true;
}

bool quillThread::shouldTerminate() const
{
    boost::mutex::scoped_lock lock(m_terminateMutex);
    return m_terminate;
}

boost::system_time quillThread::delaySeconds(long seconds)
{
    return boost::get_system_time() + boost::posix_time::seconds(seconds);
}

boost::system_time quillThread::delayNanoSeconds(long long nanoSeconds)
{
    // 1,500,000,750 ns becomes 1 s plus 500,000 microseconds; the last 750 ns are dropped.
    const long long seconds = nanoSeconds / 1000000000LL;
    const long long rest = nanoSeconds % 1000000000LL;
    return boost::get_system_time() + boost::posix_time::seconds(static_cast<long>(seconds)) +
           boost::posix_time::microseconds(rest / 1000);
}
