#pragma once

#include <cstdint>

// LAN play, below the session. Three layers, each in its own folder; every
// layer knows only the one beneath it and none includes a window header.
//
// | layer   | folder      | unit on the wire | what it guarantees |
// |---------|-------------|------------------|--------------------|
// | frame   | transport/  | 8-byte header (sequence, payload bits; both u32 big-endian), then
// ceil(bits/8) payload bytes | one worker thread per open endpoint; frames delivered whole and in
// order, only inside Poll/Close on the owner's thread; bit count 0 is a control frame (sequence 0
// ping, 0xFFFFFFFF pong), answered by the transport itself; a header announcing more than the
// connection's limit closes that connection before anything is allocated | | stream  |
// transport/BitStream, messages/MessageStream | unaligned bit fields: value bytes least significant
// first, each byte's bits most significant first | a read past the end fails and moves nothing;
// text is a u32 count then UTF-8 bytes | | message | messages/   | a 32-bit type id, then the
// class's fields in catalogue order; nothing between messages, no length | a frame is executed
// message by message in order; an unknown id, a message from the wrong side or a read failing
// part-way drops the rest of the frame |
//
// Discovery (discovery/) lies beside the frame layer: UDP datagrams of a
// 4-byte header (query id u16, answer bit and payload length u16, both
// big-endian) and the text form of a PropertySet ("key=value;key=value").

namespace hexalume::net {

// The fixed ports of the game; every endpoint takes its port as a parameter
// so that tests and several copies on one machine can use others.
inline constexpr std::uint16_t kGamePort = 29000;
inline constexpr std::uint16_t kDiscoveryPort = 29001;

// The largest payload a connection accepts unless its owner sets another
// limit: 512 KiB, i.e. 4194304 bits.
inline constexpr std::uint32_t kDefaultFrameLimitBytes = 524288;

}  // namespace hexalume::net
