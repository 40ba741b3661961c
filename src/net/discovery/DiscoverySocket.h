#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/discovery/PropertySet.h"

namespace hexalume {
class Random;
}

namespace hexalume::net {

class DiscoveryListener {
  public:
    virtual ~DiscoveryListener() = default;
    // A query arrived on the discovery port; every set put into `answers`
    // goes back to the sender.
    virtual void OnQuery(const std::string& senderAddress, const PropertySet& query,
                         std::vector<PropertySet>& answers) = 0;
    // An answer to the newest query: the sender's address, its set, and the
    // seconds since that query was sent.
    virtual void OnAnswer(const std::string& senderAddress, const PropertySet& answer,
                          float seconds) = 0;
};

// Finding hosted games over UDP, on the owner's thread with non-blocking
// sockets. Two sockets: one on a free port that sends the queries and takes
// their answers (answers go back to the asker's own socket, so two copies on
// one machine each hear theirs), and, only while this copy hosts, one bound
// to the discovery port that answers queries. Several hosting copies share
// that port (address re-use); a copy that only searches must not hold it,
// since the system hands a query sent to this machine's address to one of
// the sockets sharing the port alone, and the searcher would take it.
class DiscoverySocket {
  public:
    // Query identifiers are drawn from `random`, the program's generator.
    explicit DiscoverySocket(Random& random);
    ~DiscoverySocket();
    DiscoverySocket(const DiscoverySocket&) = delete;
    DiscoverySocket& operator=(const DiscoverySocket&) = delete;

    // Binds the asking socket to a free port on `bindAddress`, broadcasting
    // on; `port` is the discovery port StartAnswering binds (0 = any free
    // port of its own, see Port). True without change when already open;
    // false, with LastError naming the failing step, otherwise.
    bool Open(std::uint16_t port, DiscoveryListener* listener, bool acceptAny = false,
              const std::string& bindAddress = "0.0.0.0");
    // Binds the answering socket to the discovery port (a fixed port with
    // address re-use, broadcasting on). True without change when already
    // answering; false, with LastError naming the failing step, when closed
    // or when the port cannot be had.
    bool StartAnswering();
    void StopAnswering();
    void Close();
    bool IsOpen() const { return m_impl != nullptr; }
    bool IsAnswering() const { return m_answeringPort != 0; }
    // The answering socket's port while answering, else 0.
    std::uint16_t Port() const { return m_answeringPort; }
    const std::string& LastError() const { return m_lastError; }

    // Sends `set` as a query to `port` at `address` (dotted IPv4 text or a
    // name), or as a broadcast to 255.255.255.255 when the address is empty.
    // Draws a new identifier unless `keepIdentifier`. False when closed, when
    // the text form is not 1..2047 bytes, when the address is neither an
    // address nor a resolvable name, or when sending fails.
    bool SendQuery(std::uint16_t port, const PropertySet& set, const std::string& address,
                   bool keepIdentifier = false);
    std::uint16_t LastQueryId() const { return m_queryId; }

    // Handles what is waiting on the open sockets, a bounded number of
    // datagrams each, without blocking. Anything malformed is dropped.
    void Poll();

  private:
    struct Impl;

    void HandleQuery(const std::vector<std::uint8_t>& bytes, const std::string& address,
                     std::uint16_t port);
    void HandleAnswer(const std::vector<std::uint8_t>& bytes, const std::string& address);

    Random& m_random;
    std::unique_ptr<Impl> m_impl;
    DiscoveryListener* m_listener = nullptr;
    bool m_acceptAny = false;
    std::string m_bindAddress;
    std::uint16_t m_port = 0;
    std::uint16_t m_answeringPort = 0;
    std::uint16_t m_queryId = 0;
    bool m_queried = false;
    std::chrono::steady_clock::time_point m_querySent;
    std::string m_lastError;
};

}  // namespace hexalume::net
