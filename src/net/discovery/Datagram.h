#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/discovery/PropertySet.h"

namespace hexalume::net {

// One discovery datagram: query identifier (u16 big-endian), then a word
// whose bit 15 marks an answer and whose bits 0..14 give the payload length
// (u16 big-endian), then the payload, the text form of a PropertySet.
struct Datagram {
    std::uint16_t id = 0;
    bool answer = false;
    PropertySet set;
};

inline constexpr std::size_t kDatagramHeader = 4;
// Longest payload a receiver takes; a query's payload is one byte shorter.
inline constexpr std::size_t kMaxAnswerPayload = 2048;
inline constexpr std::size_t kMaxQueryPayload = 2047;
inline constexpr std::uint16_t kAnswerBit = 0x8000;

// Header and payload; empty when the payload is empty or too long for its
// kind.
std::vector<std::uint8_t> EncodeDatagram(std::uint16_t id, bool answer, std::string_view payload);

// The datagram, or nothing when it is shorter than its header, announces a
// payload of 0 or more than 2048 bytes, is shorter or longer than it
// announces, or its payload is not a readable set.
std::optional<Datagram> DecodeDatagram(std::span<const std::uint8_t> bytes);

}  // namespace hexalume::net
