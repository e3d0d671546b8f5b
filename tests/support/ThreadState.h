#ifndef TESTS_SUPPORT_THREADSTATE_H
#define TESTS_SUPPORT_THREADSTATE_H

// Whether another thread of this process has gone to sleep, for tests that must hold one thread
// until a second one blocks (on a lock the first holds) without guessing how long that takes.
// Linux only: the state comes from /proc.

#include <fcntl.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace testsupport
{
// The scheduler state of a thread of this process ('R' running, 'S' asleep, ...); 0 when it cannot
// be read. Reads without allocating, so that the polling thread takes none of the allocator's locks
// the watched thread might want.
inline char threadState(pid_t tid)
{
    char path[64];
    std::snprintf(path, sizeof(path), "/proc/self/task/%d/stat", static_cast<int>(tid));
    const int fd = open(path, O_RDONLY);
    if (fd < 0)
        return 0;
    char text[512];
    const ssize_t n = read(fd, text, sizeof(text) - 1);
    close(fd);
    if (n <= 0)
        return 0;
    text[n] = '\0';
    // "tid (name) S ...": the name may hold blanks and parentheses, the state follows the last ')'.
    const char* end = std::strrchr(text, ')');
    return end && end[1] == ' ' ? end[2] : 0;
}

// Waits until the thread sleeps; false when it has not after about a minute (a safety net only).
inline bool waitUntilAsleep(pid_t tid)
{
    const timespec pause = {0, 1000000};
    for (int i = 0; i < 60000; ++i)
    {
        if (threadState(tid) == 'S')
            return true;
        nanosleep(&pause, nullptr);
    }
    return false;
}
} // namespace testsupport

#endif
