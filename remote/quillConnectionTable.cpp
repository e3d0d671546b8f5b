/*
 * Holds each connection in one of four lists, picked by its state, and indexes the same
 * connections by deadline in a multimap. Every connection keeps iterators to its own place in
 * both, so changing its state or deadline, or removing it, takes no search. The server loop adds a
 * socket, moves it on as its request proceeds, and asks here which connection has run out of time
 * or may make room. Nothing is locked, so the table belongs to one thread.
 */
#include "remote/quillConnectionTable.h"

#include <algorithm>
#include <dirent.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// The descriptors the process has open; -1 when that cannot be told.
int openDescriptors()
{
    DIR* folder = ::opendir("/proc/self/fd");
    if (!folder)
        return -1;
    int count = 0;
    while (const dirent* entry = ::readdir(folder))
    {
        if (entry->d_name[0] != '.')
            ++count;
    }
    ::closedir(folder);
    // Without the folder's own.
    return count - 1;
}
} // namespace

int quillConnectionTable::descriptorLimit(int most, int reserved)
{
    const rlim_t wanted = static_cast<rlim_t>(most) + static_cast<rlim_t>(reserved);
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return most;
    // The soft limit may rise as far as the hard one without special rights. If that fails, limit
    // keeps its old value and the sums below go on from it.
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < wanted)
    {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0)
            limit = raised;
    }
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= wanted)
        return most;
    const rlim_t spare = static_cast<rlim_t>(reserved);
    // A few connections at least, but never more than half of the descriptors still free: the
    // window opens files too, and what it has stored must stay reachable.
    const int few = static_cast<int>(std::max<rlim_t>(16, limit.rlim_cur > spare ? limit.rlim_cur - spare : 0));
    const int open = openDescriptors();
    if (open < 0)
        return few;
    // With 120 descriptors, 50 reserved and 40 open, few is 70, free is 80, and half of that, 40,
    // is the answer.
    const int free = static_cast<int>(limit.rlim_cur) - open;
    return std::min(few, std::max(1, free / 2));
}

int quillConnectionTable::lingeringLimit(int connectionLimit, int reserved)
{
    // For 40 connections and 64 reserved descriptors this is min(20, 16), so 16; tiny limits still
    // give 2.
    return std::max(2, std::min(connectionLimit / 2, reserved / 4));
}

quillConnectionTable::Connection::Connection(int s, std::string p, Clock::time_point now, size_t maxRequestBytes)
    : socket(s), peer(std::move(p)), accepted(now), frame(maxRequestBytes)
{
}

quillConnectionTable::Connection::~Connection()
{
    closeSocket(socket);
}

void quillConnectionTable::closeSocket(int& socket)
{
    if (socket < 0)
        return;
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
    socket = -1;
}

long long quillConnectionTable::Connection::ageMs(Clock::time_point now) const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(now - accepted).count();
}

quillConnectionTable::~quillConnectionTable()
{
    clear();
}

quillConnectionTable::Connection& quillConnectionTable::add(int socket, std::string peer, Clock::time_point now,
                                                            Clock::time_point deadline, size_t maxRequestBytes)
{
    Connections& silent = m_lists[Silent];
    silent.push_back(std::make_unique<Connection>(socket, std::move(peer), now, maxRequestBytes));
    Connection& c = *silent.back();
    // A list iterator survives changes elsewhere in the list and a splice, so this one stays good
    // until the connection is erased.
    c.m_self = std::prev(silent.end());
    setDeadline(c, deadline);
    return c;
}

void quillConnectionTable::remove(Connection& c)
{
    // The deadline entry goes first: it holds a bare pointer to the connection that the list's
    // erase destroys. The caller's reference is dead afterwards.
    if (c.m_hasDeadline)
        m_deadlines.erase(c.m_deadline);
    c.m_hasDeadline = false;
    m_lists[c.m_state].erase(c.m_self);
}

void quillConnectionTable::clear()
{
    m_deadlines.clear();
    for (Connections& list : m_lists)
        list.clear();
}

void quillConnectionTable::setState(Connection& c, State state)
{
    if (c.m_state == state)
        return;
    // Splicing relinks the node without moving the connection, so pointers to it held elsewhere
    // stay valid.
    m_lists[state].splice(m_lists[state].end(), m_lists[c.m_state], c.m_self);
    c.m_state = state;
}

void quillConnectionTable::setDeadline(Connection& c, Clock::time_point deadline)
{
    if (c.m_hasDeadline)
        m_deadlines.erase(c.m_deadline);
    c.m_deadline = m_deadlines.emplace(deadline, &c);
    c.m_hasDeadline = true;
}

quillConnectionTable::Connection* quillConnectionTable::expired(Clock::time_point now) const
{
    if (m_deadlines.empty() || m_deadlines.begin()->first > now)
        return nullptr;
    return m_deadlines.begin()->second;
}

bool quillConnectionTable::nextDeadline(Clock::time_point& deadline) const
{
    if (m_deadlines.empty())
        return false;
    deadline = m_deadlines.begin()->first;
    return true;
}

quillConnectionTable::Connection* quillConnectionTable::toMakeRoom(Clock::time_point now, Clock::duration young) const
{
    // Connections are appended here as they are accepted, so if the front is too young, the rest
    // are too. The Reading list is ordered by first bytes, not by age, so there each one is
    // checked.
    const Connections& silent = m_lists[Silent];
    if (!silent.empty() && now - silent.front()->accepted >= young)
        return silent.front().get();
    for (const std::unique_ptr<Connection>& c : m_lists[Reading])
    {
        if (now - c->accepted >= young)
            return c.get();
    }
    return nullptr;
}

quillConnectionTable::Connection* quillConnectionTable::quietLingering() const
{
    for (const std::unique_ptr<Connection>& c : m_lists[Lingering])
    {
        if (!c->spoke)
            return c.get();
    }
    return nullptr;
}

int quillConnectionTable::size() const
{
    size_t size = 0;
    for (const Connections& list : m_lists)
        size += list.size();
    return static_cast<int>(size);
}
