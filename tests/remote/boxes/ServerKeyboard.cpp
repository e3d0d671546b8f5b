// Xlib and XTEST apart from the tests' Qt code (see the header).
#include "tests/remote/boxes/ServerKeyboard.h"
#include "tests/remote/boxes/XTestDisplay.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>

#include <chrono>
#include <cstdint>
#include <set>
#include <thread>

namespace boxkeys
{
// Keeps one X connection and the state that goes with it: the repeat settings found at the start,
// the keys pressed and not yet released, and what was read of the watched window's key events.
// Presses and releases go out as fake XTEST events, while the counts come from the events that the
// server sends back for the window. These wait in Xlib's queue until a query drains them into a
// record per key code. Call watch() before asking for repeats or releases, and check ready()
// before any call that uses the display.
struct ServerKeyboard::Server
{
    Display* display = nullptr;
    bool repeatWasOn = true;
    bool rateKnown = false;
    unsigned delay = 0;
    unsigned interval = 0;
    // Unmapped, for the server's clock: a property change comes back stamped.
    Window clock = 0;
    Window watched = 0;
    std::set<unsigned> held;
    struct Seen
    {
        // Server time in milliseconds, meaningful only once released is set.
        unsigned long lastRelease = 0;
        bool released = false;
        int repeats = 0;
    };
    std::map<unsigned, Seen> seen;
};

ServerKeyboard::ServerKeyboard(unsigned repeatDelayMs, unsigned repeatIntervalMs) : m_server(new Server)
{
    Server& s = *m_server;
    s.display = openXTestDisplay();
    if (!s.display)
        return;
    XKeyboardState state;
    XGetKeyboardControl(s.display, &state);
    // Both settings are read before they are changed below; read later, the destructor would put
    // back the test's own values.
    s.repeatWasOn = state.global_auto_repeat == AutoRepeatModeOn;
    s.rateKnown = XkbGetAutoRepeatRate(s.display, XkbUseCoreKbd, &s.delay, &s.interval);
    XAutoRepeatOn(s.display);
    XkbSetAutoRepeatRate(s.display, XkbUseCoreKbd, repeatDelayMs, repeatIntervalMs);
    s.clock = XCreateSimpleWindow(s.display, DefaultRootWindow(s.display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(s.display, s.clock, PropertyChangeMask);
    XSync(s.display, False);
}

ServerKeyboard::~ServerKeyboard()
{
    Server& s = *m_server;
    if (!s.display)
        return;
    // Keys go up before the repeat settings return; a key left down would go on repeating after
    // the connection closes.
    for (unsigned code : s.held)
        XTestFakeKeyEvent(s.display, code, False, CurrentTime);
    if (s.rateKnown)
        XkbSetAutoRepeatRate(s.display, XkbUseCoreKbd, s.delay, s.interval);
    if (!s.repeatWasOn)
        XAutoRepeatOff(s.display);
    XDestroyWindow(s.display, s.clock);
    XSync(s.display, False);
    XCloseDisplay(s.display);
}

bool ServerKeyboard::ready() const
{
    return m_server->display != nullptr;
}

unsigned ServerKeyboard::keycode(const char* keysym) const
{
    const KeySym sym = XStringToKeysym(keysym);
    return ready() && sym != NoSymbol ? XKeysymToKeycode(m_server->display, sym) : 0;
}

void ServerKeyboard::down(unsigned code)
{
    XTestFakeKeyEvent(m_server->display, code, True, CurrentTime);
    XSync(m_server->display, False);
    m_server->held.insert(code);
}

void ServerKeyboard::up(unsigned code)
{
    XTestFakeKeyEvent(m_server->display, code, False, CurrentTime);
    XSync(m_server->display, False);
    m_server->held.erase(code);
}

void ServerKeyboard::watch(unsigned long window)
{
    Server& s = *m_server;
    // Only one window is followed at a time, and the counts start again with each.
    if (s.watched)
        XSelectInput(s.display, s.watched, NoEventMask);
    s.watched = window;
    s.seen.clear();
    // A second client may select the keys of a window as well; its owner gets them as before.
    XSelectInput(s.display, window, KeyPressMask | KeyReleaseMask);
    XSync(s.display, False);
}

void ServerKeyboard::readEvents()
{
    Server& s = *m_server;
    // The round trip brings in the events the server has already sent; the check below does not
    // wait for any.
    XSync(s.display, False);
    XEvent event;
    while (XCheckWindowEvent(s.display, s.watched, KeyPressMask | KeyReleaseMask, &event))
    {
        // A release at 5000 followed by a press at 5000 counts as one repeat; a press at 5030 is a
        // new stroke. Without the released flag, a first press stamped 0 would match the initial
        // lastRelease.
        Server::Seen& key = s.seen[event.xkey.keycode];
        if (event.type == KeyRelease)
        {
            key.lastRelease = event.xkey.time;
            key.released = true;
        }
        else if (key.released && event.xkey.time == key.lastRelease)
        {
            ++key.repeats;
        }
    }
}

int ServerKeyboard::repeats(unsigned code)
{
    readEvents();
    return m_server->seen[code].repeats;
}

unsigned long ServerKeyboard::lastRelease(unsigned code)
{
    readEvents();
    return m_server->seen[code].lastRelease;
}

unsigned long ServerKeyboard::now()
{
    Server& s = *m_server;
    // Replacing the property with no data still raises a PropertyNotify, so the wait below ends.
    // Each call takes the one event it caused.
    XChangeProperty(s.display, s.clock, XA_WM_NAME, XA_STRING, 8, PropModeReplace, nullptr, 0);
    XEvent event;
    XWindowEvent(s.display, s.clock, PropertyChangeMask, &event);
    return event.xproperty.time;
}

// The difference is cut to 32 bits and read as signed: for time 4294967290 and a clock at 5 it is
// 11, so the wait ends. An equal time gives 0 and waits on.
void ServerKeyboard::waitPast(unsigned long time)
{
    // The server's clock runs in 32 bits and wraps.
    while (static_cast<std::int32_t>(static_cast<std::uint32_t>(now() - time)) <= 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
} // namespace boxkeys
