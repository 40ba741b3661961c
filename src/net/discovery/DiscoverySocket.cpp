/*
 * Finds games on the LAN over two UDP sockets: one asks and receives answers, the other listens on
 * the discovery port and replies. Open must come first and creates the asking socket;
 * StartAnswering adds the other on demand. SendQuery records an identifier and a send time, which
 * HandleAnswer uses to match and time what arrives. Datagrams are read only in Poll, on the
 * caller's thread, and go to HandleQuery or HandleAnswer, which call the listener. A listener may
 * call Close from inside a callback, so m_impl is tested again afterwards.
 */
#include "net/discovery/DiscoverySocket.h"

#include <asio.hpp>

#include "net/discovery/Datagram.h"
#include "net/transport/HostName.h"
#include "rules/Random.h"

namespace hexalume::net {

namespace {

// Datagrams handled per socket and Poll, so a flood cannot hold the owner.
constexpr int kDatagramsPerPoll = 16;
// One byte more than the longest valid datagram tells "too long" apart.
constexpr std::size_t kReceiveBuffer = kDatagramHeader + kMaxAnswerPayload + 1;

// Opens `socket` with broadcasting on and binds it to `port` on `address`.
// Re-use lets copies share a fixed port. It is switched on only after a port
// of the system's choice is bound: before, the system may hand out a port
// another re-using socket holds already, and datagrams to it would reach only
// one of the two. `step` names what failed.
std::error_code OpenBound(asio::ip::udp::socket& socket, const asio::ip::address_v4& address,
                          std::uint16_t port, const char*& step) {
    std::error_code error;
    step = "socket";
    socket.open(asio::ip::udp::v4(), error);
    if (!error) {
        step = "setsockopt - SO_BROADCAST";
        socket.set_option(asio::socket_base::broadcast(true), error);
    }
    if (!error && port != 0) {
        step = "setsockopt - SO_REUSEADDR";
        socket.set_option(asio::socket_base::reuse_address(true), error);
    }
    if (!error) {
        step = "bind";
        socket.bind({address, port}, error);
    }
    // Poll depends on this: it reads until the socket reports would_block, and a blocking socket
    // would hold the caller there.
    if (!error) {
        step = "non-blocking";
        socket.non_blocking(true, error);
    }
    if (error) {
        std::error_code ignored;
        socket.close(ignored);
    }
    return error;
}

}  // namespace

struct DiscoverySocket::Impl {
    Impl() : answering(context), asking(context) {}

    // No worker: the sockets are non-blocking and used from Poll only.
    asio::io_context context;
    asio::ip::udp::socket answering;
    asio::ip::udp::socket asking;
};

DiscoverySocket::DiscoverySocket(Random& random) : m_random(random) {}

DiscoverySocket::~DiscoverySocket() = default;

bool DiscoverySocket::Open(std::uint16_t port, DiscoveryListener* listener, bool acceptAny,
                           const std::string& bindAddress) {
    // A second Open succeeds without applying its arguments; a new port, listener or address needs
    // Close first.
    if (m_impl) {
        return true;
    }
    // Built in a local variable, so a failure leaves the object closed and m_impl never holds a
    // half-opened Impl.
    auto impl = std::make_unique<Impl>();
    std::error_code error;
    const auto address = asio::ip::make_address_v4(bindAddress, error);
    const char* step = "address";
    if (!error) {
        error = OpenBound(impl->asking, address, 0, step);
    }
    if (error) {
        m_lastError = std::string(step) + ": " + error.message();
        return false;
    }
    m_lastError.clear();
    m_bindAddress = bindAddress;
    m_port = port;
    m_listener = listener;
    m_acceptAny = acceptAny;
    m_impl = std::move(impl);
    return true;
}

bool DiscoverySocket::StartAnswering() {
    if (!m_impl) {
        m_lastError = "closed";
        return false;
    }
    // A nonzero m_answeringPort doubles as the mark that answering is on, which is why
    // StopAnswering and Close set it to 0.
    if (m_answeringPort != 0) {
        return true;
    }
    std::error_code error;
    const auto address = asio::ip::make_address_v4(m_bindAddress, error);
    const char* step = "address";
    if (!error) {
        error = OpenBound(m_impl->answering, address, m_port, step);
    }
    // With port 0 OpenBound left re-use off; it is switched on now that the system has assigned a
    // port.
    if (!error && m_port == 0) {
        step = "setsockopt - SO_REUSEADDR";
        m_impl->answering.set_option(asio::socket_base::reuse_address(true), error);
    }
    std::uint16_t bound = 0;
    if (!error) {
        step = "getsockname";
        bound = m_impl->answering.local_endpoint(error).port();
    }
    if (error) {
        std::error_code ignored;
        m_impl->answering.close(ignored);
        m_lastError = std::string(step) + ": " + error.message();
        return false;
    }
    m_lastError.clear();
    m_answeringPort = bound;
    return true;
}

void DiscoverySocket::StopAnswering() {
    // Only the answering socket goes; m_impl stays, so queries still work and StartAnswering can
    // open the socket again.
    if (m_impl) {
        std::error_code ignored;
        m_impl->answering.close(ignored);
    }
    m_answeringPort = 0;
}

void DiscoverySocket::Close() {
    m_impl.reset();
    m_answeringPort = 0;
}

bool DiscoverySocket::SendQuery(std::uint16_t port, const PropertySet& set,
                                const std::string& address, bool keepIdentifier) {
    if (!m_impl) {
        return false;
    }
    asio::ip::address_v4 target = asio::ip::address_v4::broadcast();
    if (!address.empty()) {
        std::uint32_t dotted = 0;
        switch (ClassifyHost(address)) {
            case HostKind::Address:
                ParseDottedAddress(address, dotted);
                target = asio::ip::address_v4(dotted);
                break;
            case HostKind::Name: {
                // This lookup is synchronous, so the caller waits until the resolver replies or
                // gives up. Only IPv4 results are requested, which to_v4 below needs.
                asio::ip::udp::resolver resolver(m_impl->context);
                std::error_code error;
                const auto results = resolver.resolve(asio::ip::udp::v4(), address, "", error);
                if (error || results.empty()) {
                    m_lastError = "resolve: " + (error ? error.message() : address);
                    return false;
                }
                target = results.begin()->endpoint().address().to_v4();
                break;
            }
            case HostKind::Invalid:
                m_lastError = "address: not an IPv4 address or host name: " + address;
                return false;
        }
    }
    const std::string text = set.ToText();
    // A kept identifier lets answers to the earlier query still match, so one search can go to
    // several addresses. A fresh one, 0..32767, lets HandleAnswer tell late answers to the
    // previous query apart.
    const std::uint16_t id =
        keepIdentifier ? m_queryId : static_cast<std::uint16_t>(m_random.Next() % 32768);
    const auto bytes = EncodeDatagram(id, false, text);
    if (bytes.empty()) {
        m_lastError = "query: the set's text must be 1 to 2047 bytes";
        return false;
    }
    // State changes only after encoding has succeeded. The send time restarts even with a kept
    // identifier, so elapsed times count from the latest send.
    m_queryId = id;
    m_queried = true;
    m_querySent = std::chrono::steady_clock::now();
    std::error_code error;
    m_impl->asking.send_to(asio::buffer(bytes), {target, port}, 0, error);
    if (error) {
        m_lastError = "sendto: " + error.message();
        return false;
    }
    return true;
}

void DiscoverySocket::Poll() {
    if (!m_impl) {
        return;
    }
    // The buffer holds 4 + 2048 + 1 = 2053 bytes; a datagram that fills it is longer than any
    // valid header can announce, and DecodeDatagram refuses it.
    std::vector<std::uint8_t> buffer(kReceiveBuffer);
    for (auto* socket : {&m_impl->answering, &m_impl->asking}) {
        // m_impl is tested before the socket pointer is used, since Close frees both sockets.
        // is_open skips an answering socket that was never started and ends the loop after
        // StopAnswering in a callback.
        for (int i = 0; i < kDatagramsPerPoll && m_impl && socket->is_open(); ++i) {
            asio::ip::udp::endpoint sender;
            std::error_code error;
            const std::size_t size = socket->receive_from(asio::buffer(buffer), sender, 0, error);
            if (error == asio::error::would_block || error == asio::error::try_again) {
                break;
            }
            if (error) {
                continue;  // e.g. an ICMP error of an earlier send: nothing to read
            }
            // Trimmed to the bytes received, because DecodeDatagram compares the size with the
            // announced length.
            const std::vector<std::uint8_t> bytes(buffer.begin(),
                                                  buffer.begin() + static_cast<long>(size));
            const std::string address = sender.address().to_string();
            if (socket == &m_impl->answering) {
                HandleQuery(bytes, address, sender.port());
            } else {
                HandleAnswer(bytes, address);
            }
        }
        if (!m_impl) {
            return;  // a listener closed the socket
        }
    }
}

void DiscoverySocket::HandleQuery(const std::vector<std::uint8_t>& bytes,
                                  const std::string& address, std::uint16_t port) {
    const auto datagram = DecodeDatagram(bytes);
    // The discovery port answers queries and nothing else.
    if (!datagram || datagram->answer || !m_listener) {
        return;
    }
    std::vector<PropertySet> answers;
    m_listener->OnQuery(address, datagram->set, answers);
    if (!m_impl) {
        return;
    }
    std::error_code error;
    const asio::ip::udp::endpoint sender(asio::ip::make_address_v4(address, error), port);
    for (const PropertySet& answer : answers) {
        // The query's own identifier goes back, as the asker matches on it. An answer whose text
        // is empty or over 2048 bytes is skipped, and a failed send does not stop the remaining
        // answers.
        const auto reply = EncodeDatagram(datagram->id, true, answer.ToText());
        if (!reply.empty()) {
            m_impl->answering.send_to(asio::buffer(reply), sender, 0, error);
        }
    }
}

void DiscoverySocket::HandleAnswer(const std::vector<std::uint8_t>& bytes,
                                   const std::string& address) {
    const auto datagram = DecodeDatagram(bytes);
    if (!datagram || !datagram->answer || !m_listener) {
        return;
    }
    // Before the first query m_queryId holds only a starting value; m_queried keeps a datagram
    // that happens to carry it from passing.
    if (!m_acceptAny && (!m_queried || datagram->id != m_queryId)) {
        return;
    }
    const std::chrono::duration<float> elapsed = std::chrono::steady_clock::now() - m_querySent;
    m_listener->OnAnswer(address, datagram->set, elapsed.count());
}

}  // namespace hexalume::net
