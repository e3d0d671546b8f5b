#ifndef TESTS_REMOTE_SUPPORT_RAWCLIENTS_H
#define TESTS_REMOTE_SUPPORT_RAWCLIENTS_H

// Clients of the remote-control service that speak HTTP on a raw socket on 127.0.0.1, as a client
// program or a misbehaving one would: whole requests, requests sent a byte a second, and crowds
// of connections that say nothing.
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace rawclients
{
using Clock = std::chrono::steady_clock;

// A raw TCP connection to the service on the port.
struct RawConnection
{
    explicit RawConnection(int port, const char* from = nullptr)
    {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (from)
        {
            sockaddr_in local{};
            local.sin_family = AF_INET;
            inet_pton(AF_INET, from, &local.sin_addr);
            ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof(local));
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    }
    ~RawConnection() { close(); }
    void close()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    bool send(const std::string& data) { return ::send(fd, data.data(), data.size(), MSG_NOSIGNAL) >= 0; }
    // Everything until the peer closes or the time is up; closed tells whether it closed.
    std::string receive(int milliseconds, bool& closed) { return receiveWhile(milliseconds, nullptr, closed); }
    // What comes until the text has come, the peer closes or the time is up.
    std::string receiveUntil(const std::string& text, int milliseconds)
    {
        bool closed = false;
        return receiveWhile(milliseconds, &text, closed);
    }
    int fd;
    bool connected = false;

private:
    std::string receiveWhile(int milliseconds, const std::string* until, bool& closed)
    {
        std::string data;
        closed = false;
        const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
        while (Clock::now() < end && !(until && data.find(*until) != std::string::npos))
        {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            char buffer[4096];
            const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
            if (n <= 0)
            {
                closed = true;
                break;
            }
            data.append(buffer, static_cast<size_t>(n));
        }
        return data;
    }
};

inline std::string httpPost(const std::string& body, const std::string& lengthText = std::string())
{
    return "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
           (lengthText.empty() ? std::to_string(body.size()) : lengthText) + "\r\nConnection: close\r\n\r\n" + body;
}

inline std::string envelope(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
           "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:ns=\"urn:HalvaronRemoteControl\"><SOAP-ENV:Body>" +
           body + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// Whether the service has answered or closed the connection: there is something to read.
inline bool heardFrom(int socket)
{
    pollfd p{socket, POLLIN | POLLRDHUP, 0};
    return ::poll(&p, 1, 0) > 0 && p.revents != 0;
}

// Clients that each send a getVersion request one byte a second, from a thread of their own; none
// sends its last byte.
class ByteASecondClients
{
public:
    ByteASecondClients(int port, int count) : m_request(httpPost(envelope("<ns:getVersion/>")))
    {
        for (int i = 0; i < count; ++i)
            m_clients.emplace_back(new RawConnection(port));
        m_sender = std::thread([this] { send(); });
    }
    ~ByteASecondClients() { stop(); }
    ByteASecondClients(const ByteASecondClients&) = delete;
    ByteASecondClients& operator=(const ByteASecondClients&) = delete;

    bool connected() const
    {
        for (const auto& client : m_clients)
        {
            if (!client->connected)
                return false;
        }
        return true;
    }
    // The bytes each has sent.
    int sent() const { return m_sent; }
    // Each is still there in the middle of its request: neither answered nor closed.
    bool allHeld() const
    {
        for (const auto& client : m_clients)
        {
            if (heardFrom(client->fd))
                return false;
        }
        return true;
    }
    void stop()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        if (m_sender.joinable())
            m_sender.join();
        m_clients.clear();
    }

private:
    void send()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (size_t at = 0; at + 1 < m_request.size() && !m_stop; ++at)
        {
            for (const auto& client : m_clients)
                client->send(m_request.substr(at, 1));
            ++m_sent;
            m_wake.wait_for(lock, std::chrono::seconds(1), [this] { return m_stop; });
        }
    }

    const std::string m_request;
    std::vector<std::unique_ptr<RawConnection>> m_clients;
    std::atomic<int> m_sent{0};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_sender;
};

// Connections that send nothing, from a thread of their own, which notes each that the service
// closes; reopening, it opens a new one for each, so that as many stay open for as long as it likes.
class SilentCrowd
{
public:
    SilentCrowd(int port, int count, bool reopening) : m_port(port), m_reopening(reopening)
    {
        for (int i = 0; i < count; ++i)
        {
            m_connections.emplace_back(new RawConnection(port));
            m_connectedAll = m_connectedAll && m_connections.back()->connected;
        }
        m_watcher = std::thread([this] { watch(); });
    }
    ~SilentCrowd() { stop(); }
    SilentCrowd(const SilentCrowd&) = delete;
    SilentCrowd& operator=(const SilentCrowd&) = delete;

    bool connected() const { return m_connectedAll; }
    int closedByService() const { return m_closed; }
    void stop()
    {
        m_stop = true;
        if (m_watcher.joinable())
            m_watcher.join();
        m_connections.clear();
    }

private:
    void watch()
    {
        while (!m_stop)
        {
            for (auto& connection : m_connections)
            {
                if (connection->fd < 0 || !heardFrom(connection->fd))
                    continue;
                ++m_closed;
                connection->close();
                if (m_reopening)
                    connection.reset(new RawConnection(m_port));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    const int m_port;
    const bool m_reopening;
    std::vector<std::unique_ptr<RawConnection>> m_connections;
    bool m_connectedAll = true;
    std::atomic<int> m_closed{0};
    std::atomic<bool> m_stop{false};
    std::thread m_watcher;
};

} // namespace rawclients

#endif
