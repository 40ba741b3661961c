/*
 * Accepts peers on one port and carries events from a single worker to the owner's thread. The
 * worker parks an accepted socket in Impl; AcceptOne takes it, offers it to the listener, starts
 * its link and asks for the next accept, after which Poll walks the connections and delivers their
 * events. Closing asks every link to finish and waits for each one's closed marker before the
 * worker is released. A callback may close the server, so Poll and AcceptOne compare m_generation
 * after each one and leave if it changed.
 */
#include "net/transport/TcpServer.h"

#include <vector>

#include "net/transport/FrameLink.h"

namespace hexalume::net {

namespace {

// After a failed accept (out of descriptors, say) the next try waits a
// little instead of spinning.
constexpr std::chrono::milliseconds kAcceptRetry{100};
// Close waits for the worker's events in steps of this length.
constexpr std::chrono::milliseconds kCloseWaitStep{100};

}  // namespace

// ---------------------------------------------------------------------------
// TcpConnection

TcpConnection::TcpConnection(std::uint64_t id, std::shared_ptr<detail::FrameLink> link)
    : m_id(id), m_link(std::move(link)) {}

TcpConnection::~TcpConnection() = default;

void TcpConnection::SetListener(ConnectionListener* listener, std::uint32_t limitBytes) {
    m_listener = listener;
    m_link->SetLimit(limitBytes);
}

bool TcpConnection::Send(const BitStream& stream) {
    return m_link->Send(stream);
}
void TcpConnection::Close() {
    m_link->Close();
}
bool TcpConnection::IsOpen() const {
    return m_link->IsOpen();
}
const Addresses& TcpConnection::GetAddresses() const {
    return m_link->GetAddresses();
}
float TcpConnection::LastRoundTrip() const {
    return m_link->LastRoundTrip();
}
std::uint64_t TcpConnection::PendingBytes() const {
    return m_link->PendingBytes();
}

// ---------------------------------------------------------------------------
// TcpServer

struct TcpServer::Impl {
    explicit Impl(std::function<void()> wakeUp)
        : acceptor(worker.Context()), retryTimer(worker.Context()) {
        worker.SetWakeUp(std::move(wakeUp));
    }
    // The worker ends before the sockets it uses go away.
    ~Impl() { worker.Stop(); }

    // Worker thread: one accept at a time; the next is armed only after the
    // owner took the accepted peer, so a flood waits in the kernel's
    // backlog instead of in memory.
    void ArmAccept() {
        acceptor.async_accept([this](const std::error_code& error, asio::ip::tcp::socket socket) {
            // Closing the acceptor ends the chain here; a socket accepted just before is dropped
            // with the handler.
            if (!acceptor.is_open() || error == asio::error::operation_aborted) {
                return;
            }
            if (error) {
                retryTimer.expires_after(kAcceptRetry);
                retryTimer.async_wait([this](const std::error_code& waitError) {
                    // The open check covers a wait that had already expired when CloseAll
                    // cancelled the timer, since cancelling no longer turns that into an error.
                    if (!waitError && acceptor.is_open()) {
                        ArmAccept();
                    }
                });
                return;
            }
            {
                std::lock_guard lock(mutex);
                // The slot is empty here: AcceptOne swaps it out before it posts the next
                // ArmAccept.
                accepted.emplace(std::move(socket));
            }
            worker.Notify();
        });
    }

    detail::Worker worker;
    asio::ip::tcp::acceptor acceptor;
    asio::steady_timer retryTimer;
    std::mutex mutex;
    std::optional<asio::ip::tcp::socket> accepted;
};

TcpServer::TcpServer() = default;

TcpServer::~TcpServer() {
    CloseAll(false);
}

bool TcpServer::Listen(std::uint16_t port, ServerListener* listener, bool ping, int maxConnections,
                       const std::string& bindAddress) {
    if (m_impl) {
        return true;
    }
    m_lastError.clear();
    // Set up in a local Impl that becomes m_impl only after every step succeeded, so a failed
    // Listen leaves the server closed.
    auto impl = std::make_unique<Impl>(m_wakeUp);
    std::error_code error;
    const auto address = asio::ip::make_address_v4(bindAddress, error);
    // Names the step tried last. With the port taken, bind fails, listen is skipped and LastError
    // starts with "bind: ".
    const char* step = "address";
    if (!error) {
        step = "socket";
        impl->acceptor.open(asio::ip::tcp::v4(), error);
    }
    if (!error) {
        step = "setsockopt - SO_REUSEADDR";
        impl->acceptor.set_option(asio::socket_base::reuse_address(true), error);
    }
    if (!error) {
        step = "bind";
        impl->acceptor.bind({address, port}, error);
    }
    if (!error) {
        step = "listen";
        impl->acceptor.listen(asio::socket_base::max_listen_connections, error);
    }
    if (error) {
        m_lastError = std::string(step) + ": " + error.message();
        return false;
    }
    m_port = impl->acceptor.local_endpoint(error).port();
    m_listener = listener;
    m_ping = ping;
    m_maxConnections = maxConnections < 0 ? 0 : maxConnections;
    m_impl = std::move(impl);
    // From here on only the worker touches the acceptor, which is why CloseAll posts the closing
    // of it.
    asio::post(m_impl->worker.Context(), [impl = m_impl.get()] { impl->ArmAccept(); });
    return true;
}

void TcpServer::Collect(TcpConnection& connection) {
    std::vector<detail::LinkEvent> events;
    connection.m_link->TakeEvents(events);
    for (auto& event : events) {
        connection.m_pending.push_back(std::move(event));
    }
}

void TcpServer::AcceptOne() {
    // At the limit the waiting peer stays in its slot and no further accept is armed. With a limit
    // of 2 and two connections in the map, closing ones included, it has to wait until one is
    // released.
    if (m_maxConnections > 0 && static_cast<int>(m_connections.size()) >= m_maxConnections) {
        return;
    }
    std::optional<asio::ip::tcp::socket> socket;
    {
        std::lock_guard lock(m_impl->mutex);
        socket.swap(m_impl->accepted);
    }
    if (!socket) {
        return;
    }
    std::error_code ignored;
    socket->set_option(asio::ip::tcp::no_delay(true), ignored);
    socket->set_option(asio::socket_base::keep_alive(true), ignored);
    auto link = std::make_shared<detail::FrameLink>(m_impl->worker, std::move(*socket));
    const std::uint64_t id = m_nextId++;
    // The constructor is private and open to TcpServer as a friend, which make_unique is not.
    auto connection = std::unique_ptr<TcpConnection>(new TcpConnection(id, link));
    TcpConnection& accepted = *connection;
    // In the map before OnAccept, so that a Close from the callback finds and releases it.
    m_connections.emplace(id, std::move(connection));
    const std::uint64_t generation = m_generation;
    if (m_listener) {
        m_listener->OnAccept(accepted);
    }
    // After a close m_impl is gone or, if the listener opened the server again, another one that
    // has its own first accept posted.
    if (generation != m_generation) {
        return;
    }
    // Receiving starts only now, with the limit the listener set.
    link->Start(m_ping);
    asio::post(m_impl->worker.Context(), [impl = m_impl.get()] { impl->ArmAccept(); });
}

void TcpServer::Poll() {
    if (!m_impl || m_closing) {
        return;
    }
    const std::uint64_t generation = m_generation;
    AcceptOne();
    if (generation != m_generation) {
        return;
    }
    // The ids are copied because entries are erased during the walk; the map's order makes it
    // accept order.
    std::vector<std::uint64_t> ids;
    ids.reserve(m_connections.size());
    for (const auto& entry : m_connections) {
        ids.push_back(entry.first);
    }
    for (std::uint64_t id : ids) {
        auto found = m_connections.find(id);
        if (found == m_connections.end()) {
            continue;
        }
        TcpConnection& connection = *found->second;
        Collect(connection);
        while (!connection.m_pending.empty()) {
            // Moved to a local, since a Close from OnData releases the connection and its queue
            // while the frame is still in use.
            detail::LinkEvent event = std::move(connection.m_pending.front());
            connection.m_pending.pop_front();
            if (event.closed) {
                // Out of the map first: the listener may close the server.
                std::unique_ptr<TcpConnection> ended = std::move(found->second);
                m_connections.erase(found);
                if (m_listener) {
                    m_listener->OnDisconnect(*ended);
                }
                // `ended` releases the connection here, so its queue must not be looked at again.
                break;
            }
            // A connection its owner closed hears nothing more.
            if (connection.m_listener && !connection.m_link->CloseRequested()) {
                connection.m_listener->OnData(event.frame, event.sequence);
            }
            if (generation != m_generation) {
                return;
            }
        }
        if (generation != m_generation) {
            return;
        }
    }
}

void TcpServer::Close() {
    CloseAll(true);
}

void TcpServer::CloseAll(bool report) {
    if (!m_impl || m_closing) {
        return;
    }
    // Makes Close and Poll return at once when called from OnDisconnect below.
    m_closing = true;
    ++m_generation;
    asio::post(m_impl->worker.Context(), [impl = m_impl.get()] {
        std::error_code ignored;
        impl->acceptor.close(ignored);
        impl->retryTimer.cancel();
        std::lock_guard lock(impl->mutex);
        impl->accepted.reset();
    });
    // All are asked before any is waited for, so their closing times overlap instead of adding up.
    for (auto& entry : m_connections) {
        entry.second->Close();
    }
    // Every connection ends within the close grace: its queued frames are
    // written (or given up), then the peer closes or the timer runs out.
    while (!m_connections.empty()) {
        const std::uint64_t seen = m_impl->worker.EventCount();
        for (auto it = m_connections.begin(); it != m_connections.end();) {
            TcpConnection& connection = *it->second;
            Collect(connection);
            bool ended = false;
            for (const auto& event : connection.m_pending) {
                ended = ended || event.closed;
            }
            connection.m_pending.clear();
            if (ended) {
                // Out of the map before the callback, so ConnectionCount no longer includes it and
                // `it` already points to the next entry.
                std::unique_ptr<TcpConnection> released = std::move(it->second);
                it = m_connections.erase(it);
                if (report && m_listener) {
                    m_listener->OnDisconnect(*released);
                }
            } else {
                ++it;
            }
        }
        if (!m_connections.empty()) {
            m_impl->worker.WaitForEvent(seen, kCloseWaitStep);
        }
    }
    // Every connection has been released by now, so ~Impl can stop the worker; m_closing is
    // cleared after that, and Listen may start afresh.
    m_impl.reset();
    m_closing = false;
}

}  // namespace hexalume::net
