#pragma once

#include <array>
#include <cstdint>

#include "rules/Token.h"

namespace hexalume {

// The 21 kinds of token: each unordered pair a <= b of colour indices,
// numbered a-major ((0,0), (0,1) .. (0,5), (1,1) .. (5,5)).
inline constexpr int kTokenKinds = 21;
int TokenKindOf(int colourA, int colourB);
// The kind's colour indices, the smaller first.
std::array<int, 2> ColoursOfKind(int kind);

// What the seat on turn can know of its match, and nothing more: the board,
// its own rack, every seat's scores, the state of the turn, how many tokens
// each rack holds and which tokens it has not seen (those in the bag or on
// the other racks, counted by kind: the full set less the placed tokens and
// its own rack, which every player can count). The bag's order and the
// other racks are not in it, so a decision made from a SeatView cannot use
// them.
struct SeatView {
    std::array<std::int32_t, 225> fields{};  // the board's field states
    int seatCount = 2;
    int mode = 0;  // 0 normal, 1 solo, 2 team
    int round = 0;
    int seat = 0;  // the deciding seat, on turn
    int bonusCounter = 0;
    // The seat has placed and is asked whether to exchange its rack.
    bool exchangeOffered = false;
    std::array<std::array<std::int32_t, 6>, 4> scores{};
    int rackCapacity = 6;
    std::array<Token, 6> rack{};  // colour values; (0, 0) for an empty slot
    std::array<int, 4> rackTokens{};
    std::array<int, kTokenKinds> unseen{};

    bool operator==(const SeatView&) const = default;
};

}  // namespace hexalume
