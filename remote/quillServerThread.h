#ifndef REMOTE_QUILLSERVERTHREAD_H
#define REMOTE_QUILLSERVERTHREAD_H

#include "remote/quillThread.h"

#include <atomic>
#include <deque>
#include <string>

struct soap;

// The remote control's accept loop and its bounded pool: accepted connections wait without a
// thread until their request arrives (silent ones are closed after a short time), then in a queue
// of at most RemoteControl::maxQueuedConnections for the request threads. A request beyond the
// queue is read all the same and answered busy, so that no client is left without an answer.
class quillServerThread : public quillThread
{
public:
    quillServerThread(Halvaron::RemoteControl& service, const std::string& address, int port);
    ~quillServerThread() override;

    void run() override;
    // A request thread's loop: serves queued connections until the thread is told to end.
    void serveRequests();
    // Ends the accept loop; the request threads end once the queue is served.
    void shutdown();
    // While refusing, connections are closed as they come in.
    void refuseConnections(bool refuse);

    int queuedConnections() const;

private:
    bool takeConnection(soap*& copy);
    // Hands a connection whose request arrives to the request threads; false when the queue is full.
    bool enqueue(soap* copy);
    void closeConnection(soap* listener, const char* reason, const std::string& peer);

    Halvaron::RemoteControl& m_service;
    std::string m_address;
    int m_port;
    std::atomic<int> m_master;
    std::atomic<bool> m_refusing;
    mutable boost::mutex m_poolMutex;
    boost::condition_variable m_poolCondition;
    std::deque<soap*> m_connections;
};

#endif
