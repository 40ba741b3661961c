#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hexalume::net {

// Text from the network is UTF-8 bytes, the encoding saved games use for
// names. Nothing received is shown or stored before it went through
// ReceivedText: invalid sequences become U+FFFD and the length is cut to
// what the lobby allows, counted in characters (code points).

inline constexpr std::size_t kPlayerNameLength = 10;
inline constexpr std::size_t kGameNameLength = 14;
inline constexpr std::size_t kChatLineLength = 200;
inline constexpr std::size_t kUnlimitedLength = static_cast<std::size_t>(-1);

// `text` with every invalid or overlong sequence, surrogate and code point
// above U+10FFFF replaced by U+FFFD (one per maximal ill-formed part).
std::string SanitizeUtf8(std::string_view text);

// The first `maxCharacters` code points of valid UTF-8 `text`.
std::string CutToCharacters(std::string_view text, std::size_t maxCharacters);

// Sanitised, then cut.
inline std::string ReceivedText(std::string_view raw, std::size_t maxCharacters) {
    return CutToCharacters(SanitizeUtf8(raw), maxCharacters);
}

// A name as a host announces it: ";" and "=" would make the announcement
// unreadable for every searcher, so each becomes a space.
std::string AnnouncedName(std::string_view name);

}  // namespace hexalume::net
