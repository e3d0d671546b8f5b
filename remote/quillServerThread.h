#ifndef REMOTE_QUILLSERVERTHREAD_H
#define REMOTE_QUILLSERVERTHREAD_H

#include "remote/quillThread.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct soap;

// The remote control's accept loop and its bounded pool. The loop reads every connection's request
// without blocking and without a thread of its own, watching all of them at once; a request thread
// takes only a request that has arrived whole. Complete requests wait in a queue of at most
// RemoteControl::maxQueuedConnections for the request threads. The loop itself answers a request
// that nobody serves: busy when the queue is full or its bytes find no room, 411 when it does not
// say how long it is, and that the program is shutting down once it begins to quit.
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
    using Connections = std::list<std::unique_ptr<Connection>>;

private:
    void readFrom(Connection& connection);
    void writeTo(Connection& connection);
    // The request of the connection has arrived whole: queued for a request thread or answered.
    void received(Connection& connection);
    // Answers with a fault from the loop, without a request thread.
    void answer(Connection& connection, const std::string& text);
    // Sends the bytes and closes the connection, without a request thread.
    void send(Connection& connection, std::string bytes);
    // Closes the connections whose time is up.
    void expire(std::chrono::steady_clock::time_point now);
    // Bytes the connection may read now without passing the budget of held request bytes.
    size_t room(const Connection& connection) const;
    void hold(Connection& connection, size_t size);
    void release(size_t charged);
    // Connections that wait for room are read again once there is some.
    void feedStarved();
    // Takes the connections waiting to be accepted; false when accepting has failed for good.
    bool accept();
    // Makes room for one more connection when as many as may are read; false when none can go.
    bool makeRoom(std::chrono::steady_clock::time_point now);
    // Closes a connection that finds as many as may be read and none that may go.
    void refuse(Connection& connection);
    int connections() const;
    // What the loop waits for on the connection's socket (0: nothing but its end).
    void watch(Connection& connection, unsigned events);
    void moveTo(Connection& connection, Connections& list);
    void setDeadline(Connection& connection, std::chrono::steady_clock::time_point deadline);
    // Forgets the connection; closes its socket unless a request thread has it.
    void drop(Connection& connection);
    bool takeRequest(std::unique_ptr<Received>& request);
    // Hands a request to the request threads; false when the queue is full.
    bool enqueue(std::unique_ptr<Received>& request);
    void wake();

    Halvaron::RemoteControl& m_service;
    std::string m_address;
    int m_port;
    soap* m_listener;
    int m_wake;
    int m_poll;
    std::atomic<bool> m_shuttingDown;
    // How many connections are read at once, as the descriptors of the process allow.
    int m_connectionLimit;
    // Out of descriptors: accepting waits until then.
    std::chrono::steady_clock::time_point m_acceptPausedUntil;
    bool m_acceptWatched;
    // Bytes beyond the small allowance of each request, of requests read or served.
    std::atomic<size_t> m_heldBytes;
    // The connections by what they are doing, each in the order it began: nothing sent yet, a
    // request arriving, an answer the loop sends.
    Connections m_silent;
    Connections m_reading;
    Connections m_answering;
    // Of those reading, the ones that wait for room in the budget.
    int m_starved;
    std::multimap<std::chrono::steady_clock::time_point, Connection*> m_deadlines;
    // What one read takes in before it joins its request (loop only).
    std::vector<char> m_scratch;
    mutable boost::mutex m_poolMutex;
    boost::condition_variable m_poolCondition;
    std::deque<std::unique_ptr<Received>> m_queue;
};

#endif
