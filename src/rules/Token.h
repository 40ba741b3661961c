#pragma once

#include <cstdint>

namespace hexalume {

// A playing piece: the colour values (3..8) of its halves A and B. Half A
// goes on the chosen field, half B on its neighbour in the chosen direction.
// (0, 0) stands for an empty rack slot; tokens with equal pairs are
// interchangeable.
struct Token {
    std::int32_t a = 0;
    std::int32_t b = 0;

    // Both halves carry a colour value.
    bool IsToken() const { return a >= 3 && a <= 8 && b >= 3 && b <= 8; }
    bool IsEmpty() const { return a == 0 && b == 0; }

    bool operator==(const Token&) const = default;
};

}  // namespace hexalume
