// The server thread and its request threads without a window: however often the service is
// started and ended, its end reaches every request thread, also one that is just about to wait;
// and a connection that comes when the process has no descriptor left is answered busy.
#include "remote/RemoteControl.h"
#include "remote/quillServerThread.h"
#include "tests/support/FreePort.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
// All threads of the process on one processor: a thread that wakes another there often gives way
// to it at once, so that every step of the threads interleaves with the others.
void onOneProcessor()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0)
        return;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    {
        if (!CPU_ISSET(cpu, &allowed))
            continue;
        CPU_ZERO(&allowed);
        CPU_SET(cpu, &allowed);
        sched_setaffinity(0, sizeof(allowed), &allowed);
        return;
    }
}

// Starts the server thread and the request threads as the service does and ends them at once, the
// given number of times, while two threads keep reading the end flag as the server loop does.
// Exits with 0 once all have ended, with 1 when an end has not come back after a long while.
[[noreturn]] void startAndEnd(int times)
{
    onOneProcessor();
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread watchdog(
        [&]
        {
            std::unique_lock<std::mutex> lock(mutex);
            if (!finished.wait_for(lock, std::chrono::seconds(120), [&] { return done; }))
            {
                std::fprintf(stderr, "a request thread slept on after the end\n");
                std::_Exit(1);
            }
        });
    Halvaron::RemoteControl service;
    for (int i = 0; i < times; ++i)
    {
        quillServerThread server(service, "127.0.0.1", testsupport::freePort());
        std::atomic<bool> ended{false};
        std::vector<std::thread> threads;
        for (int t = 0; t < 2; ++t)
            threads.emplace_back(
                [&]
                {
                    while (!ended)
                        server.shouldTerminate();
                });
        threads.emplace_back([&] { server.run(); });
        for (int t = 0; t < Halvaron::RemoteControl::requestThreadCount; ++t)
            threads.emplace_back([&] { server.serveRequests(); });
        // While the request threads are on their way to their first wait.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        server.shutdown();
        for (size_t t = 2; t < threads.size(); ++t)
            threads[t].join();
        ended = true;
        threads[0].join();
        threads[1].join();
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    finished.notify_all();
    watchdog.join();
    std::_Exit(0);
}
bool connectTo(int socket, int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    return ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
}

// What the peer sends until it closes, or what came after a long while.
std::string receiveAll(int socket)
{
    std::string data;
    for (int i = 0; i < 3000; ++i)
    {
        pollfd p{socket, POLLIN, 0};
        if (::poll(&p, 1, 10) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = ::recv(socket, buffer, sizeof(buffer), 0);
        if (n <= 0)
            break;
        data.append(buffer, static_cast<size_t>(n));
    }
    return data;
}

// The sockets this process holds open.
int openSockets()
{
    int sockets = 0;
    DIR* fds = ::opendir("/proc/self/fd");
    if (!fds)
        return -1;
    while (const dirent* entry = ::readdir(fds))
    {
        char target[64] = {};
        const std::string link = std::string("/proc/self/fd/") + entry->d_name;
        if (::readlink(link.c_str(), target, sizeof(target) - 1) > 0 && std::string(target).rfind("socket:", 0) == 0)
            ++sockets;
    }
    ::closedir(fds);
    return sockets;
}

// Runs the server loop in a process whose descriptors have all been taken, and connects a client:
// exits with 0 once the client has read the busy fault, with 1 and the answer when it has not.
[[noreturn]] void connectWithoutDescriptors()
{
    const rlimit few{64, 64};
    if (::setrlimit(RLIMIT_NOFILE, &few) != 0)
        std::_Exit(2);
    Halvaron::RemoteControl service;
    const int port = testsupport::freePort();
    quillServerThread server(service, "127.0.0.1", port);
    std::thread loop([&] { server.run(); });
    // The client's socket comes before the others take every descriptor left.
    const int client = ::socket(AF_INET, SOCK_STREAM, 0);
    bool listening = false;
    for (int i = 0; i < 1000 && !listening; ++i)
    {
        // Refused, as no address is allowed: once it is closed, the loop holds no descriptor for it.
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        listening = connectTo(probe, port);
        if (listening)
            receiveAll(probe);
        ::close(probe);
        if (!listening)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The loop shuts the probe's end before it closes it: its descriptor must be free before the
    // others are taken, or it would be free again for the client. Left open: the listener and the client.
    for (int i = 0; i < 3000 && openSockets() > 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::vector<int> taken;
    for (int fd = ::open("/dev/null", O_RDONLY); fd >= 0; fd = ::open("/dev/null", O_RDONLY))
        taken.push_back(fd);
    const bool connected = listening && connectTo(client, port);
    const std::string answer = connected ? receiveAll(client) : std::string();
    for (const int fd : taken)
        ::close(fd);
    ::close(client);
    server.shutdown();
    loop.join();
    const bool busy = answer.compare(0, 13, "HTTP/1.1 500 ") == 0 &&
                      answer.find("<detail>busy: too many connections at once.</detail>") != std::string::npos;
    if (!busy)
        std::fprintf(stderr, "listening %d, connected %d, answer: %s\n", listening, connected, answer.c_str());
    std::_Exit(busy ? 0 : 1);
}
} // namespace

TEST(QuillServerThread, AConnectionWithNoDescriptorLeftIsAnsweredBusy)
{
    // In a process of its own: it takes every descriptor the process may open.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(connectWithoutDescriptors(), ::testing::ExitedWithCode(0), "");
}

TEST(QuillServerThread, EveryEndReachesTheRequestThreadsThatAreAboutToWait)
{
    // In a process of its own: a request thread that sleeps on would hold it for good.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(startAndEnd(200), ::testing::ExitedWithCode(0), "");
}
