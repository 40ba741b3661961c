/*
 * Makes received bytes well-formed UTF-8, shortens text by code points and keeps separators out of
 * announced names. SanitizeUtf8 walks the text with SequenceLength, copying good sequences and
 * replacing bad parts. CutToCharacters relies on that result, since it counts only the bytes that
 * start a character, which is why ReceivedText sanitises first.
 */
#include "net/WireText.h"

#include <cstdint>

namespace hexalume::net {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed sequence starting at `i`, or 0 when the bytes
// there do not begin one; `maximal` gets the length of the ill-formed part to
// replace (at least 1).
std::size_t SequenceLength(std::string_view text, std::size_t i, std::size_t& maximal) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byte(i);
    maximal = 1;
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The narrowed range for the second byte rejects overlong forms after E0 and F0,
        // surrogates after ED and values above U+10FFFF after F4.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (i + k >= text.size()) {
            return 0;
        }
        const std::uint8_t next = byte(i + k);
        const std::uint8_t min = k == 1 ? low : 0x80;
        const std::uint8_t max = k == 1 ? high : 0xBF;
        if (next < min || next > max) {
            return 0;
        }
        // Counts the bytes accepted so far: E2 82 41 fails at 41 with maximal 2, so one
        // replacement stands for E2 82 and scanning resumes at 41.
        maximal = k + 1;
    }
    return length;
}

}  // namespace

std::string SanitizeUtf8(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t maximal = 1;
        const std::size_t length = SequenceLength(text, i, maximal);
        if (length == 0) {
            result += kReplacement;
            i += maximal;
        } else {
            result.append(text.substr(i, length));
            i += length;
        }
    }
    return result;
}

std::string CutToCharacters(std::string_view text, std::size_t maxCharacters) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Every byte that is not a continuation byte starts a character.
        if ((static_cast<std::uint8_t>(text[i]) & 0xC0) != 0x80) {
            // Stopping where the next character starts keeps multi-byte ones whole: with a limit
            // of 2, the bytes 61 C3 A9 62 are cut before 62, leaving three bytes.
            if (characters == maxCharacters) {
                return std::string(text.substr(0, i));
            }
            ++characters;
        }
    }
    return std::string(text);
}

std::string AnnouncedName(std::string_view name) {
    std::string result(name);
    for (char& c : result) {
        // Both are ASCII, and multi-byte UTF-8 sequences contain no byte below 0x80, so replacing
        // single bytes cannot damage other characters.
        if (c == ';' || c == '=') {
            c = ' ';
        }
    }
    return result;
}

}  // namespace hexalume::net
