// The server thread and its request threads without a window: however often the service is
// started and ended, its end reaches every request thread, also one that is just about to wait; a
// connection that comes when the process has no descriptor left is answered busy, also once the
// descriptor kept for that could not be had back for a while; a client still sending its request
// when it is answered reads that answer, not a reset; and a request whose header announces
// gigabytes is answered, busy when it finds no room, without the service asking for them.
#include "remote/RemoteControl.h"
#include "remote/quillServerThread.h"
#include "soapH.h"
#include "tests/support/FreePort.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/sockios.h>
#include <malloc.h>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sched.h>
#include <string>
#include <sys/ioctl.h>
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

// Waits until the process holds no more sockets than these, or a long while.
void waitForSockets(int sockets)
{
    for (int i = 0; i < 3000 && openSockets() > sockets; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// Connects to the loop started on the port once it listens; false when it never does. A probe is
// refused, as no address is allowed: once it is closed, the loop holds no descriptor for it.
bool untilListening(int port)
{
    bool listening = false;
    for (int i = 0; i < 1000 && !listening; ++i)
    {
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        listening = connectTo(probe, port);
        if (listening)
            receiveAll(probe);
        ::close(probe);
        if (!listening)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return listening;
}

bool answersNoRoom(const std::string& answer)
{
    return answer.compare(0, 13, "HTTP/1.1 500 ") == 0 &&
           answer.find("<detail>busy: too many connections at once.</detail>") != std::string::npos;
}

// Runs the server loop in a process whose descriptors have all been taken, and connects the
// clients one after the other, each staying open once it has read its answer: exits with 0 once
// each has read the busy fault, with 1 and the answers when not.
[[noreturn]] void connectWithoutDescriptors(int clients)
{
    const rlimit few{64, 64};
    if (::setrlimit(RLIMIT_NOFILE, &few) != 0)
        std::_Exit(2);
    Halvaron::RemoteControl service;
    const int port = testsupport::freePort();
    quillServerThread server(service, "127.0.0.1", port);
    std::thread loop([&] { server.run(); });
    // The clients' sockets come before the others take every descriptor left.
    std::vector<int> sockets;
    for (int i = 0; i < clients; ++i)
        sockets.push_back(::socket(AF_INET, SOCK_STREAM, 0));
    const bool listening = untilListening(port);
    // The loop shuts the probe's end before it closes it: its descriptor must be free before the
    // others are taken, or it would be free again for a client. Left open: the listener and the
    // clients.
    waitForSockets(1 + clients);
    std::vector<int> taken;
    for (int fd = ::open("/dev/null", O_RDONLY); fd >= 0; fd = ::open("/dev/null", O_RDONLY))
        taken.push_back(fd);
    bool busy = listening;
    std::string answers;
    for (const int client : sockets)
    {
        const std::string answer = listening && connectTo(client, port) ? receiveAll(client) : std::string();
        busy = busy && answersNoRoom(answer);
        answers += "\nanswer: " + answer;
    }
    for (const int fd : taken)
        ::close(fd);
    for (const int client : sockets)
        ::close(client);
    server.shutdown();
    loop.join();
    if (!busy)
        std::fprintf(stderr, "listening %d%s\n", listening, answers.c_str());
    std::_Exit(busy ? 0 : 1);
}

// A client that is still sending its request when the service answers it: what it reads, or how
// its sending failed.
struct SendingClient
{
    const char* what;
    // Whether the service must have no room for it.
    bool findsNoRoom;
    std::string (*run)(int port);
    // The start of what it must read.
    const char* answer;
};

// A setProcessingXml of a 3 MB processing, chunked, as the client library sends it.
std::string chunkedLargeStore(int port)
{
    soap* c = soap_new1(SOAP_C_UTFSTRING | SOAP_IO_CHUNK);
    c->connect_timeout = 10;
    c->send_timeout = 60;
    c->recv_timeout = 60;
    c->socket_flags = MSG_NOSIGNAL;
    const std::string endpoint = "http://127.0.0.1:" + std::to_string(port);
    const std::string xml = "<ip><ipgraph/><comment>" + std::string(3u * 1024u * 1024u, 'c') + "</comment></ip>";
    ns__setProcessingXmlResponse r;
    const int code = soap_call_ns__setProcessingXml(c, endpoint.c_str(), nullptr, "large", xml, r);
    const char* detail = code == SOAP_OK ? nullptr : soap_fault_detail(c);
    std::string read = code == SOAP_OK ? std::string("stored")
                       : detail        ? std::string("fault ") + detail
                                       : "error " + std::to_string(code) + " (" + std::strerror(c->errnum) + ")";
    soap_destroy(c);
    soap_end(c);
    soap_free(c);
    return read;
}

// Sends the head, waits until the answer has come, then sends the rest in pieces of the size and
// reads the answer.
std::string sendOnAfterTheAnswer(int port, const std::string& head, const std::string& rest, size_t piece)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    std::string read;
    if (!connectTo(fd, port))
        read = "not connected";
    else if (::send(fd, head.data(), head.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(head.size()))
        read = "sending failed at once";
    else
    {
        pollfd answered{fd, POLLIN, 0};
        ::poll(&answered, 1, 30000);
        for (size_t at = 0; at < rest.size() && read.empty(); at += piece)
        {
            const size_t size = std::min(piece, rest.size() - at);
            if (::send(fd, rest.data() + at, size, MSG_NOSIGNAL) != static_cast<ssize_t>(size))
                read = std::string("sending failed (") + std::strerror(errno) + ")";
        }
        if (read.empty())
            read = receiveAll(fd);
    }
    ::close(fd);
    return read;
}

std::string versionRequest()
{
    const std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
                             "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                             "xmlns:ns=\"urn:HalvaronRemoteControl\"><SOAP-ENV:Body><ns:getVersion/>"
                             "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
    return "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// A getVersion one byte at a time.
std::string byteByByte(int port)
{
    const std::string request = versionRequest();
    return sendOnAfterTheAnswer(port, request.substr(0, 1), request.substr(1), 1);
}

// A POST that says neither its length nor that it is chunked, followed by 3 MB.
std::string largeBodyWithoutLength(int port)
{
    return sendOnAfterTheAnswer(port, "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml\r\n\r\n",
                                std::string(3u * 1024u * 1024u, 'b'), 64u * 1024u);
}

const SendingClient sendingClients[] = {
    {"a chunked 3 MB setProcessingXml", true, chunkedLargeStore, "fault busy: too many connections at once."},
    {"a getVersion sent one byte at a time", true, byteByByte, "HTTP/1.1 500 "},
    {"3 MB after a POST without its length", false, largeBodyWithoutLength, "HTTP/1.1 411 Length Required\r\n"},
};

// Runs the service in a process that may open only 256 files. For each client that must find no
// room, silent connections come first: as many as the service reads at once, so that every place
// is taken by a young one, and more than may linger, answered busy, beside them. Exits with 0 once
// every client has read its answer, with 1 and what each read when not.
[[noreturn]] void answerClientsStillSending()
{
    const rlimit few{256, 256};
    if (::setrlimit(RLIMIT_NOFILE, &few) != 0)
        std::_Exit(2);
    Halvaron::RemoteControl service;
    const int port = testsupport::freePort();
    service.start(port);
    if (!service.started())
        std::_Exit(3);
    // At this limit the service reads 16 at once, and 8 more may linger.
    const int crowd = 40;
    bool all = true;
    for (const SendingClient& client : sendingClients)
    {
        std::vector<int> silent;
        for (int i = 0; client.findsNoRoom && i < crowd; ++i)
        {
            silent.push_back(::socket(AF_INET, SOCK_STREAM, 0));
            connectTo(silent.back(), port);
        }
        const std::string read = client.run(port);
        const bool answered = read.compare(0, std::strlen(client.answer), client.answer) == 0 &&
                              (!client.findsNoRoom || read.compare(0, 6, "fault ") == 0 || answersNoRoom(read));
        if (!answered)
            std::fprintf(stderr, "%s read: %s\n", client.what, read.substr(0, 300).c_str());
        all = all && answered;
        for (const int fd : silent)
            ::close(fd);
        // The listener alone.
        waitForSockets(1);
    }
    service.stop();
    std::_Exit(all ? 0 : 1);
}
// The process's peak address space in kB: a block the process asks for counts there whole, also
// where nothing is ever written to it.
long peakKilobytes()
{
    long peak = -1;
    FILE* status = std::fopen("/proc/self/status", "r");
    char line[256];
    while (status && peak < 0 && std::fgets(line, sizeof(line), status))
    {
        if (std::sscanf(line, "VmPeak: %ld kB", &peak) != 1)
            peak = -1;
    }
    if (status)
        std::fclose(status);
    return peak;
}

// Whether the service has read everything the clients sent it: nothing waits at the clients' ends,
// nor at the service's ends of connections to its port, which this process holds too.
bool allRead(int port, const std::vector<int>& clients)
{
    for (const int client : clients)
    {
        int unsent = 0;
        if (::ioctl(client, SIOCOUTQ, &unsent) != 0 || unsent > 0)
            return false;
    }
    DIR* fds = ::opendir("/proc/self/fd");
    if (!fds)
        return false;
    bool read = true;
    while (const dirent* entry = ::readdir(fds))
    {
        const int fd = std::atoi(entry->d_name);
        sockaddr_in local{};
        sockaddr_in peer{};
        socklen_t localLength = sizeof(local);
        socklen_t peerLength = sizeof(peer);
        int unread = 0;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) == 0 && local.sin_family == AF_INET &&
            ntohs(local.sin_port) == port && ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) == 0 &&
            ::ioctl(fd, FIONREAD, &unread) == 0 && unread > 0)
            read = false;
    }
    ::closedir(fds);
    return read;
}

// A start of a request whose header announces more than gigabytes, and what its client reads.
struct AnnouncingStart
{
    const char* what;
    std::string bytes;
    // The start of the answer, and texts in it.
    const char* answer;
    std::vector<const char*> inAnswer;
};

const char* const soap11 = "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"";
const char* const soap12 = "xmlns:SOAP-ENV=\"http://www.w3.org/2003/05/soap-envelope\"";
const char* const busyDetail = "busy: too many requests at once.</";

// Chunked, so that the frame takes no notice of the length; the runtime reads the whole body of a
// first line that it takes for an answer's status into one block of that length.
std::string announcing(const std::string& firstLines, const std::string& body)
{
    return firstLines + "Transfer-Encoding: chunked\r\nContent-Length: 5666666666\r\n\r\n" + body;
}

// A chunk of a megabyte, as far as a megabyte goes: more than the service has room for.
std::string megabyteChunk(const std::string& begin)
{
    const size_t size = 1024u * 1024u;
    return "100000\r\n" + begin + std::string(size - begin.size(), 'x');
}

std::vector<AnnouncingStart> announcingStarts()
{
    const std::string envelope12 =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
        "xmlns:SOAP-ENV=\"http://www.w3.org/2003/05/soap-envelope\" xmlns:ns=\"urn:HalvaronRemoteControl\">"
        "<SOAP-ENV:Body><ns:setProcessingXml><name>large</name><xml>";
    return {
        {"a first line like a status 501",
         announcing("t 501\r\n", megabyteChunk("")),
         "HTTP/1.1 500 ",
         {soap11, busyDetail}},
        {"a redirect's status line",
         announcing("HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1/\r\n", megabyteChunk("")),
         "HTTP/1.1 500 ",
         {soap11, busyDetail}},
        {"a SOAP 1.2 request",
         announcing("POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/soap+xml; charset=utf-8\r\n",
                    megabyteChunk(envelope12)),
         "HTTP/1.1 500 ",
         {soap12, "<SOAP-ENV:Code><SOAP-ENV:Value>SOAP-ENV:Receiver", busyDetail}},
        // Served by a request thread: the runtime says it cannot serve it.
        {"a whole one with a first line like a status 501",
         announcing("t 501\r\n", "0\r\n\r\n"),
         "HTTP/1.1 501 ",
         {soap11}},
    };
}

// A client that sends its start as far as the service reads it, and reads until the service closes.
struct StartingClient
{
    int fd = -1;
    std::string bytes;
    size_t sent = 0;
    std::string read;
    bool closed = false;
};

// Runs the service with four requests of the largest size that their clients have not sent whole:
// they hold every byte of requests that the service holds. The starts then come, and each client
// reads its answer. Exits with 0 once each has read what it should and the process's peak grew by
// less than the bound, with 1 and what each read when not.
[[noreturn]] void answerStartsThatAnnounceGigabytes()
{
    using Halvaron::RemoteControl;
    // One heap for all threads: a thread's first block would reserve a heap of its own.
    mallopt(M_ARENA_MAX, 1);
    Halvaron::RemoteControl service;
    const int port = testsupport::freePort();
    service.start(port);
    if (!service.started())
        std::_Exit(3);
    const std::string head = "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml\r\nContent-Length: ";
    const size_t body = RemoteControl::maxRequestBytes - head.size() - std::strlen("33554432\r\n\r\n");
    std::string holder = head + std::to_string(body) + "\r\n\r\n";
    holder.resize(RemoteControl::maxRequestBytes, 'x');
    const size_t holders = RemoteControl::maxHeldRequestBytes / (holder.size() - 1 - RemoteControl::smallRequestBytes);
    if (holders != 4 || holder.size() != head.size() + std::to_string(body).size() + 4 + body)
        std::_Exit(4);
    std::vector<int> holding;
    for (size_t i = 0; i < holders; ++i)
    {
        holding.push_back(::socket(AF_INET, SOCK_STREAM, 0));
        if (!connectTo(holding.back(), port))
            std::_Exit(5);
        // All but the last byte.
        for (size_t at = 0; at < holder.size() - 1;)
        {
            const ssize_t n = ::send(holding.back(), holder.data() + at, holder.size() - 1 - at, MSG_NOSIGNAL);
            if (n <= 0)
                std::_Exit(6);
            at += static_cast<size_t>(n);
        }
    }
    for (int i = 0; i < 3000 && !allRead(port, holding); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));

    const std::vector<AnnouncingStart> starts = announcingStarts();
    std::vector<StartingClient> clients(starts.size());
    for (size_t i = 0; i < starts.size(); ++i)
        clients[i].bytes = starts[i].bytes;
    const long before = peakKilobytes();
    for (StartingClient& client : clients)
    {
        client.fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (!connectTo(client.fd, port))
            std::_Exit(7);
    }
    // Sending and reading never wait, so that every client goes on beside the others.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < giveUp)
    {
        std::vector<pollfd> waiting;
        for (const StartingClient& client : clients)
        {
            if (!client.closed)
                waiting.push_back(pollfd{
                    client.fd, static_cast<short>(POLLIN | (client.sent < client.bytes.size() ? POLLOUT : 0)), 0});
        }
        if (waiting.empty())
            break;
        ::poll(waiting.data(), waiting.size(), 10);
        for (StartingClient& client : clients)
        {
            if (client.closed)
                continue;
            if (client.sent < client.bytes.size())
            {
                const ssize_t n = ::send(client.fd, client.bytes.data() + client.sent,
                                         client.bytes.size() - client.sent, MSG_DONTWAIT | MSG_NOSIGNAL);
                if (n > 0)
                    client.sent += static_cast<size_t>(n);
                else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINPROGRESS)
                    client.sent = client.bytes.size();
            }
            char buffer[4096];
            const ssize_t n = ::recv(client.fd, buffer, sizeof(buffer), MSG_DONTWAIT);
            if (n > 0)
                client.read.append(buffer, static_cast<size_t>(n));
            else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
                client.closed = true;
        }
    }
    const long grown = peakKilobytes() - before;
    for (const StartingClient& client : clients)
        ::close(client.fd);
    for (const int fd : holding)
        ::close(fd);
    service.stop();

    bool all = before > 0 && grown < 16 * 1024;
    if (!all)
        std::fprintf(stderr, "the peak grew by %ld kB from %ld kB\n", grown, before);
    for (size_t i = 0; i < starts.size(); ++i)
    {
        const std::string& read = clients[i].read;
        bool answered = clients[i].closed && read.compare(0, std::strlen(starts[i].answer), starts[i].answer) == 0;
        for (const char* text : starts[i].inAnswer)
            answered = answered && read.find(text) != std::string::npos;
        // One answer.
        answered = answered && read.find("HTTP/1.1 ", 1) == std::string::npos;
        if (!answered)
            std::fprintf(stderr, "%s read: %s\n", starts[i].what, read.substr(0, 1500).c_str());
        all = all && answered;
    }
    std::_Exit(all ? 0 : 1);
}
} // namespace

TEST(QuillServerThread, AStartThatAnnouncesGigabytesIsAnsweredWithinTheBytesThatCame)
{
    // In a process of its own: its peak address space tells what the service asked for.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(answerStartsThatAnnounceGigabytes(), ::testing::ExitedWithCode(0), "");
}

TEST(QuillServerThread, AClientStillSendingWhenItIsAnsweredReadsTheAnswer)
{
    // In a process of its own: it runs at a low descriptor limit.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(answerClientsStillSending(), ::testing::ExitedWithCode(0), "");
}

TEST(QuillServerThread, TheDescriptorKeptForRefusalsComesBackOnceItIsFreeAgain)
{
    // In a process of its own: it takes every descriptor the process may open.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The first one refused lingers on that descriptor, and stays open: the loop lets it go once it
    // has said nothing for a while. The second comes meanwhile.
    EXPECT_EXIT(connectWithoutDescriptors(2), ::testing::ExitedWithCode(0), "");
}

TEST(QuillServerThread, AConnectionWithNoDescriptorLeftIsAnsweredBusy)
{
    // In a process of its own: it takes every descriptor the process may open.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(connectWithoutDescriptors(1), ::testing::ExitedWithCode(0), "");
}

TEST(QuillServerThread, EveryEndReachesTheRequestThreadsThatAreAboutToWait)
{
    // In a process of its own: a request thread that sleeps on would hold it for good.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(startAndEnd(200), ::testing::ExitedWithCode(0), "");
}
