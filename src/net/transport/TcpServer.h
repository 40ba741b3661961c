#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "net/transport/TcpConnection.h"
#include "net/transport/TcpListeners.h"

namespace hexalume::net {

// Listens for game connections on an IPv4 port. While open, one worker
// thread does all socket work; the owner's thread calls Poll regularly and
// receives every callback there. Owner's thread only, except the wake-up.
class TcpServer {
  public:
    TcpServer();
    // Closes without calling the listener.
    ~TcpServer();
    TcpServer(const TcpServer&) = delete;
    TcpServer& operator=(const TcpServer&) = delete;

    // Called on the worker thread whenever something waits for Poll (a
    // frame, a peer, an end); it must only wake the owner's thread, never
    // touch anything else. Set it while the server is closed.
    void SetWakeUp(std::function<void()> wakeUp) { m_wakeUp = std::move(wakeUp); }

    // Binds `port` (0 = any free port, see Port) on `bindAddress` and starts
    // the worker. `ping` makes every new connection ping its peer;
    // `maxConnections` 0 means no limit. False, with LastError naming the
    // failing step, when the port is taken or the address is not usable;
    // true without change on an open server.
    bool Listen(std::uint16_t port, ServerListener* listener, bool ping = false,
                int maxConnections = 0, const std::string& bindAddress = "0.0.0.0");
    bool IsOpen() const { return m_impl != nullptr; }
    // The bound port while open.
    std::uint16_t Port() const { return m_port; }
    const std::string& LastError() const { return m_lastError; }

    // Accepts at most one waiting peer (OnAccept) when below the connection
    // limit, then delivers every connection's received frames in order and
    // reports and releases the connections that ended (OnDisconnect).
    void Poll();

    // Stops listening, closes every connection after what was queued on it
    // was sent, and returns once each one was reported by OnDisconnect and
    // the worker has ended. Nothing happens on a closed server.
    void Close();

    std::size_t ConnectionCount() const { return m_connections.size(); }

  private:
    struct Impl;

    void AcceptOne();
    // Moves the worker's events of `connection` to its pending list.
    static void Collect(TcpConnection& connection);
    void CloseAll(bool report);

    std::function<void()> m_wakeUp;
    std::unique_ptr<Impl> m_impl;
    ServerListener* m_listener = nullptr;
    bool m_ping = false;
    int m_maxConnections = 0;
    std::uint16_t m_port = 0;
    std::string m_lastError;
    std::map<std::uint64_t, std::unique_ptr<TcpConnection>> m_connections;
    std::uint64_t m_nextId = 1;
    // Changes whenever the server closes, so a Poll whose callback closed
    // the server stops at once.
    std::uint64_t m_generation = 0;
    bool m_closing = false;
};

}  // namespace hexalume::net
