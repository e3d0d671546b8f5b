// Xlib and XTEST apart from the tests' Qt code (see the header).
#include "tests/remote/boxes/ServerPointer.h"
#include "tests/remote/boxes/XTestDisplay.h"

#include <set>

namespace boxkeys
{
// Holds an XTEST connection, the pointer's position when it was opened and the buttons pressed
// since. Each action sends a fake event, then syncs, so that the server has processed it before
// the caller goes on. The destructor undoes what is left over from these records; without a
// display it has nothing to undo, and the actions need ready() to be true.
struct ServerPointer::Server
{
    Display* display = nullptr;
    bool placeKnown = false;
    int x = 0;
    int y = 0;
    std::set<unsigned> held;
};

ServerPointer::ServerPointer() : m_server(new Server)
{
    Server& s = *m_server;
    s.display = openXTestDisplay();
    if (!s.display)
        return;
    Window root = 0, child = 0;
    int windowX = 0, windowY = 0;
    unsigned mask = 0;
    // False when the pointer is on another screen than this root window; x and y are then no place
    // to return to.
    s.placeKnown =
        XQueryPointer(s.display, DefaultRootWindow(s.display), &root, &child, &s.x, &s.y, &windowX, &windowY, &mask);
}

ServerPointer::~ServerPointer()
{
    Server& s = *m_server;
    if (!s.display)
        return;
    // Released before the pointer moves back, or the return would be a drag with the button down.
    for (unsigned button : s.held)
        XTestFakeButtonEvent(s.display, button, False, CurrentTime);
    if (s.placeKnown)
        XTestFakeMotionEvent(s.display, DefaultScreen(s.display), s.x, s.y, CurrentTime);
    XSync(s.display, False);
    XCloseDisplay(s.display);
}

bool ServerPointer::ready() const
{
    return m_server->display != nullptr;
}

void ServerPointer::moveTo(int x, int y)
{
    XTestFakeMotionEvent(m_server->display, DefaultScreen(m_server->display), x, y, CurrentTime);
    XSync(m_server->display, False);
}

void ServerPointer::down(unsigned button)
{
    XTestFakeButtonEvent(m_server->display, button, True, CurrentTime);
    XSync(m_server->display, False);
    m_server->held.insert(button);
}

void ServerPointer::up(unsigned button)
{
    XTestFakeButtonEvent(m_server->display, button, False, CurrentTime);
    XSync(m_server->display, False);
    m_server->held.erase(button);
}
} // namespace boxkeys
