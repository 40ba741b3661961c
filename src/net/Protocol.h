#pragma once

#include <cstdint>

// LAN play, below the session: three layers, each in its own folder. Every
// layer knows only the one beneath it, and none includes a window header.
//
// clang-format off
// | layer   | code                 | on the wire                    | guarantees                      |
// |---------|----------------------|--------------------------------|---------------------------------|
// | frame   | transport/TcpServer, | sequence u32, payload bits u32 | a worker thread per endpoint;   |
// |         | TcpConnection,       | (big-endian), ceil(bits/8)     | frames whole and in order, only |
// |         | TcpClient            | payload bytes; bits 0 is a     | inside Poll/Close on the owner's |
// |         |                      | control frame: sequence 0      | thread; pings answered inside;  |
// |         |                      | ping, 0xFFFFFFFF pong          | a header over the limit ends    |
// |         |                      |                                | the link before any allocation  |
// | stream  | transport/BitStream, | unaligned fields: bytes least  | a read past the end fails and   |
// |         | messages/            | significant first, bits most   | moves nothing; a count beyond   |
// |         | MessageStream        | significant first; text is a   | the bits left fails before      |
// |         |                      | u32 count and UTF-8 bytes      | allocating                      |
// | message | messages/NetMessage, | type id (32 bits), then the    | executed one by one in order;   |
// |         | Messages,            | fields in catalogue order;     | an unknown id, the wrong side   |
// |         | MessageCodec         | no length, no separator        | or a short read drops the rest  |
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
