#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hexalume {

inline constexpr std::size_t kProfileFileSize = 12;
inline constexpr std::size_t kLastPlayerFileSize = 100;
// The operating system's user name is taken into a buffer of this size.
inline constexpr std::size_t kUserNameBufferSize = 64;

// A player's results kept across matches under the player's name: matches
// won and matches with any other result.
struct PlayerProfile {
    std::int32_t wins = 0;
    std::int32_t otherResults = 0;

    // Counts one finished match; a count stops at its limit.
    void RecordResult(bool won);

    bool operator==(const PlayerProfile&) const = default;
};

// The 12-byte profile file: 4 reserved bytes (written as 0), wins, other
// results, little-endian.
std::vector<std::uint8_t> SerializeProfile(const PlayerProfile& profile);

// Reads a profile file's bytes; false (`out` untouched) unless they are
// exactly 12 bytes with counts that are not negative.
bool ParseProfile(const std::vector<std::uint8_t>& bytes, PlayerProfile& out);

// The 100-byte last-player file: the name (UTF-8 repaired, cut to 99 bytes)
// zero-terminated, the rest 0.
std::vector<std::uint8_t> SerializeLastPlayer(std::string_view name);

// Reads a last-player file's bytes; false when they are not exactly 100
// bytes, hold an empty name or no terminator (damaged). A name that is not
// UTF-8 comes back repaired (RepairUtf8) and within the field's 99 bytes.
bool ParseLastPlayer(const std::vector<std::uint8_t>& bytes, std::string& name);

// The name a seat starts with when it has no last player: for seat 0 the
// platform's user name (cut to the buffer it is read into), otherwise, or
// when that is empty, "Player <seat + 1>".
std::string DefaultSeatName(int seat, std::string_view userName);

}  // namespace hexalume
