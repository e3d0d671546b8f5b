/*
 * Starts a Python FTP server as a child process and shares two temporary directories with it: one
 * is the served root, the other holds the port file and the command log. The constructor blocks
 * until the port file has content, so the address getters are usable once the object exists. The
 * command getters read the log file afresh on every call.
 */
#ifndef TESTS_FOUNDATION_FTP_FTPTESTSERVER_H
#define TESTS_FOUNDATION_FTP_FTPTESTSERVER_H

#include "tests/support/TintwerkTestPaths.h"
#include "../filesystem/FsTestSupport.h"

#include <chrono>
#include <csignal>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace ftptest
{
// A pyftpdlib server on 127.0.0.1 with an ephemeral port and a temporary root,
// started for one test and stopped at its end.
class FtpServer
{
public:
    explicit FtpServer(std::vector<std::string> options = {})
    {
        const std::string script = std::string(TINTWERK_TEST_DATA) + "/foundation/ftp_server.py";
        std::vector<std::string> args = {"/usr/bin/python3", script, m_root.path(), m_work / "port",
                                         m_work / "commands"};
        args.insert(args.end(), options.begin(), options.end());
        // argv points into the strings of args, so args must be complete before this loop and
        // outlive the spawn call.
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(&a[0]);
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
            throw std::runtime_error("cannot start the FTP test server");
        // Polls up to 200 times, 50 ms apart: about 10 seconds.
        for (int i = 0; i < 200 && m_port == 0; ++i)
        {
            std::string text = fstest::readFile(m_work / "port");
            if (!text.empty())
                m_port = std::stoi(text);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (m_port == 0)
        {
            // A throwing constructor never reaches the destructor, so the child must be stopped
            // here.
            stop();
            throw std::runtime_error("FTP test server did not start");
        }
    }
    ~FtpServer() { stop(); }

    int port() const { return m_port; }
    std::string hostPort() const { return "127.0.0.1:" + std::to_string(m_port); }
    // userInfo must bring its own "@", as in "user:pw@".
    std::string url(const std::string& path = "/", const std::string& userInfo = "") const
    {
        return "ftp://" + userInfo + hostPort() + path;
    }
    const std::string& root() const { return m_root.path(); }
    std::string rootPath(const std::string& rel) const { return m_root / rel; }

    // Command lines the server received, in order.
    std::vector<std::string> commands() const
    {
        std::vector<std::string> lines;
        std::string text = fstest::readFile(m_work / "commands");
        size_t begin = 0;
        while (begin < text.size())
        {
            // "A\nB\n" gives two lines; a last line without newline still counts.
            size_t end = text.find('\n', begin);
            if (end == std::string::npos)
                end = text.size();
            lines.push_back(text.substr(begin, end - begin));
            begin = end + 1;
        }
        return lines;
    }
    // Commands received after the first `mark` ones.
    std::vector<std::string> commandsSince(size_t mark) const
    {
        std::vector<std::string> all = commands();
        // Keeps the start iterator within the vector.
        if (mark >= all.size())
            return {};
        return std::vector<std::string>(all.begin() + static_cast<long>(mark), all.end());
    }

private:
    void stop()
    {
        // kill with pid 0 would signal the whole process group.
        if (m_pid > 0)
        {
            kill(m_pid, SIGTERM);
            int status = 0;
            // Reaps the child before the temporary directories are destroyed.
            waitpid(m_pid, &status, 0);
            m_pid = 0;
        }
    }

    fstest::TempDir m_root;
    fstest::TempDir m_work;
    pid_t m_pid = 0;
    int m_port = 0;
};
} // namespace ftptest

#endif
