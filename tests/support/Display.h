#ifndef TESTS_SUPPORT_DISPLAY_H
#define TESTS_SUPPORT_DISPLAY_H

// GUI test programs run on an X display (Xvfb on a machine without one). Without a display they
// stop at once with a clear message: a fallback platform cannot show the windows, dialogs and GL
// views they drive, and tests waiting for those would hang.

#include <cstdio>
#include <cstdlib>

namespace testsupport
{
inline void requireDisplay()
{
    const char* display = std::getenv("DISPLAY");
    if (display && *display)
        return;
    std::fprintf(stderr, "No X display: DISPLAY is not set. GUI tests run on an X server, e.g. "
                         "xvfb-run -a -s \"-screen 0 1920x1200x24 -noreset\" <test program>\n");
    std::fflush(stderr);
    std::exit(1);
}
} // namespace testsupport

#endif
