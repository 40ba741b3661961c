#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "net/transport/BitStream.h"
#include "net/transport/LinkEvent.h"
#include "net/transport/TcpListeners.h"

namespace hexalume::net {

namespace detail {
class FrameLink;
}  // namespace detail

// Connects to a game server over IPv4. While connecting or connected, one
// worker thread does all socket work; the owner's thread calls Poll
// regularly and receives every callback there. Owner's thread only, except
// the wake-up.
class TcpClient {
  public:
    enum class State { NotConnected = 0, Connecting = 1, Connected = 2 };

    TcpClient();
    // Closes without calling the listener.
    ~TcpClient();
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    // As TcpServer::SetWakeUp; set it while not connected.
    void SetWakeUp(std::function<void()> wakeUp) { m_wakeUp = std::move(wakeUp); }

    // Starts connecting to `host`: a dotted IPv4 address, or a name resolved
    // on the worker (first usable IPv4 address). False at once, with
    // LastError, when already connecting or connected, without a listener,
    // or when the text is neither an address nor a possible name (it is
    // never taken for a broadcast). Otherwise Poll reports the outcome by
    // OnConnect, a name that does not resolve as OnConnect(false).
    // `limitBytes` is the largest payload accepted (0 = 524288).
    bool Connect(const std::string& host, std::uint16_t port, ClientListener* listener,
                 bool ping = false, std::uint32_t limitBytes = 0);

    // Connecting: reports the outcome (OnConnect). Connected: delivers the
    // received frames in order (OnData), then the end (OnLost) once.
    void Poll();

    // Only when connected; false while connecting and after the end.
    bool Send(const BitStream& stream);

    // Connected: delivers what was already received, sends what is queued,
    // closes, and reports OnLost unless the listener was detached. While
    // connecting: gives up silently. Returns after the worker has ended.
    void Close();

    // Detaches the listener (before its owner goes away): nothing is
    // reported any more.
    void UnsetListener() { m_listener = nullptr; }

    State GetState() const { return m_state; }
    const Addresses& GetAddresses() const;
    float LastRoundTrip() const;
    const std::string& LastError() const { return m_lastError; }

  private:
    struct Impl;

    void Collect();
    // Stops the worker and forgets the connection.
    void TearDown();

    std::function<void()> m_wakeUp;
    std::unique_ptr<Impl> m_impl;
    ClientListener* m_listener = nullptr;
    State m_state = State::NotConnected;
    bool m_ping = false;
    std::uint32_t m_limitBytes = 0;
    std::string m_lastError;
    std::shared_ptr<detail::FrameLink> m_link;
    std::deque<detail::LinkEvent> m_pending;
    // Changes whenever the client closes, so a Poll whose callback closed
    // the client stops at once.
    std::uint64_t m_generation = 0;
    bool m_delivering = false;
};

}  // namespace hexalume::net
