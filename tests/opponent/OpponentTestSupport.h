#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "opponent/MoveSearch.h"
#include "opponent/SearchGrid.h"
#include "rules/Board.h"
#include "rules/Random.h"
#include "support/ScriptedRandom.h"

namespace hexalume::testing {

// A hand-made grid: every cell off the board until set.
struct GridBuilder {
    SearchGrid grid;

    GridBuilder& Empty(int cell, int kind = kCellRing0) {
        grid.kinds[static_cast<std::size_t>(cell)] = kind;
        grid.colours[static_cast<std::size_t>(cell)] = 0;
        return *this;
    }
    GridBuilder& Occupied(int cell, int colour) {
        grid.kinds[static_cast<std::size_t>(cell)] = kCellOccupied;
        grid.colours[static_cast<std::size_t>(cell)] = colour;
        return *this;
    }
    // `count` occupied cells of `colour` in a straight line from next to `from`.
    GridBuilder& Line(int from, int direction, int count, int colour) {
        int cell = from;
        for (int i = 0; i < count; ++i) {
            cell = NeighbourCell(cell, direction);
            Occupied(cell, colour);
        }
        return *this;
    }
};

// The board's field states for `seats` seats after a new-match reset.
inline std::array<std::int32_t, 225> FreshBoardStates(int seats) {
    Board board;
    board.Reset(seats);
    std::array<std::int32_t, 225> states{};
    for (int field = 0; field < 225; ++field) {
        states[static_cast<std::size_t>(field)] = board.StateAt(field);
    }
    return states;
}

// A seat holding the given tokens as colour-index pairs; other slots empty.
inline SeatSummary Summary(std::array<std::int32_t, 6> scores,
                           std::initializer_list<std::array<int, 2>> tokens) {
    SeatSummary seat;
    seat.scores = scores;
    std::size_t slot = 0;
    for (const auto& token : tokens) {
        seat.firstColours[slot] = token[0];
        seat.secondColours[slot] = token[1];
        ++slot;
    }
    return seat;
}

}  // namespace hexalume::testing
