#include "remote/quillServerThread.h"

#include "remote/RemoteControl.h"
#include "remote/RemoteControlSoap.h"

#include <QString>
#include <QtGlobal>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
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
} // namespace

quillServerThread::quillServerThread(Halvaron::RemoteControl& service, const std::string& address, int port)
    : quillThread(&service), m_service(service), m_address(address), m_port(port), m_master(-1), m_refusing(false)
{
}

quillServerThread::~quillServerThread()
{
    for (soap* copy : m_connections)
        releaseCopy(copy);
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

    while (!shouldTerminate())
    {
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
        {
            boost::mutex::scoped_lock lock(m_poolMutex);
            if (static_cast<int>(m_connections.size()) >= Halvaron::RemoteControl::maxQueuedConnections)
            {
                lock.unlock();
                closeConnection(listener, "RemoteControl - [Server] Too many requests, connection from %s refused",
                                peer);
                continue;
            }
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
        {
            boost::mutex::scoped_lock lock(m_poolMutex);
            m_connections.push_back(copy);
        }
        m_poolCondition.notify_one();
    }
    m_master = -1;
    releaseCopy(listener);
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
    if (shouldTerminate())
        return false;
    copy = m_connections.front();
    m_connections.pop_front();
    m_activeSockets.insert(copy->socket);
    return true;
}

void quillServerThread::serveRequests()
{
    soap* copy = nullptr;
    while (takeConnection(copy))
    {
        const int socket = copy->socket;
        Halvaron::RemoteControl::processSoapRequest(copy);
        boost::mutex::scoped_lock lock(m_poolMutex);
        m_activeSockets.erase(socket);
    }
}

void quillServerThread::refuseConnections()
{
    m_refusing = true;
}

void quillServerThread::shutdown()
{
    terminate();
    const int master = m_master;
    // Wakes the accept at once instead of after its time-out.
    if (master >= 0)
        ::shutdown(master, SHUT_RDWR);
    std::deque<soap*> queued;
    {
        boost::mutex::scoped_lock lock(m_poolMutex);
        queued.swap(m_connections);
        for (int socket : m_activeSockets)
            ::shutdown(socket, SHUT_RDWR);
    }
    m_poolCondition.notify_all();
    for (soap* copy : queued)
        releaseCopy(copy);
}

int quillServerThread::queuedConnections() const
{
    boost::mutex::scoped_lock lock(m_poolMutex);
    return static_cast<int>(m_connections.size());
}
