#include "remote/quillServerThread.h"

#include "remote/RemoteControl.h"
#include "remote/RemoteControlSoap.h"
#include "remote/quillRequestFrame.h"

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

using Halvaron::RemoteControl;

namespace
{
using Clock = std::chrono::steady_clock;

// What one read takes at most, so that one fast client does not keep the loop from the others.
const size_t readChunkBytes = 256u * 1024u;
const char* const busyText = "busy: too many requests at once.";
const char* const continueAnswer = "HTTP/1.1 100 Continue\r\n\r\n";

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

// The client sees the connection closed at once.
void closeSocket(int& socket)
{
    if (socket < 0)
        return;
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
    socket = -1;
}

bool transient(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}
} // namespace

// A connection the loop reads a request from, or sends an answer to.
struct quillServerThread::Connection
{
    Connection(int s, std::string p, Clock::time_point now)
        : socket(s), peer(std::move(p)), accepted(now),
          deadline(now + std::chrono::seconds(RemoteControl::idleTimeoutSeconds))
    {
    }
    ~Connection() { closeSocket(socket); }

    int socket;
    std::string peer;
    Clock::time_point accepted;
    Clock::time_point deadline;
    std::string bytes;
    // Of the bytes, those counted in the budget of held request bytes.
    size_t charged = 0;
    quillRequestFrame frame{RemoteControl::maxRequestBytes};
    bool ended = false;
    bool continued = false;
    bool answering = false;
    std::string answer;
    size_t sent = 0;
    bool done = false;
};

// A request that has arrived whole, waiting for or served by a request thread; its copy owns the
// connection.
struct quillServerThread::Received
{
    Received(soap* c, std::string b, size_t held) : copy(c), bytes(std::move(b)), charged(held) {}
    ~Received()
    {
        if (!copy)
            return;
        int socket = copy->socket;
        closeSocket(socket);
        copy->socket = SOAP_INVALID_SOCKET;
        releaseCopy(copy);
    }

    soap* copy;
    std::string bytes;
    size_t charged;
};

quillServerThread::quillServerThread(Halvaron::RemoteControl& service, const std::string& address, int port)
    : quillThread(&service), m_service(service), m_address(address), m_port(port), m_listener(nullptr),
      m_wake(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)), m_shuttingDown(false), m_heldBytes(0)
{
}

quillServerThread::~quillServerThread()
{
    m_queue.clear();
    m_open.clear();
    if (m_wake >= 0)
        ::close(m_wake);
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
    // Accepting must never wait: a client gone between the poll and the accept is simply missed.
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    m_listener = listener;
    m_service.reportBound(true);
    qDebug("RemoteControl - [Server] Accepting requests using port %d", m_port);

    std::vector<pollfd> watched;
    std::vector<Connection*> polled;
    while (!shouldTerminate())
    {
        const Clock::time_point start = Clock::now();
        watched.assign({pollfd{m_wake, POLLIN, 0}, pollfd{start >= m_acceptPausedUntil ? master : -1, POLLIN, 0}});
        polled.clear();
        Clock::time_point next = start + std::chrono::seconds(1);
        if (start < m_acceptPausedUntil)
            next = std::min(next, m_acceptPausedUntil);
        for (const std::unique_ptr<Connection>& connection : m_open)
        {
            next = std::min(next, connection->deadline);
            // A connection without room is not read; its time runs on all the same.
            const short events = connection->answering ? POLLOUT : room(*connection) > 0 ? POLLIN : 0;
            if (events == 0)
                continue;
            watched.push_back(pollfd{connection->socket, events, 0});
            polled.push_back(connection.get());
        }
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - start).count();
        const int ready = ::poll(watched.data(), watched.size(), static_cast<int>(std::max<long long>(0, wait) + 1));
        if (shouldTerminate())
            break;
        if (ready < 0 && errno != EINTR)
        {
            qDebug("RemoteControl - [Server] Internal server error (%d)", errno);
            m_service.serverFailed();
            break;
        }
        if (ready > 0 && watched[0].revents != 0)
        {
            eventfd_t count = 0;
            ::eventfd_read(m_wake, &count);
        }
        for (size_t i = 0; ready > 0 && i < polled.size(); ++i)
        {
            if (watched[i + 2].revents == 0)
                continue;
            if (polled[i]->answering)
                writeTo(*polled[i]);
            else
                readFrom(*polled[i]);
        }

        const Clock::time_point now = Clock::now();
        for (const std::unique_ptr<Connection>& connection : m_open)
        {
            Connection& c = *connection;
            if (c.done || now < c.deadline)
                continue;
            if (c.answering)
                qDebug("RemoteControl - [Server] Connection from %s did not take its answer, closed", c.peer.c_str());
            else if (c.bytes.empty())
                qDebug("RemoteControl - [Server] Connection from %s sent nothing, closed", c.peer.c_str());
            else
                qDebug("RemoteControl - [Server] Connection from %s did not send its whole request within %d s, "
                       "closed",
                       c.peer.c_str(), RemoteControl::requestArrivalSeconds);
            c.done = true;
        }
        for (const std::unique_ptr<Connection>& connection : m_open)
        {
            if (connection->done)
                release(connection->charged);
        }
        m_open.erase(
            std::remove_if(m_open.begin(), m_open.end(), [](const std::unique_ptr<Connection>& c) { return c->done; }),
            m_open.end());

        if (ready > 0 && watched[1].fd >= 0 && watched[1].revents != 0 && !accept())
        {
            m_service.serverFailed();
            break;
        }
    }
    for (const std::unique_ptr<Connection>& connection : m_open)
        release(connection->charged);
    m_open.clear();
    m_listener = nullptr;
    releaseCopy(listener);
}

bool quillServerThread::accept()
{
    // A few at a time: reading the connections already open goes on in between.
    for (int i = 0; i < 16; ++i)
    {
        const int socket = ::accept4(m_listener->master, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket < 0)
        {
            const int error = errno;
            if (transient(error))
                return true;
            if (error == ECONNABORTED || error == EPROTO || error == ENETDOWN || error == ENOPROTOOPT ||
                error == EHOSTDOWN || error == ENONET || error == EHOSTUNREACH || error == EOPNOTSUPP ||
                error == ENETUNREACH)
                continue;
            if (error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM)
            {
                // Those waiting stay in the backlog until connections have gone.
                qWarning("RemoteControl - [Server] Cannot accept a connection now (%d: %s)", error,
                         std::strerror(error));
                m_acceptPausedUntil = Clock::now() + std::chrono::milliseconds(100);
                return true;
            }
            if (shouldTerminate())
                return true;
            qDebug("RemoteControl - [Server] Internal server error (%d)", error);
            return false;
        }
        const std::string peer = peerOf(socket);
        if (!m_service.peerAllowed(QString::fromStdString(peer)))
        {
            qWarning("RemoteControl - [Server] Refused connection from %s", peer.c_str());
            int refused = socket;
            closeSocket(refused);
            continue;
        }
        if (static_cast<int>(m_open.size()) >= RemoteControl::maxWaitingConnections && !makeRoom())
        {
            qWarning("RemoteControl - [Server] Too many connections, connection from %s refused", peer.c_str());
            int refused = socket;
            closeSocket(refused);
            continue;
        }
        m_open.push_back(std::make_unique<Connection>(socket, peer, Clock::now()));
    }
    return true;
}

bool quillServerThread::makeRoom()
{
    // Those that have sent nothing go first, then those that have sent for longest; the newest, a
    // client that has just connected, is served. An answer being sent is done soon by itself.
    auto victim = m_open.end();
    for (auto it = m_open.begin(); it != m_open.end(); ++it)
    {
        if ((*it)->answering)
            continue;
        if ((*it)->bytes.empty())
        {
            victim = it;
            break;
        }
        if (victim == m_open.end())
            victim = it;
    }
    if (victim == m_open.end())
        return false;
    qDebug("RemoteControl - [Server] Too many connections, the oldest waiting one (from %s) closed",
           (*victim)->peer.c_str());
    release((*victim)->charged);
    m_open.erase(victim);
    return true;
}

size_t quillServerThread::room(const Connection& connection) const
{
    const size_t size = connection.bytes.size();
    const size_t small = RemoteControl::smallRequestBytes;
    const size_t held = m_heldBytes;
    size_t room = size < small ? small - size : 0;
    if (held < RemoteControl::maxHeldRequestBytes)
        room += RemoteControl::maxHeldRequestBytes - held;
    // One byte beyond the limit shows that a request is too large.
    const size_t limit = RemoteControl::maxRequestBytes + 1;
    room = std::min(room, size < limit ? limit - size : 0);
    return std::min(room, readChunkBytes);
}

void quillServerThread::hold(Connection& connection, size_t size)
{
    const size_t small = RemoteControl::smallRequestBytes;
    const size_t charged = size > small ? size - small : 0;
    if (charged >= connection.charged)
        m_heldBytes += charged - connection.charged;
    else
        m_heldBytes -= connection.charged - charged;
    connection.charged = charged;
}

void quillServerThread::release(size_t charged)
{
    if (charged == 0)
        return;
    m_heldBytes -= charged;
    // A connection that waits for room may read again.
    wake();
}

void quillServerThread::readFrom(Connection& c)
{
    const size_t free = room(c);
    if (free == 0 || c.done)
        return;
    const size_t before = c.bytes.size();
    m_scratch.resize(readChunkBytes);
    const ssize_t n = ::recv(c.socket, m_scratch.data(), std::min(free, m_scratch.size()), 0);
    if (n < 0)
    {
        if (!transient(errno))
            c.done = true;
        return;
    }
    c.bytes.append(m_scratch.data(), static_cast<size_t>(n));
    hold(c, c.bytes.size());
    if (n == 0)
        c.ended = true;
    else if (before == 0)
        c.deadline = c.accepted + std::chrono::seconds(RemoteControl::requestArrivalSeconds);

    switch (c.frame.update(c.bytes.data(), c.bytes.size(), c.ended))
    {
        case quillRequestFrame::Complete:
            received(c);
            break;
        case quillRequestFrame::Malformed:
            // A client that closes without a word is no error.
            if (!c.bytes.empty())
                qDebug("RemoteControl - [Server] Connection from %s sent no request that can be read, closed",
                       c.peer.c_str());
            c.done = true;
            break;
        case quillRequestFrame::TooLarge:
            qWarning("RemoteControl - [Server] Request from %s is larger than %u bytes, closed", c.peer.c_str(),
                     static_cast<unsigned>(RemoteControl::maxRequestBytes));
            c.done = true;
            break;
        case quillRequestFrame::Incomplete:
            if (c.frame.expectsContinue() && !c.continued)
            {
                // The client waits for it before it sends its body; it fits into any socket's buffer.
                c.continued = true;
                if (::send(c.socket, continueAnswer, std::strlen(continueAnswer), MSG_DONTWAIT | MSG_NOSIGNAL) < 0 &&
                    !transient(errno))
                    c.done = true;
            }
            break;
    }
}

void quillServerThread::received(Connection& c)
{
    c.bytes.resize(c.frame.end());
    hold(c, c.bytes.size());
    soap* copy = soap_copy(m_listener);
    if (!copy)
    {
        qDebug("RemoteControl - [Server] Error creating soap copy");
        c.done = true;
        return;
    }
    if (m_shuttingDown)
    {
        qDebug("RemoteControl - [Server] Request from %s answered: shutting down", c.peer.c_str());
        answer(c, copy, RemoteControl::shuttingDownText());
        return;
    }
    // From here on the copy owns the connection, and the request its bytes.
    copy->socket = c.socket;
    std::unique_ptr<Received> request = std::make_unique<Received>(copy, std::move(c.bytes), c.charged);
    if (enqueue(request))
    {
        c.socket = -1;
        c.charged = 0;
        c.done = true;
        return;
    }
    qWarning("RemoteControl - [Server] Too many requests, connection from %s answered busy", c.peer.c_str());
    c.bytes = std::move(request->bytes);
    request->copy = nullptr;
    copy->socket = SOAP_INVALID_SOCKET;
    answer(c, copy, busyText);
}

void quillServerThread::answer(Connection& c, soap* copy, const std::string& text)
{
    c.answer = Halvaron::faultAnswer(copy, c.bytes.data(), c.bytes.size(), text);
    std::string().swap(c.bytes);
    hold(c, 0);
    c.answering = true;
    c.sent = 0;
    // However the client reads, the answer holds the connection only as long as a silent client does.
    c.deadline = Clock::now() + std::chrono::seconds(RemoteControl::idleTimeoutSeconds);
    writeTo(c);
}

void quillServerThread::writeTo(Connection& c)
{
    while (c.sent < c.answer.size())
    {
        const ssize_t n =
            ::send(c.socket, c.answer.data() + c.sent, c.answer.size() - c.sent, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n < 0)
        {
            if (!transient(errno))
                c.done = true;
            return;
        }
        c.sent += static_cast<size_t>(n);
    }
    // Bytes the client sent after its request are read away, so that closing does not reset the
    // connection before the answer has reached the client.
    ::shutdown(c.socket, SHUT_WR);
    char rest[4096];
    for (int i = 0; i < 16 && ::recv(c.socket, rest, sizeof(rest), MSG_DONTWAIT) > 0; ++i)
    {
    }
    ::close(c.socket);
    c.socket = -1;
    c.done = true;
}

bool quillServerThread::enqueue(std::unique_ptr<Received>& request)
{
    {
        boost::mutex::scoped_lock lock(m_poolMutex);
        if (static_cast<int>(m_queue.size()) >= RemoteControl::maxQueuedConnections)
            return false;
        m_queue.push_back(std::move(request));
    }
    m_poolCondition.notify_one();
    return true;
}

bool quillServerThread::takeRequest(std::unique_ptr<Received>& request)
{
    boost::mutex::scoped_lock lock(m_poolMutex);
    while (m_queue.empty() && !shouldTerminate())
        m_poolCondition.wait(lock);
    // At the end the queue is still served: its requests are answered that the service ends.
    if (m_queue.empty())
        return false;
    request = std::move(m_queue.front());
    m_queue.pop_front();
    return true;
}

void quillServerThread::serveRequests()
{
    std::unique_ptr<Received> request;
    while (takeRequest(request))
    {
        soap* copy = request->copy;
        request->copy = nullptr;
        Halvaron::serveReceived(copy, request->bytes.data(), request->bytes.size());
        const size_t charged = request->charged;
        request.reset();
        release(charged);
    }
}

void quillServerThread::answerShuttingDown(bool shuttingDown)
{
    m_shuttingDown = shuttingDown;
}

void quillServerThread::wake()
{
    if (m_wake >= 0)
        ::eventfd_write(m_wake, 1);
}

void quillServerThread::shutdown()
{
    {
        // Under the lock the request threads wait with: none is between its look and its wait.
        boost::mutex::scoped_lock lock(m_poolMutex);
        terminate();
    }
    m_poolCondition.notify_all();
    wake();
}

int quillServerThread::queuedConnections() const
{
    boost::mutex::scoped_lock lock(m_poolMutex);
    return static_cast<int>(m_queue.size());
}
