#ifndef REMOTE_QUILLSERVERTHREAD_H
#define REMOTE_QUILLSERVERTHREAD_H

#include "remote/quillThread.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

struct soap;

// The remote control's accept loop and its bounded pool. The loop reads every connection's request
// without blocking and without a thread of its own; a request thread takes only a request that has
// arrived whole. Complete requests wait in a queue of at most RemoteControl::maxQueuedConnections
// for the request threads. The loop itself answers a request that nobody serves: busy when the
// queue is full, and that the program is shutting down once it begins to quit.
class quillServerThread : public quillThread
{
public:
    quillServerThread(Halvaron::RemoteControl& service, const std::string& address, int port);
    ~quillServerThread() override;

    void run() override;
    // A request thread's loop: serves queued requests until the thread is told to end.
    void serveRequests();
    // Ends the accept loop; the request threads end once the queue is served.
    void shutdown();
    // While shutting down, every request that arrives is answered that the program is shutting down.
    void answerShuttingDown(bool shuttingDown);

    int queuedConnections() const;

    struct Connection;
    struct Received;

private:
    void readFrom(Connection& connection);
    void writeTo(Connection& connection);
    // The request of the connection has arrived whole: queued for a request thread or answered.
    void received(Connection& connection);
    // Answers with a fault from the loop, without a request thread; takes the copy.
    void answer(Connection& connection, soap* copy, const std::string& text);
    // Bytes the connection may read now without passing the budget of held request bytes.
    size_t room(const Connection& connection) const;
    void hold(Connection& connection, size_t size);
    void release(size_t charged);
    // Takes the connections waiting to be accepted; false when accepting has failed for good.
    bool accept();
    // Makes room for one more connection when as many as may are read; false when none can go.
    bool makeRoom();
    bool takeRequest(std::unique_ptr<Received>& request);
    // Hands a request to the request threads; false when the queue is full.
    bool enqueue(std::unique_ptr<Received>& request);
    void wake();

    Halvaron::RemoteControl& m_service;
    std::string m_address;
    int m_port;
    soap* m_listener;
    int m_wake;
    std::atomic<bool> m_shuttingDown;
    // Out of descriptors: accepting waits until then.
    std::chrono::steady_clock::time_point m_acceptPausedUntil;
    // Bytes beyond the small allowance of each request, of requests read or served.
    std::atomic<size_t> m_heldBytes;
    // The connections whose request is read, or whose answer the loop sends, oldest first.
    std::vector<std::unique_ptr<Connection>> m_open;
    // What one read takes in before it joins its request (loop only).
    std::vector<char> m_scratch;
    mutable boost::mutex m_poolMutex;
    boost::condition_variable m_poolCondition;
    std::deque<std::unique_ptr<Received>> m_queue;
};

#endif
