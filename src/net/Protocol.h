#pragma once

#include <cstdint>

// LAN play: four layers, each in its own folder. Every layer knows only the
// one beneath it, and none includes a window header.
//
// clang-format off
// | layer   | code                 | on the wire                 | guarantees                  |
// |---------|----------------------|-----------------------------|-----------------------------|
// | frame   | transport/TcpServer, | sequence u32, payload bits  | a worker thread per         |
// |         | TcpConnection,       | u32 (big-endian), then      | endpoint; frames whole and  |
// |         | TcpClient            | ceil(bits/8) payload bytes; | in order, delivered only in |
// |         |                      | bits 0 is a control frame:  | Poll/Close on the owner's   |
// |         |                      | sequence 0 ping,            | thread; pings answered      |
// |         |                      | 0xFFFFFFFF pong             | inside; a header over the   |
// |         |                      |                             | limit ends the link before  |
// |         |                      |                             | anything is allocated       |
// | stream  | transport/BitStream, | unaligned fields: bytes     | a read past the end fails   |
// |         | messages/            | least significant first,    | and moves nothing; a count  |
// |         | MessageStream        | bits most significant       | beyond the bits left fails  |
// |         |                      | first; text is a u32 count  | before allocating           |
// |         |                      | and UTF-8 bytes             |                             |
// | message | messages/NetMessage, | type id (32 bits), then     | executed one by one in      |
// |         | Messages,            | the fields in catalogue     | order; an unknown id, the   |
// |         | MessageCodec         | order; no length, no        | wrong side or a short read  |
// |         |                      | separator                   | drops the rest of the frame |
// | session | session/             | who sends what when: seat   | the host executes only what |
// |         | NetworkSession       | numbers, hello, seat list,  | introduced seats send and   |
// |         |                      | pings each second, the      | cuts off a client speaking  |
// |         |                      | match relay; one frame per  | for the host; every value   |
// |         |                      | connection and flush        | range-checked; a client     |
// |         |                      |                             | leaves on nonsense          |
// clang-format on
//
// Discovery (discovery/) lies beside the frame layer: UDP datagrams of a
// 4-byte header (query id u16, then the answer bit and the payload length
// in a u16, both big-endian) and the text form of a PropertySet
// ("key=value;key=value"), handled on the owner's thread.

namespace hexalume::net {

// The fixed ports of the game; every endpoint takes its port as a parameter
// so that tests and several copies on one machine can use others.
inline constexpr std::uint16_t kGamePort = 29000;
inline constexpr std::uint16_t kDiscoveryPort = 29001;

// The largest payload a connection accepts unless its owner sets another
// limit: 512 KiB, i.e. 4194304 bits.
inline constexpr std::uint32_t kDefaultFrameLimitBytes = 524288;

}  // namespace hexalume::net
