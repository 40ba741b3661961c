#pragma once

#include <cstdint>

// LAN play, below the session: three layers, each in its own folder. Every
// layer knows only the one beneath it, and none includes a window header.
//
// clang-format off
// | layer   | code                         | on the wire                         | guarantees                            |
// |---------|------------------------------|-------------------------------------|---------------------------------------|
// | frame   | transport/ TcpServer,        | header: sequence u32, payload bits  | one worker thread per open endpoint;  |
// |         | TcpConnection, TcpClient     | u32 (both big-endian); then         | frames whole, in order, delivered     |
// |         |                              | ceil(bits/8) payload bytes; bits 0  | only inside Poll/Close on the owner's |
// |         |                              | = control frame: sequence 0 ping,   | thread; pings answered inside; a      |
// |         |                              | 0xFFFFFFFF pong                     | header over the limit ends the        |
// |         |                              |                                     | connection before any allocation      |
// | stream  | transport/BitStream,         | unaligned fields: value bytes least | a read past the end fails and moves   |
// |         | messages/MessageStream       | significant first, each byte's bits | nothing; a count larger than the bits |
// |         |                              | most significant first; text = u32  | left fails before allocating          |
// |         |                              | count + UTF-8 bytes                 |                                       |
// | message | messages/ NetMessage,        | type id (32 bits), then the class's | executed one by one in frame order;   |
// |         | Messages, MessageCodec       | fields in catalogue order; no       | an unknown id, a message from the     |
// |         |                              | length, nothing between messages    | wrong side or a read failing part-way |
// |         |                              |                                     | drops the rest of the frame           |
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
