#ifndef REMOTE_QUILLTHREAD_H
#define REMOTE_QUILLTHREAD_H

#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/thread_time.hpp>

#include <deque>

namespace Halvaron
{
class RemoteControl;
}

// Base of the remote control's server thread: the state a running thread shares with the thread
// that controls it (terminate flag, message queue). The system thread itself belongs to the
// service's thread group.
class quillThread
{
public:
    struct Message
    {
        explicit Message(int v = 0) : value(v) {}
        int value;
    };

    // First in, first out queue of integer messages with blocking and time-limited removal.
    class messageQueue
    {
    public:
        messageQueue();
        ~messageQueue();
        messageQueue(const messageQueue&) = delete;
        messageQueue& operator=(const messageQueue&) = delete;

        void putq(const Message& message);
        // Waits for a message or a clear(); -1 when the queue is empty after the wait.
        int getq();
        // As getq(), waiting at most until the absolute time deadline.
        int getq(const boost::system_time& deadline);
        void clear();
        int messageCount() const;
        // Stored only; putq does not refuse messages beyond it.
        void setMaxSize(int size);
        int maxSize() const;

    private:
        int takeFirst();

        std::deque<Message> m_messages;
        int m_count;
        int m_maxSize;
        unsigned long m_clearings;
        mutable boost::mutex m_mutex;
        boost::condition_variable m_condition;
    };

    explicit quillThread(Halvaron::RemoteControl* service = nullptr);
    virtual ~quillThread();
    quillThread(const quillThread&) = delete;
    quillThread& operator=(const quillThread&) = delete;

    // Returns once the service has finished its initialisation; derived threads call it first.
    virtual void run();
    void terminate();
    bool shouldTerminate() const;

    messageQueue& queue() { return m_queue; }

    static boost::system_time delaySeconds(long seconds);
    static boost::system_time delayNanoSeconds(long long nanoSeconds);

protected:
    Halvaron::RemoteControl* service() const { return m_service; }

private:
    Halvaron::RemoteControl* m_service;
    bool m_terminate;
    mutable boost::mutex m_terminateMutex;
    messageQueue m_queue;
};

#endif
