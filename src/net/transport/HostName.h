#pragma once

#include <cstdint>
#include <string_view>

namespace hexalume::net {

// What a typed host text is: a dotted IPv4 address ("192.168.0.7"), a name
// to resolve ("gamebox.local"), or neither. Digits and dots that do not form
// four numbers 0..255 are neither, never a shorthand that the resolver would
// read as some other address ("4294967295" would otherwise resolve to the
// broadcast address).
enum class HostKind { Address, Name, Invalid };

HostKind ClassifyHost(std::string_view text);

// The address of a dotted IPv4 text, host order; false for anything else.
bool ParseDottedAddress(std::string_view text, std::uint32_t& address);

// An address a game connection may go to: not 0.0.0.0, not a broadcast,
// not multicast.
bool IsConnectableAddress(std::uint32_t address);

}  // namespace hexalume::net
