#ifndef TESTS_REMOTE_BOXES_OWNXSERVER_H
#define TESTS_REMOTE_BOXES_OWNXSERVER_H

// An X server of the test program's own (Xvfb, as xvfb-run starts it), for tests that act on the
// whole server: a window manager of the test's own takes every window that comes up on it, and
// keys sent through XTEST and the keyboard's repeat rate are the server's, not a window's. On the
// display that the test programs share under CTest, the windows of the others would come up late
// and the keys would reach them. Registered before the environment that opens the program's
// windows, it starts the server and points DISPLAY at it; at its end the server goes. It goes by
// itself as well when the test program dies: at the parent's death, and when its last client
// leaves.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace boxdisplay
{
class OwnXServer : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (const char* display = std::getenv("DISPLAY"))
            m_previous = display;
        int ready[2];
        ASSERT_EQ(0, ::pipe2(ready, O_CLOEXEC));
        const std::string fd = std::to_string(ready[1]);
        const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen",    "0",
                              "1920x1200x24", "-nolisten",  "tcp",      "-terminate", nullptr};
        const pid_t parent = ::getpid();
        m_pid = ::fork();
        if (m_pid == 0)
        {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() != parent)
                ::_exit(127);
            // The server writes its display number there once it takes clients.
            ::fcntl(ready[1], F_SETFD, 0);
            const int quiet = ::open("/dev/null", O_RDWR);
            ::dup2(quiet, 0);
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
            ::execvp(argv[0], const_cast<char* const*>(argv));
            ::_exit(127);
        }
        ::close(ready[1]);
        std::string number;
        char c = 0;
        pollfd p{ready[0], POLLIN, 0};
        while (m_pid > 0 && ::poll(&p, 1, 60000) > 0 && ::read(ready[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(ready[0]);
        ASSERT_GT(m_pid, 0) << "fork: " << std::strerror(errno);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start (package xvfb)";
        ::setenv("DISPLAY", (":" + number).c_str(), 1);
    }

    void TearDown() override
    {
        if (m_pid > 0)
        {
            ::kill(m_pid, SIGTERM);
            int status = 0;
            while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR)
            {
            }
            m_pid = -1;
        }
        if (m_previous.empty())
            ::unsetenv("DISPLAY");
        else
            ::setenv("DISPLAY", m_previous.c_str(), 1);
    }

private:
    pid_t m_pid = -1;
    std::string m_previous;
};
} // namespace boxdisplay

#endif
