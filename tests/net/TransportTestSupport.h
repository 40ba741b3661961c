#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/transport/TcpClient.h"
#include "net/transport/TcpServer.h"
#include "net/transport/WakeSignal.h"

namespace hexalume::net::testing {

// Every wait in these tests ends as soon as its condition holds; the bound
// only keeps a broken build from hanging the suite.
inline constexpr std::chrono::seconds kGiveUp{20};

// Longest sleep between two polls when no wake-up comes, so that conditions
// that come without one are still seen.
inline constexpr std::chrono::milliseconds kPollStep{50};

// Calls `poll` until `done` holds; false when it never did.
inline bool PollUntil(WakeSignal& waker, const std::function<void()>& poll,
                      const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + kGiveUp;
    while (std::chrono::steady_clock::now() < end) {
        const std::uint64_t seen = waker.Count();
        poll();
        if (done()) {
            return true;
        }
        waker.WaitPast(seen, kPollStep);
    }
    return false;
}

// The 8-byte header and payload of one frame as the wire carries it.
inline std::vector<std::uint8_t> FrameBytes(std::uint32_t sequence, std::uint32_t bits,
                                            const std::vector<std::uint8_t>& payload = {}) {
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t word : {sequence, bits}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<std::uint8_t>(word >> shift));
        }
    }
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

// A plain socket playing the other end, so tests control every byte and
// every segment boundary.
class RawPeer {
  public:
    RawPeer() = default;
    ~RawPeer() { Close(); }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;
    RawPeer(RawPeer&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }

    bool Connect(std::uint16_t port) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }

    // Adopts an accepted descriptor.
    explicit RawPeer(int fd) : m_fd(fd) {}

    bool Send(const std::vector<std::uint8_t>& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t sent =
                ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (sent <= 0) {
                return false;
            }
            done += static_cast<std::size_t>(sent);
        }
        return true;
    }

    // Exactly `count` bytes, or fewer when the other side closed or nothing
    // came within the bound.
    std::vector<std::uint8_t> Receive(std::size_t count) {
        std::vector<std::uint8_t> bytes;
        const auto end = std::chrono::steady_clock::now() + kGiveUp;
        while (bytes.size() < count && std::chrono::steady_clock::now() < end) {
            pollfd entry{m_fd, POLLIN, 0};
            if (::poll(&entry, 1, 100) <= 0) {
                continue;
            }
            std::uint8_t buffer[65536];
            const std::size_t want = std::min(sizeof buffer, count - bytes.size());
            const ssize_t got = ::recv(m_fd, buffer, want, 0);
            if (got <= 0) {
                break;
            }
            bytes.insert(bytes.end(), buffer, buffer + got);
        }
        return bytes;
    }

    // Whatever has arrived by now, without waiting.
    std::vector<std::uint8_t> ReceiveNow() {
        std::vector<std::uint8_t> bytes;
        std::uint8_t buffer[4096];
        for (;;) {
            const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (got <= 0) {
                return bytes;
            }
            bytes.insert(bytes.end(), buffer, buffer + got);
        }
    }

    // True when the other side closed (end of stream or reset) before the
    // bound; whatever else arrives meanwhile is read and dropped.
    bool WaitForEnd() {
        const auto end = std::chrono::steady_clock::now() + kGiveUp;
        while (std::chrono::steady_clock::now() < end) {
            pollfd entry{m_fd, POLLIN, 0};
            if (::poll(&entry, 1, 100) <= 0) {
                continue;
            }
            std::uint8_t buffer[4096];
            if (::recv(m_fd, buffer, sizeof buffer, 0) <= 0) {
                return true;
            }
        }
        return false;
    }

    void Close() {
        if (m_fd >= 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }

  private:
    int m_fd = -1;
};

// A plain listening socket on 127.0.0.1, port chosen by the system.
class RawListener {
  public:
    RawListener() {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_fd, 8);
        socklen_t length = sizeof address;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~RawListener() { ::close(m_fd); }
    RawListener(const RawListener&) = delete;
    RawListener& operator=(const RawListener&) = delete;

    std::uint16_t Port() const { return m_port; }
    RawPeer Accept() {
        pollfd entry{m_fd, POLLIN, 0};
        if (::poll(&entry, 1, static_cast<int>(kGiveUp.count() * 1000)) <= 0) {
            return RawPeer(-1);
        }
        return RawPeer(::accept(m_fd, nullptr, nullptr));
    }

  private:
    int m_fd = -1;
    std::uint16_t m_port = 0;
};

// What a server's listeners saw, in order: "accept #id", "data #id seq:bits",
// "disconnect #id".
class ServerRecorder : public ServerListener, public ConnectionListener {
  public:
    std::vector<std::string> log;
    std::vector<BitStream> frames;
    std::vector<TcpConnection*> open;
    std::function<void(TcpConnection&)> onAccept;
    std::uint32_t limitBytes = 0;

    void OnAccept(TcpConnection& connection) override {
        log.push_back("accept");
        open.push_back(&connection);
        connection.SetListener(this, limitBytes);
        if (onAccept) {
            onAccept(connection);
        }
    }
    void OnDisconnect(TcpConnection& connection) override {
        log.push_back("disconnect");
        std::erase(open, &connection);
    }
    void OnData(BitStream& frame, std::uint32_t sequence) override {
        log.push_back("data " + std::to_string(sequence) + ":" + std::to_string(frame.BitCount()));
        frames.push_back(frame);
    }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }
};

class ClientRecorder : public ClientListener {
  public:
    std::vector<std::string> log;
    std::vector<BitStream> frames;

    void OnConnect(bool connected) override { log.push_back(connected ? "connected" : "failed"); }
    void OnData(BitStream& frame, std::uint32_t sequence) override {
        log.push_back("data " + std::to_string(sequence) + ":" + std::to_string(frame.BitCount()));
        frames.push_back(frame);
    }
    void OnLost() override { log.push_back("lost"); }
};

// A stream of `bytes` whole bytes counting up from `first`.
inline BitStream Counting(std::size_t bytes, std::uint8_t first = 0) {
    BitStream stream;
    for (std::size_t i = 0; i < bytes; ++i) {
        stream.Write(static_cast<std::uint8_t>(first + i));
    }
    return stream;
}

}  // namespace hexalume::net::testing
