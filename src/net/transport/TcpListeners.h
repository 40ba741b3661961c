#pragma once

#include <cstdint>
#include <string>

#include "net/transport/BitStream.h"

namespace hexalume::net {

class TcpConnection;

// Both ends of a connection, as dotted IPv4 text and port.
struct Addresses {
    std::string localAddress;
    std::uint16_t localPort = 0;
    std::string peerAddress;
    std::uint16_t peerPort = 0;
};

// Listeners are implemented by the owner of an endpoint and are called only
// on the owner's thread, from inside the endpoint's Poll or Close; never from
// the worker. They may call Send and Close of any endpoint.

class ServerListener {
  public:
    virtual ~ServerListener() = default;
    // A peer was accepted: attach a ConnectionListener or close it.
    virtual void OnAccept(TcpConnection& connection) = 0;
    // The connection ended (peer closed, error, oversized frame, local
    // close); the object is released right after the call.
    virtual void OnDisconnect(TcpConnection& connection) = 0;
};

class ConnectionListener {
  public:
    virtual ~ConnectionListener() = default;
    // One data frame, positioned at its first bit.
    virtual void OnData(BitStream& frame, std::uint32_t sequence) = 0;
};

class ClientListener {
  public:
    virtual ~ClientListener() = default;
    // The connect attempt finished: connected, or refused/failed.
    virtual void OnConnect(bool connected) = 0;
    virtual void OnData(BitStream& frame, std::uint32_t sequence) = 0;
    // The connection to the server ended.
    virtual void OnLost() = 0;
};

}  // namespace hexalume::net
