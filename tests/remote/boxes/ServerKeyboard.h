#ifndef TESTS_REMOTE_BOXES_SERVERKEYBOARD_H
#define TESTS_REMOTE_BOXES_SERVERKEYBOARD_H

// The X server's own keyboard, driven through XTEST as `xdotool keydown` drives it, on a connection
// of the test's own. While it lives the server repeats a held key as a held key repeats, quickly;
// the settings it found come back at its end, and a key it still holds goes up. No X header here:
// Xlib's macros clash with Qt's names.
#include <map>
#include <memory>

namespace boxkeys
{
class ServerKeyboard
{
public:
    ServerKeyboard(unsigned repeatDelayMs, unsigned repeatIntervalMs);
    ~ServerKeyboard();
    ServerKeyboard(const ServerKeyboard&) = delete;
    ServerKeyboard& operator=(const ServerKeyboard&) = delete;

    // Whether the server is reached and drives keys through XTEST.
    bool ready() const;
    // The key code of the key that types keysym ("Return", "space", "Escape"); 0 when none does.
    unsigned keycode(const char* keysym) const;
    // The key goes down or up as a hand moves it; the server has it once these return.
    void down(unsigned code);
    void up(unsigned code);

    // Follows the key events that the server sends to the window (beside its owner).
    void watch(unsigned long window);
    // Of the key events sent to the watched window so far: the presses of the key stamped as the
    // release before them, as the server stamps the two events of an auto-repeat.
    int repeats(unsigned code);
    // The server's time of the key's latest release sent to the watched window; 0 before any.
    unsigned long lastRelease(unsigned code);
    // The server's clock now, as it stamps its events.
    unsigned long now();
    // Returns once the server's clock is past the time.
    void waitPast(unsigned long time);

private:
    void readEvents();

    struct Server;
    std::unique_ptr<Server> m_server;
};
} // namespace boxkeys

#endif
