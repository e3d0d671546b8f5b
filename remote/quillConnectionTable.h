#ifndef REMOTE_QUILLCONNECTIONTABLE_H
#define REMOTE_QUILLCONNECTIONTABLE_H

#include "remote/quillRequestFrame.h"

#include <chrono>
#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <string>

// The connections the remote control's server loop reads a request from, sends an answer to or
// lets linger after an early answer, by what they are doing, each kind in the order the
// connections began it, with the time each may last; and the rule for who goes when as many are
// open as the descriptors allow.
class quillConnectionTable
{
public:
    using Clock = std::chrono::steady_clock;

    enum State
    {
        // Nothing sent yet.
        Silent,
        // A request arriving.
        Reading,
        // An answer the loop sends.
        Answering,
        // Answered before its request came whole: what the client still sends is read and dropped
        // until it stops, so that the close does not reset the connection before the client has
        // read the answer.
        Lingering
    };

    struct Connection;
    using Connections = std::list<std::unique_ptr<Connection>>;
    using Deadlines = std::multimap<Clock::time_point, Connection*>;

    struct Connection
    {
        Connection(int socket, std::string peer, Clock::time_point accepted, size_t maxRequestBytes);
        ~Connection();
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;

        long long ageMs(Clock::time_point now) const;

        // -1 once a request thread has taken it.
        int socket;
        std::string peer;
        Clock::time_point accepted;
        std::string bytes;
        // Of the bytes, those counted in the budget of held request bytes.
        size_t charged = 0;
        quillRequestFrame frame;
        bool ended = false;
        bool continued = false;
        // Not read for want of room in the budget.
        bool starved = false;
        std::string answer;
        size_t sent = 0;
        // Whether the loop's poll watches its socket.
        bool watched = false;
        // Whether the client has sent anything.
        bool spoke = false;
        // Whether its whole request has come.
        bool whole = false;
        // When it began to linger, and the bytes read and dropped since.
        Clock::time_point lingering;
        size_t dropped = 0;

        State state() const { return m_state; }

    private:
        friend class quillConnectionTable;
        State m_state = Silent;
        Connections::iterator m_self;
        Deadlines::iterator m_deadline;
        bool m_hasDeadline = false;
    };

    quillConnectionTable() = default;
    ~quillConnectionTable();
    quillConnectionTable(const quillConnectionTable&) = delete;
    quillConnectionTable& operator=(const quillConnectionTable&) = delete;

    // Takes the accepted socket as a silent connection that lasts until the deadline.
    Connection& add(int socket, std::string peer, Clock::time_point now, Clock::time_point deadline,
                    size_t maxRequestBytes);
    // Forgets the connection and closes its socket unless a request thread has it.
    void remove(Connection& connection);
    void clear();

    void setState(Connection& connection, State state);
    void setDeadline(Connection& connection, Clock::time_point deadline);
    // The connection whose time has come first, if it has come by now.
    Connection* expired(Clock::time_point now) const;
    // The first deadline; false when no connection has one.
    bool nextDeadline(Clock::time_point& deadline) const;

    // The one that goes to make room for one more: those that have sent nothing first, the oldest
    // first, then the one whose request has been arriving for longest. One younger than young stays,
    // a client that has just connected is about to speak, and an answer being sent is done soon by
    // itself. Null when none may go.
    Connection* toMakeRoom(Clock::time_point now, Clock::duration young) const;

    // Of those lingering, the one that has lingered longest without a word from its client: it
    // may go for another to linger. Null when every client lingering has sent something.
    Connection* quietLingering() const;

    int size() const;
    const Connections& of(State state) const { return m_lists[state]; }

    // How many connections the process may hold at once, at most `most`: the soft limit of
    // descriptors is raised toward the hard one so that they fit beside `reserved` that the rest
    // of the program keeps open.
    static int descriptorLimit(int most, int reserved);
    // How many connections may linger at once. They count among those the loop holds, and one
    // refused for want of room lingers beyond them: at most half as many as are read and a quarter
    // of the descriptors kept for the rest of the program, so that a flood of early answers leaves
    // places to read in and descriptors to the window; enough that a client refused in a flood of
    // others has its request seen before they push it out.
    static int lingeringLimit(int connectionLimit, int reserved);
    // Closes a client's socket so that the client sees it closed at once; -1 after it.
    static void closeSocket(int& socket);

private:
    Connections m_lists[4];
    Deadlines m_deadlines;
};

#endif
