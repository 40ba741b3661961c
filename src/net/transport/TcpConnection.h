#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "net/transport/BitStream.h"
#include "net/transport/LinkEvent.h"
#include "net/transport/TcpListeners.h"

namespace hexalume::net {

namespace detail {
class FrameLink;
}  // namespace detail

// One accepted peer of a TcpServer, handed out by OnAccept and owned by the
// server until OnDisconnect has returned. Owner's thread only.
class TcpConnection {
  public:
    ~TcpConnection();
    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;

    // Attaches the listener for this peer's frames and the largest payload
    // it may send, in bytes (0 = 524288). A header announcing more closes
    // the connection before anything is allocated.
    void SetListener(ConnectionListener* listener, std::uint32_t limitBytes = 0);
    ConnectionListener* Listener() const { return m_listener; }

    // Queues one data frame with a copy of the stream. False when the stream
    // is empty or the connection is closing or gone.
    bool Send(const BitStream& stream);
    // Sends what is queued, then closes; OnDisconnect follows in a later
    // Poll (or in the server's Close). Frames that arrive meanwhile are
    // dropped.
    void Close();
    bool IsOpen() const;

    const Addresses& GetAddresses() const;
    // Accept order: a larger id was accepted later.
    std::uint64_t Id() const { return m_id; }
    // Round trip of the last ping in seconds (only when pinging); 0 before.
    float LastRoundTrip() const;
    // Bytes queued for sending and not yet confirmed written.
    std::uint64_t PendingBytes() const;

  private:
    friend class TcpServer;
    TcpConnection(std::uint64_t id, std::shared_ptr<detail::FrameLink> link);

    std::uint64_t m_id;
    std::shared_ptr<detail::FrameLink> m_link;
    ConnectionListener* m_listener = nullptr;
    // Events taken from the worker and not delivered yet.
    std::deque<detail::LinkEvent> m_pending;
};

}  // namespace hexalume::net
