#pragma once

#include <cstdint>

namespace hexalume {

// Colours are held as colour values 3..8 (colour index + 3) everywhere in the
// game state; 0 marks an empty rack slot.
inline constexpr std::int32_t kFirstColourValue = 3;
inline constexpr std::int32_t kLastColourValue = 8;
inline constexpr int kColourCount = 6;

inline constexpr bool IsColourValue(std::int32_t value) {
    return value >= kFirstColourValue && value <= kLastColourValue;
}

// A playing piece: the colour values (3..8) of its halves A and B. Half A
// goes on the chosen field, half B on its neighbour in the chosen direction.
// (0, 0) stands for an empty rack slot; tokens with equal pairs are
// interchangeable.
struct Token {
    std::int32_t a = 0;
    std::int32_t b = 0;

    // Both halves carry a colour value.
    bool IsToken() const { return IsColourValue(a) && IsColourValue(b); }
    bool IsEmpty() const { return a == 0 && b == 0; }

    bool operator==(const Token&) const = default;
};

}  // namespace hexalume
