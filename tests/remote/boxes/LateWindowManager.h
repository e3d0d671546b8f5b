#ifndef TESTS_REMOTE_BOXES_LATEWINDOWMANAGER_H
#define TESTS_REMOTE_BOXES_LATEWINDOWMANAGER_H

// A window manager of the test's own on the test's X server, as small as one can be, for windows
// that a busy window manager puts up late. It takes the map and configure requests of the
// windows on the root. It maps a window and gives it the keyboard at once, or, while it holds,
// only once the test lets it. Framing, it puts the window into a frame of its own and maps the
// window there at once, and the frame at once or late, as a reparenting window manager does. It
// runs on a thread and a connection of its own; its end maps what it holds and gives the root
// back. No X header here, for the tests' Qt code.
#include <memory>

namespace boxwm
{
class LateWindowManager
{
public:
    enum Style
    {
        Plain,
        Framing
    };
    LateWindowManager(Style style, bool holding);
    ~LateWindowManager();
    LateWindowManager(const LateWindowManager&) = delete;
    LateWindowManager& operator=(const LateWindowManager&) = delete;

    // Whether it took the root: no other window manager runs on the server.
    bool ready() const;
    // Whether the window asked to be mapped and waits to be seen.
    bool holds(unsigned long window) const;
    // Stops holding: what waits is mapped and given the keyboard, and the server has it when this
    // returns; windows asking later are mapped at once.
    void release();

private:
    struct Server;
    std::unique_ptr<Server> m_server;
};

// Whether the window is viewable on the server: mapped, with every window above it.
bool viewable(unsigned long window);
// The window that has the server's keyboard.
unsigned long inputFocus();
} // namespace boxwm

#endif
