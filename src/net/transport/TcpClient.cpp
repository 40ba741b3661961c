/*
 * Runs one outgoing connection from host text to closed link. Connect checks the text and posts
 * work to the worker inside a fresh Impl; the worker resolves, connects, wraps the socket in a
 * FrameLink and leaves the outcome under a mutex. Poll picks that up, starts the link and then
 * passes its events to the listener through m_pending. Every end goes through TearDown, which
 * raises m_generation so that callers further up the stack notice that a callback closed the
 * client.
 */
#include "net/transport/TcpClient.h"

#include <vector>

#include "net/transport/FrameLink.h"
#include "net/transport/HostName.h"

namespace hexalume::net {

namespace {

constexpr std::chrono::milliseconds kCloseWaitStep{100};
const Addresses kNoAddresses{};

}  // namespace

struct TcpClient::Impl {
    explicit Impl(std::function<void()> wakeUp)
        : resolver(worker.Context()), socket(worker.Context()) {
        worker.SetWakeUp(std::move(wakeUp));
    }
    ~Impl() { worker.Stop(); }

    // Worker thread.
    void Resolve(const std::string& host, std::uint16_t port) {
        resolver.async_resolve(
            asio::ip::tcp::v4(), host, std::to_string(port),
            [this](const std::error_code& error, asio::ip::tcp::resolver::results_type results) {
                if (!error) {
                    for (const auto& entry : results) {
                        const auto address = entry.endpoint().address();
                        // A name can resolve to an address that Connect would refuse as text, so
                        // the results are filtered here as well.
                        if (address.is_v4() && IsConnectableAddress(address.to_v4().to_uint())) {
                            ConnectTo(entry.endpoint());
                            return;
                        }
                    }
                }
                Report(false, error ? "resolve: " + error.message() : "resolve: no usable address");
            });
    }

    void ConnectTo(const asio::ip::tcp::endpoint& endpoint) {
        socket.async_connect(endpoint, [this](const std::error_code& error) {
            if (error) {
                Report(false, "connect: " + error.message());
                return;
            }
            std::error_code ignored;
            socket.set_option(asio::ip::tcp::no_delay(true), ignored);
            // The link takes over the socket and must be stored before Report: once Poll sees a
            // true result it uses the link without checking it.
            auto made = std::make_shared<detail::FrameLink>(worker, std::move(socket));
            {
                std::lock_guard lock(mutex);
                link = std::move(made);
            }
            Report(true, {});
        });
    }

    void Report(bool connected, std::string error) {
        {
            std::lock_guard lock(mutex);
            result = connected;
            failure = std::move(error);
        }
        worker.Notify();
    }

    // Declared first, so it exists before the resolver and socket that need its context and is
    // destroyed after them.
    detail::Worker worker;
    asio::ip::tcp::resolver resolver;
    asio::ip::tcp::socket socket;
    // Guards result, failure and link, which the worker writes and Poll reads.
    std::mutex mutex;
    std::optional<bool> result;
    std::string failure;
    std::shared_ptr<detail::FrameLink> link;
};

TcpClient::TcpClient() = default;

TcpClient::~TcpClient() {
    m_listener = nullptr;
    Close();
}

bool TcpClient::Connect(const std::string& host, std::uint16_t port, ClientListener* listener,
                        bool ping, std::uint32_t limitBytes) {
    if (m_state != State::NotConnected) {
        m_lastError = "connect: already connecting or connected";
        return false;
    }
    if (!listener) {
        m_lastError = "connect: no listener";
        return false;
    }
    const HostKind kind = ClassifyHost(host);
    std::uint32_t address = 0;
    if (kind == HostKind::Invalid ||
        (kind == HostKind::Address &&
         !(ParseDottedAddress(host, address) && IsConnectableAddress(address)))) {
        m_lastError = "address: not an IPv4 address or host name: " + host;
        return false;
    }
    m_lastError.clear();
    m_impl = std::make_unique<Impl>(m_wakeUp);
    m_listener = listener;
    m_ping = ping;
    m_limitBytes = limitBytes;
    m_state = State::Connecting;
    Impl* impl = m_impl.get();
    if (kind == HostKind::Address) {
        const asio::ip::tcp::endpoint endpoint(asio::ip::address_v4(address), port);
        asio::post(impl->worker.Context(), [impl, endpoint] { impl->ConnectTo(endpoint); });
    } else {
        asio::post(impl->worker.Context(), [impl, host, port] { impl->Resolve(host, port); });
    }
    return true;
}

void TcpClient::Collect() {
    std::vector<detail::LinkEvent> events;
    m_link->TakeEvents(events);
    for (auto& event : events) {
        m_pending.push_back(std::move(event));
    }
}

void TcpClient::Poll() {
    if (m_delivering) {
        return;
    }
    const std::uint64_t generation = m_generation;
    if (m_state == State::Connecting) {
        std::optional<bool> result;
        {
            std::lock_guard lock(m_impl->mutex);
            result = m_impl->result;
            if (result && *result) {
                m_link = m_impl->link;
            }
            m_lastError = m_impl->failure;
        }
        if (!result) {
            return;
        }
        if (!*result) {
            // Torn down before the callback, so the listener may call Connect again from inside
            // OnConnect.
            TearDown();
            if (m_listener) {
                m_listener->OnConnect(false);
            }
            return;
        }
        m_state = State::Connected;
        m_link->SetLimit(m_limitBytes);
        m_link->Start(m_ping);
        if (m_listener) {
            m_listener->OnConnect(true);
        }
        // OnConnect may have closed the client, which leaves m_link null for Collect.
        if (generation != m_generation) {
            return;
        }
    }
    if (m_state != State::Connected) {
        return;
    }
    Collect();
    // While this is set, a nested Poll returns at once and a nested Close skips its own delivery,
    // so no frame is handed out in the middle of another.
    m_delivering = true;
    while (!m_pending.empty()) {
        detail::LinkEvent event = std::move(m_pending.front());
        m_pending.pop_front();
        if (event.closed) {
            m_delivering = false;
            TearDown();
            if (m_listener) {
                m_listener->OnLost();
            }
            return;
        }
        if (m_listener && !m_link->CloseRequested()) {
            m_listener->OnData(event.frame, event.sequence);
        }
        // Must come before the next use of m_link, which a Close from OnData has reset.
        if (generation != m_generation) {
            break;
        }
    }
    m_delivering = false;
}

bool TcpClient::Send(const BitStream& stream) {
    return m_state == State::Connected && m_link->Send(stream);
}

void TcpClient::Close() {
    if (m_state == State::NotConnected) {
        return;
    }
    if (m_state == State::Connecting) {
        TearDown();
        return;
    }
    // What was received before the close is still the owner's to read;
    // inside a callback of ours it would arrive out of order, so not then.
    if (!m_delivering) {
        Collect();
        m_delivering = true;
        // The closed marker is left in the queue. Nothing follows it, so taking it here would keep
        // the loop below waiting for an end that never comes.
        while (!m_pending.empty() && !m_pending.front().closed) {
            detail::LinkEvent event = std::move(m_pending.front());
            m_pending.pop_front();
            if (m_listener && !m_link->CloseRequested()) {
                m_listener->OnData(event.frame, event.sequence);
            }
        }
        m_delivering = false;
        if (m_state != State::Connected) {
            return;  // a callback closed us already
        }
    }
    m_link->Close();
    bool ended = false;
    while (!ended) {
        // Read before Collect, so that an event arriving between the collecting and the wait is
        // not slept through.
        const std::uint64_t seen = m_impl->worker.EventCount();
        Collect();
        // A Close from inside OnData can find the marker already in m_pending, collected by the
        // running Poll, so the whole queue is searched and not just the new events.
        for (const auto& event : m_pending) {
            ended = ended || event.closed;
        }
        m_pending.clear();
        if (!ended) {
            m_impl->worker.WaitForEvent(seen, kCloseWaitStep);
        }
    }
    TearDown();
    if (m_listener) {
        m_listener->OnLost();
    }
}

void TcpClient::TearDown() {
    ++m_generation;
    m_state = State::NotConnected;
    m_pending.clear();
    if (m_impl) {
        // The worker stops first, then the link goes, and last Impl, which holds the worker the
        // link was built on.
        m_impl->worker.Stop();
    }
    m_link.reset();
    m_impl.reset();
}

const Addresses& TcpClient::GetAddresses() const {
    return m_link ? m_link->GetAddresses() : kNoAddresses;
}

float TcpClient::LastRoundTrip() const {
    return m_link ? m_link->LastRoundTrip() : 0.0f;
}

}  // namespace hexalume::net
