/*
 * Runs one epoll loop that accepts connections, reads each request without blocking until its
 * frame is complete, and hands its socket, in a copy of the SOAP context, to a queue. Request
 * threads take from that queue in serveRequests. The table, the epoll set and the starved count
 * belong to the loop; the queue is shared under m_poolMutex, and both sides change m_heldBytes and
 * m_inService. Requests that are not served are answered by the loop itself, through send, writeTo
 * and endAnswer. Many of these methods may drop the connection they are given, so a caller must
 * not touch it afterwards.
 */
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
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

using Halvaron::RemoteControl;

namespace
{
using Clock = quillConnectionTable::Clock;

// What one read takes at most, so that one fast client does not keep the loop from the others.
const size_t readChunkBytes = 256u * 1024u;
const char* const busyText = "busy: too many requests at once.";
// The answer of a connection that finds no room, given before its request is read.
const char* const noRoomText = "busy: too many connections at once.";
const char* const resetBeforeAccept = "RemoteControl - [Server] A connection was reset by its client before it was "
                                      "accepted";
const char* const continueAnswer = "HTTP/1.1 100 Continue\r\n\r\n";
// The Content-Length counts the text on the last line, 51 bytes; whoever changes the text must
// change the number too.
const char* const lengthRequiredAnswer = "HTTP/1.1 411 Length Required\r\n"
                                         "Content-Type: text/plain; charset=utf-8\r\n"
                                         "Content-Length: 51\r\n"
                                         "Connection: close\r\n"
                                         "\r\n"
                                         "A request must say its Content-Length or be chunked";

// The peer's numeric address as the connection's socket reports it; empty, with the error, when
// it cannot be told.
std::string peerOf(int socket, int& error)
{
    sockaddr_storage peer;
    socklen_t length = sizeof(peer);
    std::memset(&peer, 0, sizeof(peer));
    error = 0;
    if (getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &length) != 0)
    {
        error = errno;
        return std::string();
    }
    char host[NI_MAXHOST] = {0};
    // Asking for the numeric form avoids a name lookup, which could hold up the whole loop.
    if (getnameinfo(reinterpret_cast<sockaddr*>(&peer), length, host, sizeof(host), nullptr, 0, NI_NUMERICHOST) != 0)
    {
        // getnameinfo reports failure by its own codes and not reliably in errno, so a fixed error
        // is given to the caller's message.
        error = EAFNOSUPPORT;
        return std::string();
    }
    std::string text = host;
    // An IPv4 peer on a dual-stack socket.
    if (text.compare(0, 7, "::ffff:") == 0 && text.find('.') != std::string::npos)
        text.erase(0, 7);
    return text;
}

// The answer is sent: bytes the client sent after its request are read away, so that closing
// does not reset the connection before the answer has reached the client.
void readRest(int socket)
{
    ::shutdown(socket, SHUT_WR);
    // At most 16 reads of 4096 bytes, 64 KiB in all, so a client that keeps sending cannot hold
    // the loop here.
    char rest[4096];
    for (int i = 0; i < 16 && ::recv(socket, rest, sizeof(rest), MSG_DONTWAIT) > 0; ++i)
    {
    }
}

// A descriptor held for no other use than to be closed when the process has run out, so that
// refuseWithSpare can still accept one connection and answer it.
int openSpare()
{
    return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

// The order matters: objects the runtime manages go first, then its other temporary data, and the
// context itself last.
void releaseCopy(soap* copy)
{
    soap_destroy(copy);
    soap_end(copy);
    soap_free(copy);
}

// Errors that mean "not now": the connection is still good and the call can be repeated later.
bool transient(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}
} // namespace

// A request that has arrived whole, waiting for or served by a request thread; its copy owns the
// connection.
struct quillServerThread::Received
{
    Received(soap* c, std::string b, size_t held) : copy(c), bytes(std::move(b)), charged(held) {}
    ~Received()
    {
        // serveRequests clears copy when it takes the connection over. Otherwise, as for a request
        // never taken from the queue, the connection is closed here without an answer.
        if (!copy)
            return;
        int socket = copy->socket;
        quillConnectionTable::closeSocket(socket);
        // Marked as gone so that releasing the copy finds no descriptor to close; the number may
        // by then belong to another connection.
        copy->socket = SOAP_INVALID_SOCKET;
        releaseCopy(copy);
    }

    soap* copy;
    // The copy's runtime reads straight from these bytes, so they must outlive the call that
    // serves them.
    std::string bytes;
    // The share of the held-bytes budget these bytes take up. The destructor does not give it
    // back; serveRequests does so after the request is gone.
    size_t charged;
};

// The wake descriptor is made here and not in run, so that wake and shutdown work before the loop
// has begun. Both limits are provisional until run has worked out what the process may open.
quillServerThread::quillServerThread(Halvaron::RemoteControl& service, const std::string& address, int port)
    : quillThread(&service), m_service(service), m_address(address), m_port(port), m_listener(nullptr),
      m_wake(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)), m_poll(-1), m_shuttingDown(false),
      m_connectionLimit(RemoteControl::maxWaitingConnections),
      m_lingerLimit(quillConnectionTable::lingeringLimit(RemoteControl::maxWaitingConnections,
                                                         RemoteControl::reservedDescriptors)),
      m_acceptWatched(false),
      m_spare(-1), m_heldBytes(0),
      m_starved(0), m_inService(0), m_refusedTally("Too many connections, answered busy"),
      m_evictedTally("Too many connections, closed to make room"), m_busyTally("Requests answered busy"),
      m_acceptTally("Connections that could not be accepted now"), m_peerTally("Refused connections"),
      m_resetTally("Connections reset by their client before they were accepted"),
      m_lateTally("Connections whose request did not come in time, closed"), m_eventAt(0), m_eventsReady(0)
{
}

// Clearing the queue and the table closes the connections they still own. No lock is taken, so
// neither the loop nor a request thread may be running any more.
quillServerThread::~quillServerThread()
{
    m_queue.clear();
    m_table.clear();
    if (m_spare >= 0)
        ::close(m_spare);
    if (m_poll >= 0)
        ::close(m_poll);
    if (m_wake >= 0)
        ::close(m_wake);
}

void quillServerThread::run()
{
    quillThread::run();

    m_connectionLimit =
        quillConnectionTable::descriptorLimit(RemoteControl::maxWaitingConnections, RemoteControl::reservedDescriptors);
    m_lingerLimit = quillConnectionTable::lingeringLimit(m_connectionLimit, RemoteControl::reservedDescriptors);
    soap* listener = soap_new1(SOAP_C_UTFSTRING);
    Halvaron::configureSoapContext(listener, &m_service);
    const SOAP_SOCKET master = soap_bind(listener, m_address.c_str(), m_port, 100);
    if (!soap_valid_socket(master))
    {
        // The error is copied before the listener that holds it is released.
        const int error = listener->errnum;
        qWarning("RemoteControl - [Server] Error binding port %d (%d: %s)", m_port, error, std::strerror(error));
        releaseCopy(listener);
        m_service.reportBound(false);
        return;
    }
    // Accepting must never wait: a client gone between the poll and the accept is simply missed.
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    m_poll = ::epoll_create1(EPOLL_CLOEXEC);
    // The address of a member serves as the event's tag. It can never equal the address of a
    // connection, so the loop tells the three kinds of event apart by comparing pointers.
    epoll_event wakeEvent{EPOLLIN, {&m_wake}};
    epoll_event acceptEvent{EPOLLIN, {&m_listener}};
    if (m_poll < 0 || ::epoll_ctl(m_poll, EPOLL_CTL_ADD, m_wake, &wakeEvent) != 0 ||
        ::epoll_ctl(m_poll, EPOLL_CTL_ADD, master, &acceptEvent) != 0)
    {
        qWarning("RemoteControl - [Server] Error watching port %d (%d: %s)", m_port, errno, std::strerror(errno));
        releaseCopy(listener);
        m_service.reportBound(false);
        return;
    }
    m_acceptWatched = true;
    m_listener = listener;
    m_spare = openSpare();
    // Made once in advance, so that refusing a connection in a flood needs no new copy and no
    // serializing; each refusal sends this same text.
    m_refusal = Halvaron::faultAnswer(soap_copy(listener), nullptr, 0, noRoomText);
    // Reported only when the port is bound and watched. Each way out above reports false instead,
    // so whoever waits for the outcome gets one.
    m_service.reportBound(true);
    qDebug("RemoteControl - [Server] Accepting requests using port %d, reading up to %d connections at once", m_port,
           m_connectionLimit);

    // One round handles at most 256 events. Epoll is used level-triggered here, so what does not
    // fit is reported again by the next wait.
    m_events.resize(256);
    while (!shouldTerminate())
    {
        // Comes before the wait because release signals m_wake: the round after a release finds
        // the freed room here.
        feedStarved();
        const Clock::time_point start = Clock::now();
        // Accepting was paused for want of descriptors or memory; once the pause is over the
        // listener is watched again. If that fails, the next round retries.
        if (!m_acceptWatched && start >= m_acceptPausedUntil)
        {
            epoll_event watchAgain{EPOLLIN, {&m_listener}};
            m_acceptWatched = ::epoll_ctl(m_poll, EPOLL_CTL_MOD, master, &watchAgain) == 0;
        }
        // The wait lasts a second at most, and less when a deadline or the end of an accept pause
        // comes sooner.
        Clock::time_point next = start + std::chrono::seconds(1);
        if (!m_acceptWatched)
            next = std::min(next, m_acceptPausedUntil);
        Clock::time_point deadline;
        if (m_table.nextDeadline(deadline))
            next = std::min(next, deadline);
        // The cast cuts off fractions: 2.7 ms becomes 2, and the 1 added below makes it 3, so the
        // loop does not wake just before a deadline and spin. A deadline already past gives 0 and
        // not a negative value, which could mean waiting without end.
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - start).count();
        const int ready = ::epoll_wait(m_poll, m_events.data(), static_cast<int>(m_events.size()),
                                       static_cast<int>(std::max<long long>(0, wait) + 1));
        if (shouldTerminate())
            break;
        if (ready < 0 && errno != EINTR)
        {
            qDebug("RemoteControl - [Server] Internal server error (%d)", errno);
            m_service.serverFailed();
            break;
        }
        // Accepting comes last: a connection that makes room goes after its own events of this round.
        bool accepting = false;
        // The position and the count are members so that drop can find later events of this round
        // that point to a connection it destroys.
        m_eventsReady = std::max(0, ready);
        for (m_eventAt = 0; m_eventAt < m_eventsReady; ++m_eventAt)
        {
            const epoll_event& event = m_events[m_eventAt];
            void* const what = event.data.ptr;
            // The connection of this event was dropped earlier in the same round.
            if (!what)
                continue;
            if (what == &m_wake)
            {
                // Reading sets the counter back to zero. Left alone, it would keep the descriptor
                // readable and every wait would return at once.
                eventfd_t count = 0;
                ::eventfd_read(m_wake, &count);
            }
            else if (what == &m_listener)
            {
                accepting = true;
            }
            else
            {
                Connection& c = *static_cast<Connection*>(what);
                // The state decides what an event means, since errors and hang-ups are reported
                // whatever was asked for. A starved connection is watched for no events, so what
                // arrives here for it is such a report.
                if (c.state() == quillConnectionTable::Answering)
                    writeTo(c);
                else if (c.state() == quillConnectionTable::Lingering)
                    readAway(c);
                else if (!c.starved)
                    readFrom(c);
                else if (event.events & (EPOLLHUP | EPOLLERR))
                {
                    qDebug("RemoteControl - [Server] Connection from %s ended while its request waited for room",
                           c.peer.c_str());
                    drop(c);
                }
            }
        }
        // Tells drop that no events are pending, so it does not search old ones when called from
        // expire or accept.
        m_eventsReady = 0;
        const Clock::time_point now = Clock::now();
        // Runs after the events, so bytes that have already arrived are read before the connection
        // is judged late.
        expire(now);
        if (accepting && !accept())
        {
            m_service.serverFailed();
            break;
        }
        flushTallies(now, false);
    }
    // No connection is taken in from here on: a client that connects now is refused at once, where
    // it would otherwise be taken in by the system and then cut.
    ::close(master);
    // The descriptor is closed already; the mark keeps the release of the listener from closing
    // the same number again.
    listener->master = SOAP_INVALID_SOCKET;
    flushTallies(Clock::now(), true);
    // Clearing the table does not touch the budget, so each connection's share is given back
    // first. The queued requests keep theirs until they are served.
    for (const quillConnectionTable::State state : {quillConnectionTable::Silent, quillConnectionTable::Reading,
                                                    quillConnectionTable::Answering, quillConnectionTable::Lingering})
    {
        for (const std::unique_ptr<Connection>& connection : m_table.of(state))
            release(connection->charged);
    }
    m_table.clear();
    m_starved = 0;
    m_listener = nullptr;
    releaseCopy(listener);
}

void quillServerThread::expire(Clock::time_point now)
{
    // Each pass must either drop the connection or give it a later deadline, as answer does
    // through send; otherwise the same one would be found again without end.
    while (Connection* expired = m_table.expired(now))
    {
        Connection& c = *expired;
        if (c.state() == quillConnectionTable::Answering)
        {
            qDebug("RemoteControl - [Server] Connection from %s did not take its answer, closed", c.peer.c_str());
        }
        else if (c.state() == quillConnectionTable::Lingering)
        {
            if (c.dropped == 0)
                qDebug("RemoteControl - [Server] Connection from %s did not close after its answer, closed",
                       c.peer.c_str());
            else
                qDebug("RemoteControl - [Server] Connection from %s was still sending after its answer (%zu bytes), "
                       "closed",
                       c.peer.c_str(), c.dropped);
        }
        else if (c.state() == quillConnectionTable::Silent)
        {
            // Silent connections keep the deadline they were added with, so the time named here is
            // counted from the accept.
            qDebug("RemoteControl - [Server] Connection from %s sent nothing for %d s, closed", c.peer.c_str(),
                   RemoteControl::idleTimeoutSeconds);
        }
        else if (c.starved)
        {
            // It could have been read, had others left room: the client learns why it is not served.
            if (m_busyTally.note(now))
                qWarning("RemoteControl - [Server] Request from %s found no room to be read (%zu bytes came), "
                         "answered busy",
                         c.peer.c_str(), c.bytes.size());
            answer(c, busyText);
            continue;
        }
        else if (m_lateTally.note(now))
        {
            qWarning("RemoteControl - [Server] Connection from %s did not send its whole request within %d s "
                     "(%zu bytes came), closed",
                     c.peer.c_str(), RemoteControl::requestArrivalSeconds, c.bytes.size());
        }
        drop(c);
    }
}

// Takes in waiting connections until none is left or 16 have been tried. False means the listening
// socket itself has failed and the loop must end; shortages and errors of single connections give
// true.
bool quillServerThread::accept()
{
    // The spare could not be had back after the last refusal: it may be free by now.
    if (m_spare < 0)
        m_spare = openSpare();
    // A few at a time: reading the connections already open goes on in between.
    for (int i = 0; i < 16; ++i)
    {
        // The flags are set in the accept itself, so there is no moment in which the socket could
        // block or be inherited by a started program.
        const int socket = ::accept4(m_listener->master, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        const Clock::time_point now = Clock::now();
        if (socket >= 0)
        {
            take(socket, now);
            continue;
        }
        // Copied at once, because the calls below may overwrite errno.
        const int error = errno;
        if (transient(error))
            return true;
        if (error == ECONNABORTED)
        {
            if (m_resetTally.note(now))
                qWarning("%s", resetBeforeAccept);
            continue;
        }
        // Linux passes network errors already pending on the new connection through accept. They
        // concern that one connection, so the next is tried.
        if (error == EPROTO || error == ENETDOWN || error == ENOPROTOOPT || error == EHOSTDOWN || error == ENONET ||
            error == EHOSTUNREACH || error == EOPNOTSUPP || error == ENETUNREACH)
        {
            qDebug("RemoteControl - [Server] A connection failed before it was accepted (%d: %s)", error,
                   std::strerror(error));
            continue;
        }
        if (error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM)
        {
            // The spare helps only against a lack of descriptors; giving one up does not bring
            // back memory.
            if ((error == EMFILE || error == ENFILE) && refuseWithSpare(now))
                continue;
            // Those waiting stay in the backlog until connections have gone.
            if (m_acceptTally.note(now))
                qWarning("RemoteControl - [Server] Cannot accept a connection now (%d: %s)", error,
                         std::strerror(error));
            // The listener stays readable while clients wait in the backlog, so without this pause
            // each wait would return at once and the loop would spin until a descriptor came free.
            m_acceptPausedUntil = now + std::chrono::milliseconds(100);
            epoll_event paused{0, {&m_listener}};
            // Stays true if the change fails, since the listener is then still watched.
            m_acceptWatched = ::epoll_ctl(m_poll, EPOLL_CTL_MOD, m_listener->master, &paused) != 0;
            return true;
        }
        if (shouldTerminate())
            return true;
        qDebug("RemoteControl - [Server] Internal server error (%d)", error);
        return false;
    }
    return true;
}

// Decides on a freshly accepted socket, which it owns: the peer must be known, then allowed, and
// only then is another connection pushed out for it. A peer that is not allowed thus never costs
// anyone a place.
void quillServerThread::take(int socket, Clock::time_point now)
{
    int peerError = 0;
    const std::string peer = peerOf(socket, peerError);
    if (peer.empty())
    {
        // The client went before its connection was taken: nobody to serve, and nobody refused.
        if (m_resetTally.note(now))
        {
            if (peerError == ENOTCONN)
                qWarning("%s", resetBeforeAccept);
            else
                qWarning("RemoteControl - [Server] A connection whose peer cannot be told (%d: %s) closed", peerError,
                         std::strerror(peerError));
        }
        // closeSocket sets its argument to -1, so it needs a variable of its own.
        int gone = socket;
        quillConnectionTable::closeSocket(gone);
        return;
    }
    if (!m_service.peerAllowed(QString::fromStdString(peer)))
    {
        if (m_peerTally.note(now))
            qWarning("RemoteControl - [Server] Refused connection from %s", peer.c_str());
        int refused = socket;
        quillConnectionTable::closeSocket(refused);
        return;
    }
    // Requests with the request threads count too, although they have left the table, because
    // their sockets are still open. Dropping one connection frees the one place needed.
    if (descriptorsHeld() >= m_connectionLimit && !makeRoom(now))
    {
        // Every other one has only just come: the client learns at once that it is not served.
        if (m_refusedTally.note(now))
            qWarning("RemoteControl - [Server] Too many connections, connection from %s answered busy", peer.c_str());
        refuse(socket, peer, now);
        return;
    }
    Connection& c = m_table.add(socket, peer, now, now + std::chrono::seconds(RemoteControl::idleTimeoutSeconds),
                                RemoteControl::maxRequestBytes);
    // From here on events bring the connection forward. If it could not be watched, its idle
    // deadline still removes it.
    watch(c, EPOLLIN);
}

// Closes one connection in favour of a new one. False when the rest are too young, or are being
// answered, lingering or served.
bool quillServerThread::makeRoom(Clock::time_point now)
{
    Connection* const victim = m_table.toMakeRoom(now, std::chrono::seconds(RemoteControl::youngConnectionSeconds));
    if (!victim)
        return false;
    if (m_evictedTally.note(now))
    {
        if (victim->bytes.empty())
            qWarning("RemoteControl - [Server] Too many connections: the connection from %s, silent for %lld ms, "
                     "closed to make room",
                     victim->peer.c_str(), victim->ageMs(now));
        else
            qWarning("RemoteControl - [Server] Too many connections: the connection from %s, %zu bytes into its "
                     "request after %lld ms, closed to make room",
                     victim->peer.c_str(), victim->bytes.size(), victim->ageMs(now));
    }
    // Comes after the messages, since victim no longer exists afterwards.
    drop(*victim);
    return true;
}

// Gives up the spare descriptor, accepts one connection on the number this frees, answers it busy
// and tries to get the spare back. True lets accept go on with the next client; false makes it
// pause.
bool quillServerThread::refuseWithSpare(Clock::time_point now)
{
    if (m_spare < 0)
        return false;
    ::close(m_spare);
    // Marked before the accept, so the closed number is not closed a second time if anything below
    // fails to reopen it.
    m_spare = -1;
    const int socket = ::accept4(m_listener->master, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (socket >= 0)
    {
        if (m_refusedTally.note(now))
            qWarning("RemoteControl - [Server] Out of descriptors, a connection answered busy");
        int error = 0;
        refuse(socket, peerOf(socket, error), now);
    }
    // Not while the refused connection lingers on it: the next accept tries again.
    m_spare = openSpare();
    return m_spare >= 0;
}

// Enters the table even though the limit is reached, so that the answer can be finished by later
// events if the socket does not take it at once. Normally the connection is gone again when send
// returns.
void quillServerThread::refuse(int socket, std::string peer, Clock::time_point now)
{
    Connection& c = m_table.add(socket, std::move(peer), now, now + std::chrono::seconds(RemoteControl::idleTimeoutSeconds),
                                RemoteControl::maxRequestBytes);
    send(c, m_refusal);
}

void quillServerThread::flushTallies(Clock::time_point now, bool ending)
{
    for (quillTally* tally :
         {&m_refusedTally, &m_evictedTally, &m_busyTally, &m_acceptTally, &m_peerTally, &m_resetTally, &m_lateTally})
        tally->flush(now, ending);
}

int quillServerThread::descriptorsHeld() const
{
    // The loop's own connections and those handed to request threads; a request waiting in the
    // queue is among the latter.
    return m_table.size() + m_inService;
}

void quillServerThread::watch(Connection& c, unsigned events)
{
    // With events at 0 the socket stays registered, and only errors and hang-ups are reported.
    // That is how a starved connection is kept quiet.
    epoll_event event{events, {&c}};
    if (c.watched)
    {
        ::epoll_ctl(m_poll, EPOLL_CTL_MOD, c.socket, &event);
        return;
    }
    // Remembers whether adding worked, so that the next call knows whether to add or to change.
    c.watched = ::epoll_ctl(m_poll, EPOLL_CTL_ADD, c.socket, &event) == 0;
}

// Ends the loop's hold on a connection: its pending events, its watch, its place among the starved
// and its share of the budget go before the object does. Removing it from the table alone would
// leave pointers and counts behind.
void quillServerThread::drop(Connection& c)
{
    for (int i = m_eventAt + 1; i < m_eventsReady; ++i)
    {
        if (m_events[i].data.ptr == &c)
            m_events[i].data.ptr = nullptr;
    }
    // Done while the socket is still open. When received has handed the socket on, it is -1 here
    // and already unwatched.
    if (c.watched && c.socket >= 0)
        ::epoll_ctl(m_poll, EPOLL_CTL_DEL, c.socket, nullptr);
    c.watched = false;
    if (c.starved)
        --m_starved;
    c.starved = false;
    release(c.charged);
    c.charged = 0;
    m_table.remove(c);
}

// How many bytes may be read now: what is left of the connection's own small share, plus what is
// left of the common budget, capped by the request limit and by one read. If the small share is
// 1000, the budget 5000 with 4800 held, and the connection has 400 bytes, that is 600 + 200 = 800.
size_t quillServerThread::room(const Connection& connection) const
{
    const size_t size = connection.bytes.size();
    const size_t small = RemoteControl::smallRequestBytes;
    // Read once, because a request thread may lower it between the comparison and the subtraction.
    const size_t held = m_heldBytes;
    size_t room = size < small ? small - size : 0;
    if (held < RemoteControl::maxHeldRequestBytes)
        room += RemoteControl::maxHeldRequestBytes - held;
    // One byte beyond the limit shows that a request is too large.
    const size_t limit = RemoteControl::maxRequestBytes + 1;
    room = std::min(room, size < limit ? limit - size : 0);
    return std::min(room, readChunkBytes);
}

// Brings the connection's charge in line with its size. Only bytes beyond the small share count:
// with a share of 1000, growing from 900 to 1300 bytes charges 300, and cutting back to 1200
// returns 100.
void quillServerThread::hold(Connection& connection, size_t size)
{
    const size_t small = RemoteControl::smallRequestBytes;
    const size_t charged = size > small ? size - small : 0;
    // Two branches, because the sizes are unsigned and a difference below zero would wrap.
    if (charged >= connection.charged)
        m_heldBytes += charged - connection.charged;
    else
        m_heldBytes -= connection.charged - charged;
    connection.charged = charged;
}

void quillServerThread::release(size_t charged)
{
    // A request within its small share held nothing from the budget, so nobody needs waking.
    if (charged == 0)
        return;
    // Subtracted before the wake, so that the loop finds the room when it looks.
    m_heldBytes -= charged;
    // A connection that waits for room may read again.
    wake();
}

void quillServerThread::feedStarved()
{
    if (m_starved == 0)
        return;
    // Starved connections are found among those reading, as each has already used up its small
    // share. Nothing in this loop moves a connection between lists, so the iteration stays valid.
    for (const std::unique_ptr<Connection>& connection : m_table.of(quillConnectionTable::Reading))
    {
        Connection& c = *connection;
        // The room is not reserved: several connections may be set reading for the same bytes, and
        // readFrom checks again and starves those that come too late.
        if (!c.starved || room(c) == 0)
            continue;
        c.starved = false;
        --m_starved;
        // The full arrival time applies again, still counted from the accept, so having been
        // starved does not lengthen it.
        m_table.setDeadline(c, c.accepted + std::chrono::seconds(RemoteControl::requestArrivalSeconds));
        watch(c, EPOLLIN);
    }
}

// Does one read for each event and lets the frame judge everything received so far. If the socket
// holds more, epoll reports it again, and other connections get their turn in between.
void quillServerThread::readFrom(Connection& c)
{
    const size_t free = room(c);
    if (free == 0)
    {
        // Read again once others have left room; a client that waits for it as long as a silent
        // one may is told that the service is busy.
        if (!c.starved)
        {
            ++m_starved;
            c.starved = true;
            // Whichever is sooner: the end of the request's arrival time, or the idle time from
            // now. expire then answers busy instead of just closing.
            m_table.setDeadline(c, std::min(c.accepted + std::chrono::seconds(RemoteControl::requestArrivalSeconds),
                                            Clock::now() + std::chrono::seconds(RemoteControl::idleTimeoutSeconds)));
        }
        // The unread bytes keep the socket readable, so watching for input would wake the loop
        // without pause.
        watch(c, 0);
        return;
    }
    // Asked before the new bytes are appended, which would make it false.
    const bool first = c.bytes.empty();
    m_scratch.resize(readChunkBytes);
    const ssize_t n = ::recv(c.socket, m_scratch.data(), std::min(free, m_scratch.size()), 0);
    if (n < 0)
    {
        if (!transient(errno))
        {
            qDebug("RemoteControl - [Server] Connection from %s failed (%d: %s), closed", c.peer.c_str(), errno,
                   std::strerror(errno));
            drop(c);
        }
        return;
    }
    c.bytes.append(m_scratch.data(), static_cast<size_t>(n));
    hold(c, c.bytes.size());
    c.spoke = c.spoke || n > 0;
    // A read of 0 bytes means the client has ended its sending. The frame decides what that means:
    // a bare envelope may now be complete, while a request cut short is malformed.
    if (n == 0)
        c.ended = true;
    else if (first)
    {
        // The deadline is set once, from the accept, and not renewed by later pieces, so a client
        // sending a byte at a time gains no extra time.
        m_table.setState(c, quillConnectionTable::Reading);
        m_table.setDeadline(c, c.accepted + std::chrono::seconds(RemoteControl::requestArrivalSeconds));
    }

    // Any branch may drop the connection, so nothing after the switch may use it.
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
            drop(c);
            break;
        case quillRequestFrame::TooLarge:
            qWarning("RemoteControl - [Server] Request from %s is larger than %u bytes, closed", c.peer.c_str(),
                     static_cast<unsigned>(RemoteControl::maxRequestBytes));
            drop(c);
            break;
        case quillRequestFrame::LengthRequired:
            qDebug("RemoteControl - [Server] Request from %s says neither its length nor that it is chunked, "
                   "answered 411",
                   c.peer.c_str());
            // The body may still be arriving, and whole is not set, so the connection lingers
            // after this answer if there is a place for it.
            send(c, lengthRequiredAnswer);
            break;
        case quillRequestFrame::Incomplete:
            if (c.frame.expectsContinue() && !c.continued)
            {
                // The client waits for it before it sends its body; it fits into any socket's buffer.
                c.continued = true;
                // A socket that cannot take it just now is no reason to close; other errors are.
                // The drop is the last use of the connection here.
                if (::send(c.socket, continueAnswer, std::strlen(continueAnswer), MSG_DONTWAIT | MSG_NOSIGNAL) < 0 &&
                    !transient(errno))
                    drop(c);
            }
            break;
    }
}

void quillServerThread::received(Connection& c)
{
    // Bytes after the request's end are cut off, and hold then gives back their share of the
    // budget.
    c.bytes.resize(c.frame.end());
    hold(c, c.bytes.size());
    // Lets endAnswer close without lingering, since no further part of the request is on its way.
    c.whole = true;
    if (m_shuttingDown)
    {
        qDebug("RemoteControl - [Server] Request from %s answered: shutting down", c.peer.c_str());
        answer(c, RemoteControl::shuttingDownText());
        return;
    }
    // Checked before the copy is made and the socket handed over, while the loop can still answer
    // busy on its own.
    if (queuedConnections() >= RemoteControl::maxQueuedConnections)
    {
        if (m_busyTally.note(Clock::now()))
            qWarning("RemoteControl - [Server] Too many requests, connection from %s answered busy", c.peer.c_str());
        answer(c, busyText);
        return;
    }
    soap* copy = soap_copy(m_listener);
    if (!copy)
    {
        qDebug("RemoteControl - [Server] Error creating soap copy");
        drop(c);
        return;
    }
    // From here on the copy owns the connection, and the request its bytes and their share of the
    // budget; the loop no longer watches the socket that a request thread uses.
    if (c.watched)
        ::epoll_ctl(m_poll, EPOLL_CTL_DEL, c.socket, nullptr);
    c.watched = false;
    copy->socket = c.socket;
    // With -1 here, neither drop nor the connection's destructor closes the socket that the copy
    // now owns.
    c.socket = -1;
    std::unique_ptr<Received> request = std::make_unique<Received>(copy, std::move(c.bytes), c.charged);
    // The share has moved to the request. Set to 0 before drop, or it would be given back now and
    // once more after serving.
    c.charged = 0;
    drop(c);
    // The loop is the only one to queue: there is room.
    ++m_inService;
    // Counted before it is queued, because a request thread may have served it and counted it off
    // again before enqueue returns.
    if (!enqueue(request))
        --m_inService;
}

// Answers with a fault, made from whatever part of the request has come, so that it can match the
// request's SOAP version. The connection may be gone on return.
void quillServerThread::answer(Connection& c, const std::string& text)
{
    soap* copy = soap_copy(m_listener);
    if (!copy)
    {
        qDebug("RemoteControl - [Server] Error creating soap copy");
        drop(c);
        return;
    }
    // The answer is complete before send runs, which matters because send empties the bytes it was
    // made from.
    send(c, Halvaron::faultAnswer(copy, c.bytes.data(), c.bytes.size(), text));
}

void quillServerThread::send(Connection& c, std::string bytes)
{
    c.answer = std::move(bytes);
    // Swapping with an empty string frees the memory, where clear might keep it; only then is the
    // budget share returned.
    std::string().swap(c.bytes);
    release(c.charged);
    c.charged = 0;
    if (c.starved)
        --m_starved;
    c.starved = false;
    c.sent = 0;
    m_table.setState(c, quillConnectionTable::Answering);
    // However the client reads, the answer holds the connection only as long as a silent client does.
    m_table.setDeadline(c, Clock::now() + std::chrono::seconds(RemoteControl::idleTimeoutSeconds));
    // Set up before the first attempt, because writeTo may finish the answer and drop the
    // connection. What does not fit now goes out on later events.
    watch(c, EPOLLOUT);
    writeTo(c);
}

// Sends as much as the socket takes and resumes at c.sent on the next event. If 600 of 1000 bytes
// went out, the next call begins at byte 600.
void quillServerThread::writeTo(Connection& c)
{
    while (c.sent < c.answer.size())
    {
        // MSG_NOSIGNAL turns a connection closed by the client into an error here; otherwise a
        // signal would arise that by default ends the process.
        const ssize_t n =
            ::send(c.socket, c.answer.data() + c.sent, c.answer.size() - c.sent, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n < 0)
        {
            if (!transient(errno))
                drop(c);
            return;
        }
        c.sent += static_cast<size_t>(n);
    }
    endAnswer(c);
}

void quillServerThread::endAnswer(Connection& c)
{
    // Making room drops only lingering connections, and this one is still in the Answering state,
    // so it cannot drop itself.
    if (c.whole || !roomToLinger())
    {
        // Nothing more is to come, or there is no place to wait for it: what has come is read away.
        readRest(c.socket);
        drop(c);
        return;
    }
    ::shutdown(c.socket, SHUT_WR);
    const Clock::time_point now = Clock::now();
    // Fixed for the whole time of lingering: readAway counts the longest stay from here.
    c.lingering = now;
    c.dropped = 0;
    m_table.setState(c, quillConnectionTable::Lingering);
    m_table.setDeadline(c, now + std::chrono::seconds(RemoteControl::idleTimeoutSeconds));
    watch(c, EPOLLIN);
    // Part of the request may already be waiting, so it is read without an event. This may drop
    // the connection.
    readAway(c);
}

// Reads and discards what a client still sends after its answer. Returns false when it has dropped
// the connection, which the caller must then leave alone.
bool quillServerThread::readAway(Connection& c)
{
    m_scratch.resize(readChunkBytes);
    bool heard = false;
    // A few reads at once: what is read away costs little, and the sooner it has come, the sooner
    // the connection goes.
    for (int i = 0; i < 4; ++i)
    {
        const ssize_t n = ::recv(c.socket, m_scratch.data(), m_scratch.size(), 0);
        if (n < 0 && transient(errno))
            break;
        if (n > 0)
            c.dropped += static_cast<size_t>(n);
        // The client has closed, or it sends more than any request may hold.
        if (n <= 0 || c.dropped > RemoteControl::maxRequestBytes)
        {
            if (n > 0)
                qDebug("RemoteControl - [Server] Connection from %s sent more than %u bytes after its answer, closed",
                       c.peer.c_str(), static_cast<unsigned>(RemoteControl::maxRequestBytes));
            drop(c);
            return false;
        }
        heard = true;
        // A read that does not fill the buffer has most likely emptied the socket, so another
        // would bring nothing.
        if (static_cast<size_t>(n) < m_scratch.size())
            break;
    }
    if (heard)
    {
        // Marks the client as active, so roomToLinger no longer picks it. Each word renews the
        // idle time, but the limit counted from c.lingering does not move.
        c.spoke = true;
        // As long as a silent client may stay, and no longer than its request could have taken.
        m_table.setDeadline(c, std::min(c.lingering + std::chrono::seconds(RemoteControl::requestArrivalSeconds),
                                        Clock::now() + std::chrono::seconds(RemoteControl::idleTimeoutSeconds)));
    }
    return true;
}

bool quillServerThread::roomToLinger()
{
    // Each pass either removes the quiet connection or finds that it has spoken, after which
    // quietLingering skips it, so the loop ends. When all have spoken and the places are full, the
    // newcomer gets none.
    while (static_cast<int>(m_table.of(quillConnectionTable::Lingering).size()) >= m_lingerLimit)
    {
        Connection* const quiet = m_table.quietLingering();
        if (!quiet)
            return false;
        // What has come since is read first: a client that has begun to send keeps its place.
        if (readAway(*quiet) && !quiet->spoke)
            drop(*quiet);
    }
    return true;
}

// Moves the request into the queue. On false it is left with the caller, whose pointer still owns
// the connection.
bool quillServerThread::enqueue(std::unique_ptr<Received>& request)
{
    {
        boost::mutex::scoped_lock lock(m_poolMutex);
        if (static_cast<int>(m_queue.size()) >= RemoteControl::maxQueuedConnections)
            return false;
        m_queue.push_back(std::move(request));
    }
    // Signalled after the lock is released, so the woken thread need not wait for it.
    m_poolCondition.notify_one();
    return true;
}

bool quillServerThread::takeRequest(std::unique_ptr<Received>& request)
{
    boost::mutex::scoped_lock lock(m_poolMutex);
    // The condition is asked again after each wake, since a thread may wake without cause or find
    // that another has taken the request.
    while (m_queue.empty() && !shouldTerminate())
        m_poolCondition.wait(lock);
    // At the end the queue is still served: its requests are answered that the service ends.
    if (m_queue.empty())
        return false;
    request = std::move(m_queue.front());
    m_queue.pop_front();
    return true;
}

// The body of a request thread: serves one request after the other until the service ends and the
// queue is empty.
void quillServerThread::serveRequests()
{
    std::unique_ptr<Received> request;
    while (takeRequest(request))
    {
        soap* copy = request->copy;
        // serveReceived releases the copy, so the request must let go of it first, or its
        // destructor would release it again.
        request->copy = nullptr;
        Halvaron::serveReceived(copy, request->bytes.data(), request->bytes.size());
        const size_t charged = request->charged;
        // Frees the bytes before their share is given back, so the budget does not count memory as
        // free that is still in use. The share was saved above because the request is gone now.
        request.reset();
        // Counted off before release, so that a loop woken by it already sees the place as free.
        --m_inService;
        release(charged);
    }
}

void quillServerThread::answerShuttingDown(bool shuttingDown)
{
    // Looked at when a request has arrived whole; those already in the queue are still handed to
    // serveReceived.
    m_shuttingDown = shuttingDown;
}

void quillServerThread::wake()
{
    // May be called from any thread. Several writes before the loop looks add up in the counter,
    // and one read clears them all.
    if (m_wake >= 0)
        ::eventfd_write(m_wake, 1);
}

void quillServerThread::shutdown()
{
    {
        // Under the lock the request threads wait with: none is between its look and its wait.
        boost::mutex::scoped_lock lock(m_poolMutex);
        // Set under the lock, because a request thread that had just seen no end and an empty
        // queue could otherwise miss the signal and wait for good.
        terminate();
    }
    // All request threads must notice the end, not just one; the loop is woken separately, as it
    // waits on epoll and not on this condition.
    m_poolCondition.notify_all();
    wake();
}

int quillServerThread::queuedConnections() const
{
    // The number may be out of date on return. For the loop that does no harm: it alone adds
    // requests, so the queue can only have become shorter.
    boost::mutex::scoped_lock lock(m_poolMutex);
    return static_cast<int>(m_queue.size());
}
