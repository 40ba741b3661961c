/*
 * Moves length-prefixed frames over a TCP socket, with the socket work done in handlers on one
 * worker thread. Incoming data runs from header to payload to the inbox, and Push then wakes the
 * owner, who collects it with TakeEvents. Outgoing frames are built on the owner's thread, posted
 * to the worker, numbered there and written one after another. Closing drains the queue, ends the
 * sending side and waits for the peer or a timer. Errors, refused sizes and the timer all lead to
 * Finish, which pushes the closed marker as the last event.
 */
#include "net/transport/FrameLink.h"

#include <algorithm>

#include "net/Protocol.h"

namespace hexalume::net::detail {

namespace {

// These values have meaning only in a header whose bit count is zero, so a data frame numbered 0
// is not mistaken for a ping.
constexpr std::uint32_t kPingSequence = 0;
constexpr std::uint32_t kPongSequence = 0xFFFFFFFFu;
// Payloads are received in pieces of at most this size, so memory follows
// the bytes that really arrived, not what a header announces.
constexpr std::size_t kReceiveChunk = 4096;

void PutBigEndian(std::uint8_t* out, std::uint32_t value) {
    out[0] = static_cast<std::uint8_t>(value >> 24);
    out[1] = static_cast<std::uint8_t>(value >> 16);
    out[2] = static_cast<std::uint8_t>(value >> 8);
    out[3] = static_cast<std::uint8_t>(value);
}

std::uint32_t GetBigEndian(const std::uint8_t* in) {
    // The bytes are widened to unsigned before shifting; otherwise they would be promoted to int,
    // and a first byte of 0x80 or more would reach the sign bit.
    return static_cast<std::uint32_t>(in[0]) << 24 | static_cast<std::uint32_t>(in[1]) << 16 |
           static_cast<std::uint32_t>(in[2]) << 8 | static_cast<std::uint32_t>(in[3]);
}

std::vector<std::uint8_t> ControlFrame(std::uint32_t sequence) {
    std::vector<std::uint8_t> frame(8, 0);
    PutBigEndian(frame.data(), sequence);
    return frame;
}

}  // namespace

// The guard exists before the thread starts, so run() does not return for lack of work. The thread
// starts in the body because members declared after it, such as the mutex, must be constructed
// first.
Worker::Worker() : m_guard(asio::make_work_guard(m_context)) {
    m_thread = std::thread([this] {
        // A handler that throws must not end the process or the worker.
        for (;;) {
            try {
                m_context.run();
                return;
            } catch (...) {
            }
        }
    });
}

Worker::~Worker() {
    Stop();
}

// A second call finds the thread already joined and returns, so the destructor may follow an
// explicit Stop. Handlers still waiting in the queue are not run. It must not be called from the
// worker thread, which cannot join itself.
void Worker::Stop() {
    if (!m_thread.joinable()) {
        return;
    }
    m_guard.reset();
    m_context.stop();
    m_thread.join();
}

void Worker::Notify() {
    {
        // Counting under the mutex keeps an event from slipping in between a waiter's check and
        // its sleep. The wake-up is called after the lock is released, so it can call EventCount
        // without deadlock.
        std::lock_guard lock(m_mutex);
        ++m_events;
    }
    m_condition.notify_all();
    if (m_wakeUp) {
        m_wakeUp();
    }
}

std::uint64_t Worker::WaitForEvent(std::uint64_t seen, std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    // Comparing counts catches events that came before the wait: with `seen` 4 and a count of 5 it
    // returns at once. Passing the returned count to the next call leaves no gap between waits.
    m_condition.wait_for(lock, timeout, [&] { return m_events != seen; });
    return m_events;
}

std::uint64_t Worker::EventCount() {
    std::lock_guard lock(m_mutex);
    return m_events;
}

FrameLink::FrameLink(Worker& worker, asio::ip::tcp::socket socket)
    : m_worker(worker),
      m_socket(std::move(socket)),
      m_closeTimer(worker.Context()),
      m_pingTimer(worker.Context()),
      m_limitBytes(kDefaultFrameLimitBytes) {
    // The endpoints are recorded now because a closed socket can no longer report them. If a query
    // fails, its address and port keep their initial values.
    std::error_code error;
    const auto local = m_socket.local_endpoint(error);
    if (!error) {
        m_addresses.localAddress = local.address().to_string();
        m_addresses.localPort = local.port();
    }
    const auto peer = m_socket.remote_endpoint(error);
    if (!error) {
        m_addresses.peerAddress = peer.address().to_string();
        m_addresses.peerPort = peer.port();
    }
}

void FrameLink::SetLimit(std::uint32_t bytes) {
    m_limitBytes = bytes == 0 ? kDefaultFrameLimitBytes : bytes;
}

void FrameLink::Start(bool ping) {
    // The captured shared pointer keeps the link alive until the handler has run, so the link must
    // already be owned by a shared_ptr here.
    asio::post(m_worker.Context(), [self = shared_from_this(), ping] {
        if (self->m_finished) {
            return;
        }
        self->ReadHeader();
        if (ping && !self->m_closing) {
            self->m_pinging = true;
            self->SendPing();
        }
    });
}

bool FrameLink::Send(const BitStream& stream) {
    if (stream.BitCount() == 0 || !m_open.load()) {
        return false;
    }
    // The first four bytes stay zero until QueueWrite puts the sequence number there. A stream of
    // 11 bits makes a 10-byte frame: 8 of header and 2 of payload.
    std::vector<std::uint8_t> frame(8 + stream.Bytes().size());
    PutBigEndian(frame.data() + 4, stream.BitCount());
    std::copy(stream.Bytes().begin(), stream.Bytes().end(), frame.begin() + 8);
    // Counted before posting, so PendingBytes includes the frame at once and the worker cannot
    // subtract it before it was added.
    m_pendingBytes += frame.size();
    asio::post(m_worker.Context(), [self = shared_from_this(), frame = std::move(frame)]() mutable {
        self->QueueWrite(std::move(frame), true);
    });
    return true;
}

void FrameLink::Close() {
    m_closeRequested = true;
    // The exchange lets only one caller post BeginClose, and none does once Finish has cleared the
    // flag.
    if (!m_open.exchange(false)) {
        return;
    }
    asio::post(m_worker.Context(), [self = shared_from_this()] { self->BeginClose(); });
}

void FrameLink::TakeEvents(std::vector<LinkEvent>& events) {
    events.clear();
    std::lock_guard lock(m_inboxMutex);
    // The swap keeps the lock short and hands the caller's emptied vector to the inbox for reuse.
    events.swap(m_inbox);
}

void FrameLink::Push(LinkEvent event) {
    {
        std::lock_guard lock(m_inboxMutex);
        m_inbox.push_back(std::move(event));
    }
    // The event is in the inbox before the count rises, so an owner who sees the new count will
    // find it.
    m_worker.Notify();
}

void FrameLink::ReadHeader() {
    asio::async_read(m_socket, asio::buffer(m_header),
                     [self = shared_from_this()](const std::error_code& error, std::size_t) {
                         self->OnHeader(error);
                     });
}

void FrameLink::OnHeader(const std::error_code& error) {
    if (error || m_finished) {
        Finish();
        return;
    }
    const std::uint32_t sequence = GetBigEndian(m_header);
    const std::uint32_t bits = GetBigEndian(m_header + 4);
    if (bits == 0) {
        OnControl(sequence);
        ReadHeader();
        return;
    }
    // Refused before anything is allocated for it.
    if (bits / 8 + (bits % 8 != 0 ? 1 : 0) > m_limitBytes.load()) {
        // Counting whole bytes plus a remainder avoids the wrap that adding 7 to a 32-bit count
        // could cause. With a limit of 100 bytes, 800 bits pass and 801 end the link.
        Finish();
        return;
    }
    m_payloadBits = bits;
    m_payloadSequence = sequence;
    m_payload.clear();
    m_payloadReceived = 0;
    ReadPayload();
}

void FrameLink::ReadPayload() {
    const std::size_t total = (static_cast<std::size_t>(m_payloadBits) + 7) / 8;
    // The buffer grows with the data: for 10000 bytes it starts at 4096, and if 1000 arrive it
    // becomes 5096. More bytes are still due whenever this runs, so the read is never empty.
    m_payload.resize(std::min(total, m_payloadReceived + kReceiveChunk));
    m_socket.async_read_some(
        asio::buffer(m_payload.data() + m_payloadReceived, m_payload.size() - m_payloadReceived),
        [self = shared_from_this()](const std::error_code& error, std::size_t bytes) {
            self->OnPayload(error, bytes);
        });
}

void FrameLink::OnPayload(const std::error_code& error, std::size_t bytes) {
    if (error || m_finished) {
        Finish();
        return;
    }
    m_payloadReceived += bytes;
    const std::size_t total = (static_cast<std::size_t>(m_payloadBits) + 7) / 8;
    if (m_payloadReceived < total) {
        ReadPayload();
        return;
    }
    // While closing, payloads are still read but dropped, since reading must go on until the
    // peer's end of stream is seen.
    if (!m_closing) {
        Push({false, BitStream::FromBytes(std::move(m_payload), m_payloadBits), m_payloadSequence});
    }
    m_payload = {};
    ReadHeader();
}

void FrameLink::OnControl(std::uint32_t sequence) {
    if (sequence == kPingSequence) {
        if (!m_closing) {
            QueueWrite(ControlFrame(kPongSequence), false);
        }
    } else if (sequence == kPongSequence && m_pinging) {
        // Only an endpoint that pings by itself answers a pong, and then
        // after a pause, so two endpoints never spin pings between them.
        const std::chrono::duration<float> elapsed = std::chrono::steady_clock::now() - m_pingSent;
        m_roundTrip = elapsed.count();
        m_pingTimer.expires_after(kPingInterval);
        m_pingTimer.async_wait([self = shared_from_this()](const std::error_code& error) {
            // Cancelling the timer cannot recall a handler that is already queued with success, so
            // the state is checked again.
            if (!error && !self->m_closing && !self->m_finished) {
                self->SendPing();
            }
        });
    }
}

void FrameLink::SendPing() {
    // Taken when the ping is queued, so the round trip includes any wait behind earlier frames.
    m_pingSent = std::chrono::steady_clock::now();
    QueueWrite(ControlFrame(kPingSequence), false);
}

// Data frames were already counted by Send, so a finished link must give their bytes back, while
// control frames are counted only here. Numbering at this point makes sequence numbers follow the
// order in the write queue; control frames use none.
void FrameLink::QueueWrite(std::vector<std::uint8_t> frame, bool data) {
    if (m_finished) {
        if (data) {
            m_pendingBytes -= frame.size();
        }
        return;
    }
    if (data) {
        PutBigEndian(frame.data(), m_sendSequence++);
    } else {
        m_pendingBytes += frame.size();
    }
    m_writes.push_back(std::move(frame));
    if (!m_writing) {
        WriteNext();
    }
}

void FrameLink::WriteNext() {
    m_writing = true;
    // Asio does not copy the buffer, so the frame stays at the front until the write completes.
    // Adding to the back of a deque leaves references to its elements valid.
    asio::async_write(m_socket, asio::buffer(m_writes.front()),
                      [self = shared_from_this()](const std::error_code& error, std::size_t) {
                          self->m_writing = false;
                          self->m_pendingBytes -= self->m_writes.front().size();
                          self->m_writes.pop_front();
                          if (error || self->m_finished) {
                              self->Finish();
                              return;
                          }
                          if (!self->m_writes.empty()) {
                              self->WriteNext();
                          } else if (self->m_closing) {
                              self->ShutDownSending();
                          }
                      });
}

void FrameLink::BeginClose() {
    if (m_closing || m_finished) {
        return;
    }
    m_closing = true;
    m_pingTimer.cancel();
    m_closeTimer.expires_after(kCloseGrace);
    // When Finish cancels this timer the handler gets an error and does nothing; only real expiry
    // forces the end.
    m_closeTimer.async_wait([self = shared_from_this()](const std::error_code& error) {
        if (!error) {
            self->Finish();
        }
    });
    // No write in flight means the queue is empty. Otherwise the write handler shuts down sending
    // once the last frame is out.
    if (!m_writing) {
        ShutDownSending();
    }
}

void FrameLink::ShutDownSending() {
    // The peer reads what was sent, then sees the end and closes its side;
    // our pending header read then ends the link.
    std::error_code ignored;
    m_socket.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
}

void FrameLink::Finish() {
    if (m_finished) {
        return;
    }
    // Set before the socket is closed, so the handlers aborted by that see it, and the closed
    // marker is pushed only once.
    m_finished = true;
    m_open = false;
    m_closeTimer.cancel();
    m_pingTimer.cancel();
    std::error_code ignored;
    m_socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    m_socket.close(ignored);
    for (const auto& frame : m_writes) {
        m_pendingBytes -= frame.size();
    }
    // With queued frames of 100, 50 and 30 bytes and the first in flight, the loop takes off 180,
    // this puts 100 back, and the aborted write's handler removes it.
    if (m_writing && !m_writes.empty()) {
        // The write in flight completes (aborted) and subtracts itself.
        m_pendingBytes += m_writes.front().size();
    }
    m_payload = {};
    Push({true, {}, 0});
}

}  // namespace hexalume::net::detail
