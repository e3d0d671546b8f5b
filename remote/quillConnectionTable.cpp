#include "remote/quillConnectionTable.h"

#include <sys/socket.h>
#include <unistd.h>

quillConnectionTable::Connection::Connection(int s, std::string p, Clock::time_point now, size_t maxRequestBytes)
    : socket(s), peer(std::move(p)), accepted(now), frame(maxRequestBytes)
{
}

quillConnectionTable::Connection::~Connection()
{
    if (socket < 0)
        return;
    // The client sees the connection closed at once.
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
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
    c.m_self = std::prev(silent.end());
    setDeadline(c, deadline);
    return c;
}

void quillConnectionTable::remove(Connection& c)
{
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

int quillConnectionTable::size() const
{
    return static_cast<int>(m_lists[Silent].size() + m_lists[Reading].size() + m_lists[Answering].size());
}
