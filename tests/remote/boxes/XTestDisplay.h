#ifndef TESTS_REMOTE_BOXES_XTESTDISPLAY_H
#define TESTS_REMOTE_BOXES_XTESTDISPLAY_H

// For the files that drive the X server through XTEST, apart from the tests' Qt code.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace boxkeys
{
// A connection of the test's own to the server, which drives its devices through XTEST; null when
// the server cannot be reached or has no XTEST.
inline Display* openXTestDisplay()
{
    Display* display = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    if (display && !XTestQueryExtension(display, &event, &error, &major, &minor))
    {
        XCloseDisplay(display);
        display = nullptr;
    }
    return display;
}
} // namespace boxkeys

#endif
