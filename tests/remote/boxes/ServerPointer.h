#ifndef TESTS_REMOTE_BOXES_SERVERPOINTER_H
#define TESTS_REMOTE_BOXES_SERVERPOINTER_H

// The X server's own pointer, driven through XTEST as a hand moves the mouse, on a connection of the
// test's own. At its end a button it still holds goes up and the pointer goes back where it was.
// No X header here: Xlib's macros clash with Qt's names.
#include <memory>

namespace boxkeys
{
class ServerPointer
{
public:
    ServerPointer();
    ~ServerPointer();
    ServerPointer(const ServerPointer&) = delete;
    ServerPointer& operator=(const ServerPointer&) = delete;

    // Whether the server is reached and drives the pointer through XTEST.
    bool ready() const;
    // The server has each of these once it returns.
    void moveTo(int x, int y);
    void down(unsigned button);
    void up(unsigned button);

private:
    struct Server;
    std::unique_ptr<Server> m_server;
};
} // namespace boxkeys

#endif
