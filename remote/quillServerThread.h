#ifndef REMOTE_QUILLSERVERTHREAD_H
#define REMOTE_QUILLSERVERTHREAD_H

#include "remote/quillConnectionTable.h"
#include "remote/quillTally.h"
#include "remote/quillThread.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

struct soap;
struct epoll_event;

// The remote control's accept loop and its bounded pool. The loop reads every connection's request
// without blocking and without a thread of its own, watching all of them at once; a request thread
// takes only a request that has arrived whole. Complete requests wait in a queue of at most
// RemoteControl::maxQueuedConnections for the request threads. The loop itself answers a request
// that nobody serves: busy when the queue is full or its bytes find no room, 411 when it does not
// say how long it is, and that the program is shutting down once it begins to quit. A connection
// that finds no room at all is answered busy before its request has come. Answered before its
// request came whole, a connection lingers a little: what its client still sends is read away, so
// that the client can read the answer.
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

    struct Received;

private:
    using Connection = quillConnectionTable::Connection;
    using Clock = quillConnectionTable::Clock;

    void readFrom(Connection& connection);
    void writeTo(Connection& connection);
    // The request of the connection has arrived whole: queued for a request thread or answered.
    void received(Connection& connection);
    // Answers with a fault from the loop, without a request thread.
    void answer(Connection& connection, const std::string& text);
    // Sends the bytes and closes the connection, without a request thread.
    void send(Connection& connection, std::string bytes);
    // The answer has gone: closes the connection, or lets it linger while its request still comes.
    void endAnswer(Connection& connection);
    // Reads what a lingering connection's client sends and drops it; false when the connection has
    // gone (its client has closed, or sent too much).
    bool readAway(Connection& connection);
    // Makes a place for one more to linger; false when every one lingering is still being sent to.
    bool roomToLinger();
    // Answers an accepted connection busy, before its request has come.
    void refuse(int socket, std::string peer, Clock::time_point now);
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
    // Takes in a connection the listener has accepted.
    void take(int socket, Clock::time_point now);
    // Makes room for one more connection when the descriptors are taken; false when none can go.
    bool makeRoom(Clock::time_point now);
    // Out of descriptors: the spare one makes room to refuse a waiting connection; false when
    // there is none.
    bool refuseWithSpare(Clock::time_point now);
    // Writes the counts of the log lines held back once their time has come, or at once when ending.
    void flushTallies(Clock::time_point now, bool ending);
    // Connections the loop reads or answers and requests queued or served: each holds a descriptor.
    int descriptorsHeld() const;
    // What the loop waits for on the connection's socket (0: nothing but its end).
    void watch(Connection& connection, unsigned events);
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
    // How many connections are read at once, as the descriptors of the process allow, and how many
    // of them may linger.
    int m_connectionLimit;
    int m_lingerLimit;
    // Out of descriptors: accepting waits until then.
    Clock::time_point m_acceptPausedUntil;
    bool m_acceptWatched;
    // Held in reserve to answer a connection busy when the process has no other descriptor left.
    int m_spare;
    // The busy answer of a connection refused before its request came.
    std::string m_refusal;
    // Bytes beyond the small allowance of each request, of requests read or served.
    std::atomic<size_t> m_heldBytes;
    quillConnectionTable m_table;
    // Of those reading, the ones that wait for room in the budget.
    int m_starved;
    // Requests queued or served by a request thread.
    std::atomic<int> m_inService;
    // What a flood of connections would repeat in the log.
    quillTally m_refusedTally;
    quillTally m_evictedTally;
    quillTally m_busyTally;
    quillTally m_acceptTally;
    quillTally m_peerTally;
    quillTally m_resetTally;
    quillTally m_lateTally;
    // What one read takes in before it joins its request (loop only).
    std::vector<char> m_scratch;
    // The events of the loop's round, and the one being taken (loop only): a connection dropped in
    // the round is not looked at again.
    std::vector<epoll_event> m_events;
    int m_eventAt;
    int m_eventsReady;
    mutable boost::mutex m_poolMutex;
    boost::condition_variable m_poolCondition;
    std::deque<std::unique_ptr<Received>> m_queue;
};

#endif
