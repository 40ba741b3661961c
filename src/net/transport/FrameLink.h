#pragma once

// Internal to the transport: includes Asio, so only the transport's own
// sources include this header.

#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "net/transport/BitStream.h"
#include "net/transport/LinkEvent.h"
#include "net/transport/TcpListeners.h"

namespace hexalume::net::detail {

// One io_context, kept alive by a work guard, run by one thread. Everything
// that touches a socket of the endpoint runs on that thread.
class Worker {
  public:
    Worker();
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    asio::io_context& Context() { return m_context; }
    // Lets the queued work finish its current handler, then ends the thread.
    void Stop();

    // Wakes whoever waits in WaitForEvent, then the owner's wake-up.
    void Notify();
    // Blocks the owner's thread until Notify was called since `seen` or the
    // timeout passed; returns the current event count.
    std::uint64_t WaitForEvent(std::uint64_t seen, std::chrono::milliseconds timeout);
    std::uint64_t EventCount();

    void SetWakeUp(std::function<void()> wakeUp) { m_wakeUp = std::move(wakeUp); }

  private:
    asio::io_context m_context;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> m_guard;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_condition;
    std::uint64_t m_events = 0;
    std::function<void()> m_wakeUp;
};

// One TCP socket carrying frames: header and payload reception with the size
// check, control frames, an ordered send queue with one write in flight, and
// the close sequence. Created by the owner's thread, driven by the worker.
class FrameLink : public std::enable_shared_from_this<FrameLink> {
  public:
    FrameLink(Worker& worker, asio::ip::tcp::socket socket);

    // Owner's thread ------------------------------------------------------

    // Starts receiving (and pinging when `ping` is set).
    void Start(bool ping);
    // Largest payload accepted, in bytes; 0 means the default.
    void SetLimit(std::uint32_t bytes);
    // Queues one data frame; false when the stream is empty or the link is
    // closing or gone.
    bool Send(const BitStream& stream);
    // Hands what is queued to the socket, then closes it; the closed marker
    // follows. Frames received from now on are dropped.
    void Close();
    bool IsOpen() const { return m_open.load(); }
    // The owner asked to close: frames still arriving are not its business.
    bool CloseRequested() const { return m_closeRequested; }
    // Swaps the received events out into `events` (emptied first).
    void TakeEvents(std::vector<LinkEvent>& events);
    const Addresses& GetAddresses() const { return m_addresses; }
    // Seconds between the last ping and its pong; 0 before any.
    float LastRoundTrip() const { return m_roundTrip.load(); }
    // Bytes queued or in the socket's hands and not yet confirmed written.
    std::uint64_t PendingBytes() const { return m_pendingBytes.load(); }

  private:
    // Worker thread --------------------------------------------------------
    void ReadHeader();
    void OnHeader(const std::error_code& error);
    void ReadPayload();
    void OnPayload(const std::error_code& error, std::size_t bytes);
    void OnControl(std::uint32_t sequence);
    void QueueWrite(std::vector<std::uint8_t> frame, bool data);
    void WriteNext();
    void BeginClose();
    void ShutDownSending();
    void Finish();
    void SendPing();
    void Push(LinkEvent event);

    Worker& m_worker;
    asio::ip::tcp::socket m_socket;
    asio::steady_timer m_closeTimer;
    asio::steady_timer m_pingTimer;
    Addresses m_addresses;

    std::atomic<bool> m_open{true};
    bool m_closeRequested = false;  // owner's thread only
    std::atomic<std::uint32_t> m_limitBytes;
    std::atomic<float> m_roundTrip{0.0f};
    std::atomic<std::uint64_t> m_pendingBytes{0};

    // Worker only.
    std::uint8_t m_header[8] = {};
    std::vector<std::uint8_t> m_payload;
    std::size_t m_payloadReceived = 0;
    std::uint32_t m_payloadBits = 0;
    std::uint32_t m_payloadSequence = 0;
    std::deque<std::vector<std::uint8_t>> m_writes;
    bool m_writing = false;
    std::uint32_t m_sendSequence = 0;
    bool m_pinging = false;
    std::chrono::steady_clock::time_point m_pingSent;
    bool m_closing = false;
    bool m_finished = false;

    // Shared with the owner's thread.
    std::mutex m_inboxMutex;
    std::vector<LinkEvent> m_inbox;
};

// How long a closing link waits for its queued frames to be written and for
// the peer to close its side before the socket is closed regardless.
inline constexpr std::chrono::milliseconds kCloseGrace{1000};
// Pause between a pong and the next ping on an endpoint that pings.
inline constexpr std::chrono::milliseconds kPingInterval{1000};

}  // namespace hexalume::net::detail
