#include "remote/quillServerThread.h"

#include "remote/RemoteControl.h"
#include "remote/RemoteControlSoap.h"

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

// The peer's numeric address as the connection's socket reports it.
std::string peerOf(int socket)
{
    sockaddr_storage peer;
    socklen_t length = sizeof(peer);
    std::memset(&peer, 0, sizeof(peer));
    if (getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &length) != 0)
        return std::string();
    char host[NI_MAXHOST] = {0};
    if (getnameinfo(reinterpret_cast<sockaddr*>(&peer), length, host, sizeof(host), nullptr, 0, NI_NUMERICHOST) != 0)
        return std::string();
    std::string text = host;
    // An IPv4 peer on a dual-stack socket.
    if (text.compare(0, 7, "::ffff:") == 0 && text.find('.') != std::string::npos)
        text.erase(0, 7);
    return text;
}

void releaseCopy(soap* copy)
{
    soap_destroy(copy);
    soap_end(copy);
    soap_free(copy);
}

// Drops a connection that no request thread has taken: the client sees it closed at once.
void dropCopy(soap* copy)
{
    if (soap_valid_socket(copy->socket))
    {
        ::shutdown(copy->socket, SHUT_RDWR);
        ::close(copy->socket);
        copy->socket = SOAP_INVALID_SOCKET;
    }
    releaseCopy(copy);
}
} // namespace

quillServerThread::quillServerThread(Halvaron::RemoteControl& service, const std::string& address, int port)
    : quillThread(&service), m_service(service), m_address(address), m_port(port), m_master(-1), m_refusing(false)
{
}

quillServerThread::~quillServerThread()
{
    for (soap* copy : m_connections)
        dropCopy(copy);
}

void quillServerThread::run()
{
    quillThread::run();

    soap* listener = soap_new1(SOAP_C_UTFSTRING);
    Halvaron::configureSoapContext(listener, &m_service);
    const SOAP_SOCKET master = soap_bind(listener, m_address.c_str(), m_port, 100);
    if (!soap_valid_socket(master))
    {
        const int error = listener->errnum;
        qWarning("RemoteControl - [Server] Error binding port %d (%d: %s)", m_port, error, std::strerror(error));
        releaseCopy(listener);
        m_service.reportBound(false);
        return;
    }
    m_master = master;
    m_service.reportBound(true);
    qDebug("RemoteControl - [Server] Accepting requests using port %d", m_port);

    // Accepted connections wait here, without a request thread, until their request begins to
    // arrive; one that stays silent is closed, so that silent clients never fill the queue.
    struct Waiting
    {
        soap* copy;
        std::string peer;
        Clock::time_point deadline;
    };
    std::vector<Waiting> waiting;
    const auto idleLimit = std::chrono::seconds(Halvaron::RemoteControl::idleTimeoutSeconds);

    while (!shouldTerminate())
    {
        std::vector<pollfd> watched;
        watched.push_back(pollfd{master, POLLIN, 0});
        Clock::time_point next = Clock::now() + std::chrono::milliseconds(200);
        for (const Waiting& w : waiting)
        {
            watched.push_back(pollfd{w.copy->socket, POLLIN, 0});
            next = std::min(next, w.deadline);
        }
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
        const int ready = ::poll(watched.data(), watched.size(), static_cast<int>(std::max<long long>(0, wait)));
        if (shouldTerminate())
            break;
        if (ready < 0 && errno != EINTR)
        {
            qDebug("RemoteControl - [Server] Internal server error (%d)", errno);
            m_service.serverFailed();
            break;
        }

        // Waiting connections: those that speak go to the request threads, silent ones past their time go.
        const Clock::time_point now = Clock::now();
        std::vector<Waiting> still;
        for (size_t i = 0; i < waiting.size(); ++i)
        {
            Waiting& w = waiting[i];
            if (ready > 0 && watched[i + 1].revents != 0)
            {
                if (!enqueue(w.copy))
                {
                    qWarning("RemoteControl - [Server] Too many requests, connection from %s answered busy",
                             w.peer.c_str());
                    Halvaron::serveBusy(w.copy);
                }
            }
            else if (now >= w.deadline)
            {
                qDebug("RemoteControl - [Server] Connection from %s sent nothing, closed", w.peer.c_str());
                dropCopy(w.copy);
            }
            else
            {
                still.push_back(w);
            }
        }
        waiting.swap(still);

        if (ready <= 0 || watched[0].revents == 0)
            continue;
        const SOAP_SOCKET connection = soap_accept(listener);
        if (!soap_valid_socket(connection))
        {
            if (shouldTerminate())
                break;
            if (listener->errnum == 0)
                continue;
            qDebug("RemoteControl - [Server] Internal server error (%d)", listener->errnum);
            soap_print_fault(listener, stderr);
            m_service.serverFailed();
            break;
        }
        const std::string peer = peerOf(connection);
        if (m_refusing || !m_service.peerAllowed(QString::fromStdString(peer)))
        {
            closeConnection(listener, "RemoteControl - [Server] Refused connection from %s", peer);
            continue;
        }
        if (static_cast<int>(waiting.size()) >= Halvaron::RemoteControl::maxWaitingConnections)
        {
            closeConnection(listener, "RemoteControl - [Server] Too many connections, connection from %s refused",
                            peer);
            continue;
        }
        soap* copy = soap_copy(listener);
        if (!copy)
        {
            qDebug("RemoteControl - [Server] Error creating soap copy");
            closeConnection(listener, nullptr, peer);
            break;
        }
        // The copy owns the connection from here on.
        listener->socket = SOAP_INVALID_SOCKET;
        waiting.push_back(Waiting{copy, peer, Clock::now() + idleLimit});
    }
    for (Waiting& w : waiting)
        dropCopy(w.copy);
    m_master = -1;
    releaseCopy(listener);
}

bool quillServerThread::enqueue(soap* copy)
{
    {
        boost::mutex::scoped_lock lock(m_poolMutex);
        if (static_cast<int>(m_connections.size()) >= Halvaron::RemoteControl::maxQueuedConnections)
            return false;
        m_connections.push_back(copy);
    }
    m_poolCondition.notify_one();
    return true;
}

void quillServerThread::closeConnection(soap* listener, const char* reason, const std::string& peer)
{
    if (reason)
        qWarning(reason, peer.c_str());
    if (soap_valid_socket(listener->socket))
    {
        ::shutdown(listener->socket, SHUT_RDWR);
        ::close(listener->socket);
    }
    listener->socket = SOAP_INVALID_SOCKET;
}

bool quillServerThread::takeConnection(soap*& copy)
{
    boost::mutex::scoped_lock lock(m_poolMutex);
    while (m_connections.empty() && !shouldTerminate())
        m_poolCondition.wait(lock);
    // At the end the queue is still served: its requests are answered that the service ends.
    if (m_connections.empty())
        return false;
    copy = m_connections.front();
    m_connections.pop_front();
    return true;
}

void quillServerThread::serveRequests()
{
    soap* copy = nullptr;
    while (takeConnection(copy))
    {
        Halvaron::RemoteControl::processSoapRequest(copy);
    }
}

void quillServerThread::refuseConnections(bool refuse)
{
    m_refusing = refuse;
}

void quillServerThread::shutdown()
{
    terminate();
    const int master = m_master;
    // Wakes the accept at once instead of after its time-out.
    if (master >= 0)
        ::shutdown(master, SHUT_RDWR);
    m_poolCondition.notify_all();
}

int quillServerThread::queuedConnections() const
{
    boost::mutex::scoped_lock lock(m_poolMutex);
    return static_cast<int>(m_connections.size());
}
